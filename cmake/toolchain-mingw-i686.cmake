# Cross-compile 32-bit Windows executables with Debian's mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Tests run on Wine under Xvfb, in one prefix of their own (see wine-run.sh). It is unmanaged:
# on a bare X server a managed window's destruction waits seconds for a window manager that
# never answers, and every dialog test destroys one.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env VARNEL_WINE_UNMANAGED=1 VARNEL_WINEPREFIX_NAME=wineprefix-tests
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
