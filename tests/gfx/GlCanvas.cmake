kestrilon_add_test(gfx_glcanvas_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GlCanvasTest.cpp
  LIBS kestrilon_gfx GUI)
