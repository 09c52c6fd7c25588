# FreeType for the WebAssembly build, from Debian's own source package of the very version the
# native build links (Debian's patches applied), so that both render text alike. Emscripten's
# ports would download a different FreeType from the internet; this fetches nothing but the
# pinned source package through apt, checks it, and builds it once into the build directory.
set(VARNEL_FREETYPE_VERSION 2.12.1+dfsg-5+deb12u4)
# The .dsc lists the checksums of every tarball it names; dpkg-source checks those.
set(VARNEL_FREETYPE_DSC_SHA256 eead829b4bc79107e8e79c4da006110dffe264f9d48b3ba02f76cf7e84b64389)

set(_ft_root ${CMAKE_BINARY_DIR}/freetype-debian)
set(_ft_dsc freetype_${VARNEL_FREETYPE_VERSION}.dsc)
set(_ft_source ${_ft_root}/freetype-${VARNEL_FREETYPE_VERSION})

if(NOT EXISTS ${_ft_source}/CMakeLists.txt)
  file(MAKE_DIRECTORY ${_ft_root}/download)
  if(NOT EXISTS ${_ft_root}/download/${_ft_dsc})
    message(STATUS "FreeType: apt-get source freetype=${VARNEL_FREETYPE_VERSION}")
    execute_process(COMMAND apt-get source --download-only freetype=${VARNEL_FREETYPE_VERSION}
                    WORKING_DIRECTORY ${_ft_root}/download RESULT_VARIABLE _ft_rc OUTPUT_QUIET ERROR_VARIABLE _ft_err)
    if(NOT _ft_rc EQUAL 0)
      message(FATAL_ERROR "FreeType: apt-get source failed (deb-src lines missing? bash tools/setup.sh adds them):\n${_ft_err}")
    endif()
  endif()
  file(SHA256 ${_ft_root}/download/${_ft_dsc} _ft_sha256)
  if(NOT _ft_sha256 STREQUAL VARNEL_FREETYPE_DSC_SHA256)
    file(REMOVE ${_ft_root}/download/${_ft_dsc})
    message(FATAL_ERROR "FreeType: ${_ft_dsc} has SHA-256 ${_ft_sha256}, expected ${VARNEL_FREETYPE_DSC_SHA256}")
  endif()
  file(REMOVE_RECURSE ${_ft_source}.partial)
  execute_process(COMMAND dpkg-source --require-strong-checksums -x ${_ft_dsc} ${_ft_source}.partial
                  WORKING_DIRECTORY ${_ft_root}/download RESULT_VARIABLE _ft_rc OUTPUT_QUIET ERROR_VARIABLE _ft_err)
  if(NOT _ft_rc EQUAL 0)
    message(FATAL_ERROR "FreeType: dpkg-source -x ${_ft_dsc} failed:\n${_ft_err}")
  endif()
  file(RENAME ${_ft_source}.partial ${_ft_source})
endif()

# Outlines only: the fonts are TrueType files, nothing compressed, no colour bitmaps.
foreach(_ft_option FT_DISABLE_ZLIB FT_DISABLE_BZIP2 FT_DISABLE_PNG FT_DISABLE_HARFBUZZ FT_DISABLE_BROTLI)
  set(${_ft_option} ON CACHE BOOL "" FORCE)
endforeach()
set(SKIP_INSTALL_ALL ON CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
# Its sources are not ours to keep warning-free.
set(_ft_saved_flags ${CMAKE_C_FLAGS})
string(APPEND CMAKE_C_FLAGS " -w")
add_subdirectory(${_ft_source} ${CMAKE_BINARY_DIR}/freetype-build EXCLUDE_FROM_ALL SYSTEM)
set(CMAKE_C_FLAGS ${_ft_saved_flags})
# Only the modules TrueType outlines need (freetype/varnel-ftmodule.h): the rest is never linked.
# Its options likewise (freetype/varnel-ftoption.h), for the code that includes its headers too.
target_compile_definitions(freetype PRIVATE "FT_CONFIG_MODULES_H=<varnel-ftmodule.h>"
                           PUBLIC "FT_CONFIG_OPTIONS_H=<varnel-ftoption.h>")
target_include_directories(freetype PUBLIC ${CMAKE_CURRENT_LIST_DIR}/freetype)
add_library(Freetype::Freetype ALIAS freetype)
