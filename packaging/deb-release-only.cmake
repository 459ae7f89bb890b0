# Read by cpack before it makes a package. The Debian package is made only
# from a Release build without sanitizers: a debug or sanitized program is
# slow, large and needs libraries that users do not have. And its changelog
# must speak of the version it ships.
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT CPACK_FENDRILUX_BUILD_TYPE STREQUAL "Release" OR CPACK_FENDRILUX_SANITIZE)
    set(this_build "'${CPACK_FENDRILUX_BUILD_TYPE}'")
    if(CPACK_FENDRILUX_SANITIZE)
      string(APPEND this_build " with sanitizers")
    endif()
    message(FATAL_ERROR
      "The Debian package is made from a Release build without sanitizers, and this one is ${this_build}. "
      "Make one with:\n"
      "  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release\n"
      "  cmake --build build/release --target package")
  endif()
  if(NOT CPACK_FENDRILUX_CHANGELOG_VERSION STREQUAL CPACK_PACKAGE_VERSION)
    message(FATAL_ERROR
      "packaging/changelog's latest entry is for version ${CPACK_FENDRILUX_CHANGELOG_VERSION}, the program "
      "is ${CPACK_PACKAGE_VERSION}: add an entry for ${CPACK_PACKAGE_VERSION}")
  endif()
endif()
