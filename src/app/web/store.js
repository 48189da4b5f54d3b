// The page side of the store: one entry in IndexedDB, and one window at a time playing on it.
//
// The entry keeps the shape the page's file system gave it ({timestamp, mode, contents} under
// "<dir>/prefs.json" in the database "<dir>"), so stores of earlier builds load, plus a revision
// count. A save writes only when the entry is still the one this page last read or wrote: a
// page that lost the store to another window never writes its older copy over it.
//
// Windows: with Web Locks the page that holds the store's lock plays; another page shows the
// "open in another window" card, and its PLAY HERE asks the player's page to save, stop and
// let go; the new page then reads the store as it stands. Without locks a new page asks every
// other page to let go the same way (BroadcastChannel) before it reads.
Module.longshotStore = (function () {
  var FILES = 'FILE_DATA';    // the object store, as the page's file system named it
  var VERSION = 21;           // its database version
  var MODE = 33206;           // a regular file's mode bits (0100666)
  var DEADLINE_MS = 3000;     // a save or an open that has not called back by then has failed
  var YIELD_WAIT_MS = 1500;   // without locks: how long a new page waits for others to let go
  var NOTICE = 'Progress could not be saved';

  var dir = null, key = null, db = null, lockName = null, channel = null;
  var token = 'none';         // the entry as this page last read or wrote it
  var revision = 0;
  var loaded = {status: 'missing', bytes: null, why: ''};
  var inFlight = false, queued = null, failures = [], settleWaiters = [];
  var lost = false;           // another window wrote the store since: this page writes no more
  var stored = false;         // a save was stored since the game last looked
  var releaseLock = null;     // lets go of the window's lock
  var yielding = false;
  var state = window.longshot = window.longshot || {};

  function log(line) { console.info('longshot: ' + line); }

  // What an entry is, or why it is no saved store: null for a good one.
  function damage(entry) {
    if (entry === null) return 'its entry is null';
    if (typeof entry !== 'object') return 'its entry is ' + typeof entry + ', not a saved file';
    if (Array.isArray(entry)) return 'its entry is a list, not a saved file';
    if (!(entry.contents instanceof Uint8Array)) return 'its entry holds no bytes';
    if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime()))
      return 'its entry has no date';
    if (entry.revision !== undefined && !(typeof entry.revision === 'number' && entry.revision >= 0))
      return 'its entry has a bad revision';
    return null;
  }
  function tokenOf(entry) {
    if (entry === undefined) return 'none';
    if (damage(entry)) return 'damaged';
    return (entry.revision || 0) + '@' + entry.timestamp.getTime();
  }

  function stamp() {
    var d = new Date(), two = function (n) { return (n < 10 ? '0' : '') + n; };
    return d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' + two(d.getHours()) +
      two(d.getMinutes()) + two(d.getSeconds());
  }

  // --- Opening: the window first, then the database, then the entry. ---
  function openDatabase(done) {
    var settled = false;
    function finish(error) { if (!settled) { settled = true; done(error); } }
    var timer = setTimeout(function () { finish('out of reach (the browser did not open its database within ' + DEADLINE_MS / 1000 + ' s)');
    }, DEADLINE_MS);
    var request;
    try { request = indexedDB.open(dir, VERSION); } catch (e) { finish('out of reach (' + e + ')'); return; }
    request.onupgradeneeded = function () {
      var made = request.result;
      if (!made.objectStoreNames.contains(FILES))
        made.createObjectStore(FILES).createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onblocked = function () { log('the store\'s database waits for another window to close it'); };
    request.onerror = function () { clearTimeout(timer); finish('out of reach (' + request.error + ')'); };
    request.onsuccess = function () {
      clearTimeout(timer);
      if (settled) { request.result.close(); return; }
      db = request.result;
      // Another page that upgrades the database asks this one to let go of it.
      db.onversionchange = function () { db.close(); db = null; };
      finish(null);
    };
  }

  function readEntry(done) {
    var request;
    try { request = db.transaction(FILES, 'readonly').objectStore(FILES).get(key); } catch (e) {
      done('out of reach (' + e + ')'); return;
    }
    request.onerror = function () { done('out of reach (' + request.error + ')'); };
    request.onsuccess = function () {
      var entry = request.result;
      token = tokenOf(entry);
      var why = entry === undefined ? null : damage(entry);
      if (entry === undefined) loaded = {status: 'missing', bytes: null, why: ''};
      else if (why) loaded = {status: 'damaged', bytes: null, why: why};
      else {
        revision = entry.revision || 0;
        loaded = {status: 'ok', bytes: entry.contents, why: ''};
      }
      done(null);
    };
  }

  function open(storeDir, ready) {
    dir = storeDir;
    key = dir + '/prefs.json';
    lockName = 'longshot-window:' + dir;
    claimWindow(function () {
      openDatabase(function (error) {
        if (error) {
          loaded = {status: 'closed', bytes: null, why: error};
          ready();
          return;
        }
        readEntry(function (readError) {
          if (readError) loaded = {status: 'closed', bytes: null, why: readError};
          // Asked to let go while the store opened: the game does not start here.
          if (yielding) release(); else ready();
        });
      });
    });
  }

  // --- One window at a time. ---
  function elsewhereCard(up) {
    var card = document.getElementById('elsewhere');
    if (card) card.hidden = !up;
    var loading = document.getElementById('loading');
    if (loading && up) loading.hidden = true;
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.hidden = up;
    state.elsewhere = up;
  }

  function listen() {
    if (typeof BroadcastChannel !== 'function') return;
    try { channel = new BroadcastChannel(lockName); } catch (e) { channel = null; return; }
    channel.onmessage = function (event) {
      if (event.data === 'take-over' && releaseLock && !yielding) yieldWindow();
    };
  }
  function askOthersToYield() {
    if (channel) channel.postMessage('take-over');
  }

  function hold(granted) {
    return new Promise(function (resolve) {
      releaseLock = resolve;
      elsewhereCard(false);
      granted();
    });
  }

  function claimWindow(start) {
    var started = false;
    function granted() { if (!started) { started = true; start(); } }
    listen();
    var locks = navigator.locks;
    if (!locks || typeof locks.request !== 'function') {
      // No locks: the newest page plays; the others save and stop when it asks.
      releaseLock = function () {};
      askOthersToYield();
      setTimeout(granted, channel ? YIELD_WAIT_MS : 0);
      return;
    }
    locks.request(lockName, {ifAvailable: true}, function (lock) {
      if (lock) return hold(granted);
      elsewhereCard(true);
      // The page waits its turn: PLAY HERE, or the other window closing, gives it the store.
      locks.request(lockName, function () { return hold(granted); });
      if (takeOverAsked()) askOthersToYield();
      return undefined;
    }).catch(function (e) { log('the window lock failed (' + e + '); playing here'); granted(); });
  }

  // The player's page gives way to a page whose player pressed PLAY HERE: the run ends as a
  // quit would (its store saved), then the lock goes.
  function yieldWindow() {
    yielding = true;
    if (Module._longshot_yield) Module._longshot_yield();
  }

  // PLAY HERE: a waiting page asks the player's page to let go; a page that let go loads
  // again and asks the same at once.
  var TAKE_OVER = 'longshot-take-over';
  function playHere() {
    if (!yielding) { askOthersToYield(); return; }
    try { sessionStorage.setItem(TAKE_OVER, '1'); } catch (e) { /* the button is pressed again */ }
    location.reload();
  }
  function takeOverAsked() {
    try {
      var asked = sessionStorage.getItem(TAKE_OVER) === '1';
      sessionStorage.removeItem(TAKE_OVER);
      return asked;
    } catch (e) {
      return false;
    }
  }

  // --- Saves: one transaction at a time, the newest bytes waiting behind it. ---
  // The game logs the line and tells the player.
  function failed(kind, why) {
    failures.push({kind: kind, why: why});
  }

  function kindOf(error) {
    var name = error && error.name;
    if (name === 'QuotaExceededError') return 'full';
    return 'refused';
  }

  function write(bytes) {
    inFlight = true;
    var settled = false, conflict = false, entry = null, putError = null, tx;
    function end(kind, why) {
      if (settled) return;
      settled = true;
      clearTimeout(timer);
      if (kind) failed(kind, why);
      inFlight = false;
      if (queued && !lost) { var next = queued; queued = null; write(next); return; }
      queued = null;
      var waiters = settleWaiters; settleWaiters = [];
      waiters.forEach(function (w) { w(); });
    }
    var timer = setTimeout(function () {
      end('silent', 'the browser did not finish the save within ' + DEADLINE_MS / 1000 + ' s');
      try { tx.abort(); } catch (e) { /* it may be over by now */ }
    }, DEADLINE_MS);
    try {
      tx = db.transaction(FILES, 'readwrite');
      var files = tx.objectStore(FILES);
      var current = files.get(key);
      current.onsuccess = function () {
        if (tokenOf(current.result) !== token) {
          conflict = true;
          tx.abort();
          return;
        }
        entry = {timestamp: new Date(), mode: MODE, contents: bytes, revision: revision + 1};
        try { files.put(entry, key); } catch (e) { entry = null; putError = e; tx.abort(); }
      };
      tx.oncomplete = function () {
        if (!entry) { end('refused', 'the save wrote nothing'); return; }
        // Also after its deadline: the entry is ours, so the next save may replace it.
        token = tokenOf(entry);
        revision = entry.revision;
        state.storeText = new TextDecoder().decode(bytes);
        stored = true;
        end(null);
      };
      tx.onabort = function () {
        if (conflict) {
          // Another window plays on the store: this page stops as if it had let go.
          lost = true;
          end('taken', 'another window has saved the store since this page read it');
          if (!yielding) yieldWindow();
          return;
        }
        var error = putError || tx.error;
        end(kindOf(error), 'the transaction was aborted: ' + error);
      };
    } catch (e) {
      end(kindOf(e), 'the transaction failed: ' + e);
    }
  }

  function save(bytes) {
    if (!db) return 'the browser\'s database is not open';
    if (lost) return 'another window has the store';
    var copy = new Uint8Array(bytes);
    if (inFlight) queued = copy; else write(copy);
    return '';
  }

  function setAside() {
    var aside = key + '.corrupt-' + stamp();
    try {
      var tx = db.transaction(FILES, 'readwrite');
      var files = tx.objectStore(FILES);
      var current = files.get(key);
      current.onsuccess = function () {
        if (current.result === undefined) return;
        files.put(current.result, aside);
        files['delete'](key);
      };
      tx.oncomplete = function () { token = 'none'; revision = 0; };
      tx.onabort = function () { failed('refused', 'the damaged store was not set aside: ' + tx.error); };
    } catch (e) {
      return '';
    }
    token = 'none';
    return aside;
  }

  // Calls fn once no save is waiting (each done, failed or past its deadline).
  function settle(fn) {
    if (!inFlight && !queued) { fn(); return; }
    settleWaiters.push(fn);
  }

  // The run is over: let another window have the store once the last save has settled.
  function release() {
    settle(function () {
      if (yielding) elsewhereCard(true);
      if (releaseLock) { var r = releaseLock; releaseLock = null; r(); }
    });
  }

  function notice(kind) {
    if (kind === 'full') return NOTICE + ': the browser\'s storage is full';
    if (kind === 'silent') return NOTICE + ': the browser did not answer';
    if (kind === 'taken') return NOTICE + ': the game is open in another window';
    return NOTICE + ': the browser refused to store it';
  }

  // A string in the module's memory, which the caller frees.
  function cString(text) {
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  }

  function seed(text) {
    loaded = {status: 'seeded', bytes: new TextEncoder().encode(text), why: ''};
  }

  return {
    cString: cString,
    seed: seed,
    open: open,
    loaded: function () { return loaded; },
    save: save,
    setAside: setAside,
    // Failures since the last call, each "notice\twhy" on a line of its own.
    takeFailures: function () {
      var lines = failures.map(function (f) { return notice(f.kind) + '\t' + f.why; });
      failures = [];
      return lines.join('\n');
    },
    takeStored: function () { var s = stored; stored = false; return s; },
    describe: function () { return 'IndexedDB "' + key + '"'; },
    settle: settle,
    release: release,
    playHere: playHere,
    yielding: function () { return yielding; }
  };
})();
