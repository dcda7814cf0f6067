find_package(X11 REQUIRED)
# On the display the other tests share, alone: then the probe's own close is
# the last client leaving.
add_executable(test_display_tests ${CMAKE_CURRENT_LIST_DIR}/TestDisplayTest.cpp)
target_link_libraries(test_display_tests PRIVATE kestrilon_test_main X11::X11)
add_test(NAME test_display_tests COMMAND test_display_tests)
set_tests_properties(test_display_tests PROPERTIES RUN_SERIAL TRUE)
