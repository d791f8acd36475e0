# The desktop install and its Debian package:
#   cmake --install build [--prefix DIR]   the game in bin/, its assets and
#     font atlas in share/timbertoss/, a .desktop file and the icons in the
#     places desktops look (share/applications, share/icons/hicolor)
#   cpack --config build/CPackConfig.cmake   timbertoss_VERSION_ARCH.deb
include(GNUInstallDirs)

# The icons, painted by the game's own code (app/icon_art.cpp).
add_executable(tt_make_icons tools/make_icons.cpp app/icon_art.cpp)
target_include_directories(tt_make_icons PRIVATE ${CMAKE_SOURCE_DIR} /usr/include/stb)
set(TT_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TT_ICON_SIZES 16 32 48 64 128 256 512)
set(TT_ICONS)
foreach(size ${TT_ICON_SIZES})
  list(APPEND TT_ICONS ${TT_ICON_DIR}/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${TT_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TT_ICON_DIR}
  COMMAND tt_make_icons ${TT_ICON_DIR}
  DEPENDS tt_make_icons
  COMMENT "Painting the desktop icons")
add_custom_target(tt_icons ALL DEPENDS ${TT_ICONS})

install(TARGETS timbertoss RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/timbertoss/assets)
install(FILES ${TT_FONT_ATLAS} DESTINATION ${CMAKE_INSTALL_DATADIR}/timbertoss)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/timbertoss.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${TT_ICON_SIZES})
  install(FILES ${TT_ICON_DIR}/icon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME timbertoss.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME timbertoss)
set(CPACK_PACKAGE_VENDOR "Timber Toss")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait one-finger arcade game: throw blades at a turning tree")
set(CPACK_PACKAGE_DESCRIPTION "Tap to throw blades at the trunks of a turning tree, crowned by a chest,\n\
while animals circle it on rings. Fever mode, power-ups, a shop, skins, a\n\
fortune wheel and daily gifts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Timber Toss developers <timbertoss@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What it links, from dpkg-shlibdeps; EGL and Mesa's drivers are what GLFW
# opens at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1-mesa-dri")
include(CPack)
