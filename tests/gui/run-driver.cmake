# Runs fendrilux_gui_driver under the emulator (-DEMULATOR, -DDRIVER, its
# arguments in -DARGUMENTS) with its output in a file (-DLOG), then shows
# that output. Not through a pipe: the services Wine starts with the first
# program of a prefix inherit the pipe and keep it open long after the
# driver has ended, and ctest would wait for them. Success is the driver's
# own last line, since a crash under Wine's debugger can end with status 0.
execute_process(COMMAND ${EMULATOR} ${DRIVER} ${ARGUMENTS}
                OUTPUT_FILE ${LOG} ERROR_FILE ${LOG}
                RESULT_VARIABLE status TIMEOUT 280)
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${LOG})
file(READ ${LOG} output)
if(NOT status EQUAL 0 OR NOT output MATCHES "\nfendrilux_gui_driver finished: exit code 0\r?\n")
  message(FATAL_ERROR "fendrilux_gui_driver ended with status ${status}")
endif()
