kestrilon_add_test(views_dxgeometry_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DxGeometryTest.cpp
  LIBS kestrilon_views kestrilon_geographiclib)

kestrilon_add_test(views_dxmaps_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DxMapsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DxMapsOverlayTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DxMapsRedrawTest.cpp
  LIBS kestrilon_views
  GUI OWN_DISPLAY)

# Not a test: draws the pictures of scripts/screenshots/globe.sh.
add_executable(views_dxmaps_screenshots ${CMAKE_CURRENT_LIST_DIR}/DxMapsScreenshots.cpp)
target_link_libraries(views_dxmaps_screenshots PRIVATE kestrilon_gui_test_main kestrilon_views)
