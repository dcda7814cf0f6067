# The flat map's geometry, pixel fill and image formats: no display needed.
kestrilon_add_test(views_flatmap_math_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PlotTransformTests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FlatMapGeometryTests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/BorderFillTests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ImageSaveFormatTests.cpp
  LIBS kestrilon_views)
