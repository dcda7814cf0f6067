kestrilon_add_test(gfx_glcanvas_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GlCanvasTest.cpp
  LIBS kestrilon_gfx GUI)
kestrilon_add_test(gfx_texture_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/Texture2DTest.cpp
  LIBS kestrilon_gfx GUI)
