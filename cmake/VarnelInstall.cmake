# What `cmake --install` puts where, and the packages CPack makes of it (bash tools/package.sh
# builds them all):
#   component Runtime      the program: Varnel.exe with README and copyright note (Windows ZIP
#                          and installer), or the native `varnel` with its desktop entry, icons
#                          and AppStream metainfo (the Debian package).
#   component Development  CVarnelCtrl, platform/mfc and platform/win32 as static libraries with
#                          their headers and a CMake package (see the end of this file):
#                          cmake --install build/<preset> --component Development --prefix <dir>
# The program's name, publisher and copyright come from the version block of res/Varnel.rc, as
# its version does, so that the installer, the package and the file properties agree.
include(GNUInstallDirs)

set(_rc ${PROJECT_SOURCE_DIR}/res/Varnel.rc)
varnel_read_version_string(${_rc} ProductName VARNEL_PRODUCT_NAME)
varnel_read_version_string(${_rc} CompanyName VARNEL_COMPANY_NAME)
varnel_read_version_string(${_rc} LegalCopyright VARNEL_LEGAL_COPYRIGHT)
# The desktop id, icon name and AppStream id: reverse DNS of the publisher's address.
set(VARNEL_APP_ID org.example.varnel.Varnel)
set(VARNEL_MAINTAINER "The Varnel Team <varnel@example.org>")
set(VARNEL_SUMMARY "Demonstration of CVarnelCtrl, a trackbar control that paints itself")

# The Debian changelog is made from CHANGELOG.md. Its newest entry names the release; it must
# be this version, and its date is the release date that the AppStream metainfo shows.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_changelog ${CMAKE_BINARY_DIR}/packaging/changelog)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/deb_changelog.py
                        ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_changelog} "${VARNEL_MAINTAINER}"
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md
             ${PROJECT_SOURCE_DIR}/tools/deb_changelog.py)
file(STRINGS ${_changelog} _head LIMIT_COUNT 1)
if(NOT _head MATCHES "^varnel \\(([^)]+)\\)" OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: its newest release is not version ${PROJECT_VERSION}")
endif()
file(STRINGS ${_changelog} _trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT _trailer MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "CHANGELOG.md: no date in its newest release")
endif()
set(_day ${CMAKE_MATCH_1})
set(_year ${CMAKE_MATCH_3})
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND _months ${CMAKE_MATCH_2} _month)
if(_month LESS 0)
  message(FATAL_ERROR "CHANGELOG.md: no month ${CMAKE_MATCH_2} in the newest entry's date")
endif()
math(EXPR _month "${_month} + 1")
math(EXPR _day "${_day}")
if(_month LESS 10)
  set(_month 0${_month})
endif()
if(_day LESS 10)
  set(_day 0${_day})
endif()
set(VARNEL_RELEASE_DATE ${_year}-${_month}-${_day})

