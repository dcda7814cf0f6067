# The File menu's export, report and batch commands through the real main
# window, their file dialogs answered with files in a scratch folder.
kestrilon_add_test(app_file_command_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ExportCommandsTest.cpp
  LIBS kestrilon_app GUI SERIAL)
