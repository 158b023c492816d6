# Content.cmake — the art pipeline: every SVG under content/art/ becomes a PNG under
# ${CMAKE_BINARY_DIR}/content/art/ (same relative name) at build time, one rsvg-convert
# command per file so that they run in parallel. Target: `art`.
#
# Sizes: art is drawn at the size it has on the 1920x1080 reference screen, so by default a
# file is rasterised at zoom 1 (-z 1) from its own width and height. A file that must come
# out at another width is listed in SG_ART_WIDTHS as "name=pixels" (-w, height by aspect).
# A broken SVG stops the build with a message naming the file.
#
# Then each picture whose colours fit a palette with no visible loss (pngquant from Debian,
# held to a quality of at least 96 of 100, which smooth gradients such as the loading
# backdrop's sun glow do not reach) is kept as a palette PNG: a quarter to a half of the bytes,
# and the game reads it as quickly. Any other is rewritten by tools/png_refilter with the same
# pixels and cheaply filtered rows (rsvg-convert's Paeth rows cost the game's start a third of
# its decode time). Last, tools/png_repack deflates the image data again at libdeflate's
# strongest level (about 5% fewer bytes, read as quickly). A build that cannot run what it
# compiles (cross-compiling) is given both tools built for this machine (SG_HOST_PNG_REFILTER,
# SG_HOST_PNG_REPACK, as build-web.sh does), so the browser gets the desktop's very bytes.
#
# This file is also the per-file step, run as `cmake -DSVG=... -DPNG=... -DWIDTH=... -P`.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(WIDTH)
    set(size_args -w ${WIDTH})
  else()
    set(size_args -z 1)
  endif()
  execute_process(COMMAND ${RSVG_CONVERT} ${size_args} -f png -o ${PNG}.part ${SVG}
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${PNG}.part)
    file(REMOVE ${PNG}.part)
    string(STRIP "${err}" err)
    message(FATAL_ERROR "art ${SVG} is not a drawable SVG (rsvg-convert: ${err})")
  endif()
  set(paletted FALSE)
  if(PNGQUANT)
    # 0: written; 98: not smaller; 99: the palette would show (quality below 96). Deterministic.
    execute_process(COMMAND ${PNGQUANT} --quality=96-100 --speed 1 --strip --skip-if-larger --force
                            --output ${PNG}.palette -- ${PNG}.part
                    RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
    if(rc EQUAL 0 AND EXISTS ${PNG}.palette)
      file(RENAME ${PNG}.palette ${PNG}.part)
      set(paletted TRUE)
    elseif(NOT rc EQUAL 98 AND NOT rc EQUAL 99)
      file(REMOVE ${PNG}.part ${PNG}.palette)
      string(STRIP "${err}" err)
      message(FATAL_ERROR "art ${SVG}: pngquant failed (${rc}): ${err}")
    endif()
    file(REMOVE ${PNG}.palette)
  endif()
  if(REFILTER AND NOT paletted)
    execute_process(COMMAND ${REFILTER} ${PNG}.part ${PNG}.refiltered RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      file(REMOVE ${PNG}.part ${PNG}.refiltered)
      message(FATAL_ERROR "art ${SVG}: ${err}")
    endif()
    file(RENAME ${PNG}.refiltered ${PNG}.part)
  endif()
  if(REPACK)
    execute_process(COMMAND ${REPACK} ${PNG}.part ${PNG}.repacked RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
      file(REMOVE ${PNG}.part ${PNG}.repacked)
      message(FATAL_ERROR "art ${SVG}: ${err}")
    endif()
    file(RENAME ${PNG}.repacked ${PNG}.part)
  endif()
  file(RENAME ${PNG}.part ${PNG})
  return()
endif()

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is needed to rasterise content/art: install Debian's librsvg2-bin")
endif()
find_program(SG_PNGQUANT pngquant)
if(NOT SG_PNGQUANT)
  message(FATAL_ERROR "pngquant is needed to keep content/art small: install Debian's pngquant (scripts/install-deps.sh does)")
endif()

set(SG_HOST_PNG_REFILTER "" CACHE FILEPATH "A host build of tools/png_refilter, for a cross build's art")
set(SG_HOST_PNG_REPACK "" CACHE FILEPATH "A host build of tools/png_repack, for a cross build's art")
set(sg_refilter "")
if(SG_HOST_PNG_REFILTER)
  set(sg_refilter ${SG_HOST_PNG_REFILTER})
elseif(NOT CMAKE_CROSSCOMPILING)
  find_package(PNG)
  if(PNG_FOUND)
    add_executable(png_refilter ${PROJECT_SOURCE_DIR}/tools/png_refilter/main.cpp)
    target_link_libraries(png_refilter PRIVATE PNG::PNG)
    set_target_properties(png_refilter PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
    set(sg_refilter png_refilter)
  endif()
endif()
set(sg_refilter_arg "")
if(SG_HOST_PNG_REFILTER)
  set(sg_refilter_arg "-DREFILTER=${SG_HOST_PNG_REFILTER}")
elseif(sg_refilter)
  set(sg_refilter_arg "-DREFILTER=$<TARGET_FILE:png_refilter>")
endif()
set(sg_repack "")
set(sg_repack_arg "")
if(SG_HOST_PNG_REPACK)
  set(sg_repack ${SG_HOST_PNG_REPACK})
  set(sg_repack_arg "-DREPACK=${SG_HOST_PNG_REPACK}")
elseif(NOT CMAKE_CROSSCOMPILING AND TARGET PkgConfig::LIBDEFLATE)
  add_executable(png_repack ${PROJECT_SOURCE_DIR}/tools/png_repack/main.cpp)
  target_link_libraries(png_repack PRIVATE PkgConfig::LIBDEFLATE)
  set_target_properties(png_repack PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  set(sg_repack png_repack)
  set(sg_repack_arg "-DREPACK=$<TARGET_FILE:png_repack>")
endif()

# name=width for art whose on-screen size differs from its drawn size.
set(SG_ART_WIDTHS "")

file(GLOB_RECURSE sg_svgs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.svg)
set(sg_pngs "")
foreach(svg ${sg_svgs})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/content/art ${svg})
  string(REGEX REPLACE "\\.svg$" "" name "${rel}")
  set(png ${CMAKE_BINARY_DIR}/content/art/${name}.png)
  set(width "")
  foreach(entry ${SG_ART_WIDTHS})
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(width ${CMAKE_MATCH_1})
    endif()
  endforeach()
  get_filename_component(png_dir ${png} DIRECTORY)
  file(MAKE_DIRECTORY ${png_dir})
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -DRSVG_CONVERT=${RSVG_CONVERT} -DPNGQUANT=${SG_PNGQUANT} -DSVG=${svg} -DPNG=${png}
            -DWIDTH=${width} ${sg_refilter_arg} ${sg_repack_arg} -P ${CMAKE_CURRENT_LIST_FILE}
    DEPENDS ${svg} ${CMAKE_CURRENT_LIST_FILE} ${sg_refilter} ${sg_repack}
    COMMENT "Rasterising art ${rel}"
    VERBATIM)
  list(APPEND sg_pngs ${png})
endforeach()
add_custom_target(art ALL DEPENDS ${sg_pngs})

# The vehicle table (content/vehicles.json) is checked with every build: a row that lacks what
# a station needs, a vehicle whose art is missing, or a station's scene that was not
# generated again after a row was added stops the build with a message naming it.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
file(GLOB sg_vehicle_art CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/wash/vehicles/*.svg)
set(sg_vehicle_stations "")
foreach(scene wash_station polish_station car_drive plane_flight vehicles)
  list(APPEND sg_vehicle_stations ${PROJECT_SOURCE_DIR}/content/scenes/${scene}.json)
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/vehicle-table.checked
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/scenes/vehicle_table.py --check
          --content ${PROJECT_SOURCE_DIR}/content --stamp ${CMAKE_BINARY_DIR}/vehicle-table.checked
  DEPENDS ${PROJECT_SOURCE_DIR}/content/vehicles.json ${PROJECT_SOURCE_DIR}/tools/scenes/vehicle_table.py
          ${sg_vehicle_art} ${sg_vehicle_stations}
  COMMENT "Checking the vehicle table against its art and the stations"
  VERBATIM)
add_custom_target(vehicle_table ALL DEPENDS ${CMAKE_BINARY_DIR}/vehicle-table.checked)

# Tests and benchmarks draw the real art; their targets are made later in the configure.
function(sg_art_for_checks)
  foreach(t sparkle-tests sparkle-bench)
    if(TARGET ${t})
      add_dependencies(${t} art)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL sg_art_for_checks)
