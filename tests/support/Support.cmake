find_package(X11 REQUIRED)
kestrilon_add_test(test_display_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestDisplayTest.cpp
  LIBS X11::X11
  SERIAL)
