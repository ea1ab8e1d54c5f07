# WebPackager.cmake: runs emscripten's file packager and passes its output on, all but the reminder to link
# the program with -sFORCE_FILESYSTEM, which it prints for every package and which WebPage.cmake always does.
# Usage: cmake -D PYTHON=python3 -D PACKAGER=file_packager.py -D "ARGS=A|B|..." -P WebPackager.cmake
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${PYTHON} ${PACKAGER} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE errors)
string(REGEX REPLACE "Remember to build the main file with `-sFORCE_FILESYSTEM`[^\n]*\n?" "" errors "${errors}")
string(STRIP "${output}${errors}" said)
if(said)
    message(NOTICE "${said}")
endif()
if(NOT status EQUAL 0)
    message(FATAL_ERROR "file_packager.py failed (${status})")
endif()
