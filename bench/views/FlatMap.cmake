# One full redraw of the flat map: picture, grid, route and a shaded
# coverage circle, alone and painted; each case in a process of its own.
# Needs a display: xvfb-run -a build/bin/views_flatmap_bench
kestrilon_add_benchmark(views_flatmap_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FlatMapBench.cpp
  LIBS kestrilon_views
  OWN_MAIN)
target_compile_definitions(views_flatmap_bench PRIVATE KESTRILON_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
