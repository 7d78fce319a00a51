# Desktop integration: the application icon in the icon theme folders, a menu entry that
# opens the radios' data files, the data file type, the AppStream metainfo, the manual
# pages and the shell completion. The icon PNGs are rendered from icons/tq6105.svg by
# icons/make-png.sh.
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/icons/tq6105-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tq6105.png)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/icons/tq6105.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
if(NOT UNIX OR APPLE)
  return()
endif()

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/tq6105.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/tq6105-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tq6105.xml)
configure_file(desktop/org.tq6105.tq6105.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/share/metainfo/org.tq6105.tq6105.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/share/metainfo/org.tq6105.tq6105.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages are made from each program's --help (man/HelpToMan.cmake), and the
# command-line tool's completion from its commands' help, so none of them can drift from
# what the programs say. They are made with the programs.
set(TQ_MAN_DIR ${CMAKE_BINARY_DIR}/share/man CACHE INTERNAL "the manual pages made at build time")
set(TQ_COMPLETION ${CMAKE_BINARY_DIR}/share/bash-completion/tq6105-cli CACHE INTERNAL "the completion made at build time")
set(TQ_PROGRAMS tq6105-cli tq6105-sim)
if(TARGET tq6105)
  list(APPEND TQ_PROGRAMS tq6105)
endif()
set(TQ_PAGES "")
foreach(program ${TQ_PROGRAMS})
  set(others ${TQ_PROGRAMS})
  list(REMOVE_ITEM others ${program})
  list(JOIN others "," others)
  set(extra "")
  set(outputs ${TQ_MAN_DIR}/${program}.1 ${TQ_MAN_DIR}/${program}.1.gz)
  if(program STREQUAL "tq6105-cli")
    set(extra -DCOMMANDS=Commands -DCOMPLETION=${TQ_COMPLETION})
    list(APPEND outputs ${TQ_COMPLETION})
  endif()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program} -DVERSION=${PROJECT_VERSION}
            -DOUTPUT=${TQ_MAN_DIR}/${program}.1 -DSEE_ALSO=${others} ${extra}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/man/HelpToMan.cmake
    COMMAND gzip -9 -n -f -k ${TQ_MAN_DIR}/${program}.1
    DEPENDS ${program} ${CMAKE_CURRENT_SOURCE_DIR}/man/HelpToMan.cmake
            ${CMAKE_CURRENT_SOURCE_DIR}/completion/tq6105-cli.bash.in
    COMMENT "Making the manual page of ${program} from its --help"
    VERBATIM)
  list(APPEND TQ_PAGES ${TQ_MAN_DIR}/${program}.1.gz)
endforeach()
add_custom_target(tq_docs ALL DEPENDS ${TQ_PAGES} ${TQ_COMPLETION})
install(FILES ${TQ_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TQ_COMPLETION} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# The programming cables' udev rule: the user at the computer may open a cable, and
# ModemManager leaves it alone. udev reads /usr/lib/udev/rules.d, which the package's /usr
# prefix gives; under another prefix (/usr/local) the rule is installed but udev does not
# see it.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/udev/70-tq6105-cable.rules DESTINATION lib/udev/rules.d)

# What every Debian package carries in its documentation folder.
execute_process(COMMAND date -u -R -d ${TQ_RELEASE_DATE} OUTPUT_VARIABLE TQ_RELEASE_DATE_RFC
                OUTPUT_STRIP_TRAILING_WHITESPACE)
set(TQ_DEB_VERSION ${PROJECT_VERSION}-${TQ_PACKAGE_RELEASE})
configure_file(debian/changelog.in ${CMAKE_BINARY_DIR}/share/doc/changelog.Debian @ONLY)
execute_process(COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/share/doc/changelog.Debian)
install(FILES debian/copyright ${CMAKE_BINARY_DIR}/share/doc/changelog.Debian.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tq6105)
