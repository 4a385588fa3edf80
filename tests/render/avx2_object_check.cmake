# The AVX2 kernels' object must define nothing the linker could share with other
# objects (inline functions, template instances): a shared copy compiled for AVX2
# could be picked for every caller and crash CPUs without it.
# -DOBJECTS=list -DNAME=regex of the object to check -DNM=nm -DOBJDUMP=objdump
# ELF marks such definitions weak (nm W, V, u); PE/COFF puts each in a COMDAT section.
foreach(object ${OBJECTS})
  if(object MATCHES "${NAME}")
    execute_process(COMMAND ${OBJDUMP} -h ${object} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${OBJDUMP} failed on ${object}")
    endif()
    if(headers MATCHES "file format pe-")
      string(REGEX MATCHALL "COMDAT [^ )]+" shared "${headers}")
      # mingw's .refptr.NAME holds the address of a variable of another object: data
      # the linker fills in, no instruction compiled for AVX2.
      list(FILTER shared EXCLUDE REGEX "^COMDAT \\.refptr\\.")
    elseif(headers MATCHES "file format elf")
      execute_process(COMMAND ${NM} --defined-only ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "${NM} failed on ${object}")
      endif()
      string(REGEX MATCHALL "[^\n]* [WVu] [^\n]*" shared "${symbols}")
    else()
      message(FATAL_ERROR "no rule for the object format of ${object}:\n${headers}")
    endif()
    if(shared)
      string(REPLACE ";" "\n" shared "${shared}")
      message(FATAL_ERROR "shared symbols in ${object}:\n${shared}")
    endif()
    set(found TRUE)
  endif()
endforeach()
if(NOT found)
  message(FATAL_ERROR "no object matching ${NAME} among ${OBJECTS}")
endif()
