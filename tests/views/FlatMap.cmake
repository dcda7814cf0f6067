# The flat map and its plot panel drawn under a display, checked by pixels.
kestrilon_add_test(views_flatmap_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapWindow.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PlotPanelTests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FlatMapTests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FlatMapCoverageTests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FlatMapListTests.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FlatMapScreenshots.cpp
  LIBS kestrilon_views kestrilon_geographiclib
  GUI OWN_DISPLAY)
