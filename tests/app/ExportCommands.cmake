# The File menu's export, report and batch commands through the real main
# window, their file dialogs answered with files in a scratch folder.
kestrilon_add_test(app_file_command_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ExportCommandsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReportCommandsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/SaveDialogsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ShellOpenTest.cpp
          ${PROJECT_SOURCE_DIR}/tests/reports/PdfTestTools.cpp
  LIBS kestrilon_app nlohmann_json::nlohmann_json GUI OWN_DISPLAY)

# Not a test: writes sample reports for scripts/screenshots/reports.sh.
add_executable(app_report_samples
  ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReportSamples.cpp)
target_link_libraries(app_report_samples PRIVATE kestrilon_gui_test_main kestrilon_app)
target_compile_definitions(app_report_samples PRIVATE KESTRILON_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
