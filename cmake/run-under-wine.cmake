# Runs a Windows test program under the emulator (-DEMULATOR, -DPROGRAM, its
# arguments as a list in -DARGUMENTS) with its output going to a file
# (-DLOG), then shows that output. Not through a pipe: services Wine starts
# while a program runs inherit the pipe and can keep it open long after the
# program has ended, and ctest would wait for them.
# A program that crashes under Wine's debugger can end with status 0, so a
# test may also name a text its program prints only when it ends well
# (-DEXPECTED).
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGUMENTS}
                OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
                RESULT_VARIABLE status TIMEOUT 280)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${LOG})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()
if(DEFINED EXPECTED)
  file(READ ${LOG} output)
  string(FIND "${output}" "${EXPECTED}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} did not get to the end: \"${EXPECTED}\" is missing")
  endif()
endif()
