# Runs the Windows fendrilux-cli under the emulator, on CR LF standard
# input, with values on its command line and on a CSV export, and compares
# the output to the byte: text-mode streams on Windows would turn LF into
# CR LF, and end the input at a Ctrl-Z byte.
# The output goes through files, not pipes: the services Wine starts with
# the first program of a prefix keep a pipe open long after it has ended.
# It is compared in hexadecimal because file(READ) drops the CR of CR LF.
function(expect_output_of_file name input_file expected_hex expected_status)
  set(output_file ${WORK_DIR}/wine-smoke-output.txt)
  set(errors_file ${WORK_DIR}/wine-smoke-errors.txt)
  execute_process(COMMAND ${EMULATOR} ${CLI} ${ARGN}
                  INPUT_FILE ${input_file} OUTPUT_FILE ${output_file} ERROR_FILE ${errors_file}
                  RESULT_VARIABLE status)
  file(READ ${output_file} output HEX)
  file(READ ${errors_file} errors)
  if(NOT output STREQUAL expected_hex OR NOT status EQUAL expected_status)
    message(FATAL_ERROR "${name}: status ${status}, output in hexadecimal [${output}], "
                        "expected [${expected_hex}], errors [${errors}]")
  endif()
endfunction()

function(expect_output name input expected_output expected_status)
  set(input_file ${WORK_DIR}/wine-smoke-input.txt)
  file(WRITE ${input_file} "${input}")
  string(HEX "${expected_output}" expected_hex)
  expect_output_of_file("${name}" ${input_file} "${expected_hex}" ${expected_status} ${ARGN})
endfunction()

string(ASCII 26 ctrl_z)
expect_output("check on standard input"
  "4006381333931\r\n\r\n${ctrl_z}\r\n978-0-306-40615-7\r\n"
  "4006381333931\t4006381333931\tvalid EAN-13\n\tinvalid\tempty value\n\\x1A\tinvalid\tinvalid character \"\\x1A\" at position 1\n978-0-306-40615-7\t9780306406157\tvalid EAN-13\n"
  1 check)
expect_output("complete isbn"
  ""
  "080442957\t080442957X\t9780804429573\tISBN-10 and its EAN-13\n"
  0 complete isbn 080442957)
file(READ ${DATA_DIR}/erp-export-checked.csv checked_export HEX)
expect_output_of_file("a CSV export's column" ${DATA_DIR}/erp-export.csv "${checked_export}"
  1 check --column GTIN --header --delimiter ,)
