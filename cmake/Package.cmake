include(GNUInstallDirs)

# The program draws its own launcher icon.
set(icon ${PROJECT_BINARY_DIR}/penvar.png)
add_custom_command(OUTPUT ${icon} COMMAND penvar --icon ${icon} DEPENDS penvar)
add_custom_target(penvar_icon ALL DEPENDS ${icon})

file(GLOB font_licences ${PROJECT_SOURCE_DIR}/resources/fonts/*-LICENSE.txt)
install(TARGETS penvar)
install(FILES resources/penvar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The notebook file's type, so that a file manager opens it with Penvar, and the entry of software centres.
install(FILES resources/penvar.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES resources/penvar.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps)
install(FILES ${font_licences} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/penvar)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME penvar)
set(CPACK_PACKAGE_CONTACT "The Penvar maintainers <maintainers@penvar.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://penvar.example/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "local-first notes, tasks, planner and calendar")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Markdown notes with live preview, tasks, a weekly planner, a CalDAV calendar
and end-to-end-encrypted sync, in German and English.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# The linked libraries are found by the packager. These are loaded while the program runs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, ca-certificates, tzdata, fonts-inter, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | keepassxc, fonts-noto-color-emoji, xdg-utils")
include(CPack)
