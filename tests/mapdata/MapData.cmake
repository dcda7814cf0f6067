kestrilon_add_test(mapdata_maplist_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/MapPointNameTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PointListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/HostileFilesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FullDiskSaveTest.cpp ${CMAKE_CURRENT_LIST_DIR}/SaveInPlaceMemoryTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HugeRadiusTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CutWhileReadTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BrokenFilesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/RecordBudgetTest.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/LogEnvironment.cpp ${PROJECT_SOURCE_DIR}/tests/support/TestLog.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/RefusedReservation.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/FailingAllocation.cpp
  LIBS kestrilon_mapdata LOCALE)
# A save in place under a limit on address space, in a process of its own
# (SaveInPlaceMemoryTest.cpp).
add_executable(mapdata_save_with_limited_memory ${CMAKE_CURRENT_LIST_DIR}/SaveWithLimitedMemory.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/TestLog.cpp)
target_link_libraries(mapdata_save_with_limited_memory PRIVATE kestrilon_mapdata)
target_compile_definitions(mapdata_maplist_tests PRIVATE
  KESTRILON_SAVE_HELPER="$<TARGET_FILE:mapdata_save_with_limited_memory>")
add_dependencies(mapdata_maplist_tests mapdata_save_with_limited_memory)
kestrilon_add_test(mapdata_generators_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GeneratorsTest.cpp
  LIBS kestrilon_mapdata)
kestrilon_add_test(mapdata_citylist_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CityListTest.cpp
  LIBS kestrilon_mapdata)
