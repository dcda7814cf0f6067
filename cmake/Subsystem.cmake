# kestrilon_subsystem(<folder> LIBS ...): the static library kestrilon_<folder>
# of every .cpp in the calling folder except main.cpp. A folder that has no
# sources yet gives an interface library, so its dependents still link.
function(kestrilon_subsystem folder)
  cmake_parse_arguments(S "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(kestrilon_${folder} STATIC ${sources})
    target_link_libraries(kestrilon_${folder} PUBLIC ${S_LIBS})
  else()
    add_library(kestrilon_${folder} INTERFACE)
    target_link_libraries(kestrilon_${folder} INTERFACE ${S_LIBS})
  endif()
endfunction()
