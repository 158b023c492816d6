# Included by run_scenario.cmake for a scenario with `# same-as: OTHER`: plays OTHER in a data
# folder of its own and checks that both runs left the same record. A record is every log line
# in order (level and text, without the time: the game's own lines, store writes, vibrations,
# scenes opened) and every `print` line of the output. So a child who plays by taps is checked
# to get exactly what one who drags gets: counters, bar, stars, sounds' log lines and store writes.

# The record of one run: its log file and its output.
function(run_record log_file output out_var)
  set(record "")
  file(STRINGS ${log_file} log_lines)
  foreach(line IN LISTS log_lines)
    if(line MATCHES "^\\[[^]]*\\] (.*)$")
      list(APPEND record "log ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  string(REPLACE "\n" ";" out_lines "${output}")
  foreach(line IN LISTS out_lines)
    if(line MATCHES "^[@#][^ ]* = ")
      list(APPEND record "print ${line}")
    endif()
  endforeach()
  set(${out_var} "${record}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS ${same_as})
  message(FATAL_ERROR "${name}: `# same-as:` names ${same_as}, which does not exist")
endif()
file(STRINGS ${same_as} other_header REGEX "^# args:")
set(other_args "")
foreach(line ${other_header})
  if(line MATCHES "^# args: (.*)$")
    string(REPLACE "\${TESTS}" "${tests_dir}" extra "${CMAKE_MATCH_1}")
    separate_arguments(extra UNIX_COMMAND "${extra}")
    list(APPEND other_args ${extra})
  endif()
endforeach()
cmake_policy(SET CMP0057 NEW)  # IN_LIST
if(NOT "--seed" IN_LIST other_args)
  list(APPEND other_args --seed 5489)  # the same replay seed as run_scenario.cmake gives
endif()
set(other_data ${data}.same-as)
file(REMOVE_RECURSE ${other_data})
file(MAKE_DIRECTORY ${other_data})
execute_process(
  COMMAND ${GAME} --headless --mute --debug-log --script ${same_as} --data-dir ${other_data}
          --log-file ${other_data}/game.log ${other_args}
  RESULT_VARIABLE other_status OUTPUT_VARIABLE other_out ERROR_VARIABLE other_err TIMEOUT 280)
if(NOT other_status EQUAL 0)
  message(FATAL_ERROR "${name}: ${same_as} itself fails (exit ${other_status})\n${other_out}${other_err}")
endif()

run_record(${data}/game.log "${all}" mine)
run_record(${other_data}/game.log "${other_out}${other_err}" theirs)
list(LENGTH mine mine_n)
list(LENGTH theirs theirs_n)
set(i 0)
while(i LESS mine_n OR i LESS theirs_n)
  set(a "(nothing)")
  set(b "(nothing)")
  if(i LESS mine_n)
    list(GET mine ${i} a)
  endif()
  if(i LESS theirs_n)
    list(GET theirs ${i} b)
  endif()
  if(NOT a STREQUAL b)
    math(EXPR line "${i} + 1")
    message(FATAL_ERROR "${name}: its record and that of ${same_as} part at entry ${line}:\n"
                        "  this run: ${a}\n  ${same_as}: ${b}\n--- this run's record ---\n${mine}")
  endif()
  math(EXPR i "${i} + 1")
endwhile()
message(STATUS "${name}: the same record as ${same_as} (${mine_n} entries)")
