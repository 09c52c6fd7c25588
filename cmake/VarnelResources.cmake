# varnel_add_resources(<target> <script.rc> [INCLUDE_DIRECTORIES <dir>...] [DEPENDS <file>...])
#
# Gives <target> the resources of one resource script. On Windows the script is compiled with
# the RC language (the caller enables it) and the linker embeds it. Elsewhere windres compiles
# the same script to a .res image, which becomes a C++ array in the executable and is handed to
# platform/win32 at start-up (Win32rtRegisterResources), so FindResource, dialog templates,
# strings and icons work alike. DEPENDS names the files the script pulls in (icons, manifest,
# headers), so that editing one recompiles it.
#
# The build uses this for Varnel's own resources; the installed Varnel package offers it to
# programs built against CVarnelCtrl.
function(varnel_add_resources target script)
  cmake_parse_arguments(ARG "" "" "INCLUDE_DIRECTORIES;DEPENDS" ${ARGN})
  get_filename_component(script ${script} ABSOLUTE)
  get_filename_component(script_dir ${script} DIRECTORY)
  get_filename_component(name ${script} NAME_WE)
  set(depends "")
  foreach(file IN LISTS ARG_DEPENDS)
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND depends ${file})
  endforeach()
  set(includes "")
  foreach(dir IN LISTS ARG_INCLUDE_DIRECTORIES)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND includes ${dir})
  endforeach()

  if(WIN32)
    target_sources(${target} PRIVATE ${script})
    set_property(SOURCE ${script} TARGET_DIRECTORY ${target} APPEND PROPERTY INCLUDE_DIRECTORIES
                 ${script_dir} ${includes})
    set_property(SOURCE ${script} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${depends})
    return()
  endif()

  find_program(VARNEL_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres)
  if(NOT VARNEL_WINDRES)
    message(FATAL_ERROR "varnel_add_resources: windres (binutils-mingw-w64) compiles ${script}; it was not found")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
  set(include_args "")
  foreach(dir IN LISTS script_dir includes)
    list(APPEND include_args -I ${dir})
  endforeach()
  add_custom_command(OUTPUT ${out}/${name}.res
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    COMMAND ${VARNEL_WINDRES} -O res ${include_args} -i ${script} -o ${out}/${name}.res
    DEPENDS ${script} ${depends}
    WORKING_DIRECTORY ${script_dir}
    COMMENT "Compiling ${name}.rc" VERBATIM)
  add_custom_command(OUTPUT ${out}/${name}Resources.cpp
    COMMAND ${CMAKE_COMMAND} -DINPUT=${out}/${name}.res -DOUTPUT=${out}/${name}Resources.cpp
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResources.cmake
    DEPENDS ${out}/${name}.res ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResources.cmake
    COMMENT "Embedding ${name}.res" VERBATIM)
  target_sources(${target} PRIVATE ${out}/${name}Resources.cpp)
endfunction()
