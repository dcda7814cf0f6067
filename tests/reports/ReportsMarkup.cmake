kestrilon_add_test(reports_markup_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarkupReportsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PdfTestTools.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReportTestSupport.cpp
  LIBS kestrilon_reports GUI LOCALE)
