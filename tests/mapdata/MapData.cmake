kestrilon_add_test(mapdata_fields_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FieldReadersTest.cpp ${CMAKE_CURRENT_LIST_DIR}/XmlTagsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TextEscapesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TextFileReaderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Utf8TextTest.cpp
  LIBS kestrilon_mapdata LOCALE)
kestrilon_add_test(mapdata_maplist_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FileMessagesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PointListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/HostileFilesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HugeRadiusTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CutWhileReadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LogEnvironment.cpp ${PROJECT_SOURCE_DIR}/tests/support/TestLog.cpp
  LIBS kestrilon_mapdata LOCALE)
kestrilon_add_test(mapdata_generators_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GeneratorsTest.cpp
  LIBS kestrilon_mapdata)
kestrilon_add_test(mapdata_citylist_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CityListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/InParallelTest.cpp
  LIBS kestrilon_mapdata)
kestrilon_add_test(mapdata_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FilePathsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LogEnvironment.cpp ${PROJECT_SOURCE_DIR}/tests/support/TestLog.cpp
  LIBS kestrilon_mapdata)
