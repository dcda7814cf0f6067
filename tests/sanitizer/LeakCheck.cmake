# The leak check of the sanitizer build and its suppressions (lsan.supp), on
# the path every report's text takes. Only that build has the check.
if(KESTRILON_SANITIZE)
  add_executable(test_leak_probe ${CMAKE_CURRENT_LIST_DIR}/LeakProbe.cpp)
  target_link_libraries(test_leak_probe PRIVATE kestrilon_pdf)
  kestrilon_add_test(sanitizer_leak_check_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/LeakCheckTest.cpp)
  target_compile_definitions(sanitizer_leak_check_tests PRIVATE
    KESTRILON_LEAK_PROBE="$<TARGET_FILE:test_leak_probe>")
  add_dependencies(sanitizer_leak_check_tests test_leak_probe)
endif()
