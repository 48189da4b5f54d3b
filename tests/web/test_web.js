#!/usr/bin/env node
// The web build in a real browser: the page draws the menu, a phone's tap reaches the level
// selection, the bot wins level 1 in a headless page run, a purchase outlives a reload, the
// service worker starts the game without the server, a hidden page is an app pause, and a
// recorded page run downloads a replay that plays to the same run on the desktop and in a page,
// and a page's run link plays to the same run in a fresh page and on the desktop.
// Usage: node tests/web/test_web.js [--screenshot FILE] [--only TEXT]
//   --screenshot FILE  the README's phone picture; --only TEXT  the tests whose name holds TEXT
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {root, serve, launch, scratch, until, runEnd} = require('./browser');
const pixels = require('./pixels');

// The desktop build that plays the page's replays headless.
const native = process.env.LONGSHOT_NATIVE || path.join(root, 'build', 'debug', 'src', 'app', 'longshot');

const phone = {width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true,
               isLandscape: true};
const desktop = {width: 1280, height: 720};
const menu = '1.MainMenu';

const pageEval = (page) => (fn, ...args) => page.evaluate(fn, ...args);
const variety = async (page) => pixels.variety(await page.screenshot({encoding: 'base64'}), pageEval(page));
const amberButton = async (page) =>
  pixels.amberButton(await page.screenshot({encoding: 'base64'}), phone.deviceScaleFactor, pageEval(page));

function prefsFile(dir, name, prefs) {
  fs.writeFileSync(path.join(dir, name), JSON.stringify(prefs));
  return '/extra/' + name;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's downloads land in a folder of their own; resolves to a function that waits for
// `count` finished files there and returns their paths, oldest first.
async function catchDownloads(page) {
  const folder = fs.mkdtempSync(path.join(scratch(), 'downloads-'));
  const cdp = await page.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: folder});
  return async (count) => {
    const files = () => fs.readdirSync(folder);
    const finished = () => files().length >= count && !files().some((f) => f.endsWith('.crdownload'));
    for (let waited = 0; !finished(); waited += 100) {
      if (waited > 30000) throw new Error(count + ' downloads awaited, got ' + JSON.stringify(files()));
      await sleep(100);
    }
    return files().map((f) => path.join(folder, f))
      .sort((a, b) => fs.statSync(a).mtimeMs - fs.statSync(b).mtimeMs);
  };
}

// The desktop host's summary of a replay played headless.
function nativeReplay(file) {
  const out = execFileSync(native, ['--headless', '--replay', file, '--summary'], {encoding: 'utf8'});
  return JSON.parse(out.trim().split('\n').pop());
}

// The desktop host's summary of a run link played headless.
function nativeLink(link) {
  const out = execFileSync(native, ['--headless', '--replay-link', link, '--summary'], {encoding: 'utf8'});
  return JSON.parse(out.trim().split('\n').pop());
}

// The link's replay rewritten as another game version would have written it: whole, its
// checksum right, its version not this one.
function otherVersionLink(link) {
  const zlib = require('zlib');
  const at = link.indexOf('#run=') + 5;
  const bytes = Buffer.from(zlib.inflateSync(Buffer.from(link.slice(at), 'base64url')));
  const game = bytes.indexOf('"game":"') + 8;
  bytes[game] = bytes[game] === 0x39 ? 0x38 : 0x39;
  const body = bytes.length - 13;
  let h = 0xcbf29ce484222325n;
  for (let i = 0; i < body; i++) h = ((h ^ BigInt(bytes[i])) * 0x100000001b3n) & 0xffffffffffffffffn;
  bytes.writeBigUInt64LE(h, bytes.length - 8);
  return link.slice(0, at) + zlib.deflateSync(bytes).toString('base64url');
}

