# The Windows programs: the desktop program and the tests that drive it.
enable_language(RC)

# The layouts and the resource script carry build-time values: the product
# site's host name and the version.
set(RESOURCES ${PROJECT_SOURCE_DIR}/resources)
set(GENERATED ${CMAKE_CURRENT_BINARY_DIR}/generated)
string(REPLACE "." "," VERSION_COMMAS "${PROJECT_VERSION}.0")
configure_file(${RESOURCES}/TFORM1.dfm.in ${GENERATED}/TFORM1.dfm @ONLY)
configure_file(${RESOURCES}/TFORM2.dfm.in ${GENERATED}/TFORM2.dfm @ONLY)
configure_file(${RESOURCES}/Fendrilux.rc.in ${GENERATED}/Fendrilux.rc @ONLY)

add_library(platform STATIC
  platform/application.cpp
  platform/controls.cpp
  platform/dpi.cpp
  platform/formtext.cpp
  platform/forms.cpp
  platform/graphics.cpp
  platform/registry.cpp
  platform/stdctrls.cpp
  backdrop/Degradeur.cpp
  backdrop/gradientbands.cpp
)
target_include_directories(platform PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(platform PUBLIC comctl32 uxtheme msimg32 gdi32 user32 advapi32 shell32)

add_executable(Fendrilux WIN32
  Fendrilux.cpp
  ui/Unit1.cpp
  ui/Unit2.cpp
  ui/siteweb.cpp
  ${GENERATED}/Fendrilux.rc
)
target_compile_definitions(Fendrilux PRIVATE FENDRILUX_SITE_HOST="${FENDRILUX_SITE_HOST}")
target_link_libraries(Fendrilux PRIVATE engine platform)
set_target_properties(Fendrilux PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
file(GLOB pictures ${RESOURCES}/glyphs/*.bmp ${RESOURCES}/icons/*.ico)
set_source_files_properties(${GENERATED}/Fendrilux.rc PROPERTIES OBJECT_DEPENDS
  "${GENERATED}/TFORM1.dfm;${GENERATED}/TFORM2.dfm;${RESOURCES}/Fendrilux.manifest;${pictures}")

foreach(tests IN ITEMS tests/gui tests/launcher tests/win)
  if(FENDRILUX_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/${tests}/CMakeLists.txt)
    add_subdirectory(${tests})
  endif()
endforeach()
