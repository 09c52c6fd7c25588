# The program's version lives in one place: the version block of res/Varnel.rc, which is what
# Windows shows in the file's properties. The project, the packages and their metadata all take
# it from there, so a release bumps one file. The block states the version four times (two
# numeric fields, two strings); a block that disagrees with itself stops the configure step
# rather than ship an installer whose "Apps & features" entry says something else.
function(varnel_read_version rc_file out_var)
  file(STRINGS "${rc_file}" lines REGEX "^[ \t]*(FILEVERSION|PRODUCTVERSION|VALUE \"(File|Product)Version\")")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*(FILEVERSION|PRODUCTVERSION)[ \t]+([0-9]+)[ \t]*,[ \t]*([0-9]+)[ \t]*,[ \t]*([0-9]+)[ \t]*,[ \t]*([0-9]+)")
      list(APPEND found "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}.${CMAKE_MATCH_5}")
    elseif(line MATCHES "VALUE \"(File|Product)Version\"[ \t]*,[ \t]*\"([0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+)\"")
      list(APPEND found "${CMAKE_MATCH_2}")
    else()
      message(FATAL_ERROR "${rc_file}: cannot read the version from: ${line}")
    endif()
  endforeach()
  list(LENGTH found count)
  list(REMOVE_DUPLICATES found)
  list(LENGTH found distinct)
  if(NOT count EQUAL 4 OR NOT distinct EQUAL 1)
    message(FATAL_ERROR "${rc_file}: the version block must give one version in FILEVERSION, "
      "PRODUCTVERSION, \"FileVersion\" and \"ProductVersion\"; it gives: ${found}")
  endif()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# One string of the version block's StringFileInfo table, as Windows shows it.
function(varnel_read_version_string rc_file key out_var)
  file(STRINGS "${rc_file}" lines REGEX "VALUE \"${key}\"")
  if(NOT lines MATCHES "VALUE \"${key}\"[ \t]*,[ \t]*\"([^\"]*)\"")
    message(FATAL_ERROR "${rc_file}: the version block has no \"${key}\"")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
