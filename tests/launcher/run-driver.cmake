# Runs the launcher driver under the emulator and shows what it printed. The
# output goes through a file, not a pipe: the services Wine starts with the
# first program of a prefix inherit the pipe and keep it open long after the
# driver has ended, and ctest would wait for them until its timeout.
execute_process(COMMAND ${EMULATOR} ${DRIVER} ${FENDRILUX} ${BROWSER}
                OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
                RESULT_VARIABLE status)
file(READ ${LOG} output)
message("${output}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the launcher driver ended with ${status}")
endif()
