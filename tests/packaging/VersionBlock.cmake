# Reads the version from res/Varnel.rc as the build does, as it stands or with one of its four
# statements of the version changed (CASE). Every package takes its version from there, so a
# block that disagrees with itself must stop the configure step instead of choosing one.
#   cmake -DSOURCE_DIR=<repository> -DCASE=<case> -P VersionBlock.cmake
include(${SOURCE_DIR}/cmake/VarnelVersion.cmake)
set(rc ${SOURCE_DIR}/res/Varnel.rc)
varnel_read_version(${rc} version)
if(CASE STREQUAL "as-it-stands")
  message(STATUS "version ${version}")
  return()
endif()

string(REPLACE "." "," numeric ${version})
file(READ ${rc} text)
if(CASE STREQUAL "file-version-number")
  string(REPLACE "FILEVERSION ${numeric}" "FILEVERSION ${numeric}9" changed "${text}")
elseif(CASE STREQUAL "product-version-string")
  string(REPLACE "\"ProductVersion\", \"${version}\"" "\"ProductVersion\", \"${version}9\"" changed "${text}")
elseif(CASE STREQUAL "product-version-number-missing")
  string(REGEX REPLACE "\n[ \t]*PRODUCTVERSION[^\n]*" "" changed "${text}")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
if(changed STREQUAL text)
  message(FATAL_ERROR "case ${CASE} no longer changes res/Varnel.rc")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${CASE}.rc "${changed}")
varnel_read_version(${CMAKE_CURRENT_BINARY_DIR}/${CASE}.rc version)
message(STATUS "version ${version}")
