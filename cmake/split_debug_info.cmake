# Run by `cmake --install` after a binary has been installed (see osk_install_split_debug_info in
# cmake/package.cmake): moves the binary's debug information into BINARY.debug beside it and strips the
# installed binary, which then names that file in its .gnu_debuglink section, so debuggers and crash tools
# find it (gdb looks beside the binary). The build tree's binary is left as it was.
# Expects OSK_OBJCOPY, OSK_OBJDUMP, OSK_BINARY_DIR (the install destination, relative to the prefix or absolute),
# OSK_BINARY_NAME and OSK_STAGING_FILE (where the debug file is made before it is installed) to be set.
# file(INSTALL) puts DESTDIR before its destination itself; the binary on disk is under DESTDIR.
if(IS_ABSOLUTE "${OSK_BINARY_DIR}")
  set(destination "${OSK_BINARY_DIR}")
else()
  set(destination "${CMAKE_INSTALL_PREFIX}/${OSK_BINARY_DIR}")
endif()
set(binary "$ENV{DESTDIR}${destination}/${OSK_BINARY_NAME}")
if(NOT EXISTS "${binary}")
  message(FATAL_ERROR "split_debug_info: ${binary} was not installed")
endif()

# osk_objcopy(ARGUMENTS...): runs objcopy and stops the install when it fails.
function(osk_objcopy)
  execute_process(COMMAND "${OSK_OBJCOPY}" ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "split_debug_info: ${OSK_OBJCOPY} ${ARGN} failed: ${error}")
  endif()
endfunction()

# A binary that the install left in place because it was up to date is split already: splitting it again
# would replace its debug file by an empty one.
execute_process(COMMAND "${OSK_OBJDUMP}" -h "${binary}" OUTPUT_VARIABLE sections RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "split_debug_info: ${OSK_OBJDUMP} cannot read ${binary}")
endif()
if(sections MATCHES "[ \t]\\.gnu_debuglink[ \t]" AND EXISTS "${binary}.debug")
  return()
endif()

get_filename_component(staging_dir "${OSK_STAGING_FILE}" DIRECTORY)
file(MAKE_DIRECTORY "${staging_dir}")
osk_objcopy(--only-keep-debug "${binary}" "${OSK_STAGING_FILE}")
file(INSTALL "${OSK_STAGING_FILE}" DESTINATION "${destination}" RENAME "${OSK_BINARY_NAME}.debug")
# The link holds the debug file's name and checksum; --strip-unneeded keeps what loading needs (the dynamic
# symbols of a shared object, a DLL's export table) and drops the debug sections and the symbol table,
# both of which the debug file keeps.
osk_objcopy(--strip-unneeded "--add-gnu-debuglink=${binary}.debug" "${binary}")
