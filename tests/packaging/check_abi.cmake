# SPDX-License-Identifier: BSD-3-Clause
# Compares the binary interface of a shared library (libtessel, libtessel-forms) with its
# baseline in the repository, or (MODE=update) describes the library with abidw and makes that
# the new baseline.
# Usage: cmake -DMODE=check|update -DLIB=<library.so> -DBASELINE=<abi file>
#              -DSUPPRESSIONS=<abignore file> -DSOURCE_DIR=<dir> -DBINARY_DIR=<dir>
#              -P check_abi.cmake
#
# The library is compared as built (its debug information) with the baseline's description:
# abidiff 2.2 reads descriptions it wrote itself less faithfully than the binary, and reports
# false changes when both sides are descriptions. Its "incompatible" bit covers removed symbols
# and changed virtual tables only; a changed class layout or enumerator value counts merely as
# a change. So the check fails on the bit and also on every change that abidiff names (a size,
# offset or value changed from one to another, members inserted or deleted). What it cannot
# name ("there are member function changes", "has *some* difference") it reports for types
# whose internal parts changed behind a d-pointer; that is shown and passes. Added functions
# and variables, and enumerators appended to an enum, pass.
find_program(ABIDW abidw)
find_program(ABIDIFF abidiff)
if(NOT ABIDW OR NOT ABIDIFF)
    message("abidw and abidiff (Debian package abigail-tools) not found: ABI check skipped")
    return()
endif()

if(MODE STREQUAL "update")
    execute_process(COMMAND ${ABIDW} --no-corpus-path --no-comp-dir-path --no-show-locs
                            --no-elf-needed --no-parameter-names --type-id-style hash
                            --suppressions ${SUPPRESSIONS} --out-file ${BASELINE} ${LIB}
                    RESULT_VARIABLE rc ERROR_VARIABLE errors)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "abidw failed on ${LIB} (${rc}):\n${errors}")
    endif()
    # The translation units are named by their paths; those do not depend on the checkout.
    file(READ ${BASELINE} abi)
    string(REPLACE "path='${BINARY_DIR}/" "path='build/" abi "${abi}")
    string(REPLACE "path='${SOURCE_DIR}/" "path='" abi "${abi}")
    file(WRITE ${BASELINE} "${abi}")
    message(STATUS "ABI baseline written: ${BASELINE}")
    return()
endif()

if(NOT EXISTS ${BASELINE})
    message(FATAL_ERROR "no ABI baseline at ${BASELINE}: run scripts/update-abi-baseline")
endif()
# abidiff's exit status is a bit set: 1 error, 2 usage error, 4 ABI change, 8 incompatible
# change.
execute_process(COMMAND ${ABIDIFF} --no-added-syms --leaf-changes-only
                        --suppressions ${SUPPRESSIONS} ${BASELINE} ${LIB}
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE errors)
if(NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "abidiff did not run: ${rc}")
endif()
math(EXPR failed "${rc} & 3")
math(EXPR incompatible "${rc} & 8")
math(EXPR changed "${rc} & 4")
set(named_change "changed from|from value '|member (insertion|deletion)|insertion:|deletion:")
if(failed)
    message(FATAL_ERROR "abidiff failed (${rc}):\n${errors}${report}")
elseif(incompatible OR (changed AND report MATCHES "${named_change}"))
    get_filename_component(name ${LIB} NAME)
    message(FATAL_ERROR "${name}'s binary interface differs from the baseline:\n${report}\n"
                        "If the change is intended (a new SONAME, or a release that has not "
                        "shipped), run scripts/update-abi-baseline and commit the baseline.")
elseif(changed)
    message(STATUS "ABI: abidiff reports changes it does not name, which is how internal "
                   "changes behind the d-pointers show; passed:\n${report}")
endif()

execute_process(COMMAND ${ABIDIFF} --leaf-changes-only --suppressions ${SUPPRESSIONS}
                        ${BASELINE} ${LIB}
                RESULT_VARIABLE rc OUTPUT_VARIABLE report)
if(rc EQUAL 0)
    message(STATUS "ABI: as the baseline")
else()
    message(STATUS "ABI: compatible with the baseline; additions (scripts/update-abi-baseline "
                   "records them):\n${report}")
endif()
