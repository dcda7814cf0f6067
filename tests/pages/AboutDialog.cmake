kestrilon_add_test(pages_about_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AboutDialogTest.cpp
  LIBS kestrilon_pages GUI OWN_DISPLAY)