set(_pkg ${CMAKE_BINARY_DIR}/packaging)
set(VARNEL_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(VARNEL_NOTICES ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES)
# The Debian copyright file gives the licence's text as DEP-5 wants it: every line indented by
# one blank, an empty line as " .", without the title and copyright lines it states itself.
file(READ ${VARNEL_LICENSE} _license)
string(FIND "${_license}" "Permission" _at)
string(SUBSTRING "${_license}" ${_at} -1 _license)
string(STRIP "${_license}" _license)
string(REPLACE "\n\n" "\n.\n" _license "${_license}")
string(REPLACE "\n" "\n " VARNEL_LICENSE_DEP5 " ${_license}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${_pkg}/copyright @ONLY)

# Text files for Windows users, with the line ends Notepad has always shown.
function(varnel_windows_text source dest)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${dest} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

if(WIN32)
  install(TARGETS Varnel RUNTIME DESTINATION . COMPONENT Runtime)
  varnel_windows_text(${PROJECT_SOURCE_DIR}/packaging/README-windows.txt ${_pkg}/README.txt)
  varnel_windows_text(${VARNEL_LICENSE} ${_pkg}/LICENSE.txt)
  varnel_windows_text(${VARNEL_NOTICES} ${_pkg}/THIRD-PARTY-NOTICES.txt)
  install(FILES ${_pkg}/README.txt ${_pkg}/LICENSE.txt ${_pkg}/THIRD-PARTY-NOTICES.txt
          DESTINATION . COMPONENT Runtime)
else()
  # Debian names its commands in lower case; the build keeps build/linux/Varnel, which the run
  # and test commands use. install(PROGRAMS) does not strip, so that is done here as
  # install(TARGETS) would.
  install(PROGRAMS $<TARGET_FILE:Varnel> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME varnel
          COMPONENT Runtime)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment
        --remove-section=.note \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/varnel\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()" COMPONENT Runtime)

  configure_file(${PROJECT_SOURCE_DIR}/packaging/varnel.desktop.in ${_pkg}/${VARNEL_APP_ID}.desktop @ONLY)
  # The metainfo's screenshot is the README's picture of the native program, as published on
  # the homepage; its size comes from the PNG header.
  file(READ ${PROJECT_SOURCE_DIR}/docs/varnel-native.png _png_size OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING ${_png_size} 0 8 _w)
  string(SUBSTRING ${_png_size} 8 8 _h)
  math(EXPR VARNEL_SCREENSHOT_WIDTH "0x${_w}")
  math(EXPR VARNEL_SCREENSHOT_HEIGHT "0x${_h}")
  configure_file(${PROJECT_SOURCE_DIR}/packaging/varnel.metainfo.xml.in
                 ${_pkg}/${VARNEL_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${_pkg}/${VARNEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT Runtime)
  install(FILES ${_pkg}/${VARNEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT Runtime)

  # The theme's PNG icons, made from res/Varnel.ico at build time: the icon's own true-colour
  # images, with their transparency; the desktop scales them for larger places.
  find_package(PNG REQUIRED)
  add_executable(varnel_icon_png ${PROJECT_SOURCE_DIR}/tools/icon_png.cpp)
  target_link_libraries(varnel_icon_png PRIVATE PNG::PNG varnel_options)
  set(_icon_sizes 16 32)
  set(_icons "")
  foreach(size IN LISTS _icon_sizes)
    list(APPEND _icons ${_pkg}/icons/${size}x${size}/${VARNEL_APP_ID}.png)
    install(FILES ${_pkg}/icons/${size}x${size}/${VARNEL_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT Runtime)
  endforeach()
  add_custom_command(OUTPUT ${_icons}
    COMMAND varnel_icon_png ${PROJECT_SOURCE_DIR}/res/Varnel.ico ${_pkg}/icons ${VARNEL_APP_ID} ${_icon_sizes}
    DEPENDS varnel_icon_png ${PROJECT_SOURCE_DIR}/res/Varnel.ico
    COMMENT "Making the theme icons from Varnel.ico" VERBATIM)
  add_custom_target(varnel_icons ALL DEPENDS ${_icons})

  # Debian wants the changelog and the manual page compressed, without a time stamp in the
  # gzip header.
  configure_file(${PROJECT_SOURCE_DIR}/packaging/varnel.1.in ${_pkg}/varnel.1 @ONLY)
  find_program(VARNEL_GZIP NAMES gzip REQUIRED)
  foreach(_doc ${_changelog} ${_pkg}/varnel.1 ${VARNEL_NOTICES})
    get_filename_component(_name ${_doc} NAME)
    add_custom_command(OUTPUT ${_pkg}/${_name}.gz
      COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" ${VARNEL_GZIP} ${_doc} ${_pkg}/${_name}.gz
      DEPENDS ${_doc} VERBATIM)
  endforeach()
  add_custom_target(varnel_docs ALL DEPENDS ${_pkg}/changelog.gz ${_pkg}/varnel.1.gz ${_pkg}/THIRD-PARTY-NOTICES.gz)
  # The licence is the DEP-5 copyright file's; the notices go beside it as Debian keeps docs.
  install(FILES ${_pkg}/copyright ${_pkg}/changelog.gz ${_pkg}/THIRD-PARTY-NOTICES.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/varnel COMPONENT Runtime)
  install(FILES ${_pkg}/varnel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT Runtime)
endif()

# Packages. Only the program's component goes into them.
set(CPACK_PACKAGE_NAME Varnel)
# The publisher as "Apps & features" shows it is a name; the version block's company is the
# project's address, which the uninstall entry gives as its "about" link.
set(VARNEL_PUBLISHER "The Varnel Team")
set(CPACK_PACKAGE_VENDOR "${VARNEL_PUBLISHER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${VARNEL_SUMMARY}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Varnel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Varnel)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Varnel;Runtime;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/cpack)
set(VARNEL_PACKAGE_DIR ${PROJECT_SOURCE_DIR}/build/packages CACHE PATH "Where CPack writes the packages")
set(CPACK_OUTPUT_FILE_PREFIX ${VARNEL_PACKAGE_DIR})
set(CPACK_THREADS 0)

if(WIN32)
  set(CPACK_GENERATOR ZIP NSIS)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/CPackOptions.cmake)
  # Our own installer script (packaging/NSIS.template.in) instead of CPack's.
  list(PREPEND CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging)
  set(CPACK_NSIS_DISPLAY_NAME "${VARNEL_PRODUCT_NAME}")
  set(CPACK_NSIS_PACKAGE_NAME "${VARNEL_PRODUCT_NAME}")
  set(CPACK_NSIS_URL_INFO_ABOUT "${VARNEL_COMPANY_NAME}")
  set(CPACK_NSIS_VARNEL_COPYRIGHT "${VARNEL_LEGAL_COPYRIGHT}")
  set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/Varnel.ico)
  set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/Varnel.ico)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME varnel)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VARNEL_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION x11)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VARNEL_COMPANY_NAME}")
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Varnel Demonstration is a small dialog built around one reusable control,
CVarnelCtrl: a trackbar that draws a dark, rounded, shaded panel behind itself,
a sunken channel with a coloured progress fill, and a thumb shaded by nested
rounded rectangles. Two trackbars, two timers and four buttons drive a
horizontal and a vertical instance of it.")
  # The libraries come from dpkg-shlibdeps; the dialog's text is drawn in Liberation Sans,
  # which fontconfig finds only when the font is installed.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
      OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endif()
include(CPack)

# ---------------------------------------------------------------------------------------------
# component Development: CVarnelCtrl as a library for other programs. Headers under
# include/varnel/, static libraries under lib/varnel/, and a CMake package:
#   find_package(Varnel) -> Varnel::VarnelCtrl, Varnel::mfc, Varnel::win32
# plus varnel_add_resources() for the program's own resource script. The windows preset installs
# the same package for 32-bit Windows, where Varnel::win32 is the system's user32, gdi32 and
# comctl32.
#
# platform/win32 is one library per folder; every library defined under it is exported, so a
# folder added there needs no rule here. Only the folders below are public headers; every
# other include directory is for building the libraries and stays out of the package.
set(_varnel_public_headers
  control                        control
  platform/mfc/include           mfc
  platform/win32/include         win32
  platform/win32/testsupport/include win32)
set(VARNEL_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/varnel)
set(VARNEL_INSTALL_LIBDIR ${CMAKE_INSTALL_LIBDIR}/varnel)
set(VARNEL_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Varnel)

# Every library target defined in a directory and below it.
function(_varnel_targets_below dir out_var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(found "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC|INTERFACE)_LIBRARY$")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _varnel_targets_below(${subdir} more)
    list(APPEND found ${more})
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

# The build names include directories by their place in the source tree; the package names
# them by where they are installed, or not at all when they are not public.
function(_varnel_relocate_includes target)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(NOT dirs)
    return()
  endif()
  set(relocated "")
  foreach(dir IN LISTS dirs)
    if(dir MATCHES "^\\$<" OR NOT IS_ABSOLUTE "${dir}")
      list(APPEND relocated "${dir}")
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    list(APPEND relocated "$<BUILD_INTERFACE:${dir}>")
    list(FIND _varnel_public_headers "${rel}" at)
    if(at GREATER -1 AND NOT rel MATCHES "^\\.\\.")
      math(EXPR at "${at} + 1")
      list(GET _varnel_public_headers ${at} dest)
      list(APPEND relocated "$<INSTALL_INTERFACE:${VARNEL_INSTALL_INCLUDEDIR}/${dest}>")
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${relocated}")
endfunction()

# install(EXPORT) gives our targets the Varnel:: namespace only where they stand alone or in
# one $<LINK_ONLY:...>; inside $<LINK_LIBRARY:WHOLE_ARCHIVE,...> or a doubled LINK_ONLY it
# would write the bare build name, which a program using the package cannot resolve. Those
# entries say so for the package themselves.
function(_varnel_namespace_nested_links target exported)
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  if(NOT links)
    return()
  endif()
  set(rewritten "")
  set(changed FALSE)
  foreach(item IN LISTS links)
    set(installed "${item}")
    if(item MATCHES "^\\$<" AND NOT item MATCHES "INTERFACE:")
      foreach(name IN LISTS exported)
        get_target_property(export_name ${name} EXPORT_NAME)
        if(NOT export_name)
          set(export_name ${name})
        endif()
        string(REGEX REPLACE "([:,])${name}>" "\\1Varnel::${export_name}>" installed "${installed}")
      endforeach()
    endif()
    if(installed STREQUAL item)
      list(APPEND rewritten "${item}")
    else()
      list(APPEND rewritten "$<BUILD_INTERFACE:${item}>" "$<INSTALL_INTERFACE:${installed}>")
      set(changed TRUE)
    endif()
  endforeach()
  if(changed)
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES "${rewritten}")
  endif()
endfunction()

set(_varnel_exported varnel_control mfc win32api varnel_options)
if(TARGET win32)
  _varnel_targets_below(${PROJECT_SOURCE_DIR}/platform/win32 _win32_targets)
  list(APPEND _varnel_exported ${_win32_targets})
endif()
set_target_properties(varnel_control PROPERTIES EXPORT_NAME VarnelCtrl)
set_target_properties(varnel_options PROPERTIES EXPORT_NAME options)
if(NOT TARGET win32)
  # Windows: the Win32 API is the system's own.
  set_target_properties(win32api PROPERTIES EXPORT_NAME win32)
endif()

set(_varnel_dependencies "")
foreach(target IN LISTS _varnel_exported)
  _varnel_relocate_includes(${target})
  _varnel_namespace_nested_links(${target} "${_varnel_exported}")
  # What the static libraries link privately comes along; the package finds it again.
  get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  string(REGEX MATCHALL "[A-Za-z0-9_]+::[A-Za-z0-9_]+" imported "${links}")
  list(APPEND _varnel_dependencies ${imported})
endforeach()
list(FILTER _varnel_dependencies EXCLUDE REGEX "^Varnel::")
list(REMOVE_DUPLICATES _varnel_dependencies)
set(VARNEL_FIND_DEPENDENCIES "")
foreach(dep IN LISTS _varnel_dependencies)
  if(dep STREQUAL "PNG::PNG")
    string(APPEND VARNEL_FIND_DEPENDENCIES "find_dependency(PNG)\n")
  elseif(dep STREQUAL "Freetype::Freetype")
    string(APPEND VARNEL_FIND_DEPENDENCIES "find_dependency(Freetype)\n")
  elseif(dep STREQUAL "Fontconfig::Fontconfig")
    string(APPEND VARNEL_FIND_DEPENDENCIES "find_dependency(Fontconfig)\n")
  elseif(dep STREQUAL "SDL2::SDL2")
    string(APPEND VARNEL_FIND_DEPENDENCIES "find_dependency(SDL2 CONFIG)\n")
  elseif(dep STREQUAL "X11::X11" OR dep STREQUAL "X11::xcb")
    # FindX11 makes both; asked once.
    if(NOT VARNEL_FIND_DEPENDENCIES MATCHES "find_dependency\\(X11\\)")
      string(APPEND VARNEL_FIND_DEPENDENCIES "find_dependency(X11)\n")
    endif()
  else()
    message(FATAL_ERROR "The Varnel package does not know how to find ${dep}, which a library "
      "of it links; teach cmake/VarnelInstall.cmake")
  endif()
endforeach()

install(TARGETS ${_varnel_exported} EXPORT VarnelTargets
  ARCHIVE DESTINATION ${VARNEL_INSTALL_LIBDIR} COMPONENT Development)
list(LENGTH _varnel_public_headers _n)
math(EXPR _last "${_n} - 1")
foreach(i RANGE 0 ${_last} 2)
  math(EXPR j "${i} + 1")
  list(GET _varnel_public_headers ${i} src)
  list(GET _varnel_public_headers ${j} dest)
  if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${src} AND (NOT src MATCHES "^platform/win32/" OR TARGET win32))
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${src}/ DESTINATION ${VARNEL_INSTALL_INCLUDEDIR}/${dest}
            COMPONENT Development FILES_MATCHING PATTERN "*.h")
  endif()
