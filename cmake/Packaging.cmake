# The Debian package of both programs: `cpack -G DEB` in a built release tree.
# Its dependencies are read from the shared libraries the programs link
# (dpkg-shlibdeps), so they follow whatever Qt and libraries the build used.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane")
set(CPACK_PACKAGE_CONTACT "Quorvane support <support@quorvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistical analysis and forecasting of time series")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quorvane imports a time serie from a text file or a spreadsheet and computes its\n"
       "statistics, normality tests, trend regressions, smoothing, autocorrelation,\n"
       "Box-Jenkins and seasonal models, ranks the models and forecasts. The desktop\n"
       "program shows charts and tables, and quorvane-cli runs the same analysis without\n"
       "a window.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvane.invalid/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation fonts stand in for the fonts the charts and reports name; the
# help PDFs open in whatever viewer the desktop has.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")
include(CPack)
