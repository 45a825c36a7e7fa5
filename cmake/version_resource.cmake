# Windows version resources: a DLL or program of this project carries its file and product version, a
# description, its file name and the copyright, all from the project (cmake/version_resource.rc.in).

# The copyright line of LICENSE, shown as the binaries' LegalCopyright.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE OSK_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
if(NOT OSK_COPYRIGHT)
  message(FATAL_ERROR "LICENSE has no line beginning with \"Copyright \"")
endif()

# osk_add_version_resource(TARGET DLL|APP DESCRIPTION): compiles the version resource into TARGET.
function(osk_add_version_resource target kind description)
  set(OSK_RC_DESCRIPTION "${description}")
  set(OSK_RC_FILE_TYPE VFT_${kind})
  get_target_property(OSK_RC_INTERNAL_NAME ${target} OUTPUT_NAME)
  if(NOT OSK_RC_INTERNAL_NAME)
    set(OSK_RC_INTERNAL_NAME ${target})
  endif()
  if(kind STREQUAL "DLL")
    set(OSK_RC_FILE_NAME ${OSK_RC_INTERNAL_NAME}${CMAKE_SHARED_LIBRARY_SUFFIX})
  else()
    set(OSK_RC_FILE_NAME ${OSK_RC_INTERNAL_NAME}${CMAKE_EXECUTABLE_SUFFIX})
  endif()
  set(rc_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/version_resource.rc.in ${rc_file} @ONLY)
  target_sources(${target} PRIVATE ${rc_file})
endfunction()
