# Third-party libraries, all from Debian's packages (scripts/setup-debian.sh).

find_package(wxWidgets 3.2 REQUIRED COMPONENTS gl core base html net xml adv)
# CMake 3.25 has no imported wxWidgets target: wrap what FindwxWidgets gives.
add_library(kestrilon_wx INTERFACE)
target_include_directories(kestrilon_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(kestrilon_wx INTERFACE ${wxWidgets_DEFINITIONS})
separate_arguments(_wx_cxx_flags UNIX_COMMAND "${wxWidgets_CXX_FLAGS}")
target_compile_options(kestrilon_wx INTERFACE ${_wx_cxx_flags})
target_link_libraries(kestrilon_wx INTERFACE ${wxWidgets_LIBRARIES})

list(APPEND CMAKE_MODULE_PATH /usr/share/cmake/geographiclib)
find_package(GeographicLib REQUIRED)
add_library(kestrilon_geographiclib INTERFACE)
target_include_directories(kestrilon_geographiclib SYSTEM INTERFACE ${GeographicLib_INCLUDE_DIRS})
target_link_libraries(kestrilon_geographiclib INTERFACE ${GeographicLib_LIBRARIES})
find_package(nlohmann_json 3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO_PANGO REQUIRED IMPORTED_TARGET cairo cairo-pdf pangocairo)
# GIO (under GTK): the asynchronous sockets of the version check.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
# GTK itself, the toolkit under wxGTK: the few things wx does not reach.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
find_path(GLM_INCLUDE_DIR glm/glm.hpp REQUIRED)
