kestrilon_add_benchmark(views_globe_benchmark
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GlobeBenchmark.cpp
  LIBS kestrilon_views
  OWN_MAIN)
