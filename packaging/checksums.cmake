# Run by cpack once the files of the zip are in place: SHA256SUMS beside
# them, one line for each in sha256sum's format (those in the sdk folder by
# their path in it, sdk/fendrilux.dll), so that "sha256sum -c SHA256SUMS"
# checks the unpacked folder.
file(GLOB_RECURSE names RELATIVE ${CPACK_TEMPORARY_INSTALL_DIRECTORY} ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
list(REMOVE_ITEM names SHA256SUMS)
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/${name} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/SHA256SUMS "${sums}")
