// The saves in the browser: one IndexedDB database with one object store, whose records are
// {t: "i" | "f" | "s", v: value} under the save's key. Everything is read, and the tab lock taken,
// before main() runs (a run dependency holds the program back), so the C++ store answers reads at
// once. A second tab of the same game never opens the database: it only learns it is elsewhere.
var KelStoreLibrary = {
  // A Map is made here: the library's objects are copied into the program as source text.
  $KelStore__postset: 'KelStore.unsaved = new Map(); KelStore.begin();',
  $KelStore: {
    dbName: 'kelvora',
    storeName: 'saves',
    asideName: 'kelvora-set-aside',
    lockName: 'kelvora-game',
    db: null,
    entries: [],        // [key, type, value] read at start-up
    notes: [],          // lines for the game's log, taken by the C++ side
    state: 'loading',   // 'ready' | 'elsewhere' | 'blocked'
    blockedReason: '',
    unsaved: null,      // writes whose transaction failed; they go with the next one

    note: function(line, isError) {
      KelStore.notes.push(line);
      (isError ? console.error : console.warn)('kelvora: ' + line);
    },

    begin: function() {
      if (typeof indexedDB === 'undefined' && typeof navigator === 'undefined') return;  // not a page
      addRunDependency('kel-store');
      var finished = false;
      var done = function() {
        if (finished) return;
        finished = true;
        removeRunDependency('kel-store');
      };
      KelStore.takeTabLock(function(held) {
        if (!held) {
          KelStore.state = 'elsewhere';
          done();
          return;
        }
        KelStore.open(done);
      });
    },

    // Calls back with true once this tab is the game's only one, false when another tab has it.
    // A tab closed a moment ago may not have let go yet (a reload, or the player closing one tab
    // and opening another), so a lock that is taken is asked for a few times more.
    takeTabLock: function(then, triesLeft) {
      if (triesLeft === undefined) triesLeft = 4;
      if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
        navigator.locks.request(KelStore.lockName, {ifAvailable: true}, function(lock) {
          if (!lock && triesLeft > 0) setTimeout(function() { KelStore.takeTabLock(then, triesLeft - 1); }, 300);
          else then(!!lock);
          // Held for the tab's whole life: the promise never settles.
          return lock ? new Promise(function() {}) : undefined;
        }).catch(function(e) {
          KelStore.note('the tab lock could not be taken (' + e + '); asking the other tabs instead', false);
          KelStore.askOtherTabs(then);
        });
        return;
      }
      KelStore.askOtherTabs(then);
    },

    // Where the browser has no locks: every tab that runs the game answers "here" on a channel;
    // one that hears an answer within a moment is the second.
    askOtherTabs: function(then) {
      if (typeof BroadcastChannel === 'undefined') {
        then(true);
        return;
      }
      var channel = new BroadcastChannel(KelStore.lockName);
      var answered = false;
      channel.onmessage = function(e) {
        if (e.data === 'here') answered = true;
      };
      channel.postMessage('who');
      setTimeout(function() {
        if (answered) {
          channel.close();
          then(false);
          return;
        }
        channel.onmessage = function(e) {
          if (e.data === 'who') channel.postMessage('here');
        };
        then(true);
      }, 250);
    },

    block: function(reason, done) {
      KelStore.state = 'blocked';
      KelStore.blockedReason = reason;
      KelStore.note('saving is not possible in this browser (' + reason + '); this visit plays without keeping progress', true);
      KelStore.showNotice();
      done();
    },

    // The game plays on without saves, so the player is told, in a line over the page's top that
    // a tap puts away, rather than stopped: a private window is still a place to play a level.
    showNotice: function() {
      if (typeof document === 'undefined') return;
      var show = function() {
        var notice = document.createElement('div');
        notice.id = 'kelvora-unsaved-notice';
        notice.setAttribute('role', 'status');
        notice.textContent = 'This browser does not let the game keep anything: progress is not saved on this visit. ' +
                             '(Allow site data for this page to keep it.)';
        notice.style.cssText = 'position:fixed;left:50%;top:max(8px,env(safe-area-inset-top));transform:translateX(-50%);' +
                               'z-index:10;max-width:90vw;padding:8px 14px;border-radius:8px;background:rgba(30,30,30,.85);' +
                               'color:#fff;font:14px/1.3 sans-serif;text-align:center;';
        notice.addEventListener('click', function() { notice.remove(); });
        document.body.appendChild(notice);
      };
      if (document.body) show();
      else document.addEventListener('DOMContentLoaded', show);
    },

    open: function(done) {
      var request;
      try {
        request = indexedDB.open(KelStore.dbName, 1);
      } catch (e) {
        KelStore.block(String(e), done);
        return;
      }
      request.onupgradeneeded = function() {
        var db = request.result;
        if (!db.objectStoreNames.contains(KelStore.storeName)) db.createObjectStore(KelStore.storeName);
      };
      request.onerror = function(e) {
        e.preventDefault();
        // A database of our name at a version the game never made is not ours to read either.
        if (request.error && request.error.name === 'VersionError') {
          KelStore.setAsideWholeDatabase(done);
          return;
        }
        KelStore.block(request.error ? request.error.name + ': ' + request.error.message : 'the database did not open', done);
      };
      request.onblocked = function() {
        KelStore.note('the save database waits for another page to let go of it', false);
      };
      request.onsuccess = function() {
        var db = request.result;
        db.onversionchange = function() { db.close(); };
        if (!db.objectStoreNames.contains(KelStore.storeName)) {
          // A database of that name without our store is not ours to read: it goes aside whole.
          db.close();
          KelStore.setAsideWholeDatabase(done);
          return;
        }
        KelStore.db = db;
        KelStore.readAll(done);
      };
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().then(function(granted) {
          if (!granted) console.info('kelvora: the browser may clear the saves when it runs short of space');
        }, function() {});
      }
    },

    // The decoded entry, or null when the record is not one the game wrote.
    decode: function(key, record) {
      if (typeof key !== 'string' || record === null || typeof record !== 'object') return null;
      var v = record.v;
      if (record.t === 'i' && typeof v === 'number' && Number.isInteger(v) && v >= -2147483648 && v <= 2147483647)
        return [key, 'i', v];
      if (record.t === 'f' && typeof v === 'number') return [key, 'f', v];
      if (record.t === 's' && typeof v === 'string') return [key, 's', v];
      return null;
    },

    readAll: function(done) {
      var entries = [];
      var damaged = [];
      var tx;
      try {
        tx = KelStore.db.transaction(KelStore.storeName, 'readonly');
      } catch (e) {
        KelStore.block(String(e), done);
        return;
      }
      var cursorRequest = tx.objectStore(KelStore.storeName).openCursor();
      cursorRequest.onsuccess = function() {
        var cursor = cursorRequest.result;
        if (!cursor) return;
        var entry = KelStore.decode(cursor.key, cursor.value);
        if (entry) entries.push(entry);
        else damaged.push({key: cursor.key, value: cursor.value});
        cursor.continue();
      };
      tx.oncomplete = function() {
        KelStore.entries = entries;
        KelStore.state = 'ready';
        if (damaged.length === 0) {
          done();
          return;
        }
        KelStore.setAsideEntries(damaged, done);
      };
      tx.onerror = function(e) {
        e.preventDefault();
        // Records the browser cannot even give back: the database is damaged; it goes aside.
        KelStore.db.close();
        KelStore.db = null;
        KelStore.setAsideWholeDatabase(done);
      };
    },

    stamp: function() { return new Date().toISOString(); },

    // Opens the set-aside database (records {when, from, key, value}, numbered by the browser).
    openAside: function(then, fail) {
      var request;
      try {
        request = indexedDB.open(KelStore.asideName, 1);
      } catch (e) {
        fail(String(e));
        return;
      }
      request.onupgradeneeded = function() { request.result.createObjectStore('entries', {autoIncrement: true}); };
      request.onerror = function(e) {
        e.preventDefault();
        fail(request.error ? request.error.message : 'it did not open');
      };
      request.onsuccess = function() { then(request.result); };
    },

    // Damaged records are copied aside first and only then removed from the saves, so a failure
    // on the way loses nothing; the game starts without them.
    setAsideEntries: function(damaged, done) {
      var when = KelStore.stamp();
      var names = damaged.map(function(d) { return JSON.stringify(String(d.key)); }).join(', ');
      var keepInPlace = function(why) {
        KelStore.note('saved entries ' + names + ' are damaged and could not be set aside (' + why +
                      '); the game starts without them and leaves them where they are', true);
        done();
      };
      KelStore.openAside(function(aside) {
        var tx = aside.transaction('entries', 'readwrite');
        var store = tx.objectStore('entries');
        damaged.forEach(function(d) { store.add({when: when, from: KelStore.dbName, key: d.key, value: d.value}); });
        tx.oncomplete = function() {
          aside.close();
          var remove = KelStore.db.transaction(KelStore.storeName, 'readwrite');
          damaged.forEach(function(d) { remove.objectStore(KelStore.storeName).delete(d.key); });
          remove.oncomplete = function() {
            KelStore.note('saved entries ' + names + ' are damaged (not values the game writes); moved them to ' +
                          'the database "' + KelStore.asideName + '" (' + when + ') and started those afresh', true);
            done();
          };
          remove.onerror = function(e) {
            e.preventDefault();
            keepInPlace(remove.error ? remove.error.message : 'the removal failed');
          };
        };
        tx.onerror = function(e) {
          e.preventDefault();
          aside.close();
          keepInPlace(tx.error ? tx.error.message : 'the copy failed');
        };
      }, keepInPlace);
    },

    // A database that cannot be read as ours: its name is freed for a fresh one. IndexedDB cannot
    // rename, and an unreadable one cannot be copied, so what the browser still gives back is
    // copied aside first, and the rest is only deleted when nothing could be read of it at all.
    setAsideWholeDatabase: function(done) {
      var when = KelStore.stamp();
      var fresh = function(how) {
        KelStore.note('the save database "' + KelStore.dbName + '" is damaged; ' + how + ' and started fresh', true);
        var reopen = indexedDB.open(KelStore.dbName, 1);
        reopen.onupgradeneeded = function() { reopen.result.createObjectStore(KelStore.storeName); };
        reopen.onsuccess = function() {
          KelStore.db = reopen.result;
          KelStore.entries = [];
          KelStore.state = 'ready';
          done();
        };
        reopen.onerror = function(e) {
          e.preventDefault();
          KelStore.block(reopen.error ? reopen.error.message : 'the fresh database did not open', done);
        };
      };
      var copy = indexedDB.open(KelStore.dbName);
      copy.onerror = function(e) {
        e.preventDefault();
        KelStore.block('the save database is damaged and cannot be opened', done);
      };
      copy.onsuccess = function() {
        var db = copy.result;
        var stores = Array.prototype.slice.call(db.objectStoreNames);
        var records = [];
        var next = function(i) {
          if (i >= stores.length) {
            db.close();
            KelStore.openAside(function(aside) {
              var tx = aside.transaction('entries', 'readwrite');
              records.forEach(function(r) { tx.objectStore('entries').add(r); });
              tx.oncomplete = function() {
                aside.close();
                var drop = indexedDB.deleteDatabase(KelStore.dbName);
                drop.onsuccess = function() {
                  fresh('moved what it held (' + records.length + ' records) to the database "' + KelStore.asideName + '" (' + when + ')');
                };
                drop.onerror = function() { KelStore.block('the damaged save database could not be replaced', done); };
              };
              tx.onerror = function(e) {
                e.preventDefault();
                KelStore.block('the damaged save database could not be set aside', done);
              };
            }, function(why) { KelStore.block('the damaged save database could not be set aside (' + why + ')', done); });
            return;
          }
          try {
            var tx = db.transaction(stores[i], 'readonly');
            var cursor = tx.objectStore(stores[i]).openCursor();
            cursor.onsuccess = function() {
              var c = cursor.result;
              if (!c) return;
              records.push({when: when, from: KelStore.dbName + '/' + stores[i], key: c.key, value: c.value});
              c.continue();
            };
            tx.oncomplete = function() { next(i + 1); };
            tx.onerror = function(e) { e.preventDefault(); next(i + 1); };
          } catch (e) {
            next(i + 1);
          }
        };
        next(0);
      };
    },

    // One transaction for every entry of a save; entries of a save that failed go again with it.
    write: function(entries) {
      var batch = KelStore.unsaved;
      KelStore.unsaved = new Map();
      entries.forEach(function(e) { batch.set(e[0], e); });
      if (batch.size === 0 || !KelStore.db) return;
      var keepForLater = function(why) {
        batch.forEach(function(e, key) { if (!KelStore.unsaved.has(key)) KelStore.unsaved.set(key, e); });
        KelStore.note('could not save ' + batch.size + ' value(s) (' + why + '); they stay pending and the next save tries again', true);
      };
      var tx;
      try {
        tx = KelStore.db.transaction(KelStore.storeName, 'readwrite');
        var store = tx.objectStore(KelStore.storeName);
        batch.forEach(function(e, key) { store.put({t: e[1], v: e[2]}, key); });
      } catch (e) {
        keepForLater(String(e));
        return;
      }
      // Sent at once rather than when this turn of the page's loop ends: a save right before
      // the tab closes should be on disk.
      if (tx.commit) tx.commit();
      tx.onerror = function(e) {
        e.preventDefault();
      };
      tx.onabort = function() { keepForLater(tx.error ? tx.error.name + ': ' + tx.error.message : 'the transaction was aborted'); };
    },
  },

  // 0 ready, 1 open in another tab, 2 storage blocked.
  kel_web_store_state__deps: ['$KelStore'],
  kel_web_store_state: function() {
    return KelStore.state === 'ready' ? 0 : KelStore.state === 'elsewhere' ? 1 : 2;
  },
  kel_web_store_blocked_reason__deps: ['$KelStore'],
  kel_web_store_blocked_reason: function() { return allocateUTF8(KelStore.blockedReason); },
  // The loaded entries as JSON text [[key, "i"|"f"|"s", value], ...], handed over once.
  kel_web_store_take_entries__deps: ['$KelStore'],
  kel_web_store_take_entries: function() {
    var text = JSON.stringify(KelStore.entries);
    KelStore.entries = [];
    return allocateUTF8(text);
  },
  // Lines for the game's log since the last call, joined by "\n"; 0 when there are none.
  kel_web_store_take_notes__deps: ['$KelStore'],
  kel_web_store_take_notes: function() {
    if (KelStore.notes.length === 0) return 0;
    var text = KelStore.notes.join('\n');
    KelStore.notes = [];
    return allocateUTF8(text);
  },
  kel_web_store_write__deps: ['$KelStore'],
  kel_web_store_write: function(json) { KelStore.write(JSON.parse(UTF8ToString(json))); },
};
mergeInto(LibraryManager.library, KelStoreLibrary);
