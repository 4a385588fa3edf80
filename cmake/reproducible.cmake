# The same sources give the same programs, byte for byte, from any checkout at any
# time: the objects name the checkout "." (also in their debug information), and the
# Windows linker writes no time stamp into the programs' headers.
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=.)
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
