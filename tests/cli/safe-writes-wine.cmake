# The Windows fendrilux-cli, run under the emulator, writing files as the
# Linux one does: an existing picture replaced whole with nothing left
# beside it, a read-only one kept, the device NUL written in place under any
# extension, a folder that is not there said once before any value, and made
# by --parents.
# The output goes through files, not pipes (see wine-smoke.cmake).
set(dir ${WORK_DIR}/safe-writes)
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir})

# Runs barcode in `dir` and compares its status and output; the output
# line may be given as a regular expression. Standard error is left in
# safe-writes.err.
function(expect_barcode name expected_status expected_output)
  execute_process(COMMAND ${EMULATOR} ${CLI} barcode ${ARGN} WORKING_DIRECTORY ${dir}
                  OUTPUT_FILE ${WORK_DIR}/safe-writes.out ERROR_FILE ${WORK_DIR}/safe-writes.err
                  RESULT_VARIABLE status)
  file(READ ${WORK_DIR}/safe-writes.out output)
  file(READ ${WORK_DIR}/safe-writes.err errors)
  if(NOT status EQUAL expected_status OR NOT output MATCHES "^${expected_output}$")
    message(FATAL_ERROR "${name}: status ${status}, output [${output}], expected ${expected_status} "
                        "[${expected_output}], errors [${errors}]")
  endif()
endfunction()

function(expect_names name)
  file(GLOB names RELATIVE ${dir} LIST_DIRECTORIES true ${dir}/* ${dir}/.*)
  list(SORT names)
  if(NOT names STREQUAL "${ARGN}")
    message(FATAL_ERROR "${name}: the folder holds [${names}], expected [${ARGN}]")
  endif()
endfunction()

file(WRITE ${dir}/label.svg "an older picture")
expect_barcode("rewrite" 0 "4006381333931\tlabel.svg\tEAN-13\n" -o label.svg 4006381333931)
file(READ ${dir}/label.svg picture)
if(NOT picture MATCHES "^<\\?xml .*</svg>\n$")
  message(FATAL_ERROR "rewrite: label.svg is not the new picture: [${picture}]")
endif()
expect_names("rewrite" label.svg)

foreach(device NUL nul.png)
  expect_barcode("${device}" 0 "4006381333931\t${device}\tEAN-13\n" -o ${device} -f png 4006381333931)
endforeach()
expect_names("devices" label.svg)

# A missing folder is said once, before any value, and --parents makes it.
expect_barcode("missing folder" 3 "" -d missing 96385074)
file(READ ${WORK_DIR}/safe-writes.err errors)
if(NOT errors MATCHES "^fendrilux-cli barcode: cannot write into the folder \"missing\": [^\n]+ \\(--parents makes a missing one\\)\n$")
  message(FATAL_ERROR "missing folder: errors [${errors}]")
endif()
expect_barcode("--parents" 0 "96385074\tmissing/a/96385074.svg\tEAN-8\n" -d missing/a --parents 96385074)
file(REMOVE_RECURSE ${dir}/missing)

# Wine makes a file without write permission read-only for Windows.
file(CHMOD ${dir}/label.svg PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
file(READ ${dir}/label.svg before)
expect_barcode("read-only" 3 "96385074\tunwritten\tcannot write label.svg: [^\t\n]+\n" -o label.svg 96385074)
file(READ ${dir}/label.svg after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "read-only: label.svg was changed")
endif()
expect_names("read-only" label.svg)
