# One static library per source folder. A library's headers are reachable only through
# the include folder it exports (a link back to its source folder), so only the targets
# that link a folder can include its headers: a file of a lower folder that includes a
# header of a higher one does not compile.
#
#   orvia_folder_library(<target> <folder relative to the project>
#                        [RECURSE] [EXCLUDE <regex>] [SKIP <file>...])
function(orvia_folder_library target folder)
  cmake_parse_arguments(ARG "RECURSE" "EXCLUDE" "SKIP" ${ARGN})
  set(source_dir "${PROJECT_SOURCE_DIR}/${folder}")
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${source_dir}/*.cpp" "${source_dir}/*.h")
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${source_dir}/*.cpp" "${source_dir}/*.h")
  endif()
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  foreach(skipped IN LISTS ARG_SKIP)
    list(REMOVE_ITEM sources "${source_dir}/${skipped}")
  endforeach()

  set(include_root "${PROJECT_BINARY_DIR}/include/${target}")
  get_filename_component(link_parent "${include_root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${link_parent}")
  file(CREATE_LINK "${source_dir}" "${include_root}/${folder}" SYMBOLIC)

  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${include_root}")
  target_link_libraries(${target} PRIVATE orvia_warnings)
endfunction()
