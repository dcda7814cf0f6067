# The page computations and texts, without a display.
kestrilon_add_test(pages_calc_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PageTextsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PageSolutionsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TypedNumberTest.cpp
  LIBS kestrilon_pages
  LOCALE)
