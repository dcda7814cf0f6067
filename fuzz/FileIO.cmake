kestrilon_add_fuzzer(fileio_fields_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FieldsFuzzer.cpp
  LIBS kestrilon_fileio)
kestrilon_add_fuzzer(fileio_textreader_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TextReaderFuzzer.cpp
  LIBS kestrilon_fileio SECONDS 30)
kestrilon_add_fuzzer(fileio_json_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/JsonFuzzer.cpp
  LIBS kestrilon_fileio SECONDS 30)
kestrilon_add_fuzzer(fileio_showncut_fuzzer
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShownCutFuzzer.cpp
  LIBS kestrilon_fileio SECONDS 30)
