# The main window's short notices, shown by a desktop notification server
# (tests/support/NotificationServer.cpp stands in for the desktop's) or, with
# none, kept in the log. The binary runs in a D-Bus session of its own, so the
# desktop it runs on makes no difference.
add_executable(test_notification_server ${PROJECT_SOURCE_DIR}/tests/support/NotificationServer.cpp)
target_link_libraries(test_notification_server PRIVATE PkgConfig::GIO)

add_executable(app_notification_tests
  ${CMAKE_CURRENT_LIST_DIR}/TestMainApp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameDriver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NotificationTest.cpp)
target_link_libraries(app_notification_tests PRIVATE kestrilon_gui_test_main kestrilon_app)
target_compile_definitions(app_notification_tests PRIVATE
  KESTRILON_NOTIFICATION_SERVER="$<TARGET_FILE:test_notification_server>")
add_dependencies(app_notification_tests test_notification_server)
add_test(NAME app_notification_tests
  COMMAND dbus-run-session --config-file=${PROJECT_SOURCE_DIR}/tests/support/session-bus.conf --
          $<TARGET_FILE:app_notification_tests>)
set_tests_properties(app_notification_tests PROPERTIES RUN_SERIAL TRUE
  ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};XDG_CONFIG_HOME=${KESTRILON_TEST_HOME}/.config;LC_ALL=C.UTF-8")
