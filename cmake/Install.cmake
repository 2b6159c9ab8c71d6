# `cmake --install` and `cpack -G DEB`: the app, the assets it loads at run time, and what a Linux
# desktop needs to show it (a desktop entry, hicolor icons, AppStream metainfo).
include(GNUInstallDirs)

set(ZEN_APP_ID org.zentovo.Zentovo)
set(ZEN_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(ZEN_ICON_SIZES 48 64 128 256)

# The window icon is read from the asset folder, so build-tree runs show it too.
set(ZEN_WINDOW_ICON ${ZEN_PACKAGING_DIR}/icons/128x128/${ZEN_APP_ID}.png)
add_custom_command(OUTPUT ${ZEN_ASSET_DIR}/icons/zentovo.png
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZEN_WINDOW_ICON} ${ZEN_ASSET_DIR}/icons/zentovo.png
  DEPENDS ${ZEN_WINDOW_ICON}
  COMMENT "Staging the window icon in ${ZEN_ASSET_DIR}/icons"
  VERBATIM)
add_custom_target(zen_window_icon DEPENDS ${ZEN_ASSET_DIR}/icons/zentovo.png)
add_dependencies(zentovo zen_window_icon)

install(TARGETS zentovo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Everything the build staged: the solver tables, the intro clip, the window icon. The app finds
# it at <exe dir>/../share/zentovo/assets.
install(DIRECTORY ${ZEN_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zentovo/assets)
install(FILES ${ZEN_PACKAGING_DIR}/${ZEN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ZEN_PACKAGING_DIR}/${ZEN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ZEN_ICON_SIZES)
  install(FILES ${ZEN_PACKAGING_DIR}/icons/${size}x${size}/${ZEN_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${ZEN_PACKAGING_DIR}/icons/${ZEN_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME zentovo)
set(CPACK_PACKAGE_VENDOR "The Zentovo developers")
set(CPACK_PACKAGE_CONTACT "The Zentovo developers <zentovo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fidget toys and casual games behind one menu")
set(CPACK_PACKAGE_DESCRIPTION
  "About sixty-seven small interactive scenes: pop-it boards, bubble wrap, spinners, balloons and other antistress toys, and casual games (a tilting maze, a self-solving cube, ten-pin bowling, dice, knife hit and more).")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zentovo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the shared libraries the binary links; the rest is what it opens or reads at
# run time: the fonts, Mesa's software driver, and FFmpeg and libcurl (dlopen'ed, optional).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fontconfig-config")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libegl-mesa0, libavformat59, libavcodec59, libswscale6, libavutil57, libcurl4")
include(CPack)

if(ZEN_BUILD_TESTS)
  enable_testing()
  # A copy installed under the build tree, checked and started as a user would. The validators
  # and dpkg-deb are optional: their tests are skipped (77) on a machine without them.
  set(ZEN_INSTALL_CHECK ${CMAKE_SOURCE_DIR}/tests/install/check-install.sh)
  set(ZEN_INSTALL_TEST_DIR ${CMAKE_BINARY_DIR}/install-test)
  add_test(NAME install.tree
    COMMAND bash ${ZEN_INSTALL_CHECK} tree ${CMAKE_BINARY_DIR} ${ZEN_INSTALL_TEST_DIR} ${ZEN_APP_ID})
  set_tests_properties(install.tree PROPERTIES FIXTURES_SETUP zen_installed)
  foreach(step IN ITEMS run desktop-entry metainfo)
    add_test(NAME install.${step}
      COMMAND bash ${ZEN_INSTALL_CHECK} ${step} ${CMAKE_BINARY_DIR} ${ZEN_INSTALL_TEST_DIR} ${ZEN_APP_ID})
    set_tests_properties(install.${step} PROPERTIES FIXTURES_REQUIRED zen_installed)
  endforeach()
  add_test(NAME install.deb
    COMMAND bash ${ZEN_INSTALL_CHECK} deb ${CMAKE_BINARY_DIR} ${CMAKE_BINARY_DIR}/package-test ${ZEN_APP_ID})
  set_tests_properties(install.tree install.run install.desktop-entry install.metainfo install.deb PROPERTIES
    LABELS install SKIP_RETURN_CODE 77 TIMEOUT 300
    ENVIRONMENT "ALSOFT_DRIVERS=null;SDL_AUDIODRIVER=dummy")
endif()
