# find_package(kavro) and pkg-config. Both find the files relative to themselves, so an installation can be moved.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kavro)
install(EXPORT kavro NAMESPACE kavro:: FILE kavroConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(kavroConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kavroConfigVersion.cmake DESTINATION ${package_dir})

file(RELATIVE_PATH pc_includedir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/kavro.pc.in kavro.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kavro.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
