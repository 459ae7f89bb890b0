# The Windows fendrilux-cli, run under the emulator, with folder and file
# names in Latin, Cyrillic, CJK and emoji: given to -o and -d, read by Windows
# from such a file for standard input, and named where a number belongs.
# Each output line must carry the name exactly as given, in UTF-8 bytes, and
# each file must be written under that name.
#
# Wine turns the Unix side's command line and file names into Windows's
# UTF-16 and back by the locale's character set. With no locale set, as in
# CI, that is ASCII, and these names would be lost before the program saw
# them; C.UTF-8 is there on every glibc system.
set(ENV{LC_ALL} C.UTF-8)

# A folder of its own, holding a copy of the program for cmd to start by a
# Windows name.
set(dir ${WORK_DIR}/wine-unicode)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})
file(COPY ${CLI} DESTINATION ${dir})
get_filename_component(program ${CLI} NAME)

# Runs COMMAND... in the folder; the output and errors are compared to the
# byte, in hexadecimal, through files (wine-smoke.cmake says why).
function(expect_run name expected_output expected_errors expected_status)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${dir}
                  OUTPUT_FILE ${dir}/output.txt ERROR_FILE ${dir}/errors.txt RESULT_VARIABLE status TIMEOUT 120)
  file(READ ${dir}/output.txt output HEX)
  file(READ ${dir}/errors.txt errors HEX)
  string(HEX "${expected_output}" expected_output_hex)
  string(HEX "${expected_errors}" expected_errors_hex)
  if(NOT output STREQUAL expected_output_hex OR NOT errors STREQUAL expected_errors_hex
     OR NOT status EQUAL expected_status)
    file(READ ${dir}/output.txt output_text)
    file(READ ${dir}/errors.txt errors_text)
    message(FATAL_ERROR "${name}: status ${status} (expected ${expected_status}),\n"
                        "output [${output_text}] expected [${expected_output}],\n"
                        "errors [${errors_text}] expected [${expected_errors}]")
  endif()
endfunction()

function(expect_file name file)
  if(NOT EXISTS ${dir}/${file})
    message(FATAL_ERROR "${name}: ${file} was not written")
  endif()
endfunction()

set(names "Étiquettes" "Этикетки" "标签" "📦")
set(hinted_files)
set(hints)
foreach(name IN LISTS names)
  # -o, the name given by Unix's command line.
  expect_run("-o ${name}.svg" "4006381333931\t${name}.svg\tEAN-13\n" "" 0
             ${EMULATOR} ${CLI} barcode -o ${name}.svg 4006381333931)
  expect_file("-o ${name}.svg" ${name}.svg)

  # -d, and the numbers read from a file that cmd opens by its name, both
  # named as Windows programs name them to each other.
  file(MAKE_DIRECTORY ${dir}/${name})
  file(WRITE ${dir}/${name}.txt "4006381333931\r\n96385074\r\n")
  expect_run("cmd: -d ${name} < ${name}.txt"
             "4006381333931\t${name}/4006381333931.svg\tEAN-13\n96385074\t${name}/96385074.svg\tEAN-8\n" "" 0
             ${EMULATOR} cmd /c "${program} barcode -d ${name} < ${name}.txt")
  expect_file("-d ${name}" ${name}/4006381333931.svg)
  expect_file("-d ${name}" ${name}/96385074.svg)

  list(APPEND hinted_files ${name}.txt)
  string(APPEND hints "fendrilux-cli: \"${name}.txt\" is a file, not a number; to read the numbers in it, "
                      "give it as standard input: < ${name}.txt\n")
endforeach()

# A file named where a number belongs: the program finds it by its name and
# names it on standard error. The value itself is echoed byte by byte, and
# its first character named.
set(echoes
    "\\xC3\\x89tiquettes.txt\tinvalid\tinvalid character \"É\" (U+00C9) at position 1\n"
    "\\xD0\\xAD\\xD1\\x82\\xD0\\xB8\\xD0\\xBA\\xD0\\xB5\\xD1\\x82\\xD0\\xBA\\xD0\\xB8.txt\tinvalid\tinvalid character \"Э\" (U+042D) at position 1\n"
    "\\xE6\\xA0\\x87\\xE7\\xAD\\xBE.txt\tinvalid\tinvalid character \"标\" (U+6807) at position 1\n"
    "\\xF0\\x9F\\x93\\xA6.txt\tinvalid\tinvalid character \"📦\" (U+1F4E6) at position 1\n")
string(JOIN "" echoes ${echoes})
expect_run("check on files" "${echoes}" "${hints}" 1 ${EMULATOR} ${CLI} check ${hinted_files})

# A usage error names what was given too, on standard error.
expect_run("usage error" ""
           "fendrilux-cli barcode: cannot tell the format of \"标签\": end it in .svg or .png, or give --format\nTry 'fendrilux-cli barcode --help'.\n"
           2 ${EMULATOR} ${CLI} barcode -o 标签 4006381333931)
