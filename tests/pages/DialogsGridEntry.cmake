# The grid coordinate entry dialog, driven in a frame of the tests' own.
kestrilon_add_test(pages_grid_entry_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AMGEntryDlgTest.cpp
  LIBS kestrilon_pages
  GUI LOCALE OWN_DISPLAY)
