# The real program started without a display, without a writable
# configuration folder, without its data files and in a small memory cgroup.
# Each test runs under openbox on a display of its own, which the no-display
# cases take away from the program; the others drive its windows with xdotool.
# One test to a process: each starts the program, which takes a minute in the
# sanitizer build on a busy machine.
kestrilon_add_test(app_start_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ProgramStartTest.cpp
  LIBS kestrilon_machine
  OWN_DISPLAY SCREEN 1366x768x24 OPENBOX)
target_compile_definitions(app_start_tests PRIVATE
  KESTRILON_PROGRAM="$<TARGET_FILE:kestrilon>")
add_dependencies(app_start_tests kestrilon)
