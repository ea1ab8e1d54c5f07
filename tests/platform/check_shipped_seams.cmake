# check_shipped_seams.cmake: fails when the shipped program SHIPPED names, defined, weak or undefined, any global
# function or variable that the test seams' objects (SEAMS, separated by "|") define, or when the test program TESTED lacks one of them (then the list
# itself would be wrong, and the first check would prove nothing).
# Usage: cmake -D NM=nm -D SHIPPED=opengl-game -D TESTED=opengl-game-test -D "SEAMS=a.o|b.o" -P check_shipped_seams.cmake
cmake_minimum_required(VERSION 3.25)

# The global symbols of a file whose nm type is one of TYPES (upper-case letters: T code, D and B data, R
# read-only, U undefined, V and W weak); OUT gets the list.
function(global_symbols file types out)
    execute_process(COMMAND ${NM} --format=posix ${file}
        OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "nm could not read ${file}: ${errors}")
    endif()
    # posix format: "name type [value size]", one symbol a line.
    string(REGEX MATCHALL "[^\n ]+ [${types}]" entries "${listing}")
    list(TRANSFORM entries REPLACE " [A-Z]$" "")
    set(${out} ${entries} PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" seam_objects "${SEAMS}")
set(seam_symbols "")
foreach(object ${seam_objects})
    # What the seams themselves define (the compiler's weak copies of type information are everyone's).
    global_symbols(${object} TDBR symbols)
    list(APPEND seam_symbols ${symbols})
endforeach()
if(NOT seam_symbols)
    message(FATAL_ERROR "the seams' objects define no symbol: ${SEAMS}")
endif()

global_symbols(${SHIPPED} A-Z shipped)
global_symbols(${TESTED} TDBR tested)
set(faults "")
foreach(symbol ${seam_symbols})
    if(symbol IN_LIST shipped)
        string(APPEND faults "\n  ${SHIPPED} holds ${symbol}")
    endif()
    if(NOT symbol IN_LIST tested)
        string(APPEND faults "\n  ${TESTED} lacks ${symbol}")
    endif()
endforeach()
if(faults)
    message(FATAL_ERROR "The seams are where they do not belong, or missing where they do:${faults}")
endif()
list(LENGTH seam_symbols count)
message(STATUS "${count} symbols of the seams: all in the test program, none in the shipped one")
