# The map view on a display without OpenGL: the test starts its own X server
# without the GLX extension.
add_executable(views_dxfallback_tests ${CMAKE_CURRENT_LIST_DIR}/DxFallbackTest.cpp)
target_link_libraries(views_dxfallback_tests PRIVATE kestrilon_gui_test_main kestrilon_views)
add_test(NAME views_dxfallback_tests
  COMMAND ${KESTRILON_OWN_DISPLAY} -screen 0 1280x1024x24 -extension GLX -- $<TARGET_FILE:views_dxfallback_tests>)
set_tests_properties(views_dxfallback_tests PROPERTIES
  ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};LC_ALL=C.UTF-8")
