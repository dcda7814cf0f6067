kestrilon_add_benchmark(reports_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ReportsBench.cpp
  LIBS kestrilon_reports)
