# The web preset's toolchain: Emscripten's own toolchain file, from Debian's emscripten package
# unless VARNEL_EMSCRIPTEN_TOOLCHAIN names another (e.g. an emsdk's).
set(VARNEL_EMSCRIPTEN_TOOLCHAIN /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
    CACHE FILEPATH "Emscripten's CMake toolchain file")
include(${VARNEL_EMSCRIPTEN_TOOLCHAIN})
