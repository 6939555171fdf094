# Shared compile settings. Every target links velmo_common so that all of them compile with the
# same flags and defines; that lets them reuse one precompiled header of the Qt headers.

add_library(velmo_common INTERFACE)
target_link_libraries(velmo_common INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Core5Compat)
target_compile_options(velmo_common INTERFACE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
target_compile_definitions(velmo_common INTERFACE QT_NO_CAST_FROM_BYTEARRAY)
target_include_directories(velmo_common INTERFACE "${PROJECT_SOURCE_DIR}")

add_library(velmo_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch.cpp")
target_link_libraries(velmo_pch PUBLIC velmo_common)
target_precompile_headers(velmo_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch.h")

# velmo_library(name SOURCES... [LIBS ...]) — one static library per code folder.
function(velmo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC velmo_common ${ARG_LIBS})
  target_precompile_headers(${name} REUSE_FROM velmo_pch)
endfunction()
