// The page side of the web host: the store in IndexedDB, fetches from the page's own site,
// posted tasks, Web Audio through a worklet, fullscreen, new tabs, and window.longshot for tests and tools.
Module.longshotHost = (function () {
  var state = window.longshot = window.longshot || {};
  state.done = false;
  state.summary = null;
  state.log = null;
  state.error = null;
  state.screenshot = null;
  state.scenes = {};
  state.downloads = [];
  state.shareLink = null;
  state.linkError = null;
  state.verdict = null;
  // Between frames: the run's summary as it stands, and the current screen's pressable
  // widgets, each {name, x, y, w, h} of its touch area in CSS pixels (sliders with a thumb).
  // Both answer once the first scene is in (the program is not ready before).
  var scene = false;
  state.now = function () {
    var text = scene ? UTF8ToString(Module._longshot_summary_now()) : '';
    return text ? JSON.parse(text) : null;
  };
  state.widgets = function () {
    return scene ? JSON.parse(UTF8ToString(Module._longshot_widgets())) : [];
  };

  // --- Posted tasks: one message per task, in order, after the poster returned. ---
  var channel = new MessageChannel();
  channel.port1.onmessage = function () { Module._longshot_run_task(); };

  // --- The store: one folder in IndexedDB, written back in one transaction per save. ---
  var storeDir = null, syncing = false, syncAgain = false, syncWaiters = [];
  function persist() {
    if (!storeDir) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('longshot: the store could not be written to IndexedDB: ' + err);
      if (syncAgain) { syncAgain = false; persist(); return; }
      var waiters = syncWaiters; syncWaiters = [];
      waiters.forEach(function (w) { w(); });
    });
  }
  function whenPersisted(fn) {
    if (!syncing && !syncAgain) { fn(); return; }
    syncWaiters.push(fn);
  }

  function sameSite(url) {
    var u = new URL(url, window.location.href);
    if (u.origin !== window.location.origin) throw new Error('not on this page\'s own site');
    return u.href;
  }
  function fetchBody(what, url, binary) {
    if (!url) return Promise.resolve(null);
    var href;
    try { href = sameSite(url); } catch (e) {
      return Promise.reject(what + ' ' + url + ' is ' + e.message);
    }
    return fetch(href, {cache: 'no-store'}).then(function (r) {
      if (!r.ok) throw 'cannot read ' + what + ' ' + url;
      return binary ? r.arrayBuffer() : r.text();
    }, function () { throw 'cannot read ' + what + ' ' + url; });
  }
  function fetchText(what, url) { return fetchBody(what, url, false); }

  // The page's replay goes where the program reads it; the program checks what it is.
  function fetchReplay(url, file) {
    return fetchBody('replay', url, true).then(function (bytes) {
      if (bytes !== null) FS.writeFile(file, new Uint8Array(bytes));
    });
  }

  function prepare(dir, prefsUrl, inputUrl, replayUrl, replayFile) {
    storeDir = dir;
    FS.mkdir(dir);
    FS.mount(IDBFS, {}, dir);
    // A save ends in a rename into the store folder: that is the moment to write it back.
    var rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      if (to.indexOf(dir + '/') === 0) persist();
    };
    var loaded = new Promise(function (resolve) {
      FS.syncfs(true, function (err) {
        if (err) console.warn('longshot: the store could not be read from IndexedDB: ' + err);
        longshotQuirks.askPersistence();
        resolve();
      });
    });
    Promise.all([loaded, fetchText('prefs file', prefsUrl), fetchText('input file', inputUrl),
                 fetchReplay(replayUrl, replayFile)])
      .then(function (got) {
        if (got[1] !== null) FS.writeFile(dir + '/prefs.json', got[1]);
        Module.ccall('longshot_prepared', null, ['string', 'string'], ['', got[2] || '']);
      }, function (error) {
        Module.ccall('longshot_prepared', null, ['string', 'string'], [String(error), '']);
      });
  }

  // --- Audio: the context opens on the first gesture, browsers allow no sooner. The mixer
  // runs on this thread and mixes ahead; a worklet on the audio thread plays what it was given,
  // so a long task here is no gap in the sound as long as the queue outlasts it. ---
  var audio = null, audioRate = 48000, audioArmed = false, feed = null, feedEnd = 0;
  // Seconds of sound kept queued: more than a 150 ms stall and a frame after it.
  var kAudioLead = 0.22;
  state.audio = null;
  function openAudio() {
    if (!audioArmed) return;
    if (!audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context || !window.AudioWorkletNode) return;
      try {
        audio = new Context({sampleRate: audioRate, latencyHint: 'interactive'});
      } catch (e) {
        audio = new Context();
      }
      var opened = audio;
      audio.audioWorklet.addModule('audio-worklet.js').then(function () {
        if (audio !== opened) return;
        feed = new AudioWorkletNode(audio, 'longshot-mixer-feed',
                                    {numberOfInputs: 0, outputChannelCount: [2]});
        feed.port.onmessage = function (e) {
          state.audio = {rate: opened.sampleRate, played: e.data.played, starved: e.data.starved,
                         queued: e.data.queued};
        };
        feed.connect(audio.destination);
        feedEnd = 0;
        // Slow frames must not drain the queue: a timer tops it up between them as well.
        setInterval(function () { if (Module._longshot_audio_feed) Module._longshot_audio_feed(); }, 20);
      }).catch(function (e) { console.warn('longshot: no sound: ' + e); });
    }
    if (audio.state === 'suspended' && !document.hidden) audio.resume();
  }
  // Frames the mixer should mix now to keep the lead queued; 0 while nothing plays them.
  function audioWanted() {
    if (!feed || audio.state !== 'running') return 0;
    var now = audio.currentTime * audio.sampleRate;
    if (feedEnd < now) feedEnd = now;
    var want = Math.floor(now + kAudioLead * audio.sampleRate - feedEnd);
    return want >= 128 ? want : 0;
  }
  // Posts `frames` interleaved stereo frames mixed at `ptr` to the worklet, the copy handed over.
  function audioPost(ptr, frames) {
    var block = HEAPF32.slice(ptr >> 2, (ptr >> 2) + 2 * frames);
    feed.port.postMessage(block, [block.buffer]);
    feedEnd += frames;
  }
  ['pointerdown', 'touchend', 'keydown', 'mousedown'].forEach(function (type) {
    window.addEventListener(type, openAudio, true);
  });
  document.addEventListener('visibilitychange', function () {
    if (!audio) return;
    if (document.hidden) audio.suspend(); else audio.resume();
  });
  window.addEventListener('pagehide', function () {
    if (Module._longshot_pagehide) Module._longshot_pagehide();
  });

  // --- The notch and home-bar insets, CSS pixels, read again when the screen turns. ---
  var insets = null;
  function readInsets() {
    var probe = document.createElement('div');
    probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
      'padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
      'env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(probe);
    var s = getComputedStyle(probe);
    insets = [s.paddingLeft, s.paddingTop, s.paddingRight, s.paddingBottom].map(function (v) {
      return parseFloat(v) || 0;
    });
    probe.remove();
  }
  window.addEventListener('resize', function () { insets = null; });
  window.addEventListener('orientationchange', function () { insets = null; });

  function closingCard() {
    var card = document.getElementById('closed');
    if (card) card.hidden = false;
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.hidden = true;
  }

  // A file handed to the player as a download: a Blob behind an object URL, clicked on.
  function download(name, ptr, size) {
    var blob = new Blob([HEAPU8.slice(ptr, ptr + size)], {type: 'application/octet-stream'});
    var url = URL.createObjectURL(blob);
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser reads the Blob after the click returns; let it go once the download is done.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    state.downloads.push(name);
  }

  // --- Run links: the replay deflated into the fragment of a link to this page. ---
  function zlibStored(bytes) {
    // For browsers without CompressionStream: a zlib stream of stored blocks, bigger but valid.
    var blocks = Math.max(1, Math.ceil(bytes.length / 65535));
    var out = new Uint8Array(2 + bytes.length + 5 * blocks + 4), at = 0;
    out[at++] = 0x78; out[at++] = 0x01;
    for (var b = 0; b < blocks; b++) {
      var part = bytes.subarray(b * 65535, Math.min(bytes.length, (b + 1) * 65535));
      out[at++] = b === blocks - 1 ? 1 : 0;
      out[at++] = part.length & 255; out[at++] = part.length >> 8;
      out[at++] = ~part.length & 255; out[at++] = (~part.length >> 8) & 255;
      out.set(part, at); at += part.length;
    }
    var a = 1, c = 0;
    for (var i = 0; i < bytes.length; i++) { a = (a + bytes[i]) % 65521; c = (c + a) % 65521; }
    out[at++] = c >> 8; out[at++] = c & 255; out[at++] = a >> 8; out[at++] = a & 255;
    return out;
  }
  function deflate(bytes) {
    if (typeof CompressionStream !== 'function') return Promise.resolve(zlibStored(bytes));
    var stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Response(stream).arrayBuffer().then(function (b) { return new Uint8Array(b); });
  }
  function base64Url(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  var linkMade = Promise.resolve();
  function runLink(ptr, size) {
    var bytes = HEAPU8.slice(ptr, ptr + size);
    linkMade = deflate(bytes).then(function (packed) {
      state.shareLink = location.origin + location.pathname + '#run=' + base64Url(packed);
      return state.shareLink;
    });
    return linkMade;
  }
  function toast(text) {
    var box = document.getElementById('toast');
    if (!box) return;
    box.textContent = text;
    box.hidden = false;
    clearTimeout(toast.timer);
    toast.timer = setTimeout(function () { box.hidden = true; }, 3000);
  }
  function shareSheet() {
    return !!navigator.share && (navigator.maxTouchPoints || 0) > 0;
  }
  function shareRun(ptr, size) {
    var sheet = shareSheet();
    runLink(ptr, size).then(function (link) {
      if (sheet) return navigator.share({title: 'Longshot', text: 'Watch my run', url: link});
      return navigator.clipboard.writeText(link).then(function () {
        toast('Link copied: it plays this run');
      });
    }).catch(function (e) {
      if (e && e.name === 'AbortError') return;
      toast('The link could not be ' + (sheet ? 'shared' : 'copied'));
    });
    return sheet;
  }
  function showVerdict(json) {
    var lines = JSON.parse(json);
    state.verdict = lines;
    var card = document.getElementById('verdict');
    if (!card) return;
    var list = card.querySelector('.lines');
    list.textContent = '';
    lines.forEach(function (line, i) {
      var row = document.createElement(i === 0 ? 'h2' : 'p');
      row.textContent = line;
      list.appendChild(row);
    });
    card.hidden = false;
  }
  function linkRefused(line) {
    state.linkError = line;
    var box = document.getElementById('error');
    if (box) { box.textContent = line; box.hidden = false; }
    console.warn(line);
    // The menu then starts as it would without the link; the address keeps no broken fragment.
    history.replaceState(null, '', location.pathname + location.search);
  }

  return {
    post: function () { channel.port2.postMessage(0); },
    shareRun: shareRun,
    keepRunLink: function (ptr, size) { runLink(ptr, size); },
    verdict: showVerdict,
    linkRefused: linkRefused,
    download: download,
    prepare: prepare,
    touchDevice: longshotQuirks.touchDevice,
    // Side 0 left, 1 top, 2 right, 3 bottom.
    safeInset: function (side) {
      if (!insets) readInsets();
      return insets[side];
    },
    armAudio: function (rate) { audioRate = rate; audioArmed = true; },
    stopAudio: function () {
      audioArmed = false;
      if (audio) { audio.close(); audio = null; feed = null; }
    },
    audioRunning: function () { return !!feed && audio.state === 'running'; },
    audioWanted: audioWanted,
    audioPost: audioPost,
    fullscreenLandscape: longshotQuirks.fullscreenLandscape,
    toggleFullscreen: longshotQuirks.toggleFullscreen,
    openUrl: function (url) { window.open(url, '_blank', 'noopener'); },
    // Where the browser has it; some refuse it (no gesture yet, a desktop) and say so by false.
    vibrate: function (ms) {
      state.vibrations = (state.vibrations || 0) + 1;
      try { if (navigator.vibrate) navigator.vibrate(ms); } catch (e) {}
    },
    sceneEntered: function (name) {
      scene = true;
      state.scene = name;
      if (!(name in state.scenes)) state.scenes[name] = performance.now();
    },
    timingFrames: false,
    frameTimes: [],
    screenshot: function (path) {
      var bytes = FS.readFile(path);
      var text = '';
      for (var i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      state.screenshot = 'data:image/png;base64,' + btoa(text);
    },
    fail: function (line) {
      state.error = line;
      var box = document.getElementById('error');
      if (box) { box.textContent = line; box.hidden = false; }
      var progress = document.getElementById('loading');
      if (progress) progress.hidden = true;
      console.error(line);
    },
    finish: function (summary, logFile, quit, loopMs) {
      state.summary = summary;
      state.loopMs = loopMs;
      try { state.log = FS.readFile(logFile, {encoding: 'utf8'}); } catch (e) { state.log = ''; }
      persist();
      var linked = linkMade.catch(function () {});
      whenPersisted(function () {
        linked.then(function () {
          state.done = true;
          if (quit) closingCard();
        });
      });
    }
  };
})();
