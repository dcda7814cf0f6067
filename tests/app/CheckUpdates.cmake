# The online version check against a local HTTP server (Python's http.server,
# tests/app/serve_versions.py): the version list reader, its error messages,
# and Help > Check for Updates driven through the main window.
kestrilon_add_test(app_check_updates_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VersionServer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CheckUpdatesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CheckUpdateCommandTest.cpp
  LIBS kestrilon_app GUI LOCALE OWN_DISPLAY)
target_compile_definitions(app_check_updates_tests PRIVATE
  KESTRILON_UPDATE_HOST="${KESTRILON_UPDATE_HOST}")

# Not a test: shows the offer for scripts/screenshots/update-check.sh.
add_executable(app_update_offer
  ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UpdateOfferScreenshot.cpp)
target_link_libraries(app_update_offer PRIVATE kestrilon_gui_test_main kestrilon_app)
target_compile_definitions(app_update_offer PRIVATE KESTRILON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# The check against servers that do not end their reply: each takes the
# check's whole time (10 s), so they run once, not again under a German locale.
kestrilon_add_test(app_update_limits_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
          ${CMAKE_CURRENT_LIST_DIR}/VersionServer.cpp
          ${CMAKE_CURRENT_LIST_DIR}/UpdateLimitsTest.cpp
  LIBS kestrilon_app GUI OWN_DISPLAY)
