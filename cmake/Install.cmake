# Installation into the GNU directories and the Debian package (cpack -G DEB): the two programs,
# the desktop entry, the icon, the MIME types, the thumbnailer, the AppStream metainfo and the
# manual pages. Debian's shared-mime-info, desktop-file-utils and hicolor-icon-theme register
# the files through their own triggers, so the package needs no scripts of its own.
include(GNUInstallDirs)

install(TARGETS quintara quintara-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/org.quintara.Quintara.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/org.quintara.Quintara.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES desktop/org.quintara.Quintara.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME org.quintara.Quintara.xml)
install(FILES desktop/quintara.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)
install(DIRECTORY gui/resources/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES desktop/quintara.1 desktop/quintara-render.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintara)
set(CPACK_PACKAGE_VENDOR Quintara)
set(CPACK_PACKAGE_CONTACT "Quintara maintainers <maintainers@quintara.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "true-colour Mandelbrot and Julia explorer")
# The long description under the summary; CPack indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quintara draws the Mandelbrot set, its Julia sets and their relatives in
true colour, every number computed in the x87 80-bit extended format so
that pictures are exact. quintara-render draws fractal and list files
without a window, also in slices spread over many machines, and makes the
thumbnails file managers show.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # quintara_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link come from dpkg-shlibdeps; Qt loads its platform plugins
# (qt6-qpa-plugins) at run time, which no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, hicolor-icon-theme")
# The windows are laid out for Arial's widths, which Liberation Sans has; the others register
# the MIME types and the desktop entry.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, shared-mime-info, desktop-file-utils")
include(CPack)

# The installed tree and the package, checked by scripts (they need the tools scripts/test
# installs: desktop-file-utils, appstream, shared-mime-info, GLib's gio, man, dpkg-dev).
add_test(NAME install_tree COMMAND ${PROJECT_SOURCE_DIR}/tests/desktop/InstallTreeTest.sh
                                   ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
add_test(NAME deb_package COMMAND ${PROJECT_SOURCE_DIR}/tests/desktop/DebPackageTest.sh
                                  ${CMAKE_BINARY_DIR})
