# The readers of the foreign map data formats, each fed arbitrary bytes as a
# file of its own extension.
foreach(format kml gpx geojson amg)
  kestrilon_add_fuzzer(mapdata_${format}_fuzzer
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapFormatsFuzzer.cpp ${CMAKE_CURRENT_LIST_DIR}/ListInvariants.cpp
    LIBS kestrilon_mapdata)
  target_compile_definitions(mapdata_${format}_fuzzer PRIVATE FUZZ_EXTENSION="${format}")
endforeach()
