# One Wine session per prefix for a whole ctest run (tests/windows/wine-session): the server, its
# services and the desktop start once, not for every test case.

# The program that holds the session, built as <target>.exe (static: it needs no DLL).
function(ravendo_session_holder target)
    add_executable(${target} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/session/SessionHolder.cpp)
    target_link_options(${target} PRIVATE -static -municode)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# The fixture <name> of the prefix: ctest runs <name>.start before the first test that requires it
# (FIXTURES_REQUIRED <name>) and <name>.end after the last, also when only some are chosen (-R).
#   ravendo_wine_session(<name> <prefix> <holder target>)
function(ravendo_wine_session name prefix holder)
    set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine-session)
    add_test(NAME ${name}.start COMMAND ${script} start ${prefix} $<TARGET_FILE:${holder}>)
    add_test(NAME ${name}.end COMMAND ${script} end ${prefix} $<TARGET_FILE:${holder}>)
    set_tests_properties(${name}.start PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 60 LABELS windows)
    set_tests_properties(${name}.end PROPERTIES FIXTURES_CLEANUP ${name} TIMEOUT 60 LABELS windows)
endfunction()
