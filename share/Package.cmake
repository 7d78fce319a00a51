# The Debian package (scripts/package.sh builds it): cpack -G DEB in a Release build.
set(CPACK_PACKAGE_NAME tq6105)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "TQ6105 programming software developers")
set(CPACK_PACKAGE_CONTACT "${TQ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for TQ6105 handheld radios")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_NAME tq6105)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TQ_PACKAGE_RELEASE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TQ_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The printout's Chinese face; Qt's own dialog texts in the language chosen.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The summary above is the Description's first line; this, indented by CPack, the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Reads a TQ6105 radio's channels and settings over a serial programming
cable, keeps them in data files, edits and prints them, and writes them
back to one radio or to many.
.
The package holds the desktop program (tq6105), the command-line tool for
scripts and fleets of radios (tq6105-cli) and a simulated radio on a
pseudo-terminal to try everything without a radio (tq6105-sim).")
include(CPack)
