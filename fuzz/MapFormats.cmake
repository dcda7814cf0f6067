# The readers of the foreign map data formats, each fed arbitrary bytes as a
# file of its own extension.
foreach(format kml gpx geojson amg)
  kestrilon_add_fuzzer(fuzz_mapdata_${format}
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MapFormatsFuzz.cpp
    LIBS kestrilon_mapdata
    SECONDS 20)
  target_compile_definitions(fuzz_mapdata_${format} PRIVATE FUZZ_EXTENSION="${format}")
endforeach()
