kestrilon_add_benchmark(mapdata_formats_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FormatsBench.cpp ${CMAKE_CURRENT_LIST_DIR}/ScaleBench.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BenchTools.cpp ${CMAKE_CURRENT_LIST_DIR}/FormatsBenchMain.cpp
  LIBS kestrilon_mapdata OWN_MAIN)
