# The Windows fendrilux-cli, run under the emulator, writes the same barcode
# files as the native one, to the byte: the layout is integer arithmetic and
# zlib the same version on both, so any difference is a fault (a text-mode
# stream, a rounding, a locale, a file name).
# Both run in WORK_DIR with relative folders, so that the Windows program
# sees no Unix path.
# Each setting is the format, the list of values it draws and the options.
# A list named with a leading < goes to standard input, one value a line,
# as element strings hold characters that a command line would need to
# quote (" & < >); the others are arguments.
# The add-ons, the ISBN line (also without hyphens), the quiet zones'
# marks, UPC-E and GS1 element strings and Digital Link URIs in their three
# carriers are among them, and pictures turned by --rotate.
set(numbers 96385074 4006381333931 0306406152 036000291452 15400141288763 106141411234567897
            9780306406157+90000 9771234567003+05 036000291452+12345 9786660000000)
set(upce_numbers 04252614 042100005264 04252614+12)
# Bracket arguments: each is one value as it stands. None holds a ";".
set(elements [=[(01)09506000134352(17)261231(10)ABC123]=]
             [=[https://id.gs1.org/01/09506000134352/10/ABC123?17=261231]=]
             [=[https://example.com/01/09506000134352/10/AB%2F1?17=261231&x=y]=]
             [=[(01)09506000134352(21)A&B<C>"D'%_/]=] [=[(01)09506000134352(10)AB\(1]=]
             [=[(414)4280000000002(254)12]=] [=[(00)106141411234567897(02)09506000134352(37)24]=]
             09506000134352 106141411234567897)
# More than GS1-128 holds; the file name is cut and ends in a hash.
set(long_elements [=[(01)09506000134352(17)261231(10)abc123(21)sn-0001/xyz(91)internal-abcdefghijklmnopqrstuvwxyz-0123456789-abcdefghijklmnopqrstuvwxyz]=]
                  [=[(01)09506000134352(21)ABC(91)internal-abcdefghijklmnopqrstuvwxyz-0123456789-abcdefghijklmnopqrstuvwxyz]=])
set(settings "svg numbers" "png numbers" "svg numbers --module 0.495" "png numbers --module 0.495 --dpi 300"
             "png numbers --no-text --dpi 203" "svg numbers --no-text --module 0.66"
             "svg numbers --marks" "png numbers --marks --dpi 300"
             "svg upce_numbers --symbol upce" "png upce_numbers --symbol upce --dpi 300"
             "svg <elements" "png <elements --dpi 300"
             "svg <elements --symbol datamatrix" "png <long_elements --symbol datamatrix --dpi 300 --module 0.396"
             "svg <long_elements --symbol qr --ecc h" "png <elements --symbol qr --no-text --dpi 203"
             "png <elements --symbol qr --domain https://example.com/shop --ecc Q"
             "svg numbers --rotate 90" "png numbers --rotate 270 --dpi 300"
             "png <elements --symbol datamatrix --rotate 180" "svg <elements --symbol qr --rotate 270")
set(index 0)
foreach(setting IN LISTS settings)
  set(shown "${setting}")
  separate_arguments(setting UNIX_COMMAND "${setting}")
  list(POP_FRONT setting format list)
  set(input_options)
  if(list MATCHES "^<(.*)")
    set(list ${CMAKE_MATCH_1})
    string(JOIN "\n" lines ${${list}})
    file(WRITE ${WORK_DIR}/input-${index}.txt "${lines}\n")
    set(drawn)
    set(input_options INPUT_FILE ${WORK_DIR}/input-${index}.txt)
  else()
    set(drawn ${${list}})
  endif()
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
                    WORKING_DIRECTORY ${WORK_DIR} ${input_options} OUTPUT_FILE ${WORK_DIR}/${dir}.out
                    ERROR_FILE ${WORK_DIR}/${dir}.err RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      file(READ ${WORK_DIR}/${dir}.err errors)
      message(FATAL_ERROR "${side} barcode ${shown}: status ${status}, errors [${errors}]")
    endif()
  endforeach()
  # The same files, by name and content.
  file(GLOB native_files RELATIVE ${WORK_DIR}/native-${index} ${WORK_DIR}/native-${index}/*)
  file(GLOB windows_files RELATIVE ${WORK_DIR}/windows-${index} ${WORK_DIR}/windows-${index}/*)
  if(NOT native_files STREQUAL windows_files)
    message(FATAL_ERROR "barcode ${shown}: the Windows program wrote [${windows_files}], the native [${native_files}]")
  endif()
  foreach(name IN LISTS native_files)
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
