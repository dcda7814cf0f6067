kestrilon_add_test(geodesy_numeric_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/NumericFunctionsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/NumberFormatTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PaletteColoursTest.cpp
  LIBS kestrilon_geodesy
  LOCALE)
