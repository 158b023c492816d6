cmake_policy(SET CMP0007 NEW)
# Scenario files the game must refuse before running anything (exit status 2 and a first
# line that names the file and the line and what is wrong), and odd inputs it must get
# through: the shortest --fixed-dt, a pipe in place of the log file.
#   cmake -DGAME=path/to/sparkle-garage -DWORK=dir -P bad_scenarios.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/subnormal.scenario "wait 1\nwait 1e-320\n")
file(WRITE ${WORK}/subnormal_until.scenario "until-log Ready 1e-320\n")
# Each case: the script, then `@` and text the first line must hold.
set(cases
  "/dev/zero@/dev/zero:1: the line is longer than a scenario line may be (64 KB)"
  "${WORK}/subnormal.scenario@${WORK}/subnormal.scenario:2: wait 1e-320: the wait `1e-320` is too close to zero"
  "${WORK}/subnormal_until.scenario@${WORK}/subnormal_until.scenario:1: until-log Ready 1e-320: the time limit `1e-320`"
)
set(failures "")
foreach(case ${cases})
  string(FIND "${case}" "@" at)
  string(SUBSTRING "${case}" 0 ${at} script)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  execute_process(COMMAND ${GAME} --headless --mute --data-dir ${WORK}/data --script ${script}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REGEX MATCH "^[^\n]*" first "${err}")
  if(NOT status STREQUAL "2")
    string(APPEND failures "${script}: exit ${status}, expected 2\n${out}${err}\n")
  else()
    string(FIND "${first}" "${expected}" found)
    if(found EQUAL -1)
      string(APPEND failures "${script}: first line lacks \"${expected}\": ${first}\n")
    endif()
  endif()
endforeach()
# The shortest frame --fixed-dt allows still ends a --max-seconds run.
execute_process(COMMAND ${GAME} --headless --mute --data-dir ${WORK}/data --fixed-dt 0.0001 --max-seconds 0.05
                        --start-scene 8
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT status STREQUAL "0")
  string(APPEND failures "--fixed-dt 0.0001 --max-seconds 0.05: exit ${status}\n${err}\n")
endif()
# A pipe where the log file should be is refused at once; the game plays on without it.
execute_process(COMMAND mkfifo ${WORK}/log.pipe)
execute_process(COMMAND ${GAME} --headless --mute --data-dir ${WORK}/data --log-file ${WORK}/log.pipe --max-seconds 0.05
                        --start-scene 8
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
string(FIND "${err}" "cannot open log file ${WORK}/log.pipe: it is not a regular file (a pipe)" found)
if(NOT status STREQUAL "0" OR found EQUAL -1)
  string(APPEND failures "--log-file a pipe: exit ${status}\n${err}\n")
endif()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every bad scenario exits 2 with one line naming it")