// What a WebM file holds: its document type and its frames (simple blocks and block groups).
// Segments and clusters are walked into, whatever their size says (a recorder streams them
// with an unknown size); every other element is stepped over.
function webmFrames(bytes) {
  let at = 0, docType = null, frames = 0;
  const vint = (keepMarker) => {
    const first = bytes[at];
    let len = 1;
    while (len <= 8 && !(first & (0x80 >> (len - 1)))) len++;
    if (len > 8) throw new Error('not EBML at byte ' + at);
    let v = keepMarker ? first : first & (0xff >> len);
    for (let i = 1; i < len; i++) v = v * 256 + bytes[at + i];
    at += len;
    return v;
  };
  const masters = new Set([0x18538067, 0x1f43b675]);
  while (at < bytes.length) {
    const id = vint(true), size = vint(false);
    if (id === 0x1a45dfa3 || masters.has(id)) continue;
    if (id === 0x4282) docType = Buffer.from(bytes.slice(at, at + size)).toString();
    if (id === 0xa3 || id === 0xa0) frames++;
    at += size;
  }
  return {docType, frames};
}

function sameRun(what, got, want) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    throw new Error(what + ' differs:\n' + JSON.stringify(got) + '\n' + JSON.stringify(want));
}

const tests = [
  ['the page loads and the main menu draws', async ({browser, url}) => {
    const page = await browser.newPage();
    await page.setViewport(desktop);
    await page.goto(url);
    await until(page, (m) => window.longshot && window.longshot.scenes && m in window.longshot.scenes,
                menu, 90000);
    await new Promise((r) => setTimeout(r, 1500));
    const v = await variety(page);
    if (!(v > 0.2)) throw new Error('the menu frame looks blank (' + v + ' of its pixels differ)');
    await page.close();
  }],
  ['a tap on play in a phone-sized touch page reaches the level selection', async ({browser, url}, opts) => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(url + '?scene=' + menu + '&store=phone');
    await until(page, (m) => window.longshot.scene === m, menu);
    await new Promise((r) => setTimeout(r, 1500));
    const at = await amberButton(page);
    if (!at) throw new Error('no play button on the page');
    await page.touchscreen.tap(at.x, at.y);
    await until(page, () => window.longshot.scene === '2.LevelSelection', undefined, 30000);
    await page.close();
  }],
  ['a phone browser without full screen, orientation lock, vibration, share or locks plays on, ' +
   'and says once that it may clear the store', async ({browser, url}) => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const errors = [];
    page.on('pageerror', (e) => errors.push(e.message));
    // An iPhone's page, as far as these calls go: none of them there, and no lasting storage.
    await page.evaluateOnNewDocument(() => {
      delete Element.prototype.requestFullscreen;
      delete Element.prototype.webkitRequestFullscreen;
      if (window.screen.orientation) Object.defineProperty(screen.orientation, 'lock', {value: undefined});
      for (const name of ['vibrate', 'share', 'locks'])
        Object.defineProperty(Navigator.prototype, name, {value: undefined, configurable: true});
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => Promise.resolve(false);
      // Earlier pages of this site heard the notice already; this tab starts as a new player.
      if (!sessionStorage.getItem('fresh')) {
        sessionStorage.setItem('fresh', '1');
        localStorage.removeItem('longshot.storageNotice');
      }
    });
    const notice = () => page.evaluate(() => {
      const box = document.getElementById('storage-note');
      return box && !box.hidden ? box.textContent : '';
    });
    await page.goto(url + '?scene=' + menu + '&store=iphone');
    await until(page, (m) => window.longshot.scene === m, menu);
    await sleep(1500);
    if (!/home screen/.test(await notice())) throw new Error('no word that the store may be cleared');
    const at = await amberButton(page);
    if (!at) throw new Error('no play button on the page');
    await page.touchscreen.tap(at.x, at.y);
    await until(page, () => window.longshot.scene === '2.LevelSelection', undefined, 30000);
    await page.reload();
    await until(page, (m) => window.longshot.scene === m, menu);
    await sleep(1500);
    if (await notice()) throw new Error('the store notice came twice');
    if (errors.length) throw new Error('the page threw: ' + errors.join('; '));
    await page.close();
  }],
  ['a page with a notch lays out inside it, and its replay keeps the notch', async ({browser, url}) => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const downloads = await catchDownloads(page);
    await page.goto(url + '?scene=' + menu + '&store=notch&seconds=12&record=1&safe-area=420,0,420,90');
    await until(page, (m) => window.longshot.scene === m, menu);
    await sleep(1500);
    const at = await amberButton(page);
    if (!at) throw new Error('no play button on the page');
    await page.touchscreen.tap(at.x, at.y);
    await until(page, () => window.longshot.scene === '2.LevelSelection', undefined, 30000);
    const {summary} = await runEnd(page, 60000);
    // The tap lands where it landed only on the recorded layout.
    const [file] = await downloads(1);
    sameRun('the desktop replay', nativeReplay(file), summary);
    await page.close();
  }],
  ['a 150 ms stall of the page during the music plays no silence the worklet was not given',
   async ({browser, url}) => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    await page.goto(url + '?scene=' + menu + '&store=stall');
    await until(page, (m) => window.longshot.scene === m, menu);
    await page.touchscreen.tap(5, 5);
    // Half a second of music played from the page's blocks: the queue is running.
    await until(page, () => window.longshot.audio && window.longshot.audio.played > 24000, undefined, 30000);
    const before = await page.evaluate(() => window.longshot.audio);
    await page.evaluate(() => { const t = performance.now(); while (performance.now() - t < 150); });
    await sleep(800);
    const after = await page.evaluate(() => window.longshot.audio);
    if (!(after.played - before.played > 0.5 * after.rate)) throw new Error('the sound stopped: ' + JSON.stringify(after));
    if (after.starved !== before.starved)
      throw new Error((after.starved - before.starved) + ' frames of silence through the stall');
    await page.close();
  }],
  ['at a phone\'s speed the splash draws frames while the sounds and pictures are made, and the loading screen before the level',
   async ({browser, url, dir}) => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
    fs.writeFileSync(path.join(dir, 'to-level.txt'),
                     '3.0 click PlayButton\n5.0 click LevelButton1\n6.0 click DescriptionContinueButton\n' +
                     '7.5 click GunEquipButton\n');
    await page.goto(url + '?store=slices&input=/extra/to-level.txt');
    await until(page, (m) => window.longshot.scenes && window.longshot.scenes[m], menu, 180000);
    // Made in slices between frames, not in one task before the first.
    const made = await page.evaluate(() => window.longshot.assetsMadeAfterFrames);
    if (!(made >= 3)) throw new Error('the sounds and pictures were made after ' + made + ' frames');
    const framesAt = (scene) => until(page, (s) => window.longshot.scene === s && Module.longshotHost.framesRun, scene, 180000);
    const loading = await framesAt('4.Loading');
    const level = await framesAt('5.Levels');
    if (!(level - loading >= 3)) throw new Error('the loading screen drew ' + (level - loading) + ' frames');
    await page.close();
  }],
  ['a headless run of level 1 with the bot wins and writes the unlock', async ({browser, url, dir}) => {
    const page = await browser.newPage();
    const prefs = prefsFile(dir, 'level1.json', {level: 1, gun: 0, cash: 100});
    await page.goto(url + '?headless&scene=5.Levels&bot&seed=1&seconds=200&store=bot&prefs=' + prefs);
    const {summary, log} = await runEnd(page, 600000);
    if (!summary.level.levelComplete) throw new Error('level 1 not won: ' + JSON.stringify(summary.level));
    // "level" + N set to 1 is what unlocks the level after N.
    if (summary.prefs.level1 !== 1) throw new Error('level 2 not unlocked: ' + JSON.stringify(summary.prefs));
    if (!log.includes('\n') || summary.frames !== 200 * 60) throw new Error('no log or a short run');
    await page.close();
  }],
  ['a run link made in one page plays to the same run in a fresh page, on its card and on the desktop',
   async ({browser, url, dir}) => {
    const page = await browser.newPage();
    const prefs = prefsFile(dir, 'link.json', {level: 1, gun: 0, cash: 100, levelPlayed0: 1});
    await page.goto(url + '?headless&scene=5.Levels&bot&seed=4&seconds=40&store=link&prefs=' + prefs);
    const {summary} = await runEnd(page, 120000);
    if (!(summary.level.enemyKillCounter > 0)) throw new Error('nothing to show: ' + JSON.stringify(summary.level));
    const link = await page.evaluate(() => window.longshot.shareLink);
    const site = new URL('/', url).href;
    if (!link || !link.startsWith(site + '#run=')) throw new Error('the link is ' + String(link).slice(0, 80));
    // A fresh page: a new document of its own, with nothing of the run but the link.
    const played = page;
    await played.goto('about:blank');
    await played.goto(site + '?headless' + link.slice(link.indexOf('#')));
    sameRun('the page replay of the link', (await runEnd(played, 120000)).summary, summary);
    const card = await played.evaluate(() => ({lines: window.longshot.verdict,
                                                shown: !document.getElementById('verdict').hidden,
                                                rows: Array.from(document.querySelectorAll('#verdict .lines > *'))
                                                  .map((row) => row.textContent)}));
    const level = summary.level;
    const want = ['VERIFIED BY REPLAY', 'LEVEL 1  OUTPOST',
                  'TARGETS ' + level.enemyKillCounter + ' OF ' + level.enemyCount,
                  'HEAD SHOTS ' + level.headShots];
    if (!card.shown || !want.every((line) => card.lines.includes(line) && card.rows.includes(line)))
      throw new Error('the card shows ' + JSON.stringify(card) + ', not ' + JSON.stringify(want));
    await played.close();
    sameRun('the desktop replay of the link', nativeLink(link), summary);
  }],
  ['a damaged, a cut and another version\'s run link each show their line and the menu',
   async ({browser, url}) => {
    const page = await browser.newPage();
    await page.goto(url + '?headless&scene=5.Levels&bot&seed=4&seconds=3&store=badlink');
    await runEnd(page, 60000);
    const link = await page.evaluate(() => window.longshot.shareLink);
    const at = link.indexOf('#run=') + 5;
    const middle = at + Math.floor((link.length - at) / 2);
    const cases = [
      ['damaged', link.slice(0, middle) + (link[middle] === 'A' ? 'B' : 'A') + link.slice(middle + 1), 'damaged'],
      ['cut', link.slice(0, middle), 'cut short'],
      ['another version', otherVersionLink(link), 'game version '],
    ];
    const shown = page;
    await shown.setViewport(desktop);
    for (const [name, bad, says] of cases) {
      await shown.goto('about:blank');
      await shown.goto(new URL('/', url).href + '?frames=600&store=badlink' + bad.slice(bad.indexOf('#')));
      await until(shown, (m) => window.longshot.scene === m, menu, 60000);
      const seen = await shown.evaluate(() => ({line: window.longshot.linkError,
                                                box: document.getElementById('error').innerText,
                                                hash: location.hash}));
      if (!seen.line || !seen.line.includes(says) || seen.box !== seen.line || seen.line.includes('\n'))
        throw new Error(name + ': the page says ' + JSON.stringify(seen));
    }
    await shown.close();
  }],
  ['a watched run link seeks on its timeline to the frame state of playing through, and jumps to its kills',
   async ({browser, url, dir}) => {
    const page = await browser.newPage();
    const prefs = prefsFile(dir, 'watch.json', {level: 1, gun: 0, cash: 100, levelPlayed0: 1});
    await page.goto(url + '?headless&scene=5.Levels&bot&seed=4&seconds=40&store=watch&prefs=' + prefs);
    const {summary} = await runEnd(page, 120000);
    const link = await page.evaluate(() => window.longshot.shareLink);
    const site = new URL('/', url).href, run = link.slice(link.indexOf('#'));
    // Played through in a headless page to a frame and stopped there.
    const playedTo = async (frames) => {
      await page.goto('about:blank');
      await page.goto(site + '?headless&frames=' + frames + run);
      return (await runEnd(page, 120000)).summary;
    };
    const through = {1500: await playedTo(1500), 600: await playedTo(600)};
    await page.goto('about:blank');
    await page.setViewport(desktop);
    await page.goto(site + run);
    const ready = () => window.longshot.replay && !window.longshot.replay.state().busy &&
      window.longshot.replay.state().total > 0;
    await until(page, ready, undefined, 60000);
    await page.evaluate(() => window.longshot.replay.pause());
    const view = () => page.evaluate(() => window.longshot.replay.state());
    const seekTo = async (frame) => {
      await page.evaluate((f) => window.longshot.replay.seek(f), frame);
      await until(page, (f) => { const s = window.longshot.replay.state(); return !s.busy && s.frame === f; },
                  frame, 30000);
      return JSON.parse(await page.evaluate(() => window.longshot.replay.summary()));
    };
    const started = Date.now();
    sameRun('a seek forward', await seekTo(1500), through[1500]);
    sameRun('a seek back', await seekTo(600), through[600]);
    const seekMs = Date.now() - started;
    const {kills, total} = await view();
    if (kills.length !== summary.level.enemyKillCounter || total !== summary.frames)
      throw new Error('the timeline knows ' + JSON.stringify({kills, total}) + ' of ' + JSON.stringify(summary.level));
    // The next kill: two seconds before it, as the bar's button and K go.
    const next = kills.map((k) => Math.max(0, k - 120)).find((k) => k > 601);
    await page.keyboard.press('k');
    await until(page, (f) => window.longshot.replay.state().frame === f, next, 30000);
    // Speeds from a quarter to four times, and the pause lets go.
    for (let i = 0; i < 3; i++) await page.keyboard.press('=');
    await page.keyboard.press(' ');
    const before = (await view()).frame;
    await sleep(1000);
    const after = await view();
    if (after.speed !== 4 || after.paused || !(after.frame > before + 30))
      throw new Error('four times from ' + before + ': ' + JSON.stringify(after));
    console.log('web: two seeks, one forward and one back, took ' + seekMs + ' ms');
    await page.close();
  }],
  ['a kill camera in a drawn page offers SAVE CLIP: a WebM of every frame it filmed', async ({browser, url, dir}) => {
    const page = await browser.newPage();
    await page.setViewport(desktop);
    const downloads = await catchDownloads(page);
    const prefs = prefsFile(dir, 'clip.json', {level: 1, gun: 0, cash: 100, levelPlayed0: 1});
    await page.goto(url + '?scene=5.Levels&bot&seed=1&seconds=60&store=clip&prefs=' + prefs);
    await until(page, () => window.longshot.clip || window.longshot.done, undefined, 120000);
    const clip = await page.evaluate(async () => {
      const c = window.longshot.clip;
      return c && {name: c.name, frames: c.frames, size: c.size, type: c.type,
                   bytes: Array.from(new Uint8Array(await c.blob.arrayBuffer()))};
    });
    if (!clip) throw new Error('the run ended without a kill camera clip');
    const held = webmFrames(clip.bytes);
    if (held.docType !== 'webm' || held.frames !== clip.frames || !(clip.frames > 2))
      throw new Error('the clip holds ' + JSON.stringify(held) + ' of ' + clip.frames + ' frames filmed');
    await page.click('#save-clip');
    const [file] = await downloads(1);
    if (path.basename(file) !== clip.name || fs.statSync(file).size !== clip.size)
      throw new Error('the download is ' + path.basename(file));
    console.log('web: the clip: ' + clip.frames + ' frames, ' + clip.size + ' bytes, ' + clip.type);
    await page.close();
  }],
  ['a purchase in the gun shop survives a reload', async ({browser, url, dir}) => {
    const page = await browser.newPage();
    const prefs = prefsFile(dir, 'rich.json', {cash: 100000, gun0: 1});
    fs.writeFileSync(path.join(dir, 'buy.txt'), '1.0 call GunSelection.Next\n1.5 call GunSelection.Equip\n');
    await page.goto(url + '?headless&scene=3.GunSelection&frames=150&store=shop&input=/extra/buy.txt&prefs=' + prefs);
    const bought = (await runEnd(page, 60000)).summary.prefs;
    if (bought.gun1 !== 1 || !(bought.cash < 100000)) throw new Error('nothing bought: ' + JSON.stringify(bought));
    await page.goto(url + '?headless&scene=3.GunSelection&frames=2&store=shop');
    const after = (await runEnd(page, 60000)).summary.prefs;
    if (after.gun1 !== 1 || after.cash !== bought.cash)
      throw new Error('the purchase did not survive: ' + JSON.stringify(after));
    await page.close();
  }],
  ['a touch run of level 1 with record=1 downloads a replay that plays to the same run headless',
   async ({browser, url, dir}) => {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const downloads = await catchDownloads(page);
    const prefs = prefsFile(dir, 'record.json', {level: 1, gun: 0, cash: 100, levelPlayed0: 1});
    await page.goto(url + '?scene=5.Levels&seed=5&seconds=12&record=1&store=record&prefs=' + prefs);
    await until(page, () => window.longshot.scene === '5.Levels', undefined, 60000);
    await sleep(1500);
    // SKIP (top right) ends the intro; a look on the pad, then the fire button (bottom right)
    // a few times: every touch a widget's pointer.
    await page.touchscreen.tap(850, 33);
    await sleep(500);
    await page.touchscreen.touchStart(600, 200);
    for (let i = 1; i <= 5; i++) await page.touchscreen.touchMove(600 + 8 * i, 200 - 2 * i);
    await page.touchscreen.touchEnd();
    for (let i = 0; i < 3; i++) {
      await page.touchscreen.tap(839, 328);
      await sleep(1800);
    }
    const {summary} = await runEnd(page, 120000);
    if (!(summary.level.clip < 5 || summary.level.chamber === 0))
      throw new Error('no shot fired: ' + JSON.stringify(summary.level));
    const [file] = await downloads(1);
    if (!/^longshot-level1-\d{4}-\d\d-\d\d-\d{6}\.replay$/.test(path.basename(file)))
      throw new Error('the replay is named ' + path.basename(file));
    sameRun('the desktop replay', nativeReplay(file), summary);
    // The same file played in a page of the same site.
    fs.copyFileSync(file, path.join(dir, 'touch.replay'));
    const played = await browser.newPage();
    await played.goto(url + '?headless&replay=/extra/touch.replay');
    sameRun('the page replay', (await runEnd(played, 120000)).summary, summary);
    await played.close();
    await page.close();
  }],
  ['leaving a level with record=1 downloads its replay, and so does SAVE REPLAY on a panel',
   async ({browser, url, dir}) => {
    const page = await browser.newPage();
    await page.setViewport(desktop);
    const downloads = await catchDownloads(page);
    const prefs = prefsFile(dir, 'leave.json', {level: 2, gun: 0, cash: 100, levelPlayed1: 1});
    fs.writeFileSync(path.join(dir, 'leave.txt'),
                     '1 click SkipButton\n2 click PauseButton\n3 click SaveReplayButton\n' +
                     '4 click PauseMenuButton\n');
    await page.goto(url + '?scene=5.Levels&seed=2&seconds=11&record=1&store=leave&input=/extra/leave.txt' +
                    '&prefs=' + prefs);
    const {summary} = await runEnd(page, 120000);
    if (summary.scene !== menu) throw new Error('the level was not left: ' + summary.scene);
    // The panel's, the level's end, the run's end: each the run so far.
    const files = await downloads(3);
    const names = files.map((f) => path.basename(f));
    if (!names.every((n) => n.startsWith('longshot-level2-'))) throw new Error(names.join(' '));
    const sizes = files.map((f) => fs.statSync(f).size);
    if (!(sizes[0] < sizes[1] && sizes[1] < sizes[2])) throw new Error('sizes ' + sizes.join(' '));
    sameRun('the desktop replay', nativeReplay(files[2]), summary);
    await page.close();
  }],
  ['a replay recorded by the desktop host plays in a page to the same run', async ({browser, url, dir}) => {
    const data = fs.mkdtempSync(path.join(dir, 'desktop-'));
    fs.writeFileSync(path.join(data, 'prefs.json'), JSON.stringify({level: 1, gun: 0, cash: 100}));
    const replay = path.join(dir, 'desktop.replay');
    const out = execFileSync(native, ['--headless', '--data-dir', data, '--scene', '5.Levels', '--bot',
                                      '--seed', '6', '--seconds', '20', '--ads', 'fill=0.5,latency=0.5',
                                      '--record', replay, '--summary'], {encoding: 'utf8'});
    const recorded = JSON.parse(out.trim().split('\n').pop());
    const page = await browser.newPage();
    await page.goto(url + '?headless&replay=/extra/desktop.replay');
    sameRun('the page replay', (await runEnd(page, 120000)).summary, recorded);
    await page.close();
  }],
  ['with the server stopped, a reload starts the game from the service worker', async ({browser, url, server}) => {
    const page = await browser.newPage();
    await page.goto(url + '?scene=' + menu + '&store=offline');
    await until(page, (m) => window.longshot.scene === m, menu);
    // Installed, the worker takes the page over and holds every file of the site.
    await until(page, () => !!navigator.serviceWorker.controller, undefined, 30000);
    await until(page, () => caches.keys().then((k) => k.length > 0), undefined, 30000);
    await server.stop();
    await page.reload();
    await until(page, (m) => window.longshot.scene === m, menu, 60000);
    await page.close();
  }],
];

