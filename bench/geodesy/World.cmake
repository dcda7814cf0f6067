kestrilon_add_benchmark(geodesy_world_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorldBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
  LIBS kestrilon_geodesy)
