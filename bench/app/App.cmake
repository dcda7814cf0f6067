# Start-up to the splash painted and to the main window shown, and one
# calculation cycle with the map redrawn; beside it the toolkit's own
# start-up to an empty frame.
# Run under a display: xvfb-run -a build/bin/app_bench (and app_bare_bench)
kestrilon_add_benchmark(app_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AppBench.cpp ${CMAKE_CURRENT_LIST_DIR}/ProcessClock.cpp
  LIBS kestrilon_app OWN_MAIN)
kestrilon_add_benchmark(app_bare_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BareToolkitBench.cpp ${CMAKE_CURRENT_LIST_DIR}/ProcessClock.cpp
  LIBS kestrilon_wx OWN_MAIN)
