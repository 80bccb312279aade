# The designer as a desktop program: its version for --version, and what an install adds
# beside the two programs: the desktop entry, the icon at the usual sizes (drawn at build time
# by the engine itself), the .obl file type, the AppStream metainfo and the two manual pages.
target_compile_definitions(zemokar_app PRIVATE ZEMOKAR_VERSION="${PROJECT_VERSION}")

set(ZEMOKAR_SHARE ${CMAKE_SOURCE_DIR}/share)
set(ZEMOKAR_ICON_SIZES 16 22 24 32 48 64 128 256)

# The icon: make_icon draws it with the engine into the frame store at every size.
add_executable(make_icon ${ZEMOKAR_SHARE}/icon/make_icon.cpp)
target_link_libraries(make_icon PRIVATE zemokar_files zemokar_headless PNG::PNG)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${ZEMOKAR_ICON_SIZES})
  list(APPEND icon_files ${icon_dir}/zemokar-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  COMMAND make_icon ${icon_dir} ${ZEMOKAR_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Drawing the icon at its sizes")
add_custom_target(zemokar_icons ALL DEPENDS ${icon_files})
if(ZEMOKAR_TESTS)
  # Each part of the icon draws inside its box (text or a picture spilling over looks untidy).
  add_test(NAME icon_parts_in_their_boxes COMMAND make_icon --check)
endif()

# The version goes into the metainfo's release and the manual pages' footers.
set(ZEMOKAR_APP_ID local.zemokar.Designer)
configure_file(${ZEMOKAR_SHARE}/${ZEMOKAR_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/share/${ZEMOKAR_APP_ID}.metainfo.xml @ONLY)
configure_file(${ZEMOKAR_SHARE}/man/zemokar.1.in ${CMAKE_BINARY_DIR}/share/zemokar.1 @ONLY)
configure_file(${ZEMOKAR_SHARE}/man/zemokar-tool.1.in ${CMAKE_BINARY_DIR}/share/zemokar-tool.1
               @ONLY)

install(FILES ${ZEMOKAR_SHARE}/${ZEMOKAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${ZEMOKAR_ICON_SIZES})
  install(FILES ${icon_dir}/zemokar-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zemokar.png)
endforeach()
install(FILES ${ZEMOKAR_SHARE}/mime/zemokar.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_BINARY_DIR}/share/${ZEMOKAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/share/zemokar.1 ${CMAKE_BINARY_DIR}/share/zemokar-tool.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The install into a temporary prefix, validated as a desktop sees it (needs the programs and
# the icons built).
if(ZEMOKAR_TESTS AND ZEMOKAR_SDL)
  add_test(NAME install_desktop_files
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_test.sh ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR}/tests/files/data/journey.obl)
  set_tests_properties(install_desktop_files PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
endif()

# The README's picture: the designer makes the list (docs/make_picture.sh runs it and renders the
# list with zemokar-tool).
add_executable(make_designer_at_work ${CMAKE_SOURCE_DIR}/docs/make_designer_at_work.cpp)
target_link_libraries(make_designer_at_work PRIVATE zemokar_app zemokar_headless)
# The checked-in list is what the designer makes of the script today; when the designer's
# behaviour changes on purpose, docs/make_picture.sh makes the list and the picture again.
if(ZEMOKAR_TESTS)
  add_test(NAME readme_picture_list
           COMMAND bash ${CMAKE_SOURCE_DIR}/docs/make_picture.sh --check
                   $<TARGET_FILE:make_designer_at_work>)
endif()
