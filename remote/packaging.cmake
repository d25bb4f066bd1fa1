# SPDX-License-Identifier: BSD-3-Clause
# The Debian packages of tessel::remote: libtessel-remote<major> and libtessel-remote-dev.
# Included by cmake/install.cmake before it gives every package its copyright file and changelog.
set(TESSEL_DEB_REMOTE libtessel-remote${TESSEL_SOVERSION})
list(APPEND CPACK_COMPONENTS_ALL remote remote-development)
list(APPEND TESSEL_DEB_PACKAGES ${TESSEL_DEB_REMOTE} libtessel-remote-dev)
set(CPACK_DEBIAN_REMOTE_PACKAGE_NAME ${TESSEL_DEB_REMOTE})
set(CPACK_DEBIAN_REMOTE_PACKAGE_DEPENDS "${TESSEL_DEB_RUNTIME} (= ${PROJECT_VERSION})")
set(CPACK_DEBIAN_REMOTE-DEVELOPMENT_PACKAGE_DEPENDS
    "${TESSEL_DEB_REMOTE} (= ${PROJECT_VERSION}), ${TESSEL_DEB_DEV} (= ${PROJECT_VERSION})")
if(TESSEL_BUILD_FORMS)
    string(APPEND CPACK_DEBIAN_REMOTE_PACKAGE_DEPENDS
           ", ${TESSEL_DEB_FORMS} (= ${PROJECT_VERSION})")
    string(APPEND CPACK_DEBIAN_REMOTE-DEVELOPMENT_PACKAGE_DEPENDS
           ", libtessel-forms-dev (= ${PROJECT_VERSION})")
endif()
list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/forms)
set(CPACK_DEBIAN_REMOTE_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/../cmake/debian/triggers)
set(CPACK_DEBIAN_REMOTE-DEVELOPMENT_PACKAGE_NAME libtessel-remote-dev)
set(CPACK_DEBIAN_REMOTE-DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_REMOTE_DESCRIPTION "SCPI remote control for tessel panels
A raw-socket SCPI server, an IEEE 488.2 parser with error queue and status
registers, the remote and local states that lock a panel's local input, and
the remote commands of tessel::forms panels.")
set(CPACK_COMPONENT_REMOTE-DEVELOPMENT_DESCRIPTION "SCPI remote control for tessel panels - development files
The headers <tessel/scpiinstrument.h>, <tessel/scpiserver.h>,
<tessel/remoteindicator.h> and <tessel/formsbinding.h>, the CMake package
(find_package(tesselRemote)) and the pkg-config file tessel-remote.")
