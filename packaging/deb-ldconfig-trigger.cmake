# Run by cpack once the Debian packages are made. The shared library's
# package updates the loader's cache by dpkg's ldconfig trigger (its
# control file "triggers"), once for all the packages installed together,
# as Debian's own library packages do; cpack writes a postinst and a postrm
# that run ldconfig besides, which are taken out of it again here.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(deb MATCHES "/libfendrilux[0-9]+_[^/]*\\.deb$")
    set(tree ${deb}.tree)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb -R ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip -b ${tree} ${deb} OUTPUT_QUIET
                    COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
  endif()
endforeach()
