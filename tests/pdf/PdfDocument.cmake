kestrilon_add_test(pdf_document_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PdfDocumentTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PdfTableTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ClusterCutsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PdfParagraphTest.cpp
          ${PROJECT_SOURCE_DIR}/tests/reports/PdfTestTools.cpp
          ${PROJECT_SOURCE_DIR}/tests/reports/ReportTestSupport.cpp
  LIBS kestrilon_pdf
  LOCALE)
