# `cpack` in the build folder makes kelvora_<version>_<arch>.deb and kelvora-<version>-Linux.tar.gz
# from the install rules. The .deb's dependencies are read off the shared libraries the programs
# link (dpkg-shlibdeps), so `apt install ./kelvora_*.deb` pulls them in; the fonts are read from
# the system's DejaVu folder, so their package is named by hand.
set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VENDOR "The Kelvora developers")
set(CPACK_PACKAGE_CONTACT "${KEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household game: finish the day's chores before time runs out")
# Lines of at most 80 characters: Debian's tools show the description as written.
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D household game. You steer a mother through a
furnished two-storey house, and a shop, and finish one daily chore per level
before the countdown runs out: shopping, tidying, caring for the baby, cooking,
homework. Ten levels, one to three stars each. kelvora plays in a window;
kelvora-headless plays the same game driven by typed commands.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 0)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section for programs in /usr/games, and these stay in bin/ so
# that every install tree has the same shape (bin/ beside share/kelvora/).
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(KEL_DESKTOP)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
endif()
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# The .tar.gz unpacks anywhere: its programs find their data beside themselves.
set(CPACK_ARCHIVE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${CMAKE_SYSTEM_NAME}")
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)

include(CPack)
