# The location chooser with a large site file. Run under a display:
#   xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/pages_chooser_bench
kestrilon_add_benchmark(pages_chooser_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ChooserBench.cpp
  LIBS kestrilon_pages OWN_MAIN)