// Hiding the page pauses the app: the main menu's return from it shows an app-open ad. The
// pause and the ad are in the run's replay too.
tests.splice(4, 0, ['hiding the page sends app pause and its return sends resume', async ({browser, url}) => {
  const page = await browser.newPage();
  await page.setViewport(desktop);
  const downloads = await catchDownloads(page);
  await page.goto(url + '?scene=' + menu + '&seconds=9&store=hide&ads=latency=0.5,duration=1&record=1');
  await until(page, (m) => window.longshot.scene === m, menu);
  await new Promise((r) => setTimeout(r, 3000));
  const flip = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await flip(true);
  await new Promise((r) => setTimeout(r, 300));
  await flip(false);
  const {summary, log} = await runEnd(page, 60000);
  const appOpen = summary.ads.filter((a) => a.format === 'app_open' && a.event === 'show');
  if (appOpen.length !== 1) throw new Error('no app-open ad on return: ' + JSON.stringify(summary.ads));
  const [file] = await downloads(1);
  sameRun('the desktop replay', nativeReplay(file), summary);
  await page.close();
}]);

// The store's windows, failures and damaged entries; before the last test, which stops the server.
tests.splice(tests.length - 1, 0, ...require('./store_cases'));

// What a phone player meets: the away pause, thumb-sized targets, the console, the loading bar;
// before the test that stops the server.
tests.splice(tests.findIndex(([name]) => name.includes('server stopped')), 0,
             ...require('./phone_tests')());

