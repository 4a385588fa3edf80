# The AVX2 kernels' object must define nothing the linker could share with other
# objects (inline functions, template instances): a shared copy compiled for AVX2
# could be picked for every caller and crash CPUs without it.
foreach(object ${OBJECTS})
  if(object MATCHES "kernels_avx2")
    execute_process(COMMAND nm --defined-only ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "nm failed on ${object}")
    endif()
    string(REGEX MATCHALL "[^\n]* [WVu] [^\n]*" shared "${symbols}")
    if(shared)
      message(FATAL_ERROR "shared symbols in ${object}:\n${shared}")
    endif()
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "no AVX2 kernels object among the core's objects")
endif()
