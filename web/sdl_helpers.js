// sdl_helpers.js — SDL2's own browser code calls these from its inline JavaScript (the sound's
// AudioContext resumed on the first touch, callbacks into the game), so they are linked in.
mergeInto(LibraryManager.library, {
  sg_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  sg_sdl_helpers: function () {},
});
