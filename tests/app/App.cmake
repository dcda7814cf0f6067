# The application: start-up, the log target, the data folder and the main
# window driven through its real events. The binary runs the program's own
# application object (TestMainApp.cpp).
kestrilon_add_test(app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LogTargetTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MainFrameTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
  LIBS kestrilon_app GUI SERIAL)
target_compile_definitions(app_tests PRIVATE
  KESTRILON_CMAKE_COMMAND="${CMAKE_COMMAND}"
  KESTRILON_BUILD_DIR="${PROJECT_BINARY_DIR}")
