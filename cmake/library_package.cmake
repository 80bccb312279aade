# The library as an installed package: the public headers, the static archives a program links
# (the library's and every one of the engine's it needs, without their headers), zemokar::zemokar
# and zemokar::sdl exported with a versioned config and zemokar_add_lists, and pkg-config files.
# Every installed path is relative to the prefix, so the tree can be moved.
include(CMakePackageConfigHelpers)

set(ZEMOKAR_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/zemokar)

# An installed program sees only include/zemokar/ (the engine's folders are a build-tree path).
target_include_directories(zemokar_library PUBLIC
  $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_compile_features(zemokar_library PUBLIC cxx_std_20)

# Exported names: zemokar::zemokar and zemokar::sdl are for programs; the rest are the archives
# they link.
set_target_properties(zemokar_library PROPERTIES EXPORT_NAME zemokar)
set_target_properties(zemokar_platform PROPERTIES EXPORT_NAME platform)
set_target_properties(zemokar_engine PROPERTIES EXPORT_NAME engine)
set_target_properties(zemokar_files PROPERTIES EXPORT_NAME files)
set_target_properties(zemokar_lists PROPERTIES EXPORT_NAME lists)
set_target_properties(zemokar_headless PROPERTIES EXPORT_NAME headless)

# Every public header, whichever there are; the folder exists even before there are any.
install(DIRECTORY DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zemokar)
file(GLOB ZEMOKAR_PUBLIC_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/zemokar/*.h)
if(ZEMOKAR_PUBLIC_HEADERS)
  install(FILES ${ZEMOKAR_PUBLIC_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zemokar)
endif()

if(BUILD_SHARED_LIBS)
  # The one shared library (libzemokar.so, its SONAME and its versioned file); zemokar::sdl
  # adds SDL2 to it, the window being inside.
  install(TARGETS zemokar_library EXPORT zemokar-targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(ZEMOKAR_PC_LIBS "-lzemokar")
  set(ZEMOKAR_PC_REQUIRES "")
  set(ZEMOKAR_PC_SDL_LIBS "")
else()
  install(TARGETS zemokar_library zemokar_files zemokar_lists zemokar_headless zemokar_engine
                  zemokar_platform
          EXPORT zemokar-targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  set(ZEMOKAR_PC_LIBS "-lzemokar_library -lzemokar_files -lzemokar_lists -lzemokar_headless -lzemokar_engine -lzemokar_platform")
  set(ZEMOKAR_PC_REQUIRES "Requires: libpng")
  set(ZEMOKAR_PC_SDL_LIBS "-lzemokar_library_sdl -lzemokar_sdl")
endif()
install(EXPORT zemokar-targets NAMESPACE zemokar:: DESTINATION ${ZEMOKAR_PACKAGE_DIR})
if(ZEMOKAR_SDL)
  set_target_properties(zemokar_library_sdl PROPERTIES EXPORT_NAME sdl)
  if(BUILD_SHARED_LIBS)
    install(TARGETS zemokar_library_sdl EXPORT zemokar-sdl-targets)
  else()
    set_target_properties(zemokar_sdl PROPERTIES EXPORT_NAME sdl_host)
    install(TARGETS zemokar_library_sdl zemokar_sdl
            EXPORT zemokar-sdl-targets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
  install(EXPORT zemokar-sdl-targets NAMESPACE zemokar:: DESTINATION ${ZEMOKAR_PACKAGE_DIR})
endif()

configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/zemokar-config.cmake.in
  ${CMAKE_BINARY_DIR}/package/zemokar-config.cmake
  INSTALL_DESTINATION ${ZEMOKAR_PACKAGE_DIR}
  PATH_VARS CMAKE_INSTALL_BINDIR)
# 0.1.x answers a request for 0.1; a new minor version may change the library's face.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/zemokar-config-version.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/zemokar-config.cmake
              ${CMAKE_BINARY_DIR}/package/zemokar-config-version.cmake
              ${CMAKE_SOURCE_DIR}/cmake/zemokar_lists.cmake
        DESTINATION ${ZEMOKAR_PACKAGE_DIR})

# pkg-config: the prefix found from the .pc file's own folder.
file(RELATIVE_PATH ZEMOKAR_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/zemokar.pc.in ${CMAKE_BINARY_DIR}/package/zemokar.pc
               @ONLY)
set(ZEMOKAR_PC_FILES ${CMAKE_BINARY_DIR}/package/zemokar.pc)
if(ZEMOKAR_SDL)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/zemokar-sdl.pc.in
                 ${CMAKE_BINARY_DIR}/package/zemokar-sdl.pc @ONLY)
  list(APPEND ZEMOKAR_PC_FILES ${CMAKE_BINARY_DIR}/package/zemokar-sdl.pc)
endif()
install(FILES ${ZEMOKAR_PC_FILES} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

# In this build tree zemokar_add_lists runs the zemokar-tool built here.
add_executable(zemokar::tool ALIAS zemokar-tool)
include(${CMAKE_SOURCE_DIR}/cmake/zemokar_lists.cmake)
