# How other projects take the library: a CMake package (the imported target
# OskResourceVersionControl::OskResourceVersionControl) and a pkg-config file. The build tree is such a
# package as it stands (point OskResourceVersionControl_DIR at it); `cmake --install` lays out the same in a
# prefix when OSK_INSTALL is on: the library (the DLL in bin/ with its import libraries for MinGW and MSVC
# and its .def in lib/ on Windows), the headers, resver and its man page, the CMake package, the pkg-config
# file, and LICENSE, CHANGELOG.md and README.md with the documents in docs/. The installed library and
# resver are stripped, with their debug information in a file beside each.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(osk_package OskResourceVersionControl)
set(osk_package_install_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${osk_package})
set(osk_config_template ${PROJECT_SOURCE_DIR}/cmake/${osk_package}Config.cmake.in)

# One version file serves both trees: a host asking for 1.x takes any 1.y.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/${osk_package}ConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)

export(TARGETS OskResourceVersionControl NAMESPACE ${osk_package}::
       FILE ${PROJECT_BINARY_DIR}/${osk_package}Targets.cmake)
configure_package_config_file(${osk_config_template} ${PROJECT_BINARY_DIR}/${osk_package}Config.cmake
                              INSTALL_DESTINATION ${PROJECT_BINARY_DIR} INSTALL_PREFIX ${PROJECT_BINARY_DIR})

if(NOT OSK_INSTALL)
  return()
endif()

# Files made only to be installed.
set(osk_install_staging ${PROJECT_BINARY_DIR}/install-staging)

install(TARGETS OskResourceVersionControl EXPORT ${osk_package}Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/OskResourceVersionControl.h
              ${OSK_GENERATED_INCLUDE_DIR}/OskResourceVersionControlVersion.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(WIN32)
  install(FILES ${PROJECT_SOURCE_DIR}/entry/export/OskResourceVersionControl.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
  get_target_property(osk_msvc_import_library OskResourceVersionControl OSK_MSVC_IMPORT_LIBRARY)
  if(osk_msvc_import_library)
    install(FILES ${osk_msvc_import_library} DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endif()
if(TARGET resver)
  install(TARGETS resver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  configure_file(${PROJECT_SOURCE_DIR}/docs/resver.1.in ${osk_install_staging}/resver.1 @ONLY)
  install(FILES ${osk_install_staging}/resver.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The documents README.md links to, where its links find them.
install(FILES ${PROJECT_SOURCE_DIR}/docs/performance.md ${PROJECT_SOURCE_DIR}/docs/design-departures.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# osk_install_split_debug_info(TARGET DESTINATION): after TARGET is installed into DESTINATION, its debug
# information moves into a file beside it and the installed binary is stripped (cmake/split_debug_info.cmake).
function(osk_install_split_debug_info target destination)
  install(CODE "set(OSK_OBJCOPY [[${CMAKE_OBJCOPY}]])
                set(OSK_OBJDUMP [[${CMAKE_OBJDUMP}]])
                set(OSK_BINARY_DIR [[${destination}]])
                set(OSK_BINARY_NAME [[$<TARGET_FILE_NAME:${target}>]])
                set(OSK_STAGING_FILE [[${osk_install_staging}/debug-info/${target}.debug-info]])
                include([[${PROJECT_SOURCE_DIR}/cmake/split_debug_info.cmake]])")
endfunction()

if(CMAKE_OBJCOPY AND CMAKE_OBJDUMP)
  if(WIN32)
    osk_install_split_debug_info(OskResourceVersionControl ${CMAKE_INSTALL_BINDIR})
  else()
    osk_install_split_debug_info(OskResourceVersionControl ${CMAKE_INSTALL_LIBDIR})
  endif()
  if(TARGET resver)
    osk_install_split_debug_info(resver ${CMAKE_INSTALL_BINDIR})
  endif()
else()
  message(STATUS "No objcopy and objdump for this toolchain: the installed binaries keep their debug information")
endif()

install(EXPORT ${osk_package}Targets NAMESPACE ${osk_package}:: DESTINATION ${osk_package_install_dir})
# The installed config is made apart from the build tree's: its paths are relative to where it is installed.
configure_package_config_file(${osk_config_template} ${osk_install_staging}/${osk_package}Config.cmake
                              INSTALL_DESTINATION ${osk_package_install_dir})
install(FILES ${osk_install_staging}/${osk_package}Config.cmake ${PROJECT_BINARY_DIR}/${osk_package}ConfigVersion.cmake
        DESTINATION ${osk_package_install_dir})

# The .pc file finds its prefix from its own folder, so `cmake --install --prefix DIR` (which cannot
# rewrite a file made at configure time) still gives a correct one; absolute folders are written as they are.
file(RELATIVE_PATH OSK_PC_PREFIX_FROM_PCFILEDIR ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" OSK_PC_PREFIX_FROM_PCFILEDIR "${OSK_PC_PREFIX_FROM_PCFILEDIR}")
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(OSK_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(OSK_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/${osk_package}.pc.in ${osk_install_staging}/${osk_package}.pc @ONLY)
install(FILES ${osk_install_staging}/${osk_package}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
