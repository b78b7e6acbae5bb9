# `cpack -G DEB` in a Release build folder: a Debian package of the program
# with what install() puts in place, its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME spanlox)
set(CPACK_PACKAGE_VENDOR "Spanlox developers")
set(CPACK_PACKAGE_CONTACT "Spanlox developers <spanlox@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "static analysis of one straight beam in bending")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Spanlox is a desktop tool for students and engineers who want a quick"
  "design check of a beam. Point loads, distributed loads, moments and"
  "supports are placed on one straight beam of constant section; it solves"
  "the support reactions, also of statically indeterminate beams, and draws"
  "the bending moment, bending stress and deflection along the beam, with"
  "maximum values, values at a point, printed reports and load files.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin (xcb) at run time, so dpkg-shlibdeps cannot
# see it; without one no window opens. The drawings and reports ask for
# Arial, which Liberation Sans stands in for with the same metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)
