# ContentIndex.cmake — writes ${CMAKE_BINARY_DIR}/content/content.index: every picture and sound
# the build makes, relative to that folder, one a line. The game finds its assets through it
# instead of listing folders (an APK's assets cannot be listed). Written at configure time from
# the art and sound lists, and rewritten only when it changes; adding an SVG or a clip
# reconfigures, as their globs already do.
set(sg_content_root ${CMAKE_BINARY_DIR}/content)
set(sg_index_text "# sparkle-garage content index 1\n")
foreach(built IN LISTS sg_pngs _sg_sound_files)
  file(RELATIVE_PATH rel ${sg_content_root} ${built})
  string(APPEND sg_index_text "${rel}\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/content.index.next "${sg_index_text}")
configure_file(${CMAKE_BINARY_DIR}/content.index.next ${sg_content_root}/content.index COPYONLY)
