# SPDX-License-Identifier: BSD-3-Clause
# Installation: the library with its public headers under include/tessel/, a CMake package
# (find_package(tessel)), pkg-config files, and Debian packages through CPack.
include(CMakePackageConfigHelpers)

set(TESSEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/tessel)

install(TARGETS tessel EXPORT tesselTargets
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
                NAMELINK_COMPONENT development)
install(FILES ${TESSEL_PUBLIC_HEADERS} ${CMAKE_CURRENT_BINARY_DIR}/include/tessel_export.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tessel COMPONENT development)
install(EXPORT tesselTargets NAMESPACE tessel:: DESTINATION ${TESSEL_CMAKE_DIR}
        COMPONENT development)

configure_package_config_file(cmake/tesselConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/tesselConfig.cmake INSTALL_DESTINATION ${TESSEL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/tesselConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tesselConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/tesselConfigVersion.cmake
        DESTINATION ${TESSEL_CMAKE_DIR} COMPONENT development)

# Relocatable: the prefix is found from the file's own place.
file(RELATIVE_PATH TESSEL_PC_TO_PREFIX "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
string(REGEX REPLACE "/$" "" TESSEL_PC_TO_PREFIX "${TESSEL_PC_TO_PREFIX}")
set(TESSEL_PC_FILES ${CMAKE_CURRENT_BINARY_DIR}/tessel.pc)
set(TESSEL_PC_REQUIRES "")
if(NOT TESSEL_MESSAGESERVICE)
    set(TESSEL_PC_REQUIRES " tessel-messageservice")
    configure_file(cmake/tessel-messageservice.pc.in
                   ${CMAKE_CURRENT_BINARY_DIR}/tessel-messageservice.pc @ONLY)
    list(APPEND TESSEL_PC_FILES ${CMAKE_CURRENT_BINARY_DIR}/tessel-messageservice.pc)
endif()
configure_file(cmake/tessel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tessel.pc @ONLY)
install(FILES ${TESSEL_PC_FILES} DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT development)

# Debian packages, one per component. Package names follow the SONAMEs (libtessel.so.0 is in
# libtessel0); CPack strips the libraries and puts their debug symbols into -dbgsym packages,
# and dpkg-shlibdeps computes the dependencies on system libraries.
set(TESSEL_SOVERSION ${PROJECT_VERSION_MAJOR})
set(TESSEL_DEB_RUNTIME libtessel${TESSEL_SOVERSION})
set(TESSEL_DEB_SERVICE libtessel-messageservice${TESSEL_SOVERSION})
set(TESSEL_DEB_DEV libtessel-dev)

set(CPACK_COMPONENTS_ALL runtime development)
set(TESSEL_DEB_PACKAGES ${TESSEL_DEB_RUNTIME} ${TESSEL_DEB_DEV})
if(NOT TESSEL_MESSAGESERVICE)
    list(APPEND CPACK_COMPONENTS_ALL messageservice)
    list(APPEND TESSEL_DEB_PACKAGES ${TESSEL_DEB_SERVICE})
endif()
if(TESSEL_BUILD_FORMS)
    include(${CMAKE_CURRENT_LIST_DIR}/../forms/packaging.cmake)
endif()
if(TESSEL_BUILD_REMOTE)
    include(${CMAKE_CURRENT_LIST_DIR}/../remote/packaging.cmake)
endif()
set(CPACK_PACKAGE_CONTACT "tessel developers <dev@tessel.invalid>")

# Every package carries the copyright file and a changelog in /usr/share/doc/<package>/. The
# changelog's date honours SOURCE_DATE_EPOCH.
string(TIMESTAMP TESSEL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(cmake/debian/changelog.in ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog @ONLY)
find_program(GZIP_EXECUTABLE gzip)
if(GZIP_EXECUTABLE)
    add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz
                       COMMAND ${GZIP_EXECUTABLE} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog
                       DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog VERBATIM)
    add_custom_target(tessel_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz)
endif()
list(LENGTH CPACK_COMPONENTS_ALL count)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    list(GET CPACK_COMPONENTS_ALL ${index} component)
    list(GET TESSEL_DEB_PACKAGES ${index} package)
    set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package})
    install(FILES cmake/debian/copyright DESTINATION ${docdir} COMPONENT ${component})
    if(GZIP_EXECUTABLE)
        install(FILES ${CMAKE_CURRENT_BINARY_DIR}/debian/changelog.gz DESTINATION ${docdir}
                COMPONENT ${component})
    endif()
endforeach()

# An install of its own (cmake --install) carries the licence with its documentation; the Debian
# packages carry it in their copyright files instead, so the component is not packaged.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tessel COMPONENT licence)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VENDOR "tessel developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
# Each package's description starts with its own synopsis line. CPack puts the package summary
# in front of it unless the summary is CPack's own default, which it is given here.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY "=")
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/fixdbgsym.cmake)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${TESSEL_DEB_RUNTIME})
# The library packages update the linker cache through dpkg's ldconfig trigger.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/triggers)
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "lightweight controls for instrument settings panels
tessel is a Qt 6 library of controls for instrument settings panels: idle
fields are painted as images by their container, and only the active field
gets a real widget, in a frame coloured by its input mode.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME ${TESSEL_DEB_DEV})
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "${TESSEL_DEB_RUNTIME} (= ${PROJECT_VERSION}), qt6-base-dev (>= 6.2)")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "lightweight controls for settings panels - development files
The headers (<tessel/tse.h>, or all of them with <tessel/tesselall.h>), the
CMake package (find_package(tessel)) and the pkg-config files of tessel.")
if(NOT TESSEL_MESSAGESERVICE)
    # dpkg-shlibdeps knows only installed packages; the stand-in is built here: it is found in
    # the build tree and the dependency on it is written out.
    list(APPEND CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/platform)
    set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${TESSEL_DEB_SERVICE} (= ${PROJECT_VERSION})")
    string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
           ", ${TESSEL_DEB_SERVICE} (= ${PROJECT_VERSION})")
    set(CPACK_DEBIAN_MESSAGESERVICE_PACKAGE_NAME ${TESSEL_DEB_SERVICE})
    set(CPACK_DEBIAN_MESSAGESERVICE_PACKAGE_CONTROL_EXTRA
        ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/triggers)
    set(CPACK_COMPONENT_MESSAGESERVICE_DESCRIPTION "stand-in for the host's message service used by tessel
Tells tessel whether the instrument is under remote control and shows its
refusal message; a host that has its own message service links that one.")
endif()
include(CPack)
