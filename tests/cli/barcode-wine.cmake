# The Windows fendrilux-cli, run under the emulator, writes the same barcode
# files as the native one, to the byte: the layout is integer arithmetic and
# zlib the same version on both, so any difference is a fault (a text-mode
# stream, a rounding, a locale).
# Both run in WORK_DIR with relative folders, so that the Windows program
# sees no Unix path.
# Each setting is the format, the list of numbers it draws and the options.
# The add-ons, the ISBN line (also without hyphens) and UPC-E are among them.
set(numbers 96385074 4006381333931 0306406152 036000291452 15400141288763 106141411234567897
            9780306406157+90000 9771234567003+05 036000291452+12345 9786660000000)
set(upce_numbers 04252614 042100005264 04252614+12)
set(settings "svg numbers" "png numbers" "svg numbers --module 0.495" "png numbers --module 0.495 --dpi 300"
             "png numbers --no-text --dpi 203" "svg numbers --no-text --module 0.66"
             "svg upce_numbers --symbol upce" "png upce_numbers --symbol upce --dpi 300")
set(index 0)
foreach(setting IN LISTS settings)
  set(shown "${setting}")
  separate_arguments(setting UNIX_COMMAND "${setting}")
  list(POP_FRONT setting format list)
  set(drawn ${${list}})
  foreach(side native windows)
    set(dir ${side}-${index})
    file(REMOVE_RECURSE ${WORK_DIR}/${dir})
    file(MAKE_DIRECTORY ${WORK_DIR}/${dir})
    if(side STREQUAL "native")
      set(command ${NATIVE_CLI})
    else()
      set(command ${EMULATOR} ${CLI})
    endif()
    execute_process(COMMAND ${command} barcode -d ${dir} -f ${format} ${setting} ${drawn}
                    WORKING_DIRECTORY ${WORK_DIR} OUTPUT_FILE ${WORK_DIR}/${dir}.out ERROR_FILE ${WORK_DIR}/${dir}.err
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      file(READ ${WORK_DIR}/${dir}.err errors)
      message(FATAL_ERROR "${side} barcode ${shown}: status ${status}, errors [${errors}]")
    endif()
  endforeach()
  foreach(number IN LISTS drawn)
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
message(STATUS "the Windows program wrote the files of ${index} settings identical to the native ones")
