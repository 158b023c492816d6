# A short seeded monkey run over every scene of the build list, through the executable.
# It passes when the game survives every event (no crash, no sanitizer report) and reports
# them all; error lines are printed for people to read, not counted against it.
#   cmake -DGAME=... -DWORK=dir -DEVENTS=2000 -DSEED=7 -P run_monkey.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${GAME} --headless --mute --monkey ${EVENTS} --seed ${SEED} --size 320x180 --data-dir ${WORK}
          --log-file ${WORK}/game.log
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 600)
message(STATUS "${out}")
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the monkey stopped the game: exit ${status}\n${out}\n${err}")
endif()
if(NOT out MATCHES "monkey: ${EVENTS} events" AND NOT out MATCHES "the game quit before the end")
  message(FATAL_ERROR "the monkey did not play its ${EVENTS} events\n${out}")
endif()
foreach(sanitizer "runtime error:" "AddressSanitizer" "LeakSanitizer")
  string(FIND "${err}" "${sanitizer}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "sanitizer report\n${err}")
  endif()
endforeach()
