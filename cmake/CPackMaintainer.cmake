# Read by cpack when it makes the package: the maintainer is found then, so that the packager's
# DEBFULLNAME and DEBEMAIL count even after the build was configured.
include("${CMAKE_CURRENT_LIST_DIR}/PackageMaintainer.cmake")
quintara_package_maintainer("${CPACK_QUINTARA_CONFIGURED_MAINTAINER}" CPACK_DEBIAN_PACKAGE_MAINTAINER)
set(CPACK_PACKAGE_CONTACT "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
