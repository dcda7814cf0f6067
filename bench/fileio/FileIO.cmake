kestrilon_add_benchmark(fileio_field_readers_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FieldReadersBench.cpp
  LIBS kestrilon_fileio)
