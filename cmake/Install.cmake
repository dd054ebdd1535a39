# Installation (GNUInstallDirs) and the Debian package (`make package`, CPack).
include(GNUInstallDirs)

# The reverse-DNS name of the application: desktop entry, AppStream data and icons carry it.
set(TAFOLO_APP_ID io.github.tafolo.Tafolo)
# The package's own name, also the name of its folder under share/doc.
set(TAFOLO_PACKAGE tafolo)

# `make package` builds just the two programs; installing must not wait for every test program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# Manual pages and the Debian changelog are installed compressed, as Debian expects. gzip -n leaves out
# name and time, so the same sources give the same package.
function(tafolo_gzip source target)
    execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${target} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${source} failed")
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()

set(compressed ${PROJECT_BINARY_DIR}/compressed)
file(MAKE_DIRECTORY ${compressed})

install(TARGETS tafolo-tasks RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
tafolo_gzip(${PROJECT_SOURCE_DIR}/man/tafolo-tasks.6 ${compressed}/tafolo-tasks.6.gz)
install(FILES ${compressed}/tafolo-tasks.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

if(TARGET tafolo)
    install(TARGETS tafolo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    tafolo_gzip(${PROJECT_SOURCE_DIR}/man/tafolo.6 ${compressed}/tafolo.6.gz)
    install(FILES ${compressed}/tafolo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

    set(res ${PROJECT_SOURCE_DIR}/resources)
    install(FILES ${res}/${TAFOLO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${res}/${TAFOLO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    # The 16-pixel icon is the title window's own.
    install(FILES ${res}/tafolo16.png DESTINATION ${icons}/16x16/apps RENAME ${TAFOLO_APP_ID}.png)
    foreach(size 32 48 64 128 256)
        install(FILES ${res}/icons/tafolo${size}.png DESTINATION ${icons}/${size}x${size}/apps
                RENAME ${TAFOLO_APP_ID}.png)
    endforeach()
    install(FILES ${res}/icons/tafolo.svg DESTINATION ${icons}/scalable/apps RENAME ${TAFOLO_APP_ID}.svg)
endif()

set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${TAFOLO_PACKAGE})
tafolo_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${compressed}/changelog.Debian.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${compressed}/changelog.Debian.gz DESTINATION ${docdir})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${TAFOLO_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TAFOLO_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Das Tafolo-Team <tafolo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mental arithmetic for children as bingo for two players")
set(CPACK_PACKAGE_DESCRIPTION
    "Tafolo trains mental arithmetic for primary-school children as a bingo game
for two players: each has a board of five by five answers, the player to move
clicks the answer of the task shown, five marked cells in a line win. Some
twenty-five kinds of exercise: addition and subtraction up to 10, 20, 100 or
1000, times tables, division, mixed tasks and brackets. A player named PC is
the computer opponent. The user interface is in German.
.
The package also holds tafolo-tasks, which prints the same tasks for
worksheets and paper bingo.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Debian keeps the "games" section for programs in /usr/games; a learning game in /usr/bin is education.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.org/lernprogramme)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (standard buttons, context menus) in German; "Vorlesen" speaks through Qt's speech-dispatcher
# plugin in espeak-ng's German voice. The game plays without them and says once that it cannot read aloud.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
