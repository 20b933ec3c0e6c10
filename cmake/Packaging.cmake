# `cpack -G DEB` in a release build makes a Debian package of what `cmake --install` lays out
# (scripts/build-package.sh). dpkg-shlibdeps reads the libraries the game links; the rest are
# named here: SDL loads the OpenGL driver at run time and the UI draws with the DejaVu font.
set(CPACK_PACKAGE_NAME throng)
set(CPACK_PACKAGE_VENDOR "Throng")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arena brawler: lead a crowd and swallow the others")
# Lines under 80 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
    "Lead a crowd around an arena full of wanderers, win them over, drain
smaller crowds and be the last one standing before the clock runs out.
Coins from each match buy skins, weapons and effects. Plays with the
mouse, a touch screen or a game controller, and needs no network.")
set(CPACK_PACKAGE_CONTACT "Throng developers <throng@example.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Stripped, the compilers' .comment notes too (app/CMakeLists.txt).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
# Mesa's drivers, the software one included, for machines without a vendor driver.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# The package needs the game and its files only: an install (and so cpack) does not build the
# tests and benchmarks first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
