# The browser build's code: -O2. -Os and -Oz make Varnel.wasm a tenth smaller compressed, but
# the page then takes a third longer to show its dialog (the program's start runs slower).
if(EMSCRIPTEN)
  foreach(_lang C CXX)
    set(CMAKE_${_lang}_FLAGS_RELEASE "-O2 -DNDEBUG")
  endforeach()
endif()
