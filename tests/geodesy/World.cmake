kestrilon_add_test(geodesy_world_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WorldSphereTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorldDmsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorldAnglesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorldEllipsoidTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorldRhumbTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorldGridTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/WorldViewTest.cpp
  LIBS kestrilon_geodesy)
