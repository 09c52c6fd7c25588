# The table of every exported function (tools/gen_api_calls.py), generated into the current
# binary directory whenever a public header changes; sets <var> to the generated source.
include_guard(GLOBAL)
function(varnel_api_call_table var)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(include ${PROJECT_SOURCE_DIR}/platform/win32/include)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/ApiCallTable.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/gen_api_calls.py ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_api_calls.py ${include}/winbase.h ${include}/winuser.h
            ${include}/wingdi_user.h ${include}/wingdi.h ${include}/commctrl.h
    COMMENT "Table of every exported function"
    VERBATIM)
  set(${var} ${out} PARENT_SCOPE)
endfunction()
