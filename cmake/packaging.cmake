# Packages through CPack: `cmake --build build --target package` makes a .deb
# (with its dependencies read from the program's shared libraries, which needs
# dpkg-shlibdeps from dpkg-dev) and a .tar.gz of the same installed files:
# the program, its manual page and the licence. The .deb lays them out as
# Debian does (debian_files.cmake). `cmake --build build --target dist` makes
# the source package of the commit checked out (dist.cmake).
#
# Two builds of one commit make the same bytes: the compiler writes no build
# folder into the program (the prefix maps of CMakeLists.txt), and every file
# of the packages carries the commit's time, SOURCE_DATE_EPOCH (set for CPack
# by cpack_options.cmake).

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
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack_options.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/debian_files.cmake)
# Read by those two scripts.
set(CPACK_QUELLOR_SOURCE_DIR ${PROJECT_SOURCE_DIR})

# Debian: installed under /usr (CPack's default for this generator), named
# name_version_architecture.deb as dpkg names its packages. The address is
# a placeholder in the reserved .invalid domain: the package has no
# maintainer to write to.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quellor developers <developers@quellor.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)

add_custom_target(
  dist
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
          -DARCHIVE=${PROJECT_BINARY_DIR}/quellor-${PROJECT_VERSION}.tar.gz
          -DPREFIX=quellor-${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/dist.cmake
  COMMENT "Source package quellor-${PROJECT_VERSION}.tar.gz of the commit checked out"
  VERBATIM)
