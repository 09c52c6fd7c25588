# varnel_add_resources(<target> RC <script> [INCLUDES <dirs...>] [DEPENDS <files...>])
# An object library holding a compiled resource script, for every executable that needs it. On
# Windows the linker embeds it; elsewhere the same .res image is compiled into the executable
# as bytes and handed to platform/win32 at start-up (EmbedResources.cmake).
function(varnel_add_resources name)
  cmake_parse_arguments(ARG "" "RC" "INCLUDES;DEPENDS" ${ARGN})
  if(WIN32)
    add_library(${name} OBJECT ${ARG_RC})
    target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
    set_source_files_properties(${ARG_RC} PROPERTIES OBJECT_DEPENDS "${ARG_DEPENDS}")
    return()
  endif()
  find_program(VARNEL_WINDRES NAMES i686-w64-mingw32-windres x86_64-w64-mingw32-windres windres REQUIRED)
  get_filename_component(stem ${ARG_RC} NAME_WE)
  get_filename_component(rc_dir ${ARG_RC} DIRECTORY)
  set(res_file ${CMAKE_CURRENT_BINARY_DIR}/${stem}.res)
  set(res_cpp ${CMAKE_CURRENT_BINARY_DIR}/${stem}Resources.cpp)
  set(include_flags)
  foreach(dir IN LISTS ARG_INCLUDES)
    list(APPEND include_flags -I ${dir})
  endforeach()
  add_custom_command(OUTPUT ${res_file}
    COMMAND ${VARNEL_WINDRES} -O res ${include_flags} -I ${rc_dir} -i ${ARG_RC} -o ${res_file}
    DEPENDS ${ARG_RC} ${ARG_DEPENDS}
    WORKING_DIRECTORY ${rc_dir}
    COMMENT "Compiling ${stem}.rc")
  add_custom_command(OUTPUT ${res_cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${res_file} -DOUTPUT=${res_cpp} -P ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    DEPENDS ${res_file} ${PROJECT_SOURCE_DIR}/cmake/EmbedResources.cmake
    COMMENT "Embedding ${stem}.res")
  add_library(${name} OBJECT ${res_cpp})
  target_link_libraries(${name} PRIVATE win32api varnel_options)
endfunction()
