# The four pages as widgets, in a small frame of the tests' own.
kestrilon_add_test(pages_widget_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PageWidgetsTest.cpp
  LIBS kestrilon_pages
  GUI LOCALE OWN_DISPLAY)
