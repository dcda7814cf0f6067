# The real program started without a display, without a writable
# configuration folder, without its data files and in a small memory cgroup.
# The binary runs under openbox on a display of its own, which the no-display
# cases take away from the program; the others drive its windows with xdotool.
add_executable(app_start_tests ${CMAKE_CURRENT_LIST_DIR}/ProgramStartTest.cpp)
target_link_libraries(app_start_tests PRIVATE kestrilon_test_main kestrilon_machine)
target_compile_definitions(app_start_tests PRIVATE
  KESTRILON_PROGRAM="$<TARGET_FILE:kestrilon>")
add_dependencies(app_start_tests kestrilon)
add_test(NAME app_start_tests
  COMMAND ${KESTRILON_OWN_DISPLAY} -screen 0 1366x768x24 --
          ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh $<TARGET_FILE:app_start_tests>)
set_tests_properties(app_start_tests PROPERTIES
  ENVIRONMENT "HOME=${KESTRILON_TEST_HOME};LC_ALL=C.UTF-8")
