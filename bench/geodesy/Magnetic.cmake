kestrilon_add_benchmark(geodesy_magnetic_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MagneticBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
  LIBS kestrilon_geodesy)
kestrilon_add_benchmark(geodesy_numeric_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/NumberFormatBench.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCounter.cpp
  LIBS kestrilon_geodesy)
