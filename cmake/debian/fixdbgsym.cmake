# SPDX-License-Identifier: BSD-3-Clause
# Run by CPack after the packages are built (CPACK_POST_BUILD_SCRIPTS). Finishes the -dbgsym
# packages as Debian's own tools make them: md5sums with paths inside the package (CPack writes
# the paths of its staging directory) and /usr/share/doc/<pkg>-dbgsym as a link to the library
# package's documentation, which holds the copyright and changelog.
find_program(DPKG_DEB dpkg-deb REQUIRED)
foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package_file MATCHES "\\.ddeb$")
        continue()
    endif()
    set(root ${package_file}.d)
    file(REMOVE_RECURSE ${root})
    execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package_file} ${root}
                    COMMAND_ERROR_IS_FATAL ANY)
    file(STRINGS ${root}/DEBIAN/control name REGEX "^Package: ")
    string(REGEX REPLACE "^Package: (.*)-dbgsym$" "\\1" library_package "${name}")
    file(MAKE_DIRECTORY ${root}/usr/share/doc)
    file(CREATE_LINK ${library_package} ${root}/usr/share/doc/${library_package}-dbgsym SYMBOLIC)

    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${root} ${root}/usr/*)
    list(SORT files)
    set(sums "")
    foreach(file IN LISTS files)
        if(NOT IS_SYMLINK ${root}/${file})
            file(MD5 ${root}/${file} sum)
            string(APPEND sums "${sum}  ${file}\n")
        endif()
    endforeach()
    file(WRITE ${root}/DEBIAN/md5sums "${sums}")

    execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${root} ${package_file}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${root})
endforeach()
