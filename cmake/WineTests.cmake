# Tests of the Windows build that run under Wine share one Wine session: a
# fixture starts a persistent wineserver in a prefix inside the build tree
# before the first of them and ends it after the last. scripts/test-windows
# sets the same environment and starts the session itself as well, so that it
# can end it on every way out.
set(VARDOLIN_WINE_PREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(VARDOLIN_WINE_ENVIRONMENT
    "WINEPREFIX=set:${VARDOLIN_WINE_PREFIX}"
    "WINEDEBUG=set:-all"
    "WINEDLLOVERRIDES=set:mscoree,mshtml,winemenubuilder.exe="
    "DISPLAY=unset:"
    "WAYLAND_DISPLAY=unset:")
# Wine starts further processes with its loader; Debian's wine wrapper would
# look for a 32-bit one first.
get_filename_component(_loader_name "${CMAKE_CROSSCOMPILING_EMULATOR}" NAME)
if(_loader_name STREQUAL "wine64")
    list(APPEND VARDOLIN_WINE_ENVIRONMENT "WINELOADER=set:${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()

set(_session "${PROJECT_SOURCE_DIR}/scripts/wine-session")
add_test(NAME wine_session_start COMMAND "${_session}" start)
add_test(NAME wine_session_stop COMMAND "${_session}" stop)
set_tests_properties(wine_session_start PROPERTIES
    FIXTURES_SETUP wine_session TIMEOUT 200 ENVIRONMENT_MODIFICATION "${VARDOLIN_WINE_ENVIRONMENT}")
set_tests_properties(wine_session_stop PROPERTIES
    FIXTURES_CLEANUP wine_session TIMEOUT 60 ENVIRONMENT_MODIFICATION "${VARDOLIN_WINE_ENVIRONMENT}")

# vardolin_wine_test(<name> <target> [arguments...]): a test that runs the
# Windows program <target> under Wine in the shared session, its output
# passed on through scripts/wine-run.
function(vardolin_wine_test name target)
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
        "${PROJECT_SOURCE_DIR}/scripts/wine-run" "${CMAKE_CROSSCOMPILING_EMULATOR}")
    add_test(NAME ${name} COMMAND ${target} ${ARGN})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine_session ENVIRONMENT_MODIFICATION "${VARDOLIN_WINE_ENVIRONMENT}")
endfunction()
