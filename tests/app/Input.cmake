# The main window driven through the display server with real mouse clicks
# and keystrokes, in GTK's own order of focus and page events.
kestrilon_add_test(app_input_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VersionServer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MainFrameInputTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TypedInputTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/GtkDiagnosticsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/OpenDialogTypedPathTest.cpp
  LIBS kestrilon_app GUI LOCALE OWN_DISPLAY)
add_dependencies(app_input_tests kestrilon_help)
