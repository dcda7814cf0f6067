# Giving pango's, cairo's and fontconfig's font caches back at the end of a
# sanitizer run, while pango may still hold them.
kestrilon_add_test(pdf_font_cache_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FontCachesTest.cpp
  LIBS kestrilon_pdf)
