# TestEnvironment.cmake: the environment every test runs with, kept in the tests' own CTest properties so
# that `ctest -R NAME` alone runs a test exactly as the whole test command does.

# The sanitizers' options go first, so that options a person sets for one run still win. LeakSanitizer's
# tracking of dynamic TLS misreads a block of a library loaded at run time (ALSA's, when OpenAL tries it) now
# and then and crashes the leak check ("Tracer caught signal 11"); glibc allocates those blocks with malloc,
# so without the tracking the check sees them as ordinary heap blocks. Leak reports pass through
# tests/lsan.supp, which holds only what a system library keeps for the whole process. OpenAL plays into its
# silent null device unless a test chooses its own output, and no test uses the display of the person who
# runs it: those that need one start a private Xvfb of their own.
set(ENGINE_TEST_ENVIRONMENT
    "ASAN_OPTIONS=string_prepend:detect_leaks=1:intercept_tls_get_addr=0:"
    "LSAN_OPTIONS=string_prepend:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0:"
    "UBSAN_OPTIONS=string_prepend:print_stacktrace=1:halt_on_error=1:"
    "ALSOFT_DRIVERS=set:null"
    "DISPLAY=unset:")

# engine_test_environment([NAME=VALUE...]): called once near the top of a test folder's CMakeLists.txt.
# When that file has been read (through any early return), every test it added, with add_test or with
# gtest_discover_tests, gets the environment above and the settings given here.
function(engine_test_environment)
    set(modifications ${ENGINE_TEST_ENVIRONMENT})
    foreach(setting ${ARGN})
        string(REGEX REPLACE "=.*" "" name "${setting}")
        string(REGEX REPLACE "^[^=]*=" "" value "${setting}")
        list(APPEND modifications "${name}=set:${value}")
    endforeach()
    set_property(DIRECTORY PROPERTY ENGINE_TEST_MODIFICATIONS "${modifications}")
    cmake_language(DEFER CALL engine_apply_test_environment)
endfunction()

# The deferred step of engine_test_environment, run at the end of the folder's CMakeLists.txt.
function(engine_apply_test_environment)
    get_property(modifications DIRECTORY PROPERTY ENGINE_TEST_MODIFICATIONS)
    get_property(tests DIRECTORY PROPERTY TESTS)
    if(tests)
        set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT_MODIFICATION "${modifications}")
    endif()
    # gtest_discover_tests adds its tests only when ctest starts, in include files of the folder that leave
    # their names in <target>_TESTS; one more include file, read after those, gives them the environment.
    # (Its PROPERTIES cannot carry a list: each item after the first would become a property of its own.)
    get_property(targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
    set(script "# Written by TestEnvironment.cmake: the environment of the tests discovered in this folder.\n")
    foreach(target ${targets})
        string(APPEND script "if(${target}_TESTS)\n"
            "    set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT_MODIFICATION\n"
            "        [==[${modifications}]==])\nendif()\n")
    endforeach()
    set(file ${CMAKE_CURRENT_BINARY_DIR}/test_environment.cmake)
    file(WRITE ${file} "${script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
endfunction()
