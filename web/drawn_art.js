// drawn_art.js — the pictures the page drew from their SVGs (web/draw_art.js, handed over as
// Module.sgDrawnArt, a promise of [file, PNG bytes] pairs) written into the game's files
// before it starts, where the desktop build's PNGs would be. The start waits for the drawing
// to end; a drawing that failed is the page's failure picture, and the game does not start.
(function () {
  'use strict';
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('drawn-art');
    if (!Module.sgDrawnArt) {
      var line = 'the game\'s pictures were not drawn (the page that draws them did not start the game)';
      if (window.sgFail) window.sgFail(line);
      else console.error('Sparkle Garage: ' + line);
      return;
    }
    Module.sgDrawnArt.then(function (files) {
      files.forEach(function (f) {
        FS.mkdirTree(f[0].slice(0, f[0].lastIndexOf('/')));
        FS.writeFile(f[0], f[1]);
      });
      files.length = 0;  // the game's files hold them now
      removeRunDependency('drawn-art');
    }, function () {});
  });
})();
