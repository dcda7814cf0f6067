# The location chooser, driven in a frame of the tests' own.
kestrilon_add_test(pages_location_chooser_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CitySelectDlgTest.cpp
  LIBS kestrilon_pages
  GUI OWN_DISPLAY)
