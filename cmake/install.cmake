# Installation: the library with its public headers under include/tessel/, a CMake package
# (find_package(tessel)), a pkg-config file, and Debian packages through CPack.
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
configure_file(cmake/tessel.pc.in ${CMAKE_CURRENT_BINARY_DIR}/tessel.pc @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tessel.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VENDOR "tessel developers")
set(CPACK_PACKAGE_CONTACT "tessel developers <dev@tessel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development)
if(NOT TESSEL_MESSAGESERVICE)
    list(APPEND CPACK_COMPONENTS_ALL messageservice)
    set(TESSEL_SERVICE_DEPENDS ", libtessel-messageservice${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libtessel${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.2)${TESSEL_SERVICE_DEPENDS}")
set(CPACK_DEBIAN_MESSAGESERVICE_PACKAGE_NAME libtessel-messageservice${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_MESSAGESERVICE_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.2)")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libtessel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libtessel${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), qt6-base-dev (>= 6.2)")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION "tessel: lightweight controls for settings panels")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION "tessel: headers, CMake package and pkg-config file")
set(CPACK_COMPONENT_MESSAGESERVICE_DESCRIPTION "tessel: stand-in for the host's message service")
if(TESSEL_BUILD_FORMS)
    include(${CMAKE_CURRENT_LIST_DIR}/../forms/packaging.cmake)
endif()
include(CPack)
