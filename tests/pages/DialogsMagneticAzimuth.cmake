# The magnetic azimuth dialog, driven in a frame of the tests' own.
kestrilon_add_test(pages_magnetic_azimuth_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MagAzDlgTest.cpp
  LIBS kestrilon_pages
  GUI LOCALE OWN_DISPLAY)
