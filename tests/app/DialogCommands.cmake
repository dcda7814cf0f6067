# The main window's point, help and preference commands, with their dialogs
# driven while they are open.
kestrilon_add_test(app_dialog_command_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PointCommandsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/HelpCommandsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/PreferencesTest.cpp
  LIBS kestrilon_app GUI OWN_DISPLAY)
add_dependencies(app_dialog_command_tests kestrilon_help)
