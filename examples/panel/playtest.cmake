# SPDX-License-Identifier: BSD-3-Clause
# Runs the demo headless twice, as it is and with --play, and checks that the scripted session
# changed exactly the value it steps in the host's model (the frequency, one digit up), and
# that both screenshots are pictures and differ.
#
#   cmake -DDEMO=<tessel-demo> -DIMAGECHECK=<tessel-demo-imagecheck> -DWORKDIR=<dir>
#         -P playtest.cmake
foreach(variable DEMO IMAGECHECK WORKDIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()
file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

# Runs the demo with the arguments, leaves its model dump as a list of lines in <name>_lines.
function(run_demo name)
    execute_process(COMMAND "${DEMO}" --scpi-port 0 --dump-model --screenshot "${WORKDIR}/${name}.png" ${ARGN}
                    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 60)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "tessel-demo ${ARGN} failed (${status}):\n${err}")
    endif()
    if(NOT EXISTS "${WORKDIR}/${name}.png")
        message(FATAL_ERROR "tessel-demo ${ARGN} wrote no screenshot")
    endif()
    string(STRIP "${out}" out)
    string(REPLACE "\n" ";" lines "${out}")
    set(${name}_lines "${lines}" PARENT_SCOPE)
endfunction()

run_demo(idle)
run_demo(play --play)

list(LENGTH idle_lines count)
list(LENGTH play_lines play_count)
if(count LESS 20 OR NOT count EQUAL play_count)
    message(FATAL_ERROR "model dumps of ${count} and ${play_count} lines:\n${idle_lines}")
endif()
list(FIND idle_lines "frequency=1000.000000" before)
if(before LESS 0)
    message(FATAL_ERROR "the model does not start at 1000 MHz:\n${idle_lines}")
endif()

set(changed "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
    list(GET idle_lines ${i} a)
    list(GET play_lines ${i} b)
    if(NOT a STREQUAL b)
        list(APPEND changed "${a} -> ${b}")
    endif()
endforeach()
if(NOT changed STREQUAL "frequency=1000.000000 -> frequency=1000.100000")
    message(FATAL_ERROR "the session should have stepped the frequency to 1000.1 MHz and "
                        "changed nothing else; it changed: ${changed}")
endif()

execute_process(COMMAND "${IMAGECHECK}" "${WORKDIR}/play.png" "${WORKDIR}/idle.png"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
message(STATUS "${out}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the screenshot is blank or shows nothing of the session:\n${out}${err}")
endif()
