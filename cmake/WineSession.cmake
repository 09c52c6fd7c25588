# On Wine the tests run inside one test session (wine-session.sh): a private screen and a warm
# server, started before the first test and ended after the last (CTest fixtures), so a run
# leaves no server behind, whichever tests ran and however they ended. A Wine test outside the
# session still works: wine-run.sh then gives that one run a screen of its own.

# Once per build, where the tests are defined.
function(varnel_wine_session)
  set(session ${CMAKE_SOURCE_DIR}/cmake/wine-session.sh)
  add_test(NAME wine_session_start COMMAND bash ${session} start)
  add_test(NAME wine_session_stop COMMAND bash ${session} stop)
  set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine_session LABELS "unit;wine")
  set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine_session LABELS "unit;wine")
endfunction()

# varnel_in_wine_session(<test>...): these tests (defined in the calling directory) run in it.
function(varnel_in_wine_session)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_session)
  endif()
endfunction()
