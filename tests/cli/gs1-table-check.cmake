# The committed AI table and ISO code lists are what the generator writes
# from the dictionary and iso-codes today: run it into WORK_DIR and compare.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${PYTHON} ${SOURCE_DIR}/tools/gen_gs1_ai_table.py --output-dir ${WORK_DIR}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tools/gen_gs1_ai_table.py failed")
endif()
foreach(name aitable.cpp isocodes.cpp)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/${name} ${SOURCE_DIR}/lib/src/gs1/${name}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "lib/src/gs1/${name} is not what tools/gen_gs1_ai_table.py writes; rerun it and commit the result")
  endif()
endforeach()
