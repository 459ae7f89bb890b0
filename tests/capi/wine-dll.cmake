# fendrilux.dll as a C program loads it: the C example, linked against the
# DLL's import library and run under the emulator (-DEMULATOR, -DEXAMPLE)
# with the DLL beside it, prints the Windows fendrilux-cli's check lines
# (-DCLI) for the same values and writes the SVG files that the program's
# barcode command writes, byte for byte. Both run in folders of WORK_DIR,
# so that neither sees a Unix path; the example's lines end in CR LF, as a
# C program's text output does on Windows.
set(values 4006381333931 978-0-306-40615-7 4006381333932 [=[(01)09506000134352(10)ABC123]=]
           https://id.gs1.org/01/09506000134352/21/X1)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/example ${WORK_DIR}/command)

# Through files, not pipes: services Wine starts may hold a pipe open.
function(run name folder)
  execute_process(COMMAND ${EMULATOR} ${ARGN} WORKING_DIRECTORY ${WORK_DIR}/${folder}
                  OUTPUT_FILE ${WORK_DIR}/${name}.out ERROR_FILE ${WORK_DIR}/${name}.err
                  RESULT_VARIABLE status TIMEOUT 120)
  file(READ ${WORK_DIR}/${name}.out out)
  file(READ ${WORK_DIR}/${name}.err err)
  string(REPLACE "\r\n" "\n" out "${out}")
  set(${name}_status "${status}" PARENT_SCOPE)
  set(${name}_out "${out}" PARENT_SCOPE)
  set(${name}_err "${err}" PARENT_SCOPE)
endfunction()

run(example example ${EXAMPLE} ${values})
run(check command ${CLI} check ${values})
run(barcode command ${CLI} barcode ${values})
if(NOT example_status EQUAL 1)
  message(FATAL_ERROR "the example ended with ${example_status}, not 1 (one value is invalid):\n${example_err}")
endif()
if(NOT example_out STREQUAL check_out)
  message(FATAL_ERROR "the example's lines through the DLL:\n${example_out}\nfendrilux-cli check's:\n${check_out}")
endif()

file(GLOB made RELATIVE ${WORK_DIR}/example ${WORK_DIR}/example/*)
file(GLOB written RELATIVE ${WORK_DIR}/command ${WORK_DIR}/command/*)
list(LENGTH made count)
if(NOT made STREQUAL written OR count LESS 4)
  message(FATAL_ERROR "the example wrote [${made}], fendrilux-cli barcode [${written}]")
endif()
foreach(file IN LISTS made)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/example/${file} ${WORK_DIR}/command/${file}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${file} from the DLL differs from fendrilux-cli barcode's")
  endif()
endforeach()
message(STATUS "fendrilux.dll: ${count} pictures and the lines as fendrilux-cli's")
