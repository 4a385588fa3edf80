# Compiles through ccache when it is installed, with its files in the project's cache
# folder beside the third-party builds, so that a fresh clone or a CI run on the same
# machine recompiles only what changed. ccache keys each object by the compiler, its
# flags and the preprocessed source, so nothing stale is used. INTRO_NO_CACHE=1 (for a
# run that must prove a cold build works) or -DINTRO_CCACHE=OFF goes without.
option(INTRO_CCACHE "Compile through ccache when it is installed" ON)
if(NOT INTRO_CCACHE OR "$ENV{INTRO_NO_CACHE}" STREQUAL "1" OR CMAKE_CXX_COMPILER_LAUNCHER)
  return()
endif()
find_program(INTRO_CCACHE_PROGRAM ccache)
if(NOT INTRO_CCACHE_PROGRAM)
  return()
endif()
if(DEFINED ENV{INTRO_CACHE_DIR} AND NOT "$ENV{INTRO_CACHE_DIR}" STREQUAL "")
  set(cache_root $ENV{INTRO_CACHE_DIR})
elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(cache_root $ENV{XDG_CACHE_HOME}/cracked-by-vardelune)
else()
  set(cache_root $ENV{HOME}/.cache/cracked-by-vardelune)
endif()
# Paths below the checkout are hashed relative to it, and the objects name the checkout
# "." (also in their debug information, so the build folder need not be hashed): clones
# in other folders share the objects, the sanitizer builds with their debug
# information too.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
set(launcher ${CMAKE_COMMAND} -E env CCACHE_DIR=${cache_root}/ccache CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
             CCACHE_NOHASHDIR=1)
if(EMSCRIPTEN)
  # em++ is a Python script that runs clang: ccache goes around that clang (emcc's own
  # compiler wrapper setting), where it sees a compiler and its flags, sysroot included.
  list(APPEND launcher EM_COMPILER_WRAPPER=${INTRO_CCACHE_PROGRAM})
else()
  list(APPEND launcher ${INTRO_CCACHE_PROGRAM})
endif()
set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