// The README's picture: level 1 in play on a phone, the touch controls on screen.
async function phonePicture(browser, url, dir, file) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const prefs = prefsFile(dir, 'picture.json', {level: 1, gun: 0, cash: 100, levelPlayed0: 1});
  await page.goto(url + '?scene=5.Levels&seed=3&store=picture&prefs=' + prefs);
  await until(page, () => window.longshot.scene === '5.Levels', undefined, 60000);
  await new Promise((r) => setTimeout(r, 7000));
  await page.screenshot({path: file});
  await page.close();
}

(async () => {
  const opts = {};
  const shotAt = process.argv.indexOf('--screenshot');
  if (shotAt > 0) opts.screenshot = path.resolve(process.argv[shotAt + 1]);
  const onlyAt = process.argv.indexOf('--only');
  const chosen = onlyAt > 0 ? tests.filter(([name]) => name.includes(process.argv[onlyAt + 1])) : tests;
  const dir = scratch();
  let server = await serve(dir);
  const browser = await launch();
  if (opts.screenshot) await phonePicture(browser, server.url, dir, opts.screenshot);
  let failed = 0;
  for (const [name, test] of chosen) {
    const started = Date.now();
    try {
      await test({browser, url: server.url, dir, server}, opts);
      console.log(`web: ok    ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (e) {
      failed++;
      console.log(`web: FAIL  ${name}: ${e.message}`);
    }
  }
  await browser.close();
  await server.stop();
  console.log(`web: ${chosen.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
