# Plays the Back key on every screen again with Android's system Back button in place of
# Escape; both runs must leave the same record (same_as.cmake): that button is the Escape key
# on every screen. -DGAME=... -DWORK=...
set(original ${CMAKE_CURRENT_LIST_DIR}/../scenarios/menus/back_key_every_screen.scenario)
file(READ ${original} text)
string(REPLACE "\nkey escape" "\nkey ac_back" text "\n${text}")
string(SUBSTRING "${text}" 1 -1 text)
if(NOT text MATCHES "key ac_back")
  message(FATAL_ERROR "${original} presses no Back key any more: nothing to compare")
endif()
string(REGEX REPLACE "^(# args:[^\n]*\n)" "\\1# same-as: menus/back_key_every_screen.scenario\n" text "${text}")
file(MAKE_DIRECTORY ${WORK}/android-back)
set(SCENARIO ${WORK}/android-back/back_by_the_android_button.scenario)
file(WRITE ${SCENARIO} "${text}")
include(${CMAKE_CURRENT_LIST_DIR}/../run_scenario.cmake)
