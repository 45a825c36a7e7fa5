# The import library an MSVC host links (OskResourceVersionControl.lib), made from the module definition file
# with llvm-dlltool: MinGW's own import library (lib<name>.dll.a) is in GNU's format, which Visual C++'s
# linker does not reliably read. On x86 the .lib maps the decorated C name (_CompareResPackageVersion) that
# MSVC code refers to onto the DLL's undecorated export.
option(OSK_MSVC_IMPORT_LIBRARY "Windows builds: make the MSVC import library (needs llvm-dlltool)" ON)

# osk_add_msvc_import_library(TARGET DEF_FILE): builds <TARGET>.lib; TARGET's property OSK_MSVC_IMPORT_LIBRARY
# names it, for the install rules.
function(osk_add_msvc_import_library target def_file)
  if(NOT OSK_MSVC_IMPORT_LIBRARY)
    return()
  endif()
  find_program(OSK_LLVM_DLLTOOL llvm-dlltool)
  if(NOT OSK_LLVM_DLLTOOL)
    message(FATAL_ERROR "llvm-dlltool, which makes the MSVC import library, was not found: install LLVM "
                        "(scripts/install-deps.sh does), or configure with -DOSK_MSVC_IMPORT_LIBRARY=OFF to "
                        "build without it")
  endif()
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(machine i386:x86-64)
  else()
    set(machine i386)
  endif()
  set(library ${CMAKE_CURRENT_BINARY_DIR}/${target}.lib)
  add_custom_command(OUTPUT ${library}
                     COMMAND ${OSK_LLVM_DLLTOOL} -m ${machine} -d ${def_file} -l ${library}
                     DEPENDS ${def_file}
                     COMMENT "Making the MSVC import library ${target}.lib (${machine})" VERBATIM)
  add_custom_target(${target}_msvc_import_library ALL DEPENDS ${library})
  set_target_properties(${target} PROPERTIES OSK_MSVC_IMPORT_LIBRARY ${library})
endfunction()
