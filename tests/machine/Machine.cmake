kestrilon_add_test(machine_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CgroupMemoryTest.cpp ${CMAKE_CURRENT_LIST_DIR}/InParallelTest.cpp
  LIBS kestrilon_machine kestrilon_wx)
