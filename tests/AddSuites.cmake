# Run by ctest: adds one test per GoogleTest suite of an executable. A process per suite instead of one per test
# saves the start-up of the program for every test, most of the run's time on a small machine.
# Input: EXE, WORKDIR and SPLIT, the suites whose cases together take minutes, run case by case like a
# value-parameterized suite's. The platform is the caller's (the test main falls back to offscreen).
if(NOT EXISTS "${EXE}")
  add_test("${EXE}_NOT_BUILT" "${EXE}")
  return()
endif()
execute_process(COMMAND "${EXE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKDIR}" OUTPUT_VARIABLE listing RESULT_VARIABLE listed ERROR_QUIET)
if(NOT listed EQUAL 0)
  add_test("${EXE}_LIST_FAILED" "${EXE}" --gtest_list_tests)
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  ([^ ]+)")
    set(test "${CMAKE_MATCH_1}")
    if(suite STREQUAL "" OR suite MATCHES "(^|/)DISABLED_" OR test MATCHES "^DISABLED_")
      continue()
    endif()
    # A value-parameterized suite repeats one test over its data: its cases run side by side instead.
    list(FIND SPLIT "${suite}" split_at)
    if(suite MATCHES "/" OR split_at GREATER -1)
      set(name "${suite}.${test}")
      set(filter "${name}")
    else()
      set(name "${suite}")
      set(filter "${suite}.*")
      set(suite "")
    endif()
    add_test("${name}" "${EXE}" "--gtest_filter=${filter}")
    # The bound turns a hang into a named failure within minutes: the slowest test took about five minutes on a
    # machine loaded three times over.
    set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${WORKDIR}" TIMEOUT 1200)
  endif()
endforeach()
