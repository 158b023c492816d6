# Runs two scenarios one after the other on one data folder, as two starts of the game: what
# the first run saved is what the second finds. Both must end with exit status 0.
#   -DGAME=... -DFIRST=... -DSECOND=... -DWORK=... [-DARGS="--start-scene 6 ..."]
get_filename_component(name ${FIRST} NAME_WE)
set(data ${WORK}/${name})
file(REMOVE_RECURSE ${data})
file(MAKE_DIRECTORY ${data})
separate_arguments(extra UNIX_COMMAND "${ARGS}")
foreach(scenario ${FIRST} ${SECOND})
  execute_process(
    COMMAND ${GAME} --headless --mute --script ${scenario} --data-dir ${data} --log-file ${data}/game.log ${extra}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 280)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${scenario}: exit status ${status}, expected 0\n--- output ---\n${out}${err}")
  endif()
endforeach()
message(STATUS "${name}: both runs passed on one data folder")
