# SPDX-License-Identifier: BSD-3-Clause
# The umbrella header includes every public header.
# Usage: cmake -DINCLUDE_DIR=<include dir> -DUMBRELLA=<name> -P check_umbrella.cmake
cmake_policy(SET CMP0057 NEW)
file(GLOB headers RELATIVE ${INCLUDE_DIR} ${INCLUDE_DIR}/*.h)
file(STRINGS ${INCLUDE_DIR}/${UMBRELLA} includes REGEX "^#include \"")
set(missing)
foreach(header IN LISTS headers)
    if(NOT header STREQUAL UMBRELLA AND NOT "#include \"${header}\"" IN_LIST includes)
        list(APPEND missing ${header})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "${UMBRELLA} does not include: ${missing}")
endif()
