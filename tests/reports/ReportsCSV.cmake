kestrilon_add_test(reports_csv_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DefaultFileNameTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CSVReportTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BatchCSVReportTest.cpp
  LIBS kestrilon_reports kestrilon_views nlohmann_json::nlohmann_json GUI LOCALE)
