# The include roots of each target keep a layer from reaching up by a rooted path, but a quoted
# include is looked up next to the including file first, where the compiler cannot be told to
# stop. This check closes that gap: it fails the tests for any include that climbs out of its
# layer —
#   - the system's code (src/ apart from app/ and platform/) names no app/ header and never
#     climbs with "..";
#   - the platform (src/platform/) names only platform/ headers or files beside the includer.
# Run: cmake -DSOURCE_DIR=<the checkout's src> -P LayerIncludes.cmake

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "LayerIncludes: pass -DSOURCE_DIR=<src folder>")
endif()

set(faults "")

function(quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE all_sources "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(checked 0)
foreach(file IN LISTS all_sources)
  file(RELATIVE_PATH relative "${SOURCE_DIR}" "${file}")
  if(relative MATCHES "^app/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  get_filename_component(folder "${file}" DIRECTORY)
  quoted_includes("${file}" names)
  foreach(name IN LISTS names)
    if(name MATCHES "(^|/)\\.\\.(/|$)")
      list(APPEND faults "${relative}: \"${name}\" climbs out of its folder")
    elseif(relative MATCHES "^platform/")
      if(NOT name MATCHES "^platform/" AND NOT EXISTS "${folder}/${name}")
        list(APPEND faults "${relative}: the platform includes \"${name}\", which is not a platform header")
      endif()
    elseif(name MATCHES "^app/")
      list(APPEND faults "${relative}: the system includes the program's \"${name}\"")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Includes that cross a layer:\n  ${text}")
endif()
message(STATUS "LayerIncludes: ${checked} files keep to their layers")
