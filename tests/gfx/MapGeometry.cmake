kestrilon_add_test(gfx_mapgeometry_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapGeometryTest.cpp
  LIBS kestrilon_gfx)
