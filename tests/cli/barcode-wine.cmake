# The Windows fendrilux-cli, run under the emulator, writes the same barcode
# files as the native one, to the byte: the layout is integer arithmetic and
# zlib the same version on both, so any difference is a fault (a text-mode
# stream, a rounding, a locale).
# Both run in WORK_DIR with relative folders, so that the Windows program
# sees no Unix path.
set(numbers 96385074 4006381333931 0306406152 036000291452 15400141288763 106141411234567897)
set(settings "svg" "png" "svg --module 0.495" "png --module 0.495 --dpi 300" "png --no-text --dpi 203"
             "svg --no-text --module 0.66")
set(index 0)
foreach(setting IN LISTS settings)
  set(shown "${setting}")
  separate_arguments(setting UNIX_COMMAND "${setting}")
  list(POP_FRONT setting format)
  foreach(side native windows)
    set(dir ${side}-${index})
    file(REMOVE_RECURSE ${WORK_DIR}/${dir})
    file(MAKE_DIRECTORY ${WORK_DIR}/${dir})
    if(side STREQUAL "native")
      set(command ${NATIVE_CLI})
    else()
      set(command ${EMULATOR} ${CLI})
    endif()
    execute_process(COMMAND ${command} barcode -d ${dir} -f ${format} ${setting} ${numbers}
                    WORKING_DIRECTORY ${WORK_DIR} OUTPUT_FILE ${WORK_DIR}/${dir}.out ERROR_FILE ${WORK_DIR}/${dir}.err
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      file(READ ${WORK_DIR}/${dir}.err errors)
      message(FATAL_ERROR "${side} barcode ${shown}: status ${status}, errors [${errors}]")
    endif()
  endforeach()
  foreach(number IN LISTS numbers)
    set(name ${number}.${format})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files native-${index}/${name} windows-${index}/${name}
                    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE different)
    if(different)
      message(FATAL_ERROR "barcode ${shown}: ${name} differs between the native and the Windows program")
    endif()
  endforeach()
  # The output lines name the same files too.
  file(READ ${WORK_DIR}/native-${index}.out native_lines)
  file(READ ${WORK_DIR}/windows-${index}.out windows_lines)
  string(REPLACE "native-${index}/" "windows-${index}/" native_lines "${native_lines}")
  if(NOT native_lines STREQUAL windows_lines)
    message(FATAL_ERROR "barcode ${shown}: output [${windows_lines}], expected [${native_lines}]")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
message(STATUS "the Windows program wrote ${index} x 6 files identical to the native ones")
