# varnel_add_resources(<name> RC <script> [INCLUDES <dirs...>] [DEPENDS <files...>])
#
# An object library <name> holding a compiled resource script, for every executable that
# links it. On Windows the script is compiled with the RC language (the project enables it)
# and the linker embeds it. Elsewhere windres compiles the same script to a .res image, which
# becomes a C++ array in the executable and is handed to platform/win32 at start-up
# (EmbedResources.cmake), so FindResource, dialog templates, strings and icons work alike.
# DEPENDS names the files the script pulls in (icons, manifest, headers), so that editing one
# recompiles it; the script's own folder is searched for them first.
#
# The build uses this for Varnel's resources and the tests' own; the installed Varnel package
# offers it to programs built against CVarnelCtrl.
function(varnel_add_resources name)
  cmake_parse_arguments(ARG "" "RC" "INCLUDES;DEPENDS" ${ARGN})
  get_filename_component(rc ${ARG_RC} ABSOLUTE)
  get_filename_component(rc_dir ${rc} DIRECTORY)
  get_filename_component(stem ${rc} NAME_WE)
  set(includes ${rc_dir})
  foreach(dir IN LISTS ARG_INCLUDES)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND includes ${dir})
  endforeach()
  set(depends "")
  foreach(file IN LISTS ARG_DEPENDS)
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND depends ${file})
  endforeach()

  if(WIN32)
    add_library(${name} OBJECT ${rc})
    target_include_directories(${name} PRIVATE ${includes})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${depends}")
    return()
  endif()

  find_program(VARNEL_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres)
  if(NOT VARNEL_WINDRES)
    message(FATAL_ERROR "varnel_add_resources: windres (binutils-mingw-w64) compiles ${rc}; it was not found")
  endif()
  set(res_file ${CMAKE_CURRENT_BINARY_DIR}/${name}/${stem}.res)
  set(res_cpp ${CMAKE_CURRENT_BINARY_DIR}/${name}/${stem}Resources.cpp)
  set(include_flags "")
  foreach(dir IN LISTS includes)
    list(APPEND include_flags -I ${dir})
  endforeach()
  add_custom_command(OUTPUT ${res_file}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${name}
    COMMAND ${VARNEL_WINDRES} -O res ${include_flags} -i ${rc} -o ${res_file}
    DEPENDS ${rc} ${depends}
    WORKING_DIRECTORY ${rc_dir}
    COMMENT "Compiling ${stem}.rc" VERBATIM)
  add_custom_command(OUTPUT ${res_cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${res_file} -DOUTPUT=${res_cpp}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResources.cmake
    DEPENDS ${res_file} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/EmbedResources.cmake
    COMMENT "Embedding ${stem}.res" VERBATIM)
  add_library(${name} OBJECT ${res_cpp})
  # Win32rtRegisterResources: from the build's own platform, or from the installed package.
  if(TARGET Varnel::win32)
    target_link_libraries(${name} PRIVATE Varnel::win32)
  else()
    target_link_libraries(${name} PRIVATE win32api varnel_options)
  endif()
endfunction()
