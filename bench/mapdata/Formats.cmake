kestrilon_add_benchmark(mapdata_formats_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FormatsBench.cpp
  LIBS kestrilon_mapdata)
