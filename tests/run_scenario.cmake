# Runs one scenario through the real executable, headless, with a fresh data folder.
# Header comments of the scenario tune the run:
#   # args: --content-dir ${TESTS}/content --start-scene 2   extra flags (${TESTS} = tests/)
#   # exit: 1                                                  expected exit status (default 0)
#   # output: some text                                        text the output must contain
#   # next-run: --date 2026-12-24                              ends this run; the lines after it
#                                                              play in a new process on the same
#                                                              data folder (restarts), with these
#                                                              flags added to the header's
#   # same-as: wash/simple_red.scenario                        afterwards that scenario is run too,
#                                                              and both runs must have left the same
#                                                              record (same_as.cmake)
get_filename_component(name ${SCENARIO} NAME_WE)
get_filename_component(tests_dir ${CMAKE_CURRENT_LIST_DIR} ABSOLUTE)
# wash/simple_red and polish/simple_red run at once under ctest -j: a data folder per folder and name.
get_filename_component(folder ${SCENARIO} DIRECTORY)
get_filename_component(folder ${folder} NAME)
set(data ${WORK}/${folder}/${name})
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})

file(STRINGS ${SCENARIO} header REGEX "^# (args|exit|output|same-as):")
set(args "")
set(expected_exit 0)
set(expected_output "")
foreach(line ${header})
  if(line MATCHES "^# args: (.*)$")
    string(REPLACE "\${TESTS}" "${tests_dir}" extra "${CMAKE_MATCH_1}")
    separate_arguments(extra UNIX_COMMAND "${extra}")
    list(APPEND args ${extra})
  elseif(line MATCHES "^# exit: ([0-9]+)$")
    set(expected_exit ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# output: (.*)$")
    list(APPEND expected_output "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# same-as: (.*)$")
    set(same_as ${tests_dir}/scenarios/${CMAKE_MATCH_1})
    list(APPEND args --debug-log)  # the record includes every debug line: store writes, vibrations
  endif()
endforeach()

# A plain start draws its random seed from the device; a test run is a replay, so it keeps the
# fixed seed unless its header names one.
cmake_policy(SET CMP0057 NEW)  # IN_LIST
if(NOT "--seed" IN_LIST args)
  list(APPEND args --seed 5489)
endif()

# A scenario with `# next-run:` lines is played as several runs of the game, one after the
# other on one data folder. Each run's file keeps every other run's lines blank, so the line
# numbers in its messages are those of the scenario itself.
cmake_policy(SET CMP0007 NEW)
file(STRINGS ${SCENARIO} lines)
set(runs 1)
set(run_args_1 "")
foreach(line IN LISTS lines)
  if(line MATCHES "^# next-run:(.*)$")
    math(EXPR runs "${runs} + 1")
    string(REPLACE "\${TESTS}" "${tests_dir}" extra "${CMAKE_MATCH_1}")
    separate_arguments(extra UNIX_COMMAND "${extra}")
    set(run_args_${runs} ${extra})
  endif()
endforeach()
if(runs EQUAL 1)
  set(run_file_1 ${SCENARIO})
else()
  foreach(k RANGE 1 ${runs})
    set(run_file_${k} ${data}/${name}.run${k}.scenario)
    file(WRITE ${run_file_${k}} "")
  endforeach()
  set(current 1)
  foreach(line IN LISTS lines)
    if(line MATCHES "^# next-run:")
      math(EXPR current "${current} + 1")
    endif()
    foreach(k RANGE 1 ${runs})
      if(k EQUAL current)
        file(APPEND ${run_file_${k}} "${line}\n")
      else()
        file(APPEND ${run_file_${k}} "\n")
      endif()
    endforeach()
  endforeach()
endif()

set(all "")
foreach(k RANGE 1 ${runs})
  execute_process(
    COMMAND ${GAME} --headless --mute --script ${run_file_${k}} --data-dir ${data} --log-file ${data}/game.log ${args}
            ${run_args_${k}}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
  string(APPEND all "${out}${err}")
  if(NOT status STREQUAL expected_exit)
    message(FATAL_ERROR "${name}: run ${k} of ${runs}: exit status ${status}, expected ${expected_exit}\n--- output ---\n${all}")
  endif()
endforeach()
foreach(text ${expected_output})
  string(FIND "${all}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: output lacks \"${text}\"\n--- output ---\n${all}")
  endif()
endforeach()
message(STATUS "${name}: exit ${status} as expected")
if(same_as)
  include(${CMAKE_CURRENT_LIST_DIR}/same_as.cmake)
endif()
