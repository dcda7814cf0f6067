kestrilon_add_test(help_book_tests GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HelpBookTest.cpp
  LIBS kestrilon_wx)
add_dependencies(help_book_tests kestrilon_help)
target_compile_definitions(help_book_tests PRIVATE KESTRILON_HELP_BOOK="${KESTRILON_RUNTIME_DIR}/Kestrilon.htb")
