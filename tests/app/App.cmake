# The application: start-up, the log target, the data folder and the main
# window driven through its real events. The binary runs the program's own
# application object (TestMainApp.cpp).
kestrilon_add_test(app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/LogTargetTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MainFrameTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MainFrameViewTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CommandExceptionTest.cpp
  LIBS kestrilon_app GUI OWN_DISPLAY)
target_compile_definitions(app_tests PRIVATE
  KESTRILON_CMAKE_COMMAND="${CMAKE_COMMAND}"
  KESTRILON_BUILD_DIR="${PROJECT_BINARY_DIR}")

# The main window on a display without OpenGL: the test starts its own X
# server without the GLX extension.
add_executable(app_fallback_tests
  ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFrameFallbackTest.cpp)
target_link_libraries(app_fallback_tests PRIVATE kestrilon_gui_test_main kestrilon_app)
add_test(NAME app_fallback_tests
  COMMAND ${KESTRILON_OWN_DISPLAY} -screen 0 1280x1024x24 -extension GLX -- $<TARGET_FILE:app_fallback_tests>)
set_tests_properties(app_fallback_tests PROPERTIES
  ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};LC_ALL=C.UTF-8")

# Not a test: shows the window for scripts/screenshots/mainwindow-globe.sh.
add_executable(app_mainwindow_globe
  ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowGlobeScreenshot.cpp)
target_link_libraries(app_mainwindow_globe PRIVATE kestrilon_gui_test_main kestrilon_app)

# Not a test: the main window on each page, for scripts/screenshots/mainwindow-pages.sh.
add_executable(app_mainwindow_pages
  ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainWindowPagesScreenshot.cpp)
target_link_libraries(app_mainwindow_pages PRIVATE kestrilon_gui_test_main kestrilon_app)
