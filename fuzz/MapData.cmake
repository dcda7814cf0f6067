kestrilon_add_fuzzer(mapdata_pointlist_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PointListFuzzer.cpp
  LIBS kestrilon_mapdata SECONDS 20)
kestrilon_add_fuzzer(mapdata_fields_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FieldsFuzzer.cpp
  LIBS kestrilon_mapdata SECONDS 20)
