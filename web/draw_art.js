// draw_art.js — the game's pictures drawn by the browser from their SVGs, inlined into the
// page with page.js. The site sends most pictures as SVG (sparkle-garage.art: their SVGs,
// names and any width other than their own), a twentieth of their PNGs' bytes; as soon as
// that file has come, while the game's other files still come, the page draws each at its
// size on a canvas and keeps it as the PNG the game reads. The game writes them into its
// files before it starts (drawn_art.js), where the desktop build's PNGs would be.
(function () {
  'use strict';
  // Pictures in the browser's hands at once: as quick as more in Chromium, and a phone holds
  // few big canvases at a time.
  var atOnce = 4;

  function load(url) {
    return new Promise(function (resolve, reject) {
      var img = new Image();
      img.onload = function () { resolve(img); };
      img.onerror = function () { reject(new Error('the browser could not read it')); };
      img.src = url;
    });
  }

  function png(canvas) {
    if (canvas.convertToBlob) return canvas.convertToBlob({ type: 'image/png' });
    return new Promise(function (resolve, reject) {
      canvas.toBlob(function (blob) { blob ? resolve(blob) : reject(new Error('no PNG came of it')); }, 'image/png');
    });
  }

  // A canvas to draw on and its 2D context, read back at once: the CPU draws it, which is
  // quicker than a GPU round trip. Some browsers have OffscreenCanvas without its 2D context.
  function canvasOf(width, height) {
    var attributes = { willReadFrequently: true };
    if (typeof OffscreenCanvas === 'function') {
      var off = new OffscreenCanvas(width, height);
      var offContext = off.getContext('2d', attributes);
      if (offContext) return { canvas: off, context: offContext };
    }
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    return { canvas: c, context: c.getContext('2d', attributes) };
  }

  // One picture: its SVG drawn at `width` (0: the SVG's own size); the PNG's bytes.
  function draw(name, width, svg) {
    var url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    return load(url).then(function (img) {
      var w = width || img.naturalWidth;
      var h = width ? Math.round((width * img.naturalHeight) / img.naturalWidth) : img.naturalHeight;
      if (!(w > 0 && h > 0)) throw new Error('it has no size');
      var drawn = canvasOf(w, h);
      drawn.context.drawImage(img, 0, 0, w, h);
      return png(drawn.canvas);
    }).then(function (blob) {
      return blob.arrayBuffer();
    }).then(function (bytes) {
      URL.revokeObjectURL(url);
      return new Uint8Array(bytes);
    }, function (e) {
      URL.revokeObjectURL(url);
      throw new Error('the picture ' + name + ' could not be drawn (' + (e && e.message ? e.message : e) + ')');
    });
  }

  // Draws every picture of the art file's `list`; `drawing` counts them as they are done and
  // `onEach` hears each. Resolves to [file the game reads, PNG bytes] pairs.
  window.sgDrawArt = function (list, drawing, onEach) {
    var pictures = list.pictures;
    var out = [];
    var next = 0;
    var started = performance.now();
    drawing.total = pictures.length;
    drawing.done = 0;
    return new Promise(function (resolve, reject) {
      var running = 0;
      var failed = false;
      function more() {
        if (failed) return;
        if (drawing.done === pictures.length) {
          drawing.ms = Math.round(performance.now() - started);
          console.info('Sparkle Garage: drew ' + pictures.length + ' pictures in ' + drawing.ms + ' ms');
          return resolve(out);
        }
        while (running < atOnce && next < pictures.length) {
          var p = pictures[next++];
          running++;
          (function (p) {
            draw(p[0], p[1], p[2]).then(function (bytes) {
              out.push([list.art + '/' + p[0] + '.png', bytes]);
              running--;
              drawing.done++;
              onEach();
              more();
            }, function (e) {
              failed = true;
              reject(e);
            });
          })(p);
        }
      }
      more();
    });
  };
})();
