# A short libFuzzer run of the loader target over the committed corpus. New inputs go to a
# copy in the work folder, never into the sources; a crash file is left there to copy into
# tests/fuzz/regressions/.
#   cmake -DFUZZER=path -DWORK=dir -DSECONDS=60 -DCORPUS="dir|dir" -P run_fuzz.cmake
string(REPLACE "|" ";" CORPUS "${CORPUS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/crashes)
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=2048 -print_final_stats=1
          -artifact_prefix=${WORK}/crashes/ ${WORK}/corpus ${CORPUS}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" runs "${err}")
message(STATUS "fuzz: exit ${status}, ${runs}")
file(GLOB findings ${WORK}/crashes/*)
if(NOT status STREQUAL "0" OR findings)
  string(LENGTH "${err}" length)
  if(length GREATER 20000)
    math(EXPR from "${length} - 20000")
    string(SUBSTRING "${err}" ${from} -1 err)
  endif()
  message(FATAL_ERROR "the loader fuzz target found a fault (exit ${status}); inputs: ${findings}\n${err}")
endif()
