# Warnings and sanitizers shared by every target of ours.
add_library(varnel_options INTERFACE)
target_compile_options(varnel_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # MFC's own classes hide CWnd::Create with Create overloads of their own (CDialog::Create,
  # CButton::Create ...); our MFC keeps those signatures, which clang's -Wall reports.
  target_compile_options(varnel_options INTERFACE -Wno-overloaded-virtual)
  # Sized operator delete, which gcc offers from C++14 on and clang 14 only when asked.
  target_compile_options(varnel_options INTERFACE -fsized-deallocation)
endif()
if(VARNEL_SANITIZE)
  target_compile_options(varnel_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(varnel_options INTERFACE -fsanitize=address,undefined)
endif()
option(VARNEL_FUZZ "Build the libFuzzer targets in fuzz/ (clang): coverage for every target of ours" OFF)
if(VARNEL_FUZZ)
  target_compile_options(varnel_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(WIN32)
  # One self-contained Varnel.exe: no libgcc/libstdc++/winpthread DLLs beside it.
  target_link_options(varnel_options INTERFACE -static -static-libgcc -static-libstdc++)
endif()
if(EMSCRIPTEN)
  # CMake knows no whole-archive linking for Emscripten; its linker (wasm-ld) has the flags.
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endif()
