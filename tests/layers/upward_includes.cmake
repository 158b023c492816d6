# Each layer's include root (the build's layer-roots/<layer>) lets it include its own layer
# and the layers beneath it, and nothing above: an upward include is a missing file, so the
# build stops there. One small header of each layer is included from each root.
#   cmake -DCXX=c++ -DROOTS=build/layer-roots -DWORK=dir -P upward_includes.cmake
set(headers
  "engine@engine/core/math.h"
  "platform@platform/daily_rewards/calendar_date.h"
  "game@game/state/vehicle_category.h")
# root: the layers it may include.
set(allowed_engine engine)
set(allowed_platform engine platform)
set(allowed_game engine platform game)
file(MAKE_DIRECTORY ${WORK})
set(failures "")
foreach(root engine platform game)
  foreach(entry ${headers})
    string(REPLACE "@" ";" parts "${entry}")
    list(GET parts 0 layer)
    list(GET parts 1 header)
    set(probe ${WORK}/${root}_includes_${layer}.cpp)
    file(WRITE ${probe} "#include \"${header}\"\n")
    execute_process(COMMAND ${CXX} -std=c++20 -E -o /dev/null -I${ROOTS}/${root} ${probe}
                    RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
    list(FIND allowed_${root} ${layer} at)
    if(at EQUAL -1 AND status EQUAL 0)
      string(APPEND failures "${root} includes ${header} from a layer above it, and it was found\n")
    elseif(at EQUAL -1 AND NOT err MATCHES "No such file")
      string(APPEND failures "${root} including ${header}: refused for another reason: ${err}\n")
    elseif(NOT at EQUAL -1 AND NOT status EQUAL 0)
      string(APPEND failures "${root} cannot include ${header} of a layer it may see: ${err}\n")
    endif()
  endforeach()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "each layer sees itself and the layers beneath it, and nothing above")
