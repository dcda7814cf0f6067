# The online version check against a local HTTP server (Python's http.server,
# tests/app/serve_versions.py): the version list reader, its error messages,
# and Help > Check for Updates driven through the main window.
kestrilon_add_test(app_check_updates_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VersionServer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CheckUpdatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CheckUpdateCommandTest.cpp
  LIBS kestrilon_app GUI LOCALE SERIAL)
target_compile_definitions(app_check_updates_tests PRIVATE
  KESTRILON_UPDATE_HOST="${KESTRILON_UPDATE_HOST}")
