# What a user downloads, made by the package target (CPack):
#   - a Windows build: Fendrilux-VERSION-win32.zip (win64 for the x86_64
#     build) with both programs, the README, the licences and SHA256SUMS,
#     and for C callers an sdk folder with fendrilux.dll, its import library,
#     its .def file and fendrilux.h, in one folder of the same name;
#   - a native Release build: four Debian packages, each with its copyright
#     and changelog: fendrilux-cli_VERSION_ARCH.deb, the command-line tool
#     with its man page and bash completion; libfendrilux1, the shared
#     library; libfendrilux-dev, the headers, the static library, the CMake
#     package and the pkg-config file; python3-fendrilux, the Python module.
set(PACKAGING ${PROJECT_SOURCE_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

if(WIN32)
  install(TARGETS Fendrilux fendrilux-cli RUNTIME DESTINATION .)
  install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
                ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES DESTINATION .)
  # The programs stay linked statically; the DLL is for other programs.
  install(TARGETS fendrilux_shared RUNTIME DESTINATION sdk ARCHIVE DESTINATION sdk)
  install(FILES $<TARGET_FILE_DIR:fendrilux_shared>/fendrilux.def ${PROJECT_SOURCE_DIR}/lib/include/fendrilux.h
          DESTINATION sdk)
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
  install(TARGETS fendrilux-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)

  # The man page and the bash completion, made from the built program's own
  # help texts, so that they always describe what it does.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(CLI_MANPAGE ${CMAKE_BINARY_DIR}/packaging/fendrilux-cli.1.gz)
  set(CLI_COMPLETION ${CMAKE_BINARY_DIR}/packaging/fendrilux-cli.bash-completion)
  add_custom_command(OUTPUT ${CLI_MANPAGE} ${CLI_COMPLETION}
                     COMMAND ${Python3_EXECUTABLE} ${PACKAGING}/cli_docs.py $<TARGET_FILE:fendrilux-cli>
                             ${CLI_MANPAGE} ${CLI_COMPLETION}
                     DEPENDS fendrilux-cli ${PACKAGING}/cli_docs.py VERBATIM)
  set(PACKAGES_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${PACKAGES_CHANGELOG}
                     COMMAND sh -c "gzip -9 --no-name --stdout \"$1\" > \"$2\"" sh ${PACKAGING}/changelog
                             ${PACKAGES_CHANGELOG}
                     DEPENDS ${PACKAGING}/changelog VERBATIM)
  add_custom_target(cli_docs ALL DEPENDS ${CLI_MANPAGE} ${CLI_COMPLETION} ${PACKAGES_CHANGELOG})

  install(FILES ${CLI_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
  install(FILES ${CLI_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
          RENAME fendrilux-cli COMPONENT cli)

  # The packages, by the install component each is made of; each has its
  # copyright and the changelog in its own folder of documents.
  set(deb_components cli lib dev python)
  set(deb_packages fendrilux-cli libfendrilux${PROJECT_VERSION_MAJOR} libfendrilux-dev python3-fendrilux)
  set(deb_subjects "the command-line tool of Fendrilux" "the library of Fendrilux"
                   "the development files of Fendrilux's library" "the Python module of Fendrilux")
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE LICENSE_TEXT)
  file(READ ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES THIRD_PARTY_NOTICES)
  foreach(component package subject IN ZIP_LISTS deb_components deb_packages deb_subjects)
    set(COPYRIGHT_SUBJECT "${package}, ${subject}")
    configure_file(${PACKAGING}/copyright.in ${CMAKE_BINARY_DIR}/packaging/${package}/copyright @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/${package}/copyright ${PACKAGES_CHANGELOG}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
    string(TOUPPER ${component} component)
    set(CPACK_DEBIAN_${component}_PACKAGE_NAME ${package})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES ${PACKAGING}/changelog)

  # The changelog's latest entry names the version and the maintainer.
  file(STRINGS ${PACKAGING}/changelog changelog_lines)
  list(GET changelog_lines 0 changelog_heading)
  string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" CPACK_FENDRILUX_CHANGELOG_VERSION "${changelog_heading}")
  list(FILTER changelog_lines INCLUDE REGEX "^ -- ")
  list(GET changelog_lines 0 changelog_signature)
  string(REGEX REPLACE "^ -- (.+>)  .*" "\\1" CPACK_DEBIAN_PACKAGE_MAINTAINER "${changelog_signature}")

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME fendrilux)
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_ALL ${deb_components})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Each description's first line is its summary.
  set(CPACK_DEBIAN_CLI_DESCRIPTION
      "check digits and barcodes of EAN, UPC, SSCC and ISBN numbers\n"
      "fendrilux-cli completes, checks, converts and hyphenates article, book,\n"
      "periodical, music and shipping numbers in bulk: EAN-8, UPC-A, UPC-E,\n"
      "EAN-13, EAN-14, GSIN, SSCC, GLN, ISBN-10, ISBN-13, ISSN and ISMN, and\n"
      "checks GS1 element strings and Digital Link URIs. It reads them from its\n"
      "command line, standard input or a CSV column and writes one tab-separated\n"
      "line for each, and draws their barcodes (EAN, UPC, ITF-14, GS1-128, GS1\n"
      "DataMatrix and QR) as SVG or PNG pictures.")
  set(CPACK_DEBIAN_LIB_DESCRIPTION
      "library of check digits and barcodes of EAN, UPC, SSCC and ISBN numbers\n"
      "libfendrilux completes, checks, converts and hyphenates the numbers that\n"
      "fendrilux-cli knows (EAN, UPC, GSIN, SSCC, GLN, ISBN, ISSN and ISMN),\n"
      "checks GS1 element strings and Digital Link URIs, and draws barcodes as\n"
      "SVG or PNG pictures in memory, with the same texts as fendrilux-cli.\n"
      "This package has the shared library with the C API, for programs in C\n"
      "and, through their foreign function interfaces, in other languages.")
  set(CPACK_DEBIAN_DEV_DESCRIPTION
      "library of check digits and barcodes: development files\n"
      "libfendrilux completes, checks, converts and hyphenates EAN, UPC, GSIN,\n"
      "SSCC, GLN, ISBN, ISSN and ISMN numbers, checks GS1 element strings and\n"
      "Digital Link URIs, and draws barcodes as SVG or PNG pictures in memory.\n"
      "This package has the headers of its C API (fendrilux.h) and C++ API\n"
      "(fendrilux/*.h), the static library, the CMake package\n"
      "(find_package(Fendrilux)) and the pkg-config file (fendrilux).")
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION
      "Python module of check digits and barcodes of EAN, UPC and ISBN numbers\n"
      "The module fendrilux completes, checks, converts and hyphenates EAN,\n"
      "UPC, GSIN, SSCC, GLN, ISBN, ISSN and ISMN numbers, checks GS1 element\n"
      "strings and Digital Link URIs, and draws barcodes as SVG or PNG\n"
      "pictures, with the same texts as fendrilux-cli: libfendrilux's C API\n"
      "through ctypes.")
  foreach(component IN LISTS deb_components)
    string(TOUPPER ${component} component)
    string(JOIN "" CPACK_DEBIAN_${component}_DESCRIPTION ${CPACK_DEBIAN_${component}_DESCRIPTION})
  endforeach()
  set(CPACK_DEBIAN_CLI_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_LIB_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://${FENDRILUX_SITE_HOST}/)
  # The development files are those of this very library; the static one
  # needs zlib's to be linked (the CMake package finds it).
  set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libfendrilux${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), zlib1g-dev")
  # Python code for every architecture, on the shared library of each.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_ARCHITECTURE all)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3:any, libfendrilux${PROJECT_VERSION_MAJOR} (>= ${PROJECT_VERSION})")
  # The loader's cache is updated by dpkg's ldconfig trigger, once for all
  # the packages installed together, and by no script of the package's.
  set(CPACK_DEBIAN_LIB_PACKAGE_CONTROL_EXTRA ${PACKAGING}/lib/triggers)
  set(CPACK_POST_BUILD_SCRIPTS ${PACKAGING}/deb-ldconfig-trigger.cmake)
  # Its byte code is compiled where it is installed, and removed with it.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA ${PACKAGING}/python/postinst ${PACKAGING}/python/prerm)
  # dpkg-shlibdeps names the packages of the libraries the program and the
  # shared library load; the shared library's package says which version
  # of it a program built against this one needs.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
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
