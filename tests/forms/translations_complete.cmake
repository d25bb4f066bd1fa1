# SPDX-License-Identifier: BSD-3-Clause
# Updates a copy of a translation from the sources and fails when a message is new, changed or
# not translated yet.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(name ${TS} NAME)
file(COPY ${TS} DESTINATION ${WORK})
file(GLOB sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h ${SOURCE_DIR}/include/tessel/*.h)
execute_process(COMMAND ${LUPDATE} -silent -locations none -no-obsolete -I ${SOURCE_DIR}/include
                        -I ${BINARY_DIR}/include ${sources} -ts ${WORK}/${name}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed: ${result}")
endif()
file(READ ${WORK}/${name} updated)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"" missing
       "${updated}")
if(missing)
    string(REPLACE ";" "\n" missing "${missing}")
    message(FATAL_ERROR "${name} lacks translations:\n${missing}")
endif()
