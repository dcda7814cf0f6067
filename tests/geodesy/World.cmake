kestrilon_add_test(geodesy_world_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorldSphereTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorldDmsTest.cpp
  LIBS kestrilon_geodesy)
