# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: cpack -G DEB in the build folder writes
# tomaret_VERSION_ARCH.deb. Its dependencies are worked out from the program by
# dpkg-shlibdeps; the help viewer is recommended, as help needs one.

set(TOMARET_MAINTAINER "The Tomaret developers <developers@tomaret.example>")

# Debian's copyright and changelog files, which every package carries.
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog @ONLY)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/debian/changelog.gz
  COMMAND gzip -9nc ${PROJECT_BINARY_DIR}/debian/changelog > ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog
  VERBATIM
)
add_custom_target(tomaret_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tomaret)

# cpack builds what the package holds and nothing more. Installing would first
# build every target, the tests among them, one after another; it builds none
# here, and cpack builds the package's own targets, in parallel, before it
# installs them. Each target whose output is installed is one of these.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
add_custom_target(tomaret_package_contents)
add_dependencies(tomaret_package_contents tomaret tomaret_help tomaret_manual tomaret_icons tomaret_debian_changelog)
cmake_host_system_information(RESULT build_jobs QUERY NUMBER_OF_LOGICAL_CORES)
set(CPACK_INSTALL_COMMANDS
  "\"${CMAKE_COMMAND}\" --build \"${PROJECT_BINARY_DIR}\" --target tomaret_package_contents --parallel ${build_jobs}")

# The values below reach cpack as they are written here, quotes included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tomaret)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tomaret developers")
set(CPACK_PACKAGE_CONTACT ${TOMARET_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TOMARET_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION database)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tomaret.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A viewer for the guide, and Qt's translations of its own buttons and file dialog.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm, qt6-translations-l10n")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "book catalog client for MySQL and MariaDB")
# The extended description, below the summary line; an empty line parts paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tomaret keeps a catalog of books in a MySQL or MariaDB database, on the same
computer or on a shared server. In one window you log in with your database account, list and
search the titles, open a book to see its eleven fields, and add, change or
delete books. Every value is stored exactly as typed.

The server needs the database MyData with the table tomaret_info.")
include(CPack)
