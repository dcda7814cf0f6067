kestrilon_add_test(app_export_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PathExportTest.cpp
  LIBS kestrilon_app GUI LOCALE)
