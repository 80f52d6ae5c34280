// The page's loader: checks for WebGL 2, downloads the program (kelvora.wasm) and its data
// (kelvora.data) with a progress bar, hands both to the program (kelvora.js) and starts it; shows
// a clear message instead of a blank page when something is missing or fails; and offers the
// script hook window.kelvora (ready, run, error) that the browser tests drive the game with.
(function () {
  'use strict';
  var $ = function (id) { return document.getElementById(id); };

  var MESSAGES = {
    webgl: ['This browser cannot show the game',
      'Kelvora needs WebGL 2. Open it in a current Chrome, Firefox, Safari or Edge, or turn on ' +
      'hardware acceleration in the browser\'s settings.'],
    download: ['The game did not download', 'Check the connection, then reload the page.'],
    storage: ['The game cannot keep your progress',
      'This browser does not let the page store anything (a private window, or site data turned ' +
      'off). Allow site data for this page, then reload.'],
    'other-tab': ['Kelvora is open in another tab', 'Play on in that tab, or close it and reload this one.'],
    start: ['The game could not start', 'Reload the page to try again.'],
  };

  var readyResolve;
  var started = false;
  var runQueue;
  var runDone = null;

  window.kelvora = {
    ready: new Promise(function (resolve) { readyResolve = resolve; }),
    error: undefined,
    // Runs the lines of `text` as kelvora-headless runs its script; resolves with what they
    // printed. Runs wait for the launch scene's first frame and for each other, in order.
    run: function (text) {
      var next = runQueue.then(function () {
        return new Promise(function (resolve, reject) {
          if (window.kelvora.error) { reject(new Error(window.kelvora.error)); return; }
          runDone = resolve;
          var taken = Module.ccall('kel_run_begin', 'number', ['string'], [String(text)]);
          if (taken !== 0) { runDone = null; reject(new Error('the game is not running')); }
        });
      });
      runQueue = next.catch(function () {});
      return next;
    },
  };
  runQueue = window.kelvora.ready;

  // What the program (js/page_hook.js) and the page's services call.
  var startChecks = [];
  window.kelvoraPage = {
    ready: function () {
      $('loading').hidden = true;
      readyResolve();
    },
    // Shows the message of `kind` (a key of MESSAGES) over the game; `detail` is the program's
    // own reason, shown under it.
    fail: function (kind, detail) {
      var m = MESSAGES[kind] || MESSAGES.start;
      $('loading').hidden = true;
      $('message-title').textContent = m[0];
      $('message-text').textContent = m[1] + (detail ? ' (' + detail + ')' : '');
      $('message').hidden = false;
      window.kelvora.error = m[0] + ': ' + m[1] + (detail ? ' (' + detail + ')' : '');
      console.error('kelvora: ' + window.kelvora.error);
    },
    // The player left through the game's own EXIT: a page cannot close its tab, so it says
    // goodbye and offers to start again (the saves are already written).
    left: function () {
      $('left').hidden = false;
      $('play-again').onclick = function () { location.reload(); };
    },
    runDone: function (output) {
      var resolve = runDone;
      runDone = null;
      if (resolve) resolve(output);
    },
    // A check to pass before the program starts (the save store's, say): a function returning a
    // Promise of null when all is well, else the kind of message to show.
    addStartCheck: function (check) { startChecks.push(check); },
  };

  // Nothing of the page scrolls, zooms, selects or pops up a menu while playing.
  var stop = function (e) { e.preventDefault(); };
  document.addEventListener('contextmenu', stop);
  document.addEventListener('gesturestart', stop);
  document.addEventListener('dblclick', stop);
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('wheel', stop, { passive: false });

  // The whole screen, where the browser has it for a page (phone Safari has not: there the
  // manifest lets the player add the game to the home screen, which starts it full screen).
  var button = $('fullscreen');
  var root = document.documentElement;
  var canFull = !!(root.requestFullscreen || root.webkitRequestFullscreen);
  var isFull = function () { return !!(document.fullscreenElement || document.webkitFullscreenElement); };
  button.hidden = !canFull || window.matchMedia('(display-mode: fullscreen)').matches;
  button.addEventListener('click', function () {
    if (isFull()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var asked = (root.requestFullscreen || root.webkitRequestFullscreen).call(root, { navigationUI: 'hide' });
    Promise.resolve(asked).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
    $('canvas').focus();
  });

  var hasWebGl2 = function () {
    try { return !!document.createElement('canvas').getContext('webgl2'); } catch (e) { return false; }
  };

  var status = function (text, share) {
    $('status').textContent = text;
    if (share !== undefined) $('progress').style.width = Math.round(Math.min(1, share) * 100) + '%';
  };
  var megabytes = function (n) { return (n / 1048576).toFixed(1); };

  // Fetches `name` whole, reporting the bytes as they come.
  var download = function (name, onBytes) {
    return fetch(name, { cache: 'no-cache' }).then(function (response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { onBytes(b.byteLength); return b; });
      }
      var reader = response.body.getReader();
      var parts = [], length = 0;
      var pump = function () {
        return reader.read().then(function (r) {
          if (r.done) {
            var all = new Uint8Array(length), at = 0;
            parts.forEach(function (p) { all.set(p, at); at += p.length; });
            return all.buffer;
          }
          parts.push(r.value);
          length += r.value.length;
          onBytes(r.value.length);
          return pump();
        });
      };
      return pump();
    });
  };

  var start = function () {
    if (!hasWebGl2()) { window.kelvoraPage.fail('webgl'); return; }
    var total = 0, received = 0;
    var counted = function (n) {
      received += n;
      status('Loading… ' + megabytes(received) + ' of ' + megabytes(total) + ' MB', total ? received / total : 0);
    };
    fetch('files.json', { cache: 'no-cache' })
      .then(function (r) { if (!r.ok) throw new Error('files.json: HTTP ' + r.status); return r.json(); })
      .then(function (sizes) {
        total = (sizes['kelvora.wasm'] || 0) + (sizes['kelvora.data'] || 0);
        return Promise.all([download('kelvora.wasm', counted), download('kelvora.data', counted)]);
      })
      .then(function (files) {
        status('Starting…', 1);
        return Promise.all(startChecks.map(function (c) { return c(); })).then(function (kinds) {
          var failed = kinds.filter(function (k) { return k; })[0];
          if (failed) { window.kelvoraPage.fail(failed); return; }
          launch(files[0], files[1]);
        });
      })
      .catch(function (e) { window.kelvoraPage.fail('download', String(e && e.message || e)); });
  };

  var launch = function (wasm, data) {
    started = true;
    window.Module = {
      canvas: $('canvas'),
      wasmBinary: wasm,
      // The data package was downloaded above; the program takes it from here.
      getPreloadedPackage: function () { return data; },
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      onAbort: function (what) { window.kelvoraPage.fail('start', String(what)); },
    };
    var script = document.createElement('script');
    script.src = 'kelvora.js';
    script.onerror = function () { window.kelvoraPage.fail('download', 'kelvora.js'); };
    document.body.appendChild(script);
  };

  start();
})();
