kestrilon_add_test(reports_html_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HTMLReportFileTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReportTestSupport.cpp
  LIBS kestrilon_reports
  LOCALE)
kestrilon_add_test(reports_pdf_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PDFReportFileTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PdfTestTools.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReportTestSupport.cpp
  LIBS kestrilon_reports
  LOCALE)
