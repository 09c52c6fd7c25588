# Read by cpack once per generator: the ZIP and the installer of one build get names of their
# own (CPack would give both the same).
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME "Varnel-${CPACK_PACKAGE_VERSION}-win32")
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "Varnel-${CPACK_PACKAGE_VERSION}-setup")
endif()
