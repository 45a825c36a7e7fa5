# How other projects take the library: a CMake package (the imported target
# OskResourceVersionControl::OskResourceVersionControl) and a pkg-config file. The build tree is such a
# package as it stands (point OskResourceVersionControl_DIR at it); `cmake --install` lays out the same in a
# prefix when OSK_INSTALL is on: the library (the DLL in bin/ with its import library in lib/ on Windows),
# the header, resver, the CMake package and the pkg-config file.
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

install(TARGETS OskResourceVersionControl EXPORT ${osk_package}Targets
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/OskResourceVersionControl.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(TARGET resver)
  install(TARGETS resver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(EXPORT ${osk_package}Targets NAMESPACE ${osk_package}:: DESTINATION ${osk_package_install_dir})
# The installed config is made apart from the build tree's: its paths are relative to where it is installed.
set(osk_install_staging ${PROJECT_BINARY_DIR}/install-staging)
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
