// HTTP over the browser's fetch for the C++ client (src/web/web_fetch.cpp). Transfers run on the
// page's own event loop; what they end with waits here until the client's poll() collects it, so
// the game's routines get their answers on the main loop's turn, as from the curl back end.
var KelFetchLibrary = {
  // The publisher settings beside the page, fetched before main() runs. A missing file is no
  // fault (the settings stay at their defaults); what the file held is never printed here.
  $KelConfig__postset: 'KelConfig.begin();',
  $KelConfig: {
    text: null,     // the file's content, when there is one
    problem: '',    // why it could not be read, when it is there but unreadable
    begin: function() {
      if (typeof fetch === 'undefined' || typeof location === 'undefined') return;
      addRunDependency('kel-config');
      fetch('config.json', {cache: 'no-store', credentials: 'same-origin'}).then(function(response) {
        if (response.status === 404) return null;
        if (!response.ok) throw new Error('HTTP status ' + response.status);
        return response.text();
      }).then(function(text) {
        KelConfig.text = text;
      }, function(e) {
        KelConfig.problem = String(e && e.message ? e.message : e);
      }).then(function() { removeRunDependency('kel-config'); });
    },
  },
  // 0: no file; 1: its text in *text (malloc'd); 2: unreadable, the reason in *text.
  kel_web_config_take__deps: ['$KelConfig'],
  kel_web_config_take: function(textOut) {
    if (KelConfig.text !== null) {
      HEAP32[textOut >> 2] = allocateUTF8(KelConfig.text);
      return 1;
    }
    if (KelConfig.problem) {
      HEAP32[textOut >> 2] = allocateUTF8(KelConfig.problem);
      return 2;
    }
    return 0;
  },

  // A Map is made here: the library's objects are copied into the program as source text.
  $KelFetch__postset: 'KelFetch.running = new Map();',
  $KelFetch: {
    running: null,       // id -> AbortController
    finished: [],        // {id, result, status, body: Uint8Array, error}

    // Result numbers: the order of platform::http::Response::Result.
    SUCCESS: 0, CONNECTION: 1, PROTOCOL: 2, TIMEOUT: 3, TOO_LARGE: 4,

    finish: function(id, result, status, body, error) {
      if (!KelFetch.running.has(id)) return;  // cancelled meanwhile
      KelFetch.running.delete(id);
      KelFetch.finished.push({id: id, result: result, status: status, body: body || new Uint8Array(0), error: error || ''});
    },

    start: function(id, post, url, body, connectMs, totalMs, maxBytes) {
      var controller = new AbortController();
      KelFetch.running.set(id, controller);
      var timedOut = '';
      var timers = [];
      var stopAfter = function(ms, what) {
        if (ms > 0) timers.push(setTimeout(function() { timedOut = what; controller.abort(); }, ms));
      };
      // The page cannot see a connection being made: the connect time-out runs until the answer's
      // headers arrive, the total one until its last byte.
      stopAfter(connectMs, 'no answer within ' + connectMs + ' ms');
      stopAfter(totalMs, 'not finished within ' + totalMs + ' ms');
      var clear = function(n) { timers.slice(0, n).forEach(clearTimeout); };
      var init = {method: post ? 'POST' : 'GET', signal: controller.signal, credentials: 'omit', cache: 'no-store',
                  redirect: 'follow'};
      if (post) {
        init.body = body;
        init.headers = {'Content-Type': 'application/x-www-form-urlencoded'};
      }
      var status = 0;
      fetch(url, init).then(function(response) {
        clear(1);
        status = response.status;
        // A redirect must never downgrade a secure exchange to plain text.
        if (response.url && response.url.indexOf('https://') !== 0) {
          controller.abort();
          KelFetch.finish(id, KelFetch.CONNECTION, 0, null, 'redirected away from https');
          return;
        }
        var announced = Number(response.headers.get('Content-Length'));
        if (announced > maxBytes) {
          controller.abort();
          KelFetch.finish(id, KelFetch.TOO_LARGE, status, null, 'response body larger than ' + maxBytes + ' bytes');
          return;
        }
        var reader = response.body ? response.body.getReader() : null;
        var parts = [];
        var size = 0;
        var done = function() {
          clear(timers.length);
          var bytes = new Uint8Array(size);
          var at = 0;
          parts.forEach(function(p) { bytes.set(p, at); at += p.length; });
          if (status >= 400) KelFetch.finish(id, KelFetch.PROTOCOL, status, bytes, 'HTTP status ' + status);
          else KelFetch.finish(id, KelFetch.SUCCESS, status, bytes, '');
        };
        if (!reader) {
          done();
          return;
        }
        var pump = function() {
          return reader.read().then(function(chunk) {
            if (chunk.done) {
              done();
              return;
            }
            size += chunk.value.length;
            if (size > maxBytes) {
              clear(timers.length);
              controller.abort();
              KelFetch.finish(id, KelFetch.TOO_LARGE, status, null, 'response body larger than ' + maxBytes + ' bytes');
              return;
            }
            parts.push(chunk.value);
            return pump();
          });
        };
        return pump();
      }).catch(function(e) {
        clear(timers.length);
        if (timedOut) KelFetch.finish(id, KelFetch.TIMEOUT, status, null, timedOut);
        // The browser tells a page nothing more of a failed exchange (refused, unreachable, bad
        // certificate or a server that does not allow this page's origin all look alike).
        else KelFetch.finish(id, KelFetch.CONNECTION, status, null, 'could not reach ' + KelFetch.host(url) + ' (' + (e && e.name ? e.name : 'error') + ')');
      });
    },

    host: function(url) {
      try { return new URL(url).host; } catch (e) { return 'the server'; }
    },
  },

  kel_web_fetch_start__deps: ['$KelFetch'],
  kel_web_fetch_start: function(id, post, url, body, connectMs, totalMs, maxBytes) {
    KelFetch.start(id, post !== 0, UTF8ToString(url), UTF8ToString(body), connectMs, totalMs, maxBytes);
  },
  kel_web_fetch_cancel__deps: ['$KelFetch'],
  kel_web_fetch_cancel: function(id) {
    var controller = KelFetch.running.get(id);
    KelFetch.running.delete(id);
    if (controller) controller.abort();
    KelFetch.finished = KelFetch.finished.filter(function(f) { return f.id !== id; });
  },
  // The oldest finished transfer's id, result, status and body size (0 when none is finished);
  // its body and error text are copied out with the two calls below, before the next one.
  kel_web_fetch_next__deps: ['$KelFetch'],
  kel_web_fetch_next: function(resultOut, statusOut, sizeOut) {
    var f = KelFetch.finished[0];
    if (!f) return 0;
    HEAP32[resultOut >> 2] = f.result;
    HEAP32[statusOut >> 2] = f.status;
    HEAP32[sizeOut >> 2] = f.body.length;
    return f.id;
  },
  kel_web_fetch_copy__deps: ['$KelFetch'],
  kel_web_fetch_copy: function(bodyOut) {
    var f = KelFetch.finished.shift();
    if (!f) return 0;
    if (f.body.length > 0) HEAPU8.set(f.body, bodyOut);
    return allocateUTF8(f.error);
  },
};
mergeInto(LibraryManager.library, KelFetchLibrary);
