# Packages through CPack: `cmake --build build --target package` makes a .deb
# (with its dependencies read from the program's shared libraries, which needs
# dpkg-shlibdeps from dpkg-dev) and a .tar.gz of the same installed files:
# the program, its manual page and the licence.

set(CPACK_PACKAGE_NAME quellor)
set(CPACK_PACKAGE_VENDOR "the Quellor authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "engineering calculator for classical spark-gap Tesla coils")
set(CPACK_PACKAGE_DESCRIPTION
    "A text-mode calculator at an 80x24 terminal: the master oscillator of a\n\
spark-gap Tesla coil (primary Q, resonant frequencies, coupling, transient\n\
solution), the Vind(t) and VC2(t) charts, the spectrum of Vind, the resonator\n\
as a helical transmission line, and a text report that a later run can load.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB TGZ)
# The build type keeps debugging information; the packages ship without it.
set(CPACK_STRIP_FILES ON)

# Debian: installed under /usr (CPack's default for this generator), named
# name_version_architecture.deb as dpkg names its packages.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Quellor authors")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
