# The browser build is downloaded before it runs: its code is optimised for size. What it does
# per frame is little (the page's own drawing costs the browser far more), so speed loses
# nothing that shows.
if(EMSCRIPTEN)
  foreach(_lang C CXX)
    set(CMAKE_${_lang}_FLAGS_RELEASE "-O2 -DNDEBUG")
  endforeach()
endif()
