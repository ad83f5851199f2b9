# The Debian package, made by CPack (scripts/package.sh): what `cmake --install` puts under
# /usr, with its library dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "orvane")
set(CPACK_PACKAGE_VENDOR "Larkfen")
set(CPACK_PACKAGE_CONTACT "Larkfen <orvane@larkfen.net>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION "hamradio")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ORVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The DejaVu and Liberation faces the panel draws with.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core, fonts-liberation2")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "control program for Drake R8 and R8A shortwave receivers")
# The long description, below the summary; CPack indents it and marks the empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Orvane shows the front panel of a Drake R8 or R8A receiver on a serial
port and lists the broadcasts on the air on the tuned frequency from a
schedule database built from the EiBi shortwave schedule for the
listener's region. It keeps memory channel files, its own scan and timer
modes, a reception logbook and a list of DX programmes, and has a
simulated receiver to try it without one.

The package also holds comdeck (serial port settings), orvaux (database
utility), eibi-import (builds the database from an EiBi season) and r8sim
(a simulated receiver on a pseudo-terminal).")
include(CPack)
