# The map data formats beside the program's own point lists. GUI: the tests
# read the log the readers write. LOCALE: numbers in files never follow the
# user's decimal comma.
kestrilon_add_test(mapdata_kml_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/KMLReaderTest.cpp ${CMAKE_CURRENT_LIST_DIR}/KMLWriterTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/KMLStyleListTest.cpp ${CMAKE_CURRENT_LIST_DIR}/KMLRandomStyledTest.cpp
  LIBS kestrilon_mapdata GUI LOCALE)
kestrilon_add_test(mapdata_geojson_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GeoJSONReaderTest.cpp ${CMAKE_CURRENT_LIST_DIR}/GeoJSONWriterTest.cpp
  LIBS kestrilon_mapdata GUI LOCALE)
kestrilon_add_test(mapdata_gpx_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GPXReaderTest.cpp
  LIBS kestrilon_mapdata GUI LOCALE)
kestrilon_add_test(mapdata_amg_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AMGReaderTest.cpp
  LIBS kestrilon_mapdata GUI LOCALE)
kestrilon_add_test(mapdata_names_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/NamesTest.cpp
  LIBS kestrilon_mapdata GUI LOCALE)
