# zemokar_add_lists(TARGET LIST.obl ...): embeds object-list files in a program at build time.
# For each list, zemokar-tool header writes ${CMAKE_CURRENT_BINARY_DIR}/zemokar_lists/STEM.h
# (namespace zemokar_lists::STEM: the bytes, and a constant for each object and routine name),
# again whenever the list changes; the target includes it as "zemokar_lists/STEM.h". A list the
# designer would refuse fails the build with the tool's message naming the file. It is called in
# the folder whose CMakeLists.txt defines TARGET.

function(zemokar_add_lists target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "zemokar_add_lists: '${target}' is no target")
  endif()
  if(NOT ARGN)
    message(FATAL_ERROR "zemokar_add_lists(${target}): no list file given")
  endif()
  # The rules that write the headers belong to this folder; a target of another folder would
  # not see them and would compile without its headers.
  get_target_property(target_dir ${target} SOURCE_DIR)
  if(NOT target_dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    message(FATAL_ERROR "zemokar_add_lists(${target}): call it in ${target_dir}, where "
                        "'${target}' is defined, not in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/zemokar_lists")
  foreach(list IN LISTS ARGN)
    get_filename_component(path "${list}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(stem "${path}" NAME_WLE)
    set(header "${out_dir}/${stem}.h")
    # One rule per header in a folder: another target may embed the same list, not another
    # list of the same name.
    get_property(source DIRECTORY PROPERTY ZEMOKAR_LIST_SOURCE_${stem})
    if(source AND NOT source STREQUAL path)
      message(FATAL_ERROR "zemokar_add_lists(${target}): ${path} and ${source} would both "
                          "make zemokar_lists/${stem}.h")
    endif()
    if(NOT source)
      set_property(DIRECTORY PROPERTY ZEMOKAR_LIST_SOURCE_${stem} "${path}")
      add_custom_command(OUTPUT "${header}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${out_dir}"
        COMMAND zemokar::tool header "${path}" "${header}"
        DEPENDS "${path}" zemokar::tool
        COMMENT "Embedding ${list} as zemokar_lists/${stem}.h"
        VERBATIM)
    endif()
    target_sources(${target} PRIVATE "${header}")
  endforeach()
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}")
endfunction()
