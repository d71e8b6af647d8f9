# Helpers shared by the project's CMake files.

# The project's own code is built with all warnings (not the generated moc/rcc sources); with
# RAVENDO_WERROR they are errors, as in the Makefile's builds and CI.
function(ravendo_warnings target)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic>
        $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>
        $<$<BOOL:${RAVENDO_WERROR}>:-Werror>)
endfunction()

# A static library of one source folder: ravendo_library(name SOURCES ... LIBS ...)
function(ravendo_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    ravendo_warnings(${name})
endfunction()

# One GoogleTest executable per unit: ravendo_test(name SOURCES ... LIBS ... [GUI])
# Each test case runs in its own process with a time-out, so a wait nobody answers fails
# instead of hanging the run. PROPERTIES are further ctest properties of its cases.
function(ravendo_test name)
    cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 60)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    # The program's resources (agreement, pictures, templates) are registered by static initialisers,
    # which only an executable linking their objects directly gets.
    target_link_libraries(${name} PRIVATE ravendo_test_support ravendo_resources ${ARG_LIBS})
    ravendo_warnings(${name})
    # Under Wine the cases run in the one session of their prefix (tests/windows/WineSession.cmake).
    if(CMAKE_CROSSCOMPILING AND WIN32)
        list(APPEND ARG_PROPERTIES FIXTURES_REQUIRED WineSession)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS unit ${ARG_PROPERTIES})
endfunction()
