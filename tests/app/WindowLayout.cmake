# The main window on laptop screens under a window manager: each size is an X
# server of its own, with openbox, so the work area is exactly that size.
add_executable(app_layout_tests
  ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowManagerState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowLayoutTest.cpp)
target_link_libraries(app_layout_tests PRIVATE kestrilon_gui_test_main kestrilon_app)
target_compile_definitions(app_layout_tests PRIVATE KESTRILON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
foreach(screen 1366x736 1280x688)
  add_test(NAME app_layout_tests_${screen}
    COMMAND ${KESTRILON_OWN_DISPLAY} -screen 0 ${screen}x24 --
            ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh $<TARGET_FILE:app_layout_tests>
            --gtest_filter=-MaximisedWindow.*)
  set_tests_properties(app_layout_tests_${screen} PROPERTIES
    ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};LC_ALL=C.UTF-8")
endforeach()

# The world picture filling the flat map to its edges, read back from the
# screen, on the usual laptop and desktop screens under openbox.
foreach(screen 1366x768 1280x720 1920x1080)
  add_test(NAME app_map_edge_tests_${screen}
    COMMAND ${KESTRILON_OWN_DISPLAY} -screen 0 ${screen}x24 --
            ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh $<TARGET_FILE:app_layout_tests>
            --gtest_filter=FlatMapOnTheScreen.*)
  set_tests_properties(app_map_edge_tests_${screen} PROPERTIES
    ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};LC_ALL=C.UTF-8")
endforeach()

# The window the preferences ask to be maximised, against the plain one, on a
# desktop and a laptop screen; every control of every page shown whole in it.
foreach(screen 1920x1080 1366x768)
  add_test(NAME app_maximised_tests_${screen}
    COMMAND ${KESTRILON_OWN_DISPLAY} -screen 0 ${screen}x24 --
            ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh $<TARGET_FILE:app_layout_tests>
            --gtest_filter=MaximisedWindow.*:Preferences/WindowLayout.*/Maximise)
  set_tests_properties(app_maximised_tests_${screen} PROPERTIES
    ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};LC_ALL=C.UTF-8")
endforeach()

# Drawing, picking, zoom and saved pictures of the flat map, Mercator and
# globe at the smaller map of a 1280 x 688 screen: the tests of the full-size
# window, run again there.
kestrilon_add_screen_run(app_tests SCREEN 1280x688x24 OPENBOX
  FILTER MainFrameTest.*Click*:MainFrameTest.*Zoom*:MainFrameTest.GridAndCoverageStyleToggles:MainFrameViewTest.*)
kestrilon_add_screen_run(app_file_command_tests SCREEN 1280x688x24 OPENBOX
  FILTER ExportCommands.SaveImage*:ReportCommands.*)
