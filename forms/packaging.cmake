# The Debian packages of tessel::forms: libtessel-forms<major> and libtessel-forms-dev.
list(APPEND CPACK_COMPONENTS_ALL forms forms-development)
set(CPACK_DEBIAN_FORMS_PACKAGE_NAME libtessel-forms${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_FORMS_PACKAGE_DEPENDS
    "libtessel${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), libqt6widgets6 (>= 6.2)")
set(CPACK_DEBIAN_FORMS-DEVELOPMENT_PACKAGE_NAME libtessel-forms-dev)
set(CPACK_DEBIAN_FORMS-DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_FORMS-DEVELOPMENT_PACKAGE_DEPENDS
    "libtessel-forms${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), libtessel-dev (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_FORMS_DESCRIPTION "tessel: declarative parameter panels")
set(CPACK_COMPONENT_FORMS-DEVELOPMENT_DESCRIPTION "tessel: parameter panel headers and CMake package")
