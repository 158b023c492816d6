# Web.cmake — the browser build (emcmake): the game as sparkle-garage.js + .wasm + .data,
# linked against the dependency prefix scripts/build-web.sh builds, with the content it
# reads (the checkout's and the build's art and sounds) preloaded at the paths it has here,
# and the page's own script. The test scenarios and test content are not in the game's data:
# build-web.sh packs them apart (test-pack/), for the browser test alone. The sounds need a host sound_synth (SG_HOST_SOUND_SYNTH). The
# libraries' static dependencies are named here, since pkg-config's static form is not used.
if(NOT EMSCRIPTEN)
  return()
endif()

set(SG_WEB_PREFIX "" CACHE PATH "Where build-web.sh installed the libraries built for the browser")
set(SG_WEB_FONT "" CACHE FILEPATH "The Comfortaa font file the page preloads")

file(GLOB sg_web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/web/*.cpp)
target_sources(sparkle-garage PRIVATE ${sg_web_sources})

# Standard headers the browser's libc++ lacks (web/compat), ahead of the toolchain's own.
target_include_directories(engine SYSTEM BEFORE PUBLIC ${PROJECT_SOURCE_DIR}/web/compat)

# C++ exceptions are how bad content is reported: they must be caught in the browser too.
foreach(t engine platform game sparkle-garage)
  target_compile_options(${t} PRIVATE -fexceptions)
endforeach()

# The built content as the browser gets it, in web-content/ (cmake/WebContent.cmake): the
# sounds and the index as built, and the pictures with text as PNG. Every other picture comes
# to the browser as its SVG, a twentieth of its PNG's bytes, in a file of its own
# (sparkle-garage.art, which web/make-site.mjs writes from web-art.json): the page draws each
# at its size into the PNG the game reads while the rest downloads (web/draw_art.js), and the
# game writes them where the desktop build's PNGs would be (web/drawn_art.js). A picture with
# text stays a PNG: a browser draws an SVG picture with its own fonts only.
set(sg_web_stage ${CMAKE_BINARY_DIR}/web-content)
set(sg_web_copies "")
set(sg_web_inputs "")
set(sg_web_drawn "")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sg_svgs})
foreach(svg ${sg_svgs})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/content/art ${svg})
  string(REGEX REPLACE "\\.svg$" "" name "${rel}")
  file(STRINGS ${svg} with_text REGEX "<text")
  if(with_text)
    list(APPEND sg_web_copies "${CMAKE_BINARY_DIR}/content/art/${name}.png|art/${name}.png")
    list(APPEND sg_web_inputs ${CMAKE_BINARY_DIR}/content/art/${name}.png)
    continue()
  endif()
  set(width 0)
  foreach(entry ${SG_ART_WIDTHS})
    if(entry MATCHES "^${name}=([0-9]+)$")
      set(width ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(APPEND sg_web_drawn "[\"${name}\", ${width}]")
endforeach()
foreach(ogg ${_sg_sound_files})
  file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR}/content ${ogg})
  list(APPEND sg_web_copies "${ogg}|${rel}")
  list(APPEND sg_web_inputs ${ogg})
endforeach()
list(APPEND sg_web_copies "${CMAKE_BINARY_DIR}/content/content.index|content.index")
list(APPEND sg_web_inputs ${CMAKE_BINARY_DIR}/content/content.index)
string(REPLACE ";" ",\n  " sg_web_drawn_json "${sg_web_drawn}")
file(WRITE ${CMAKE_BINARY_DIR}/web-art.json.next
     "{ \"svg\": \"${PROJECT_SOURCE_DIR}/content/art\", \"art\": \"${CMAKE_BINARY_DIR}/content/art\", \"pictures\": [\n  ${sg_web_drawn_json}\n] }\n")
configure_file(${CMAKE_BINARY_DIR}/web-art.json.next ${CMAKE_BINARY_DIR}/web-art.json COPYONLY)
string(REPLACE ";" "\n" sg_web_copies_text "${sg_web_copies}")
file(WRITE ${CMAKE_BINARY_DIR}/web-content.list.next "${sg_web_copies_text}\n")
configure_file(${CMAKE_BINARY_DIR}/web-content.list.next ${CMAKE_BINARY_DIR}/web-content.list COPYONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/web-content.stamp
  COMMAND ${CMAKE_COMMAND} -DLIST=${CMAKE_BINARY_DIR}/web-content.list -DSTAGE=${sg_web_stage}
          -DSTAMP=${CMAKE_BINARY_DIR}/web-content.stamp -P ${PROJECT_SOURCE_DIR}/cmake/WebContent.cmake
  DEPENDS ${sg_web_inputs} ${CMAKE_BINARY_DIR}/web-content.list ${PROJECT_SOURCE_DIR}/cmake/WebContent.cmake
  COMMENT "Gathering the browser's content into ${sg_web_stage}"
  VERBATIM)
add_custom_target(web_content DEPENDS ${CMAKE_BINARY_DIR}/web-content.stamp)
add_dependencies(web_content art sounds)
add_dependencies(sparkle-garage web_content)

# SHELL: keeps each option with its path (CMake folds repeated link options into one).
set(sg_preload
  # The source content is read for its scenes, prefabs, schedules and vehicle table only.
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/*.svg"
  "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/content/*.md"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${PROJECT_SOURCE_DIR}/content"
  "SHELL:--preload-file ${sg_web_stage}@${CMAKE_BINARY_DIR}/content")
if(SG_WEB_FONT)
  list(APPEND sg_preload "SHELL:--preload-file ${SG_WEB_FONT}@${SG_WEB_FONT}")
endif()

target_link_directories(sparkle-garage PRIVATE ${SG_WEB_PREFIX}/lib)
target_link_libraries(sparkle-garage PRIVATE png16 z vorbisfile vorbis ogg freetype idbfs.js)
target_link_options(sparkle-garage PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','ccall','UTF8ToString']"
  # htons/ntohs: the socket calls' JavaScript needs them and this emscripten forgets to keep them.
  "-sEXPORTED_FUNCTIONS=['_main','_sg_screen_point','_sg_scene_name','_sg_value','_sg_saved_progress','_sg_before_hiding','_sg_graphics_lost','_sg_graphics_restored','_htons','_ntohs']"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['sg_sdl_helpers']"
  "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/sdl_helpers.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/worklet_sound.js"
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/drawn_art.js"
  ${sg_preload})
set_property(TARGET sparkle-garage APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js
                                                                ${PROJECT_SOURCE_DIR}/web/worklet_sound.js
                                                                ${PROJECT_SOURCE_DIR}/web/sdl_helpers.js
                                                                ${PROJECT_SOURCE_DIR}/web/drawn_art.js
                                                                ${CMAKE_BINARY_DIR}/web-content.stamp)
