kestrilon_add_test(fileio_text_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FieldReadersTest.cpp ${CMAKE_CURRENT_LIST_DIR}/XmlTagsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/TextEscapesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/TextFileReaderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/Utf8TextTest.cpp ${CMAKE_CURRENT_LIST_DIR}/JsonInputTest.cpp
  LIBS kestrilon_fileio LOCALE)
kestrilon_add_test(fileio_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FilePathsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FileMessagesTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ReadOnlyFolderTest.cpp
          ${PROJECT_SOURCE_DIR}/tests/support/LogEnvironment.cpp ${PROJECT_SOURCE_DIR}/tests/support/TestLog.cpp
  LIBS kestrilon_fileio LOCALE)
# The JSON layer under the GeoJSON format. GUI: the tests read the log it
# writes. LOCALE: numbers in files never follow the user's decimal comma.
kestrilon_add_test(fileio_json_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JSONFileTest.cpp
  LIBS kestrilon_fileio GUI LOCALE)
