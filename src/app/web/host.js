// The page side of the web host: the store's opening (store.js), fetches from the page's own
// site, posted tasks, Web Audio through a worklet, fullscreen, new tabs, and window.longshot for
// tests and tools.
Module.longshotHost = (function () {
  var state = window.longshot = window.longshot || {};
  state.done = false;
  state.summary = null;
  state.log = null;
  state.error = null;
  state.screenshot = null;
  state.scenes = {};
  state.downloads = [];
  state.notices = [];
  state.shareLink = null;
  state.linkError = null;
  state.verdict = null;
  // Between frames: the run's summary as it stands, and the current screen's pressable
  // widgets, each {name, x, y, w, h} of its touch area in CSS pixels (sliders with a thumb).
  // Both answer once the first scene is in (the program is not ready before).
  var scene = false;
  state.now = function () {
    var text = scene ? Module.ccall('longshot_replay_summary', 'string', [], []) : '';
    return text ? JSON.parse(text) : null;
  };
  state.widgets = function () {
    return scene ? JSON.parse(UTF8ToString(Module._longshot_widgets())) : [];
  };

  // --- Posted tasks: one message per task, in order, after the poster returned. ---
  var channel = new MessageChannel();
  channel.port1.onmessage = function () { Module._longshot_run_task(); };

  // --- Work between frames: slices of making the game's sounds and pictures, one message each,
  // so that the page draws frames between them. ---
  var background = new MessageChannel();
  background.port1.onmessage = function () { Module._longshot_background(); };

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

  // The store (web/store.js) opens once this page may play; the game starts after it.
  function prepare(dir, prefsUrl, inputUrl, replayUrl, replayFile, replays) {
    var store = Module.longshotStore;
    var loaded = replays ? Promise.resolve() : new Promise(function (resolve) {
      store.open(dir, function () {
        longshotQuirks.askPersistence();
        resolve();
      });
    });
    Promise.all([loaded, fetchText('prefs file', prefsUrl), fetchText('input file', inputUrl),
                 fetchReplay(replayUrl, replayFile)])
      .then(function (got) {
        if (got[1] !== null) store.seed(got[1]);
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
    downloadBlob(name, new Blob([HEAPU8.slice(ptr, ptr + size)], {type: 'application/octet-stream'}));
  }
  function downloadBlob(name, blob) {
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

  // --- The kill as a clip: the frames drawn while the kill camera films, as a WebM. ---
  var clip = null;
  state.clip = null;
  function clipType() {
    var types = ['video/webm;codecs=vp9', 'video/webm;codecs=vp8', 'video/webm'];
    for (var i = 0; i < types.length; i++)
      if (window.MediaRecorder && MediaRecorder.isTypeSupported(types[i])) return types[i];
    return null;
  }
  function clipStart() {
    var canvas = document.getElementById('canvas'), type = clipType();
    if (!type || !canvas.captureStream || (clip && clip.recorder.state !== 'inactive')) return;
    var stream = canvas.captureStream(0);
    var recorder = new MediaRecorder(stream, {mimeType: type, videoBitsPerSecond: 2500000});
    // The stream's first frame is the canvas as it stands: the kill camera's first frame.
    var c = clip = {recorder: recorder, track: stream.getVideoTracks()[0], parts: [], frames: 1,
                    type: type, started: false};
    recorder.ondataavailable = function (e) { if (e.data.size) c.parts.push(e.data); };
    // Frames asked for before the recorder has started are not kept: count from its start.
    recorder.onstart = function () { c.started = true; };
    recorder.start();
  }
  function clipFrame() {
    if (!clip || !clip.started || clip.recorder.state !== 'recording') return;
    clip.track.requestFrame();
    clip.frames++;
  }
  function clipEnd() {
    if (!clip || clip.recorder.state !== 'recording') return;
    var done = clip;
    done.recorder.onstop = function () {
      done.track.stop();
      var blob = new Blob(done.parts, {type: 'video/webm'});
      var stamp = new Date().toISOString().replace(/[-:]/g, '').replace('T', '-').slice(0, 15);
      state.clip = {name: 'longshot-clip-' + stamp + '.webm', type: done.type, frames: done.frames,
                    size: blob.size, blob: blob};
      offerClip();
    };
    // The last frame asked for is still being encoded: stop once it is in.
    setTimeout(function () { done.recorder.stop(); }, 250);
  }
  function saveClip() {
    var c = state.clip;
    if (!c) return;
    var file = new File([c.blob], c.name, {type: 'video/webm'});
    if (shareSheet() && navigator.canShare && navigator.canShare({files: [file]})) {
      navigator.share({files: [file], title: 'Longshot'}).catch(function (e) {
        if (!e || e.name !== 'AbortError') downloadBlob(c.name, c.blob);
      });
    } else {
      downloadBlob(c.name, c.blob);
      toast('Clip saved to your downloads');
    }
  }
  function offerClip() {
    var b = document.getElementById('save-clip');
    if (!b) return;
    b.hidden = false;
    clearTimeout(offerClip.timer);
    // Offered while the kill is fresh; the next kill camera brings a new one.
    offerClip.timer = setTimeout(function () { b.hidden = true; }, 8000);
  }

  // --- Watching a replay: a timeline to seek on, speeds, pause, the kills to jump to. ---
  var speeds = [0.25, 0.5, 1, 2, 4];
  var view = {frame: 0, total: 0, fps: 60, paused: false, speed: 1, busy: true, kills: []};
  function clockText(frames) {
    var s = Math.floor(frames / view.fps);
    return Math.floor(s / 60) + ':' + ('0' + (s % 60)).slice(-2);
  }
  function speedText(v) { return (v === 0.25 ? '\u00bc' : v === 0.5 ? '\u00bd' : String(v)) + '\u00d7'; }
  function setSpeed(v, paused) {
    // Kept here at once as well: a second key press before the next frame builds on this one.
    view.speed = v;
    view.paused = !!paused;
    Module.ccall('longshot_replay_speed', null, ['number', 'number'], [v, paused ? 1 : 0]);
  }
  function seek(frame) {
    if (view.busy) return;
    var box = document.getElementById('verdict');
    if (box) box.hidden = true;
    // Never from inside the run's own frame: the run may be replaced.
    setTimeout(function () { Module.ccall('longshot_replay_seek', null, ['number'], [frame]); }, 0);
  }
  // Two seconds before a kill: the shot and its slow motion come into view.
  function killAt(k) { return Math.max(0, k - 2 * view.fps); }
  function nextKill(step) {
    var here = view.frame, list = view.kills.map(killAt);
    var pick = step > 0 ? list.find(function (k) { return k > here + 1; })
                        : list.filter(function (k) { return k < here - view.fps; }).pop();
    if (pick !== undefined) seek(pick); else if (step < 0) seek(0);
  }
  function changeSpeed(step) {
    var i = speeds.indexOf(view.speed) + step;
    setSpeed(speeds[Math.max(0, Math.min(speeds.length - 1, i))], view.paused);
  }
  var controls = {
    pause: function () { setSpeed(view.speed, !view.paused); },
    seek: seek,
    seekSeconds: function (s) { seek(Math.max(0, view.frame + Math.round(s * view.fps))); },
    speed: function (v) { setSpeed(v, view.paused); },
    nextKill: function () { nextKill(1); },
    previousKill: function () { nextKill(-1); },
    summary: function () { return Module.ccall('longshot_replay_summary', 'string', [], []); },
    state: function () { return view; }
  };
  state.replay = controls;
  function button(bar, label, title, act) {
    var b = document.createElement('button');
    b.textContent = label;
    b.title = title;
    b.addEventListener('click', function (e) { e.stopPropagation(); act(); });
    bar.appendChild(b);
    return b;
  }
  function buildBar() {
    var bar = document.getElementById('replay-bar');
    if (!bar || bar.dataset.built) return bar;
    bar.dataset.built = '1';
    button(bar, '|\u25c0', 'Previous kill (Shift+K)', controls.previousKill);
    bar.pauseButton = button(bar, '\u275a\u275a', 'Pause (Space)', controls.pause);
    button(bar, '\u25b6|', 'Next kill (K)', controls.nextKill);
    bar.speedButton = button(bar, '1\u00d7', 'Speed (- and +)', function () {
      setSpeed(speeds[(speeds.indexOf(view.speed) + 1) % speeds.length], view.paused);
    });
    var track = document.createElement('div');
    track.className = 'track';
    var range = document.createElement('input');
    range.type = 'range';
    range.min = 0;
    range.step = 1;
    range.setAttribute('aria-label', 'Replay time');
    range.addEventListener('input', function () { bar.dragging = true; });
    range.addEventListener('change', function () { bar.dragging = false; seek(+range.value); });
    track.appendChild(range);
    bar.ticks = document.createElement('div');
    bar.ticks.className = 'ticks';
    track.appendChild(bar.ticks);
    bar.appendChild(track);
    bar.range = range;
    bar.clock = document.createElement('span');
    bar.appendChild(bar.clock);
    window.addEventListener('keydown', function (e) {
      var act = {' ': controls.pause, ArrowLeft: function () { controls.seekSeconds(-5); },
                 ArrowRight: function () { controls.seekSeconds(5); },
                 '-': function () { changeSpeed(-1); }, '+': function () { changeSpeed(1); },
                 '=': function () { changeSpeed(1); }, k: controls.nextKill, K: controls.previousKill,
                 Home: function () { seek(0); }}[e.key];
      if (!act) return;
      e.preventDefault();
      e.stopImmediatePropagation();
      if (!e.repeat || e.key.indexOf('Arrow') === 0) act();
    }, true);
    bar.hidden = false;
    return bar;
  }
  function replayView(frame, total, fps, paused, speed, busy, kills) {
    view.frame = frame; view.total = total; view.fps = fps; view.paused = !!paused;
    view.speed = speed; view.busy = !!busy; view.kills = JSON.parse(kills);
    var bar = buildBar();
    if (!bar) return;
    bar.classList.toggle('busy', view.busy);
    bar.pauseButton.textContent = view.paused ? '\u25b6' : '\u275a\u275a';
    bar.speedButton.textContent = speedText(view.speed);
    bar.range.max = total;
    if (!bar.dragging) bar.range.value = frame;
    bar.clock.textContent = clockText(frame) + ' / ' + clockText(total);
    if (bar.ticks.childElementCount !== view.kills.length && !view.busy) {
      bar.ticks.textContent = '';
      view.kills.forEach(function (k) {
        var t = document.createElement('i');
        t.style.left = (100 * k / Math.max(1, total)) + '%';
        bar.ticks.appendChild(t);
      });
    }
  }

  return {
    post: function () { channel.port2.postMessage(0); },
    postBackground: function () { background.port2.postMessage(0); },
    framesRun: 0,
    replayView: replayView,
    clipStart: clipStart,
    clipFrame: clipFrame,
    clipEnd: clipEnd,
    saveClip: saveClip,
    replaySeek: function (frame) {
      setTimeout(function () { Module.ccall('longshot_replay_seek', null, ['number'], [frame]); }, 0);
    },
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
    // A line of the game's notice card, kept where tools can read it.
    notice: function (text) { state.notices.push(text); },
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
      var store = Module.longshotStore;
      var linked = linkMade.catch(function () {});
      store.settle(function () {
        Module._longshot_check_store();
        try { state.log = FS.readFile(logFile, {encoding: 'utf8'}); } catch (e) { state.log = ''; }
        linked.then(function () {
          state.done = true;
          if (quit && !store.yielding()) closingCard();
          store.release();
        });
      });
    }
  };
})();
