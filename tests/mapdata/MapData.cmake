kestrilon_add_test(mapdata_maplist_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MapPointNameTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PointListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/HostileFilesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FullDiskSaveTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HugeRadiusTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CutWhileReadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BrokenFilesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordBudgetTest.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/LogEnvironment.cpp ${PROJECT_SOURCE_DIR}/tests/support/TestLog.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/RefusedReservation.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/FailingAllocation.cpp
  LIBS kestrilon_mapdata LOCALE)
kestrilon_add_test(mapdata_generators_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GeneratorsTest.cpp
  LIBS kestrilon_mapdata)
kestrilon_add_test(mapdata_citylist_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CityListTest.cpp
  LIBS kestrilon_mapdata)
