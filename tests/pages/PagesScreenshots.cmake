# Not a test: draws each page for scripts/screenshots/pages.sh.
add_executable(pages_screenshots ${CMAKE_CURRENT_LIST_DIR}/PageScreenshots.cpp)
target_link_libraries(pages_screenshots PRIVATE kestrilon_pages)
