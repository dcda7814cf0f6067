# Pictures of the dialogs (scripts/screenshots/dialogs.sh); not a test.
add_executable(dialog_screenshots ${CMAKE_CURRENT_LIST_DIR}/DialogScreenshots.cpp)
target_link_libraries(dialog_screenshots PRIVATE kestrilon_pages)
target_compile_definitions(dialog_screenshots PRIVATE KESTRILON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  KESTRILON_HELP_BOOK="${KESTRILON_RUNTIME_DIR}/Kestrilon.htb")
add_dependencies(dialog_screenshots kestrilon_help)
