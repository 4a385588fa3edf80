# None of our objects does arithmetic on the x87 unit: on 32-bit x86 all floating
# point runs in SSE registers, as on x86-64, so both round alike. Left alone: loads
# and stores (doubles come back from functions in st(0) on 32-bit x86, and 64-bit
# integers convert through fild/fistp), which do not round anything we compute.
# Each mnemonic is matched bare (register operands) and with the size suffix objdump
# gives its memory forms: fmull 0x10(%esp), fadds, fiaddl, ficomps.
# -DOBJECTS=list -DOBJDUMP=objdump
set(arithmetic "f(add|addp|iadd|sub|subp|subr|subrp|isub|isubr|mul|mulp|imul|div|divp|divr|divrp|idiv|idivr|sqrt|sin|cos|sincos|ptan|patan|prem|prem1|yl2x|yl2xp1|2xm1|scale|rndint|xtract|abs|chs|com|comp|compp|ucom|ucomp|ucompp|comi|comip|ucomi|ucomip|icom|icomp)")
set(checked 0)
foreach(object ${OBJECTS})
  execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${object} OUTPUT_VARIABLE code RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${object}")
  endif()
  string(REGEX MATCHALL "\n[^\n]*:\t${arithmetic}[sl]?[ \n][^\n]*" found "${code}")
  if(found)
    string(REPLACE ";" "" found "${found}")
    message(FATAL_ERROR "x87 arithmetic in ${object}:${found}")
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "no objects to check")
endif()
message(STATUS "${checked} objects without x87 arithmetic")
