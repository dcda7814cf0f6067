kestrilon_add_fuzzer(mapdata_pointlist_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PointListFuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/ListInvariants.cpp
  LIBS kestrilon_mapdata)
