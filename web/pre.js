// pre.js — the page's half of the game, run before the game starts: the flags from the
// address, the saved-progress folder on IndexedDB (or in memory, said so, where the browser
// keeps none), each write-back's outcome told to the game, a scenario fetched from the
// server, the game's log lines on the console by level, the graphics context asked back
// when the browser takes it, sound started on the first touch and paused while the page is
// hidden, and the exit code reported on the console.
//
// Address parameters:  ?args=FLAGS  (space-separated, as on the command line)
//                      ?script=FILE (a path the page's server serves, fetched first, or a
//                                    scenario of the test pack under /scenarios, with ?tests)
Module.arguments = Module.arguments || [];
Module.canvas = Module.canvas || document.getElementById('canvas');

// The game's log lines ("[time] [level] text") by their level; anything else as it came.
(function () {
  var byLevel = { trace: 'debug', debug: 'debug', info: 'info', warning: 'warn', error: 'error', critical: 'error' };
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) {
    var plain = String(text).replace(/\x1b\[[0-9;]*m/g, '');
    var m = /^\[[^\]]*\] \[([a-z]+)\] /.exec(plain);
    var kind = m && byLevel[m[1]];
    if (kind) console[kind](plain);
    else console.warn(plain);
  };
})();

(function () {
  var params = new URLSearchParams(window.location.search);
  var args = (params.get('args') || '').split(' ').filter(function (a) { return a.length > 0; });
  var script = params.get('script');
  // The game's default data folder is $XDG_DATA_HOME/sparkle-garage; it lives in IndexedDB,
  // or, where the browser keeps nothing, in memory for this visit.
  var persistent = '/persistent';
  var inMemory = '/in-memory';
  // How long the browser's storage may take to answer before it counts as refusing.
  var answerMs = 5000;
  var storage = Module.sgStorage = { kept: true, why: '' };

  function describe(e) {
    if (!e) return 'no reason given';
    if (e.name && e.message) return e.name + ': ' + e.message;
    return String(e.name || e.message || e);
  }

  // This visit plays from memory; the game tells the grown-ups' corner.
  function notKept(why) {
    storage.kept = false;
    storage.why = why;
    ENV.XDG_DATA_HOME = inMemory;
    FS.mkdirTree(inMemory);
  }

  // IndexedDB says why a write-back failed only on its transaction's abort, which the file
  // system's layer never listens for: without this a full quota would leave the write-back
  // waiting for ever.
  var onAbort = null;
  function watchAborts() {
    var db = IDBFS.dbs && IDBFS.dbs[persistent];
    if (!db || db.sgWatched) return;
    db.sgWatched = true;
    var transaction = db.transaction;
    db.transaction = function () {
      var t = transaction.apply(db, arguments);
      t.addEventListener('abort', function () { if (onAbort) onAbort(t.error); });
      return t;
    };
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = persistent;
    FS.mkdir(persistent);
    var idb = null;
    try {
      idb = window.indexedDB;
    } catch (e) {
      idb = null;  // a browser that forbids storage throws on the very look
    }
    if (!idb) {
      notKept('this browser keeps no saved progress (it has no IndexedDB)');
    } else {
      FS.mount(IDBFS, {}, persistent);
      addRunDependency('saved-progress');
      var answered = false;
      var done = function (why) {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        // A read that failed or never answered must not be written over later: this visit
        // plays from a folder of its own.
        if (why) notKept(why);
        else watchAborts();
        removeRunDependency('saved-progress');
      };
      var timer = setTimeout(function () {
        done('the browser\'s storage did not answer within ' + answerMs / 1000 + ' s');
      }, answerMs);
      try {
        FS.syncfs(true, function (err) { done(err ? 'the saved progress could not be read (' + describe(err) + ')' : null); });
      } catch (e) {
        done('the saved progress could not be read (' + describe(e) + ')');
      }
    }
    if (script) {
      // A file the server has, or else the test pack's copy of tests/scenarios.
      var packed = '/scenarios/' + script;
      addRunDependency('scenario');
      fetch(script).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      }).then(function (text) {
        FS.mkdirTree('/served');
        FS.writeFile('/served/scenario', text);
        Module.arguments.push('--script', '/served/scenario');
      }, function () {
        Module.arguments.push('--script', packed);
      }).finally(function () { removeRunDependency('scenario'); });
    }
  });
  Module.arguments = Module.arguments.concat(args);

  // One write-back to IndexedDB at a time; a request meanwhile runs once more afterwards.
  // Each ends within `answerMs`: kept, refused for want of room, or refused (a write that
  // never answers counts as refused). The game hears every outcome and retries a refusal.
  var writing = false, again = false, written = 0;
  function tellGame(outcome, why) {
    if (Module.calledRun) Module.ccall('sg_saved_progress', null, ['number', 'string'], [outcome, why || '']);
  }
  Module.sgWriteBack = function () {
    if (!storage.kept) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    watchAborts();
    var finished = false;
    var finish = function (outcome, why) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      onAbort = null;
      writing = false;
      if (outcome === 0) Module.sgWrittenBack = ++written;
      tellGame(outcome, why);
      if (again) {
        again = false;
        Module.sgWriteBack();
      }
    };
    var timer = setTimeout(function () {
      finish(2, 'the browser\'s storage did not answer within ' + answerMs / 1000 + ' s');
    }, answerMs);
    onAbort = function (error) {
      // The file system's own callback never comes after an abort: its count of syncs in
      // flight is put right here, or the next one would warn of two at once.
      if (FS.syncFSRequests > 0) FS.syncFSRequests--;
      var full = error && error.name === 'QuotaExceededError';
      finish(full ? 1 : 2, 'IndexedDB refused the write (' + describe(error) + ')');
    };
    FS.syncfs(false, function (err) {
      if (err) finish(2, 'IndexedDB refused the write (' + describe(err) + ')');
      else finish(0, '');
    });
  };

  Module.sgFirstFrame = function () {
    Module.sgFirstFrameAt = performance.now();
    console.info('first frame drawn at ' + Math.round(Module.sgFirstFrameAt) + ' ms');
    if (Module.sgOnShown) Module.sgOnShown();
  };
  Module.sgExit = function (status) {
    Module.sgExitCode = status;
    console.log('exit code ' + status);
  };

  // The browser may take the graphics context away (a GPU reset, too many pages); asked
  // back, it returns empty, and the game makes its pictures again. One that stays away is
  // said on the failure picture.
  var lostTimer = null;
  Module.preRun.push(function () {
    Module.canvas.addEventListener('webglcontextlost', function (e) {
      e.preventDefault();
      if (Module.calledRun) Module.ccall('sg_graphics_lost', null, [], []);
      lostTimer = setTimeout(function () {
        if (window.sgFail) window.sgFail('the graphics stopped and did not come back (the WebGL context was lost)');
      }, 10000);
    });
    Module.canvas.addEventListener('webglcontextrestored', function () {
      clearTimeout(lostTimer);
      if (Module.calledRun) Module.ccall('sg_graphics_restored', null, [], []);
    });
  });

  // Browsers start sound only after a touch, a click or a key.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function startSound() {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !document.hidden) ctx.resume();
  }
  ['touchend', 'mousedown', 'keydown', 'pointerup'].forEach(function (type) {
    document.addEventListener(type, startSound, true);
  });
  document.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (document.hidden) ctx.suspend(); else if (ctx.state === 'suspended') ctx.resume();
  });
  // Closing the page may come with no visibility change first: what the last touches did is
  // played and saved now.
  window.addEventListener('pagehide', function () {
    if (Module.calledRun && Module._sg_before_hiding) Module._sg_before_hiding();
  });
})();
