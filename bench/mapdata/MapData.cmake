kestrilon_add_benchmark(mapdata_pointlist_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PointListBenchmark.cpp
  LIBS kestrilon_mapdata OWN_MAIN)
