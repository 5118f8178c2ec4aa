# Run at install time (also when cpack stages the package): the Debian changelog, signed by the
# package's maintainer, compressed as Debian policy asks (gzip -9n: no name or time stamp, so the
# same input gives the same bytes).
#   QUINTARA_CHANGELOG_TEMPLATE, QUINTARA_CONFIGURED_MAINTAINER and QUINTARA_DOC_DIR are set by
#   the install rule.
include("${CMAKE_CURRENT_LIST_DIR}/PackageMaintainer.cmake")
quintara_package_maintainer("${QUINTARA_CONFIGURED_MAINTAINER}" QUINTARA_PACKAGE_MAINTAINER)
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUINTARA_DOC_DIR}")
message(STATUS "Installing: ${destination}/changelog.gz")
file(MAKE_DIRECTORY "${destination}")
configure_file("${QUINTARA_CHANGELOG_TEMPLATE}" "${destination}/changelog" @ONLY)
execute_process(COMMAND gzip -9nf "${destination}/changelog" RESULT_VARIABLE gzip_result)
if(NOT gzip_result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${destination}/changelog")
endif()
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${destination}/changelog.gz")
