kestrilon_add_test(geodesy_magnetic_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MagneticDeclinationTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WmmModelTest.cpp
  LIBS kestrilon_geodesy
  LOCALE)
