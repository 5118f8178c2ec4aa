# Installation into the GNU directories and the Debian package (cpack -G DEB): the two programs,
# the desktop entry, the icon, the MIME types, the thumbnailer, the AppStream metainfo, the
# manual pages, and the licence, changelog and screenshot in share/doc/quintara. Debian's
# shared-mime-info, desktop-file-utils and hicolor-icon-theme register the files through their
# own triggers, so the package needs no scripts of its own.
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

# The manual pages, compressed as Debian policy asks (gzip -9n: the same bytes on every build).
set(QUINTARA_MAN_PAGES)
foreach(page quintara quintara-render)
    set(compressed ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/desktop/${page}.1
                ${CMAKE_BINARY_DIR}/man/${page}.1
        COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/man/${page}.1
        DEPENDS desktop/${page}.1 VERBATIM)
    list(APPEND QUINTARA_MAN_PAGES ${compressed})
endforeach()
add_custom_target(quintara_man_pages ALL DEPENDS ${QUINTARA_MAN_PAGES})
install(FILES ${QUINTARA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The licence and the release history in Debian's formats, and the metainfo's screenshot, to be
# published where a software centre can fetch it once the project has a web site.
set(QUINTARA_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quintara)
install(FILES packaging/copyright DESTINATION ${QUINTARA_DOC_DIR})
install(FILES desktop/screenshots/quintara-main-window.png DESTINATION ${QUINTARA_DOC_DIR})
# The package's maintainer is not known before the package is made (see
# cmake/PackageMaintainer.cmake); the changelog names the same one.
set(QUINTARA_PACKAGE_MAINTAINER "" CACHE STRING
    "The Debian package's maintainer, \"Name <address>\"; empty: the packager (DEBFULLNAME, DEBEMAIL)")
install(CODE "
    set(QUINTARA_CHANGELOG_TEMPLATE [[${PROJECT_SOURCE_DIR}/packaging/changelog.in]])
    set(QUINTARA_CONFIGURED_MAINTAINER [[${QUINTARA_PACKAGE_MAINTAINER}]])
    set(QUINTARA_DOC_DIR [[${QUINTARA_DOC_DIR}]])
    include([[${PROJECT_SOURCE_DIR}/cmake/InstallChangelog.cmake]])
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintara)
set(CPACK_PACKAGE_VENDOR Quintara)
# The maintainer is found when cpack runs (cmake/CPackMaintainer.cmake).
set(CPACK_QUINTARA_CONFIGURED_MAINTAINER "${QUINTARA_PACKAGE_MAINTAINER}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackMaintainer.cmake)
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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
# The libraries the programs link come from dpkg-shlibdeps; Qt loads its platform plugins
# (qt6-qpa-plugins) at run time, which no linker sees.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, hicolor-icon-theme")
# The windows are laid out for Arial's widths, which Liberation Sans has; the others register
# the MIME types and the desktop entry.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, shared-mime-info, desktop-file-utils")
include(CPack)
