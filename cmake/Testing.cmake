# kestrilon_add_test(<target> SOURCES ... [LIBS ...] [GUI] [LOCALE]
#                    [OWN_DISPLAY [SCREEN <width>x<height>x<depth>] [OPENBOX]])
#   GUI:    the binary starts its own wx application (tests/support/GuiTestMain.cpp);
#           it needs a display (the test script runs ctest under one Xvfb,
#           started with -noreset).
#   LOCALE: every test runs a second time under LANG=de_DE.UTF-8, where the
#           decimal separator is a comma.
#   OWN_DISPLAY: the tests send input or take screenshots: each runs on an X
#           server of its own, with a preferences folder of its own
#           (tests/support/own-display.sh), so they run side by side.
#           SCREEN: its size, when not 1280x1024x24. OPENBOX: under the
#           openbox window manager (tests/support/with-openbox.sh).
find_package(GTest REQUIRED)
include(GoogleTest)

set(KESTRILON_TEST_HOME "${PROJECT_BINARY_DIR}/test-home")
# The slowest test passes in well under 120 s in the sanitizer build on a
# machine twice as busy as it has cores: one that takes longer hangs, and
# fails within minutes.
set(KESTRILON_TEST_TIMEOUT 300)
# GLib's settings of every test, and of the programs it starts, are kept in
# memory: the machine's settings store (dconf, which a test's own D-Bus
# session lacks: the program warned and leaked at each write) and what it
# holds change nothing.
set(KESTRILON_TEST_SETTINGS GSETTINGS_BACKEND=memory)
set(KESTRILON_OWN_DISPLAY "${PROJECT_SOURCE_DIR}/tests/support/own-display.sh")
file(MAKE_DIRECTORY "${KESTRILON_TEST_HOME}")

add_library(kestrilon_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(kestrilon_test_main PUBLIC GTest::gtest)

add_library(kestrilon_gui_test_main STATIC
  ${PROJECT_SOURCE_DIR}/tests/support/GuiTestMain.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/TestLog.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/ChildProcess.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/PopupWindows.cpp)
find_package(X11 REQUIRED)
target_link_libraries(kestrilon_gui_test_main PUBLIC GTest::gtest kestrilon_wx PkgConfig::GTK3 PRIVATE X11::X11)

function(kestrilon_add_test target)
  cmake_parse_arguments(T "GUI;LOCALE;OWN_DISPLAY;OPENBOX" "SCREEN" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${target} PRIVATE kestrilon_gui_test_main ${T_LIBS})
  else()
    target_link_libraries(${target} PRIVATE kestrilon_test_main ${T_LIBS})
  endif()
  target_compile_definitions(${target} PRIVATE
    KESTRILON_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    KESTRILON_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  set(env --env=HOME=${KESTRILON_TEST_HOME} --env=${KESTRILON_TEST_SETTINGS})
  if(T_OWN_DISPLAY)
    set(display ${KESTRILON_OWN_DISPLAY})
    if(T_SCREEN)
      list(APPEND display -screen 0 ${T_SCREEN} --)
    endif()
    if(T_OPENBOX)
      list(APPEND display ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh)
    endif()
    # gtest_discover_tests runs the tests through the target's emulator.
    set_target_properties(${target} PROPERTIES
      CROSSCOMPILING_EMULATOR "${display}")
  else()
    list(APPEND env --env=XDG_CONFIG_HOME=${KESTRILON_TEST_HOME}/.config)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    EXTRA_ARGS ${env} --env=LC_ALL=C.UTF-8 PROPERTIES TIMEOUT ${KESTRILON_TEST_TIMEOUT})
  if(T_LOCALE)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
      TEST_SUFFIX ".de_DE" EXTRA_ARGS ${env} --env=LANG=de_DE.UTF-8 --env=LC_ALL=de_DE.UTF-8
      PROPERTIES TIMEOUT ${KESTRILON_TEST_TIMEOUT})
  endif()
endfunction()

# kestrilon_add_screen_run(<target> SCREEN <width>x<height>x<depth> FILTER <gtest filter> [OPENBOX])
#   The tests of <target> that FILTER names, again, each a test of its own
#   (suffixed with the screen's size) on a display of that size: one process
#   for the lot outran the limit in the sanitizer build on a busy machine.
function(kestrilon_add_screen_run target)
  cmake_parse_arguments(T "OPENBOX" "SCREEN;FILTER" "" ${ARGN})
  set(display ${KESTRILON_OWN_DISPLAY} -screen 0 ${T_SCREEN} --)
  if(T_OPENBOX)
    list(APPEND display ${PROJECT_SOURCE_DIR}/tests/support/with-openbox.sh)
  endif()
  string(REGEX MATCH "^[0-9]+x[0-9]+" size ${T_SCREEN})
  # The emulator is read when the tests are declared: the target's own comes
  # back after.
  get_target_property(emulator ${target} CROSSCOMPILING_EMULATOR)
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${display}")
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_FILTER ${T_FILTER} TEST_SUFFIX ".${size}"
    EXTRA_ARGS --env=HOME=${KESTRILON_TEST_HOME} --env=${KESTRILON_TEST_SETTINGS} --env=LC_ALL=C.UTF-8
    PROPERTIES TIMEOUT ${KESTRILON_TEST_TIMEOUT})
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${emulator}")
endfunction()

# The same limit and settings for the tests of this directory added with
# add_test (a program under a display of its own, say); call it once they
# are all declared.
function(kestrilon_test_defaults)
  get_property(tests DIRECTORY PROPERTY TESTS)
  set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${KESTRILON_TEST_SETTINGS})
  set_tests_properties(${tests} PROPERTIES TIMEOUT ${KESTRILON_TEST_TIMEOUT})
endfunction()
