// draw_art.js — the game's pictures drawn by the browser from their SVGs. The site sends most
// pictures as SVG, a twentieth of their PNGs' bytes, and before the game starts the browser
// draws each at its size into the PNG the game reads, where the desktop build's PNG would be
// (web-art.json, written by the build, names them and the width of any drawn at another width
// than its own). The loading bar's last stretch follows the drawing; a picture that cannot be
// drawn keeps the game from starting and is named on the failure picture.
(function () {
  'use strict';
  // Pictures in the browser's hands at once: its decoder stays busy, a phone's memory is spared.
  var atOnce = 4;

  function stop(line) {
    if (window.sgFail) window.sgFail(line);
    else console.error('Sparkle Garage: ' + line);
  }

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

  function canvasOf(width, height) {
    if (typeof OffscreenCanvas === 'function') return new OffscreenCanvas(width, height);
    var c = document.createElement('canvas');
    c.width = width;
    c.height = height;
    return c;
  }

  // One picture: NAME.svg drawn into NAME.png, at `width` (0: the SVG's own size).
  function draw(folder, name, width) {
    var svg = folder + '/' + name + '.svg';
    var url = null;
    return Promise.resolve().then(function () {
      url = URL.createObjectURL(new Blob([FS.readFile(svg)], { type: 'image/svg+xml' }));
      return load(url);
    }).then(function (img) {
      var w = width || img.naturalWidth;
      var h = width ? Math.round((width * img.naturalHeight) / img.naturalWidth) : img.naturalHeight;
      if (!(w > 0 && h > 0)) throw new Error('it has no size');
      var canvas = canvasOf(w, h);
      canvas.getContext('2d', { willReadFrequently: true }).drawImage(img, 0, 0, w, h);
      return png(canvas);
    }).then(function (blob) {
      return blob.arrayBuffer();
    }).then(function (bytes) {
      URL.revokeObjectURL(url);
      FS.writeFile(folder + '/' + name + '.png', new Uint8Array(bytes));
      FS.unlink(svg);
    }, function (e) {
      if (url) URL.revokeObjectURL(url);
      var why = e && e.code ? 'its file is missing' : e && e.message ? e.message : String(e);
      throw new Error('the picture ' + name + ' could not be drawn (' + why + ')');
    });
  }

  var listFile = '/web-art.json';
  // The game's own steps before it starts run last first, so its data's files are not there
  // yet when this one runs: the drawing waits for them.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('drawn-art');
    (function packed() {
      if (FS.analyzePath(listFile).exists) drawAll();
      else setTimeout(packed, 10);
    })();
  });

  function drawAll() {
    var list;
    try {
      list = JSON.parse(FS.readFile(listFile, { encoding: 'utf8' }));
    } catch (e) {
      return stop('the list of the game\'s pictures could not be read (' + e.message + ')');
    }
    var pictures = list.pictures;
    var drawing = { done: 0, total: pictures.length };
    if (window.sgPage) window.sgPage.drawing = drawing;
    var started = performance.now();
    var next = 0;
    var failed = false;
    var running = 0;
    function more() {
      if (failed) return;
      if (drawing.done === pictures.length) {
        Module.sgArtDrawnMs = Math.round(performance.now() - started);
        console.info('Sparkle Garage: drew ' + pictures.length + ' pictures in ' + Module.sgArtDrawnMs + ' ms');
        removeRunDependency('drawn-art');
        return;
      }
      while (running < atOnce && next < pictures.length) {
        var p = pictures[next++];
        running++;
        draw(list.art, p[0], p[1]).then(function () {
          running--;
          drawing.done++;
          if (window.sgProgress) window.sgProgress();
          more();
        }, function (e) {
          failed = true;
          stop(e.message);
        });
      }
    }
    more();
  }
})();
