kestrilon_add_fuzzer(mapdata_pointlist_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PointListFuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/ListInvariants.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WxInitialize.cpp
  LIBS kestrilon_mapdata)
kestrilon_add_fuzzer(mapdata_fields_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FieldsFuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/WxInitialize.cpp
  LIBS kestrilon_mapdata)
kestrilon_add_fuzzer(mapdata_textreader_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextReaderFuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/WxInitialize.cpp
  LIBS kestrilon_mapdata SECONDS 30)
kestrilon_add_fuzzer(mapdata_json_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonFuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/WxInitialize.cpp
  LIBS kestrilon_mapdata SECONDS 30)
