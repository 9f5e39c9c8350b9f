# What `cmake --install` puts in place (the program, its menu file, the manual page and the
# copyright file) and how CPack makes a Debian package of it, adding the Debian changelog that
# only the package carries. Debian keeps manual pages and changelogs compressed; gzip -n leaves
# out the file's name and time, so the same sources give the same bytes.

include(GNUInstallDirs)

# Nothing is built by an install: `make run`, `make install` and `make package` build what is
# installed (the program and kaldex_docs), not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KALDEX_DEBIAN_RELEASE 1)
set(KALDEX_MAINTAINER "KALDEX developers <kaldex-dev@users.noreply.invalid>")

# The changelog's newest entry must be the version being packaged.
set(KALDEX_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog.Debian)
file(STRINGS ${KALDEX_CHANGELOG} KALDEX_CHANGELOG_TOP LIMIT_COUNT 1)
set(KALDEX_PACKAGE_VERSION ${PROJECT_VERSION}-${KALDEX_DEBIAN_RELEASE})
if(NOT KALDEX_CHANGELOG_TOP MATCHES "^kaldex \\(${KALDEX_PACKAGE_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.Debian: the first entry must be for version "
                      "${KALDEX_PACKAGE_VERSION}, found: ${KALDEX_CHANGELOG_TOP}")
endif()

# The copyright file in Debian's machine-readable form, from LICENSE: its copyright line, and
# its permission notice indented by one blank with "." for an empty line.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE KALDEX_LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" KALDEX_COPYRIGHT "${KALDEX_LICENSE}")
set(KALDEX_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${KALDEX_LICENSE}" "Permission is hereby granted" KALDEX_NOTICE_START)
string(SUBSTRING "${KALDEX_LICENSE}" ${KALDEX_NOTICE_START} -1 KALDEX_LICENSE_TEXT)
string(STRIP "${KALDEX_LICENSE_TEXT}" KALDEX_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" KALDEX_LICENSE_TEXT "${KALDEX_LICENSE_TEXT}")
string(REPLACE "\n" "\n " KALDEX_LICENSE_TEXT " ${KALDEX_LICENSE_TEXT}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/LICENSE ${KALDEX_CHANGELOG})

add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/kaldex.1.gz
  COMMAND sh -c "gzip -9n -c '${CMAKE_SOURCE_DIR}/doc/kaldex.1' > kaldex.1.gz"
  DEPENDS ${CMAKE_SOURCE_DIR}/doc/kaldex.1
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian.gz
  COMMAND sh -c "gzip -9n -c '${KALDEX_CHANGELOG}' > changelog.Debian.gz"
  DEPENDS ${KALDEX_CHANGELOG}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
add_custom_target(kaldex_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/kaldex.1.gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)

install(TARGETS kaldex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The root finder's part, loaded by the program from this directory (relative to its own); not
# in lib/, where the package would run ldconfig for it.
install(TARGETS kaldex_roots LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kaldex)
install(FILES data/KALDMENU.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/kaldex)
install(FILES ${CMAKE_BINARY_DIR}/kaldex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Where bash-completion looks for a command's completion: a file named as the command.
install(FILES packaging/kaldex.bash-completion
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kaldex)
configure_file(${CMAKE_SOURCE_DIR}/packaging/PackageOnly.cmake.in
  ${CMAKE_BINARY_DIR}/PackageOnly.cmake @ONLY)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_BINARY_DIR}/PackageOnly.cmake)

# Where the program looks for its menu file when neither the current directory nor the
# executable's own has one, relative to the directory of the installed executable.
file(RELATIVE_PATH KALDEX_SHARE_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/kaldex)
set_property(SOURCE src/shell/MenuFileLocation.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS KALDEX_SHARE_FROM_BIN="${KALDEX_SHARE_FROM_BIN}")
file(RELATIVE_PATH KALDEX_ROOT_FINDER_FROM_BIN /${CMAKE_INSTALL_BINDIR}
  /${CMAKE_INSTALL_LIBEXECDIR}/kaldex)
set_property(SOURCE src/roots/RootFinderLoader.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS KALDEX_ROOT_FINDER_FROM_BIN="${KALDEX_ROOT_FINDER_FROM_BIN}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kaldex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KALDEX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KALDEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen, keyboard-driven polynomial calculator")
# Debian shows the description in 80 columns: lines of at most 72 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "KALDEX keeps up to eleven polynomials with real coefficients, of degree\n"
  "up to 100, in numbered locations. They are entered by coefficients in a\n"
  "grid editor, by their roots, at random or typed as one line of text;\n"
  "the program adds, subtracts, multiplies and divides them, raises them\n"
  "to a power, substitutes one into another, evaluates, differentiates and\n"
  "integrates them, finds their roots with exact multiplicities, draws\n"
  "their graphs, and saves, loads and exports them as text.\n"
  "\n"
  "Everything happens in an 80-column screen of 25 or 50 rows, with nested\n"
  "menus, function keys and a grid editor.")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KALDEX_DEBIAN_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies with their versions, from the libraries the program is linked with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
