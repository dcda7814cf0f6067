# Start-up to the shown main window, and one calculation cycle with the map
# redrawn. Run under a display: xvfb-run -a build/bin/app_bench
kestrilon_add_benchmark(app_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AppBench.cpp
  LIBS kestrilon_app OWN_MAIN)
