cmake_policy(SET CMP0007 NEW)
# Bad command lines: each is refused before the game starts, with exit status 2 and a first
# line that names the flag and what is wrong.
#   cmake -DGAME=path/to/sparkle-garage -DWORK=dir -P bad_flags.cmake
# Each case: the flags, in shell quoting, then `@` and text the first line must hold.
set(cases
  "--fixed-dt nan@--fixed-dt"
  "--fixed-dt inf@--fixed-dt"
  "--fixed-dt 1e-300@at least 0.0001 s a frame"
  "--fixed-dt 0.00005@at least 0.0001 s a frame"
  "--max-seconds nan@--max-seconds"
  "--max-seconds -1@--max-seconds"
  "--size 99999x99999@at most 16384 pixels a side"
  "--size 20000x100@at most 16384 pixels a side"
  "--vehicle 3@category 0 has 3 vehicles"
  "--category 3 --vehicle 7@category 3 has 3 vehicles"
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