endforeach()
install(EXPORT VarnelTargets NAMESPACE Varnel:: DESTINATION ${VARNEL_INSTALL_CMAKEDIR}
        COMPONENT Development)

# The same component as an archive of its own (bash tools/package.sh): unpacked anywhere, its
# folder is the prefix to give CMAKE_PREFIX_PATH.
if(WIN32)
  set(_sdk_generator ZIP)
  set(_sdk_name Varnel-${PROJECT_VERSION}-sdk-win32)
else()
  set(_sdk_generator TGZ)
  set(_sdk_name Varnel-${PROJECT_VERSION}-sdk-linux-${CMAKE_SYSTEM_PROCESSOR})
endif()
file(WRITE ${CMAKE_BINARY_DIR}/CPackSdkConfig.cmake "# The Development component's archive (cmake/VarnelInstall.cmake).
include(\"${CMAKE_BINARY_DIR}/CPackConfig.cmake\")
set(CPACK_GENERATOR ${_sdk_generator})
set(CPACK_INSTALL_CMAKE_PROJECTS \"${CMAKE_BINARY_DIR};Varnel;Development;/\")
set(CPACK_PACKAGE_FILE_NAME ${_sdk_name})
set(CPACK_PROJECT_CONFIG_FILE \"\")
set(CPACK_PACKAGING_INSTALL_PREFIX /)
")

include(CMakePackageConfigHelpers)
configure_package_config_file(${PROJECT_SOURCE_DIR}/packaging/VarnelConfig.cmake.in
  ${_pkg}/VarnelConfig.cmake INSTALL_DESTINATION ${VARNEL_INSTALL_CMAKEDIR})
write_basic_package_version_file(${_pkg}/VarnelConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${_pkg}/VarnelConfig.cmake ${_pkg}/VarnelConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/VarnelResources.cmake ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
        DESTINATION ${VARNEL_INSTALL_CMAKEDIR} COMPONENT Development)

# What a developer unpacking the SDK reads first, and what the licences ask to travel with it.
install(FILES ${VARNEL_LICENSE} ${VARNEL_NOTICES} DESTINATION . COMPONENT Development)
# The README's program is the one of docs/control.md, so that the two never differ.
file(READ ${PROJECT_SOURCE_DIR}/docs/control.md _control_doc)
string(FIND "${_control_doc}" "```cpp\n" _from)
math(EXPR _from "${_from} + 7")
string(SUBSTRING "${_control_doc}" ${_from} -1 _program)
string(FIND "${_program}" "```" _to)
string(SUBSTRING "${_program}" 0 ${_to} VARNEL_SMALLEST_PROGRAM)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/control.md)
if(WIN32)
  set(VARNEL_SDK_PLATFORM "32-bit Windows")
  set(VARNEL_SDK_WIN32 "on Windows, the system's own Win32 API (user32, gdi32, comctl32)")
  set(VARNEL_SDK_TABLE "| `toolchain-mingw-i686.cmake` | the toolchain file for Debian's mingw-w64 (`g++-mingw-w64-i686-posix`) |\n")
  set(VARNEL_SDK_HOWTO [=[Programs are built with mingw-w64 (Debian: `apt-get install g++-mingw-w64-i686-posix
binutils-mingw-w64-i686 cmake ninja-build`), through the toolchain file in this folder, which
also makes the package found without a prefix path:

```sh
cmake -S myapp -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE=<this folder>/toolchain-mingw-i686.cmake
cmake --build build
wine build/MyApp.exe        # or run it on Windows
```

`-DVARNEL_RUN_ON_WINE=ON` makes CTest start the tests of such a project on Wine. The program
is linked statically: `MyApp.exe` needs no DLL beside it. Without CMake (`-u` asks for the
`WinMain` of our MFC before the C runtime, which calls it, is linked):

```sh
i686-w64-mingw32-g++-posix -o MyApp.exe MyApp.cpp -mwindows -static -Wl,-u,_WinMain@16 \
  -I<this folder>/include/varnel/control -I<this folder>/include/varnel/mfc \
  -L<this folder>/lib/varnel -lvarnel_control -lmfc -lcomctl32 -lgdi32 -luser32
```]=])
else()
  set(VARNEL_SDK_PLATFORM "Linux ${CMAKE_SYSTEM_PROCESSOR}")
  set(VARNEL_SDK_WIN32 "for Linux, our own Win32 layer (windows, messages, dialogs, GDI, the common
controls), which shows the program in an SDL2 window or headless")
  set(VARNEL_SDK_TABLE "| `include/varnel/win32/` | the Win32 API (`windows.h`, `commctrl.h`, ...) |\n| `lib/pkgconfig/varnel.pc` | for pkg-config |\n")
  set(VARNEL_SDK_HOWTO [=[The libraries need SDL2, FreeType, fontconfig, libpng and X11 (Debian: `apt-get install g++
cmake ninja-build pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
libx11-dev`), and the text is drawn in Liberation Sans (`fonts-liberation`). `windres` from
`binutils-mingw-w64-i686` compiles resource scripts, for `varnel_add_resources()`.

With CMake:

```sh
cmake -S myapp -B build -G Ninja -DCMAKE_PREFIX_PATH=<this folder>
cmake --build build
./build/MyApp
```

With pkg-config and a plain compiler:

```sh
export PKG_CONFIG_PATH=<this folder>/lib/pkgconfig
g++ -o myapp myapp.cpp $(pkg-config --cflags --libs varnel)
```

The program opens an SDL window (`DISPLAY` or `WAYLAND_DISPLAY` set), or runs headless with
`WIN32RT_BACKEND=headless WIN32RT_SCREENSHOT=shot.png WIN32RT_CLOSE_AFTER_SCREENSHOT=1`,
saving its screen once painted.]=])
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/sdk/README.md.in ${_pkg}/sdk-README.md @ONLY)
install(FILES ${_pkg}/sdk-README.md DESTINATION . RENAME README.md COMPONENT Development)
install(FILES ${PROJECT_SOURCE_DIR}/docs/control.md DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT Development)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/control/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/control
        COMPONENT Development FILES_MATCHING PATTERN "*.png")

# Release libraries: the build keeps its debug information for its own debugging; the SDK's
# archives leave it out (a quarter of their size).
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      file(GLOB _archives \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VARNEL_INSTALL_LIBDIR}/*.a\")
      foreach(_archive IN LISTS _archives)
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${_archive}\" COMMAND_ERROR_IS_FATAL ANY)
      endforeach()
    endif()" COMPONENT Development)
endif()

if(WIN32)
  # Its own toolchain file, usable from wherever the archive is unpacked.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/sdk/toolchain-mingw-i686.cmake DESTINATION .
          COMPONENT Development)
else()
  # pkg-config, for programs built without CMake: the libraries in one group (their order
  # then does not matter), the two that register exports and window classes linked whole, as
  # the CMake package links them.
  set(_pc_libs "")
  set(_pc_whole "")
  foreach(target IN LISTS _varnel_exported)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      if(target MATCHES "^win32_(exports|controls)$")
        string(APPEND _pc_whole " -l${target}")
      else()
        string(APPEND _pc_libs " -l${target}")
      endif()
    endif()
  endforeach()
  set(VARNEL_PC_LIBS
      "-Wl,--start-group${_pc_libs} -Wl,--whole-archive${_pc_whole} -Wl,--no-whole-archive -Wl,--end-group")
  set(VARNEL_PC_CFLAGS "-I\${includedir}/control -I\${includedir}/mfc -I\${includedir}/win32")
  set(VARNEL_PC_REQUIRES "sdl2 freetype2 fontconfig libpng x11")
  get_property(_xcb_shm GLOBAL PROPERTY WIN32RT_XCB_SHM)
  if(_xcb_shm)
    string(APPEND VARNEL_PC_REQUIRES " xcb xcb-shm")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/packaging/sdk/varnel.pc.in ${_pkg}/varnel.pc @ONLY)
  install(FILES ${_pkg}/varnel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT Development)
endif()
