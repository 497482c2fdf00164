# One of the two shared libraries, kavro::<alias>, with its public headers in include/ beside the calling list file.
function(kavro_add_library target alias)
  add_library(${target} SHARED ${ARGN})
  add_library(kavro::${alias} ALIAS ${target})
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -fno-plt -fno-semantic-interposition)
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map")
  set_target_properties(${target} PROPERTIES
    EXPORT_NAME ${alias} VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR} INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} EXPORT kavro)
  install(DIRECTORY include/ TYPE INCLUDE)
endfunction()

# Reads a file as a C++ string literal, and configures again when it changes.
function(kavro_read_literal path out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} text)
  set(${out} "R\"sql(${text})sql\"" PARENT_SCOPE)
endfunction()
