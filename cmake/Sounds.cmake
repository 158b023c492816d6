# Sounds.cmake — builds the sound synthesiser and runs it at build time, writing every clip as a WAV
# into sound-wav/ of the build folder, then encodes each one as Ogg Vorbis (oggenc, from Debian's
# vorbis-tools) into content/sounds, which the game ships. sound_synth_core (all but main) also
# serves the unit tests.

cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH _sg_sound_root)
set(_sg_synth_dir ${_sg_sound_root}/tools/sound_synth)
set(SG_SOUNDS_DIR ${CMAKE_BINARY_DIR}/content/sounds)
set(SG_SOUND_WAV_DIR ${CMAKE_BINARY_DIR}/sound-wav)
find_program(SG_OGGENC oggenc)
if(NOT SG_OGGENC)
  message(FATAL_ERROR "Sounds.cmake: oggenc not found; install vorbis-tools (scripts/install-deps.sh does)")
endif()
if(DEFINED SG_WARNINGS)
  set(_sg_synth_warnings ${SG_WARNINGS})
else()
  set(_sg_synth_warnings -Wall -Wextra)
endif()

add_library(sound_synth_core STATIC
  ${_sg_synth_dir}/wav_writer.cpp
  ${_sg_synth_dir}/synth.cpp
  ${_sg_synth_dir}/instruments.cpp
  ${_sg_synth_dir}/clips.cpp)
target_include_directories(sound_synth_core PUBLIC ${_sg_sound_root})
target_compile_features(sound_synth_core PUBLIC cxx_std_20)
target_compile_options(sound_synth_core PRIVATE ${_sg_synth_warnings})
# Rendering is a few million samples of maths; without optimisation a Debug build waits for it.
target_compile_options(sound_synth_core PRIVATE $<$<CONFIG:Debug>:-O2>)

add_executable(sound_synth ${_sg_synth_dir}/main.cpp)
target_link_libraries(sound_synth PRIVATE sound_synth_core)
target_compile_options(sound_synth PRIVATE ${_sg_synth_warnings})
set_target_properties(sound_synth PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The clip names come from the recipe table, so the list below can never disagree with what the tool writes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sg_synth_dir}/clips.cpp)
file(STRINGS ${_sg_synth_dir}/clips.cpp _sg_clip_rows REGEX "^ *\\{\"[a-z0-9_]+\", [a-z0-9_]+\\},")
set(_sg_clip_names)
foreach(row IN LISTS _sg_clip_rows)
  string(REGEX REPLACE "^ *\\{\"([a-z0-9_]+)\".*" "\\1" clip_name "${row}")
  list(APPEND _sg_clip_names ${clip_name})
endforeach()
list(LENGTH _sg_clip_names _sg_clip_count)
if(_sg_clip_count EQUAL 0)
  message(FATAL_ERROR "Sounds.cmake: found no {\"name\", function}, rows in ${_sg_synth_dir}/clips.cpp")
endif()

# A cross build (Android) cannot run what it compiles: point this at a sound_synth built for the host.
set(SG_HOST_SOUND_SYNTH "" CACHE FILEPATH "A host build of sound_synth, needed when cross-compiling")
if(SG_HOST_SOUND_SYNTH)
  set(_sg_synth_command ${SG_HOST_SOUND_SYNTH})
  set(_sg_synth_depends ${SG_HOST_SOUND_SYNTH})
elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "Sounds.cmake: cross-compiling, so the sound clips need a host tool; "
                      "set SG_HOST_SOUND_SYNTH to a sound_synth built for this machine")
else()
  set(_sg_synth_command sound_synth)
  set(_sg_synth_depends sound_synth)
endif()

set(_sg_wav_files)
foreach(clip_name IN LISTS _sg_clip_names)
  list(APPEND _sg_wav_files ${SG_SOUND_WAV_DIR}/${clip_name}.wav)
endforeach()
add_custom_command(
  OUTPUT ${_sg_wav_files}
  COMMAND ${_sg_synth_command} ${SG_SOUND_WAV_DIR}
  DEPENDS ${_sg_synth_depends}
  COMMENT "Synthesising ${_sg_clip_count} sound clips into ${SG_SOUND_WAV_DIR}"
  VERBATIM)

# Quality 4 (about 128 kbit/s) keeps chimes and sprays clean at a tenth of the WAV size.
# Clips kept at 22,050 samples a second: those with nothing to hear above 11 kHz (their energy
# there at least 40 dB below the rest, measured on the WAVs by FFT), and the four tunes (the
# shaker's hiss up there 23 dB below the rest, the flight's 39 dB, which a phone's speaker does
# not play). Sprays, brushes, whooshes and sparkles keep their top octave at 44,100.
set(SG_SOUNDS_AT_22K music_loop music_stations music_drive music_flight lullaby fuel_loop motor_loop buffer_loop
    sea_plane_loop prop_plane_loop cheer_0 cheer_1 cheer_2 cheer_3 jingle_0 jingle_1 jingle_2 jingle_3 pop hop bump
    coin star splash)
set(_sg_sound_files)
foreach(clip_name IN LISTS _sg_clip_names)
  set(ogg ${SG_SOUNDS_DIR}/${clip_name}.ogg)
  set(rate_args "")
  if(clip_name IN_LIST SG_SOUNDS_AT_22K)
    set(rate_args --resample 22050)
  endif()
  add_custom_command(
    OUTPUT ${ogg}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SG_SOUNDS_DIR}
    COMMAND ${SG_OGGENC} --quiet --quality 4 ${rate_args} --output ${ogg} ${SG_SOUND_WAV_DIR}/${clip_name}.wav
    DEPENDS ${SG_SOUND_WAV_DIR}/${clip_name}.wav ${CMAKE_CURRENT_LIST_FILE}
    VERBATIM)
  list(APPEND _sg_sound_files ${ogg})
endforeach()
add_custom_target(sounds ALL DEPENDS ${_sg_sound_files})
