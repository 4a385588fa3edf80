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
# "." (cmake/reproducible.cmake; also in their debug information, so the build folder
# need not be hashed): clones in other folders share the objects, the sanitizer builds
# with their debug information too.
set(launcher ${CMAKE_COMMAND} -E env CCACHE_DIR=${cache_root}/ccache CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
             CCACHE_NOHASHDIR=1)
if(EMSCRIPTEN)
  # em++ is a Python script that starts clang, a second or so before any work: ccache
  # goes around em++ itself, so that a hit starts neither. It reads em++'s options as
  # clang's, and knows the compiler by what em++ -v says of itself and its clang
  # (not by the script's date, which a new clang would leave as it was).
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -v ERROR_VARIABLE emscripten_versions OUTPUT_QUIET)
  string(MD5 emscripten_versions "${emscripten_versions}")
  list(APPEND launcher CCACHE_COMPILERTYPE=clang CCACHE_COMPILERCHECK=string:${emscripten_versions})
endif()
list(APPEND launcher ${INTRO_CCACHE_PROGRAM})
set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
