# The Windows programs: the desktop program and the tests that drive it.
if(EXISTS ${PROJECT_SOURCE_DIR}/tests/gui/CMakeLists.txt)
  add_subdirectory(tests/gui)
endif()
