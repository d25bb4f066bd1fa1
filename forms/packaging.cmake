# SPDX-License-Identifier: BSD-3-Clause
# The Debian packages of tessel::forms: libtessel-forms<major> and libtessel-forms-dev. Included by
# cmake/install.cmake before it gives every package its copyright file and changelog.
set(TESSEL_DEB_FORMS libtessel-forms${TESSEL_SOVERSION})
list(APPEND CPACK_COMPONENTS_ALL forms forms-development)
list(APPEND TESSEL_DEB_PACKAGES ${TESSEL_DEB_FORMS} libtessel-forms-dev)
set(CPACK_DEBIAN_FORMS_PACKAGE_NAME ${TESSEL_DEB_FORMS})
# dpkg-shlibdeps computes the system libraries; libtessel is built here, so its dependency is
# written out.
set(CPACK_DEBIAN_FORMS_PACKAGE_DEPENDS "${TESSEL_DEB_RUNTIME} (= ${PROJECT_VERSION})")
list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_DEBIAN_FORMS_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/../cmake/debian/triggers)
set(CPACK_DEBIAN_FORMS-DEVELOPMENT_PACKAGE_NAME libtessel-forms-dev)
set(CPACK_DEBIAN_FORMS-DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_FORMS-DEVELOPMENT_PACKAGE_DEPENDS
    "${TESSEL_DEB_FORMS} (= ${PROJECT_VERSION}), ${TESSEL_DEB_DEV} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_FORMS_DESCRIPTION "declarative parameter panels on tessel
A panel widget on which each parameter of an instrument's settings is declared
in one call or in a JSON description; it keeps the values and reports edits.")
set(CPACK_COMPONENT_FORMS-DEVELOPMENT_DESCRIPTION "declarative parameter panels on tessel - development files
The header <tessel/formpanel.h>, the CMake package of tessel::forms
(find_package(tesselForms)) and its pkg-config file tessel-forms.pc.")
