# The saved-data folder without --data-dir: $XDG_DATA_HOME/sparkle-garage when that is set (the
# browser's page sets it to the folder it keeps in IndexedDB), else the platform's own place,
# which on the desktop is ~/.local/share/sparkle-garage as it always was. -DGAME=... -DWORK=...
file(REMOVE_RECURSE ${WORK})
foreach(case home xdg)
  set(env HOME=${WORK}/home --unset=XDG_DATA_HOME)
  set(expected ${WORK}/home/.local/share/sparkle-garage/store.sqlite)
  if(case STREQUAL xdg)
    set(env HOME=${WORK}/home XDG_DATA_HOME=${WORK}/xdg)
    set(expected ${WORK}/xdg/sparkle-garage/store.sqlite)
  endif()
  file(MAKE_DIRECTORY ${WORK}/home)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
                          ${GAME} --headless --offline --max-seconds 0.2
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${case}: the game exited with ${rc}:\n${out}")
  endif()
  if(NOT EXISTS ${expected})
    message(FATAL_ERROR "${case}: no store at ${expected}:\n${out}")
  endif()
  file(REMOVE_RECURSE ${WORK}/home ${WORK}/xdg)
endforeach()
