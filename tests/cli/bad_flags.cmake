cmake_policy(SET CMP0007 NEW)
# Bad command lines: each is refused before the game starts, with exit status 2 and a first
# line that names the flag and what is wrong.
#   cmake -DGAME=path/to/sparkle-garage -DWORK=dir -DCONTENT=content -P bad_flags.cmake
# Each case: the flags, in shell quoting, then `@` and text the first line must hold.
# The --vehicle limits are the vehicle table's: one past each category's last vehicle.
file(READ ${CONTENT}/vehicles.json table)
string(JSON rows LENGTH "${table}" vehicles)
math(EXPR last "${rows} - 1")
set(simple_cars 0)
set(planes 0)
foreach(i RANGE ${last})
  string(JSON category GET "${table}" vehicles ${i} category)
  if(category STREQUAL "SimpleCars")
    math(EXPR simple_cars "${simple_cars} + 1")
  elseif(category STREQUAL "Planes")
    math(EXPR planes "${planes} + 1")
  endif()
endforeach()
# A content folder whose table names a category the game does not have.
file(MAKE_DIRECTORY ${WORK}/boats)
file(WRITE ${WORK}/boats/vehicles.json "{\"vehicles\": [{\"name\": \"tug\", \"category\": \"Boats\"}]}\n")
set(cases
  "--fixed-dt nan@--fixed-dt"
  "--fixed-dt inf@--fixed-dt"
  "--fixed-dt 1e-300@at least 0.0001 s a frame"
  "--fixed-dt 0.00005@at least 0.0001 s a frame"
  "--max-seconds nan@--max-seconds"
  "--max-seconds -1@--max-seconds"
  "--size 99999x99999@at most 16384 pixels a side"
  "--size 20000x100@at most 16384 pixels a side"
  "--vehicle ${simple_cars}@category 0 has ${simple_cars} vehicles"
  "--category 3 --vehicle ${planes}@category 3 has ${planes} vehicles"
  "--content-dir ${WORK}/boats --vehicle 0@vehicle 1 (tug): `category` must be one of"
  "--data-dir ''@--data-dir"
  "--log-file ''@--log-file"
  "--category 4@--category"
)
set(failures "")
foreach(case ${cases})
  string(FIND "${case}" "@" at)
  string(SUBSTRING "${case}" 0 ${at} flags)
  math(EXPR after "${at} + 1")
  string(SUBSTRING "${case}" ${after} -1 expected)
  separate_arguments(parts UNIX_COMMAND "${flags}")
  execute_process(COMMAND ${GAME} --headless --mute --data-dir ${WORK}/bad-flags ${parts}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  string(REGEX MATCH "^[^\n]*" first "${err}")
  if(NOT status STREQUAL "2")
    string(APPEND failures "${flags}: exit ${status}, expected 2\n${out}${err}\n")
  elseif(NOT first MATCHES "^sparkle-garage: ")
    string(APPEND failures "${flags}: the first line is not the game's own: ${first}\n")
  else()
    string(FIND "${first}" "${expected}" found)
    if(found EQUAL -1)
      string(APPEND failures "${flags}: first line lacks \"${expected}\": ${first}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every bad command line exits 2 with one line")
