# The main window driven through the display server with real mouse clicks
# and keystrokes, in GTK's own order of focus and page events.
kestrilon_add_test(app_input_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VersionServer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MainFrameInputTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TypedInputTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HugeDistanceInputTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GtkDiagnosticsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OpenDialogTypedPathTest.cpp
  LIBS kestrilon_app GUI LOCALE OWN_DISPLAY)
add_dependencies(app_input_tests kestrilon_help)

# The keys that turn the pages and pasting into the number fields, on a
# laptop screen under a window manager.
add_test(NAME app_input_laptop_tests
  COMMAND ${KESTRILON_OWN_DISPLAY} -screen 0 1366x768x24 --
          ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh $<TARGET_FILE:app_input_tests>
          --gtest_filter=MainFrameInput.CtrlTab*:MainFrameInput.APaste*)
set_tests_properties(app_input_laptop_tests PROPERTIES
  ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};LC_ALL=C.UTF-8")
