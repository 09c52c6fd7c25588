# Builds 32-bit Windows programs against this Varnel SDK with Debian's mingw-w64 (the posix
# thread model; apt-get install g++-mingw-w64-i686-posix):
#
#   cmake -S . -B build -DCMAKE_TOOLCHAIN_FILE=<sdk>/toolchain-mingw-i686.cmake
#
# The SDK folder is searched for packages, so find_package(Varnel) needs no prefix path.
# With -DVARNEL_RUN_ON_WINE=ON, the programs CTest runs start on Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
list(APPEND CMAKE_PREFIX_PATH ${CMAKE_CURRENT_LIST_DIR})

option(VARNEL_RUN_ON_WINE "Run the programs CTest starts on Wine" OFF)
if(VARNEL_RUN_ON_WINE)
  find_program(VARNEL_WINE NAMES wine REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VARNEL_WINE})
endif()
