// pre.js — the page's half of the game, run before the game starts: the flags from the
// address, the saved-progress folder on IndexedDB, a scenario fetched from the server,
// sound started on the first touch and paused while the page is hidden, and the exit code
// reported on the console.
//
// Address parameters:  ?args=FLAGS  (space-separated, as on the command line)
//                      ?script=FILE (a preloaded scenario under /scenarios, e.g. wash/simple_red.scenario,
//                                    or a path the page's server serves, fetched first)
Module.arguments = Module.arguments || [];
Module.canvas = Module.canvas || document.getElementById('canvas');
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };

(function () {
  var params = new URLSearchParams(window.location.search);
  var args = (params.get('args') || '').split(' ').filter(function (a) { return a.length > 0; });
  var script = params.get('script');
  // The game's default data folder is $XDG_DATA_HOME/sparkle-garage; it lives in IndexedDB.
  var persistent = '/persistent';
  var written = 0;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = persistent;
    FS.mkdir(persistent);
    FS.mount(IDBFS, {}, persistent);
    addRunDependency('saved-progress');
    FS.syncfs(true, function (err) {
      if (err) console.warn('saved progress could not be read back: ' + err);
      removeRunDependency('saved-progress');
    });
    if (script) {
      // A file the server has, or else the preloaded copy of tests/scenarios.
      var preloaded = '/scenarios/' + script;
      addRunDependency('scenario');
      fetch(script).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      }).then(function (text) {
        FS.mkdirTree('/served');
        FS.writeFile('/served/scenario', text);
        Module.arguments.push('--script', '/served/scenario');
      }, function () {
        Module.arguments.push('--script', preloaded);
      }).finally(function () { removeRunDependency('scenario'); });
    }
  });
  Module.arguments = Module.arguments.concat(args);

  // One write-back to IndexedDB at a time; a request meanwhile runs once more afterwards.
  var writing = false, again = false;
  Module.sgWriteBack = function () {
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('saved progress could not be written back: ' + err);
      else Module.sgWrittenBack = ++written;
      if (again) { again = false; Module.sgWriteBack(); }
    });
  };

  Module.sgFirstFrame = function () {
    Module.sgFirstFrameAt = performance.now();
    console.log('first frame drawn at ' + Math.round(Module.sgFirstFrameAt) + ' ms');
  };
  Module.sgExit = function (status) {
    Module.sgExitCode = status;
    console.log('exit code ' + status);
  };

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
  window.addEventListener('pagehide', function () { if (Module.sgWriteBack) Module.sgWriteBack(); });
})();
