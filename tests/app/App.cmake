kestrilon_add_test(app_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LogTargetTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DataFolderTest.cpp
  LIBS kestrilon_app GUI SERIAL)
target_compile_definitions(app_tests PRIVATE
  KESTRILON_CMAKE_COMMAND="${CMAKE_COMMAND}"
  KESTRILON_BUILD_DIR="${PROJECT_BINARY_DIR}")
