# find_package(Fendrilux) gives two targets:
#   Fendrilux::fendrilux  the static library, with the C++ API (<fendrilux/numbers.h>, ...) and the C API
#                         (<fendrilux.h>);
#   Fendrilux::shared     the C API alone, in the shared library libfendrilux.so.1.
include(CMakeFindDependencyMacro)
# The static library's PNG pictures need zlib, which a program that links
# it links too.
find_dependency(ZLIB)
include(${CMAKE_CURRENT_LIST_DIR}/FendriluxTargets.cmake)
