# What a user downloads, made by the package target (CPack):
#   - a Windows build: Fendrilux-VERSION-win32.zip (win64 for the x86_64
#     build) with both programs, the README, the licences and SHA256SUMS,
#     in one folder of the same name;
#   - a native Release build: fendrilux-cli_VERSION_ARCH.deb, the command-line
#     tool with its man page, bash completion, copyright and changelog.
set(PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

if(WIN32)
  install(TARGETS Fendrilux fendrilux-cli RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Fendrilux)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  set(CPACK_PRE_BUILD_SCRIPTS ${PACKAGING}/checksums.cmake)
else()
  include(GNUInstallDirs)
  install(TARGETS fendrilux-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # The man page and the bash completion, made from the built program's own
  # help texts, so that they always describe what it does.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(CLI_MANPAGE ${CMAKE_BINARY_DIR}/packaging/fendrilux-cli.1.gz)
  set(CLI_COMPLETION ${CMAKE_BINARY_DIR}/packaging/fendrilux-cli.bash-completion)
  add_custom_command(OUTPUT ${CLI_MANPAGE} ${CLI_COMPLETION}
                     COMMAND ${Python3_EXECUTABLE} ${PACKAGING}/cli_docs.py $<TARGET_FILE:fendrilux-cli>
                             ${CLI_MANPAGE} ${CLI_COMPLETION}
                     DEPENDS fendrilux-cli ${PACKAGING}/cli_docs.py VERBATIM)
  set(CLI_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${CLI_CHANGELOG}
                     COMMAND sh -c "gzip -9 --no-name --stdout \"$1\" > \"$2\"" sh ${PACKAGING}/changelog
                             ${CLI_CHANGELOG}
                     DEPENDS ${PACKAGING}/changelog VERBATIM)
  add_custom_target(cli_docs ALL DEPENDS ${CLI_MANPAGE} ${CLI_COMPLETION} ${CLI_CHANGELOG})

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE LICENSE_TEXT)
  file(READ ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES THIRD_PARTY_NOTICES)
  configure_file(${PACKAGING}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES ${PACKAGING}/changelog)

  set(CLI_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/fendrilux-cli)
  install(FILES ${CLI_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${CLI_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
          RENAME fendrilux-cli)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright ${CLI_CHANGELOG} DESTINATION ${CLI_DOC_DIR})

  # The changelog's latest entry names the version and the maintainer.
  file(STRINGS ${PACKAGING}/changelog changelog_lines)
  list(GET changelog_lines 0 changelog_heading)
  string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" CPACK_FENDRILUX_CHANGELOG_VERSION "${changelog_heading}")
  list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
  list(GET changelog_lines 0 changelog_signature)
  string(REGEX REPLACE "^ -- (.+>)  .*" "\\1" CPACK_DEBIAN_PACKAGE_MAINTAINER "${changelog_signature}")

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME fendrilux-cli)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "check digits and barcodes of EAN, UPC, SSCC and ISBN numbers")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "fendrilux-cli completes, checks, converts and hyphenates article, book,\n"
      "periodical, music and shipping numbers in bulk: EAN-8, UPC-A, UPC-E,\n"
      "EAN-13, EAN-14, GSIN, SSCC, GLN, ISBN-10, ISBN-13, ISSN and ISMN, and\n"
      "checks GS1 element strings and Digital Link URIs. It reads them from its\n"
      "command line, standard input or a CSV column and writes one tab-separated\n"
      "line for each, and draws their barcodes (EAN, UPC, ITF-14, GS1-128, GS1\n"
      "DataMatrix and QR) as SVG or PNG pictures.")
  string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://${FENDRILUX_SITE_HOST}/)
  # dpkg-shlibdeps names the packages of the libraries the program loads.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  set(CPACK_STRIP_FILES ON)
  # Read by cpack: it refuses to make the package of a build that is not
  # one to ship.
  set(CPACK_FENDRILUX_BUILD_TYPE ${CMAKE_BUILD_TYPE})
  set(CPACK_FENDRILUX_SANITIZE ${FENDRILUX_SANITIZE})
  set(CPACK_PROJECT_CONFIG_FILE ${PACKAGING}/deb-release-only.cmake)
endif()

include(CPack)
if(FENDRILUX_TESTS)
  add_subdirectory(tests/packaging)
endif()
