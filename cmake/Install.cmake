# Where `cmake --install` puts the program's files, in the standard places of a Linux
# desktop, and the Debian package made from them (scripts/package.sh).
include(GNUInstallDirs)

# The installed templates and help page: each user's program directory is seeded from
# here at the first start (src/platform/system/ProgramDirectory.h).
install(FILES data/DEFAULT.TPL data/zelpa.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/zelpa)

install(FILES data/zelpa.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/io.github.zelpa.zelpa.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES data/icons/${size}/zelpa.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES data/icons/zelpa.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page and the Debian changelog go in compressed, reproducibly (no name or
# time in the gzip header).
find_program(GZIP gzip REQUIRED)
set(zelpa_gz ${CMAKE_CURRENT_BINARY_DIR}/compressed)
add_custom_command(OUTPUT ${zelpa_gz}/zelpa.1.gz ${zelpa_gz}/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${zelpa_gz}
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/zelpa.1 > ${zelpa_gz}/zelpa.1.gz
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/deb/changelog > ${zelpa_gz}/changelog.Debian.gz
  DEPENDS data/zelpa.1 packaging/deb/changelog
  VERBATIM)
add_custom_target(zelpa_compressed_docs ALL
  DEPENDS ${zelpa_gz}/zelpa.1.gz ${zelpa_gz}/changelog.Debian.gz)
install(FILES ${zelpa_gz}/zelpa.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/deb/copyright ${zelpa_gz}/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zelpa)

# The Debian package: CPack's DEB generator packs the files installed above from the
# build that already exists (no second build), and dpkg-shlibdeps gives the library
# dependencies.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelpa)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zelpa maintainers <maintainers@users.noreply.c-seed-2bdd21d2.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "numbered sticky notes on the desktop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Zelpa keeps a small desk window on the screen from which up to a hundred
numbered, coloured, borderless notes are pasted anywhere on the desktop.
A note holds text or a picture and can carry a template of field labels.
.
The user interface is Japanese; notes, settings and template files stay in
code page 932 text with CR LF line ends.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcanberra is loaded when the first sound plays, so the library scan does not see it.
# Qt's translations give its own dialogs and buttons (font and file dialogs, message-box
# buttons) the Japanese of the rest of the program: without them they speak English.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcanberra0, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, sound-theme-freedesktop")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "fcitx5-frontend-qt6")
# The program is stripped as Debian strips its packages' programs: the symbols and
# debugging information, and the compiler's notes (.comment, .note) as well.
set(CPACK_STRIP_FILES ON)
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelpa\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
