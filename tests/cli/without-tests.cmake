# The project configured with its tests turned off, each way they can be
# (FENDRILUX_TESTS and CMake's BUILD_TESTING), where GoogleTest cannot be
# found: no test is declared, and the program and its documents build.
foreach(switch IN ITEMS BUILD_TESTING FENDRILUX_TESTS)
  set(build ${WORK_DIR}/${switch})
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX} -D${switch}=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "configure with -D${switch}=OFF failed:\n${output}")
  endif()
  execute_process(COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${build} -N OUTPUT_VARIABLE listed)
  if(NOT listed MATCHES "Total Tests: 0\n")
    message(FATAL_ERROR "-D${switch}=OFF still declares tests:\n${listed}")
  endif()
endforeach()

# The build itself is the same for both switches: once is enough.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target fendrilux-cli cli_docs
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building fendrilux-cli without the tests failed:\n${output}")
endif()
execute_process(COMMAND ${build}/cli/fendrilux-cli --version RESULT_VARIABLE status OUTPUT_VARIABLE version)
if(NOT status EQUAL 0 OR NOT version MATCHES "^fendrilux-cli [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "the program built without the tests answered ${status}: [${version}]")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
