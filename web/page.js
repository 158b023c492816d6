// page.js — the page around the game, inlined into index.html so it runs with the first
// bytes: the loading screen's bar follows the game's download (its .js, .wasm and .data,
// fetched here and handed to the game), a failed download or a missing feature shows the
// failure picture with a retry and a line for grown-ups, the first tap asks for fullscreen,
// a landscape lock and the wake lock, and the service worker is registered once the game
// shows (so that its copies come from the browser's cache, not the network again).
//
// Address parameters the page itself reads: ?tests loads the test pack (tests/tests.js, the
// scenarios and test content, served by the browser test only); ?script=... skips the
// service worker (a scenario run is a test, not a visit).
(function () {
  'use strict';
  var site = window.SITE;
  var params = new URLSearchParams(location.search);
  var loading = document.getElementById('loading');
  var fill = document.getElementById('bar-fill');
  var failure = document.getElementById('failure');
  var shown = false;
  var failed = false;

  // What the page did, for people and tests: the download's bytes, phone manners, failures.
  var page = window.sgPage = { received: 0, total: 0, failure: null, fullscreen: null, landscape: null, wakeLock: null };

  // The failure picture in place of everything, with one line saying what happened.
  function fail(line) {
    if (failed) return;
    failed = true;
    page.failure = line;
    loading.hidden = true;
    document.getElementById('grown-ups-line').textContent = 'For grown-ups: ' + line;
    failure.hidden = false;
    console.error('Sparkle Garage: ' + line);
  }
  window.sgFail = fail;
  document.getElementById('retry').addEventListener('click', function () { location.reload(); });

  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') return 'WebAssembly';
    if (typeof fetch !== 'function' || typeof ReadableStream !== 'function' || typeof Promise !== 'function')
      return 'downloads that report their progress (fetch with streams)';
    return null;
  }

  var names = {};  // the game's own file names to the hashed ones the site has
  names['sparkle-garage.wasm'] = site.game.wasm.name;
  names['sparkle-garage.data'] = site.game.data.name;
  names['tests.data'] = 'tests/tests.data';

  window.Module = window.Module || {};
  var Module = window.Module;
  Module.canvas = document.getElementById('canvas');
  Module.preRun = Module.preRun || [];
  Module.locateFile = function (path) { return names[path] || path; };
  Module.onAbort = function (what) { fail('the game stopped: ' + what); };
  // The game's first drawn frame takes the loading screen away.
  Module.sgOnShown = function () {
    shown = true;
    loading.hidden = true;
    if (!params.has('script') && navigator.serviceWorker) {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.info('Sparkle Garage: the game will need the network next time (no service worker: ' + e.message + ')');
      });
    }
  };
  window.addEventListener('error', function (e) {
    if (!shown) fail('the page could not start the game: ' + (e.message || 'a script failed'));
  });

  // One file of the game, its bytes counted into the bar as they come; the bar's last tenth
  // is the pictures the page draws from their SVGs (draw_art.js) as the rest comes.
  var parts = [site.game.js, site.game.wasm, site.game.data, site.game.art];
  var got = parts.map(function () { return 0; });
  page.total = parts.reduce(function (n, p) { return n + p.size; }, 0);
  page.drawing = { done: 0, total: 0 };
  function progress() {
    page.received = got.reduce(function (a, b) { return a + b; }, 0);
    var d = page.drawing;
    var percent = Math.min(90, (90 * page.received) / page.total) + (d.total ? (10 * d.done) / d.total : 0);
    fill.style.width = percent.toFixed(2) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(percent)));
  }
  function download(part, i) {
    return fetch(part.name).then(function (response) {
      if (!response.ok) throw new Error(part.name + ' could not be downloaded: the server answered ' + response.status);
      var reader = response.body.getReader();
      var chunks = [];
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          got[i] += step.value.length;
          progress();
          return next();
        });
      }
      return next().then(function () {
        if (got[i] !== part.size)
          throw new Error(part.name + ' came incomplete (' + got[i] + ' of ' + part.size + ' bytes)');
        var bytes = new Uint8Array(got[i]);
        var at = 0;
        chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
        keepForOffline(part.name, bytes);
        return bytes;
      });
    }, function (e) {
      throw new Error(part.name + ' could not be downloaded (' + (e && e.message ? e.message : 'no network') + ')');
    });
  }
  // The offline copy of a file just downloaded goes straight into the service worker's cache,
  // so the worker does not download it a second time (a big file may not stay in the
  // browser's HTTP cache). A refusal only means the worker fetches it itself.
  function keepForOffline(name, bytes) {
    if (params.has('script') || !window.caches || !site.cache) return;
    caches.open(site.cache).then(function (cache) {
      return cache.put(name, new Response(bytes, { headers: { 'Content-Length': String(bytes.length) } }));
    }).catch(function () {});
  }
  function addScript(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error(src + ' could not be loaded')); };
      document.body.appendChild(s);
    });
  }

  function start() {
    var missing = missingFeature();
    if (missing) return fail('this browser cannot run the game: it lacks ' + missing + '. A current Chrome, Firefox, Safari or Edge can.');
    progress();
    var downloads = parts.map(download);
    // The pictures are drawn as soon as their file is here, while the game's files still come.
    Module.sgDrawnArt = downloads[3].then(function (bytes) {
      return window.sgDrawArt(JSON.parse(new TextDecoder().decode(bytes)), page.drawing, progress);
    });
    Module.sgDrawnArt.catch(function (e) { fail(e.message); });
    Promise.all(downloads.slice(0, 3)).then(function (files) {
      Module.wasmBinary = files[1];
      var data = files[2].buffer;
      Module.getPreloadedPackage = function (name) {
        if (name !== site.game.data.name) return null;
        var d = data;
        data = null;  // the game copies it into its files; the page need not keep it
        return d;
      };
      var game = URL.createObjectURL(new Blob([files[0]], { type: 'text/javascript' }));
      return (params.has('tests') ? addScript('tests/tests.js') : Promise.resolve()).then(function () {
        return addScript(game);
      });
    }).catch(function (e) { fail(e.message); });
  }

  // --- Phone manners --------------------------------------------------------------------
  // The first tap (a finger, not a mouse) asks for fullscreen, then the landscape lock, which
  // most browsers grant only in fullscreen; a browser that says no is left as it is.
  var askedPhone = false;
  function firstTap(e) {
    if (askedPhone || (e.pointerType && e.pointerType !== 'touch')) return;
    askedPhone = true;
    var root = document.documentElement;
    var full = root.requestFullscreen && !document.fullscreenElement
      ? root.requestFullscreen({ navigationUI: 'hide' }).then(function () { page.fullscreen = 'granted'; },
                                                               function () { page.fullscreen = 'refused'; })
      : Promise.resolve(page.fullscreen = document.fullscreenElement ? 'granted' : 'unsupported');
    full.then(function () {
      if (!screen.orientation || typeof screen.orientation.lock !== 'function') return (page.landscape = 'unsupported');
      return screen.orientation.lock('landscape').then(function () { page.landscape = 'locked'; },
                                                       function () { page.landscape = 'refused'; });
    });
    keepAwake();
  }
  // The screen stays on while a child plays; the browser lets go of the lock when the page
  // hides, so it is asked for again when the page shows.
  var wantAwake = false;
  function keepAwake() {
    wantAwake = true;
    if (!navigator.wakeLock || document.hidden) return (page.wakeLock = page.wakeLock || 'unsupported');
    navigator.wakeLock.request('screen').then(function () { page.wakeLock = 'held'; },
                                              function () { page.wakeLock = 'refused'; });
  }
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden && wantAwake) keepAwake();
  });
  document.addEventListener('pointerup', firstTap, true);
  // No pinch, no scroll, no double-tap zoom, no long-press menu.
  document.addEventListener('touchmove', function (e) { if (e.cancelable) e.preventDefault(); }, { passive: false });
  document.addEventListener('gesturestart', function (e) { e.preventDefault(); });
  document.addEventListener('dblclick', function (e) { e.preventDefault(); });
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  start();
})();
