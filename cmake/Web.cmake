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

# SHELL: keeps each option with its path (CMake folds repeated link options into one).
set(sg_preload
  # The SVGs were rasterised at build time: only their pictures are read.
  "SHELL:--exclude-file *.svg"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@${PROJECT_SOURCE_DIR}/content"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@${CMAKE_BINARY_DIR}/content")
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
  ${sg_preload})
set_property(TARGET sparkle-garage APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js
                                                                ${PROJECT_SOURCE_DIR}/web/worklet_sound.js
                                                                ${PROJECT_SOURCE_DIR}/web/sdl_helpers.js)
