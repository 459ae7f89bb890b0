# Runs a test program under the emulator (-DEMULATOR, -DPROGRAM, its
# arguments in -DARGUMENTS) with its output going to a file (-DLOG), then
# shows that output. The services Wine starts with the first program of a
# prefix inherit its pipes and keep them open long after it has ended;
# ctest would wait for them until it timed out.
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGUMENTS}
                OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
                RESULT_VARIABLE status TIMEOUT 240)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${LOG})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with status ${status}")
endif()
# A program that crashes under Wine's debugger can end with status 0: only
# GoogleTest's closing summary shows that every test ran to its end.
file(READ ${LOG} output)
if(NOT output MATCHES "\n\\[==========\\] [0-9]+ tests? from [0-9]+ test suites? ran\\."
   OR NOT output MATCHES "\n\\[  PASSED  \\] [0-9]+ tests?\\.")
  message(FATAL_ERROR "${PROGRAM} ended before GoogleTest's summary")
endif()
