# Two starts without --seed draw their random numbers from the device: the grown-ups' gate
# asks them different first questions, so no tap pattern learnt on one start opens it on the
# next. Two starts with the same --seed ask the same.
#   cmake -DGAME=path/to/sparkle-garage -DWORK=dir -P unseeded_starts.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/first_question.scenario
     "set-pref DailyRewards.LastClaimDate 20261223\nwait 0.2\ntap #Rate\nprint @ParentGate.question.text\n")

function(first_question out_var)
  file(REMOVE_RECURSE ${WORK}/data)
  execute_process(COMMAND ${GAME} --headless --mute --start-scene 0.MainMenu --date 2026-12-23 --data-dir ${WORK}/data
                          --script ${WORK}/first_question.scenario ${ARGN}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the first-question run failed (exit ${status}):\n${out}${err}")
  endif()
  if(NOT out MATCHES "@ParentGate.question.text = ([a-z ,]+)")
    message(FATAL_ERROR "the run printed no question:\n${out}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

first_question(a)
first_question(b)
if(a STREQUAL b)
  message(FATAL_ERROR "two unseeded starts asked the same first question: ${a}")
endif()
first_question(c --seed 77)
first_question(d --seed 77)
if(NOT c STREQUAL d)
  message(FATAL_ERROR "two starts with --seed 77 asked different first questions: ${c} / ${d}")
endif()
message(STATUS "unseeded: \"${a}\" / \"${b}\"; --seed 77: \"${c}\" twice")
