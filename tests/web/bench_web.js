#!/usr/bin/env node
// The web build's figures beside the native ones, measured in one run, added to the bench
// summary: node tests/web/bench_web.js NATIVE_BINARY SUMMARY_JSON
//   web_transfer_kb            gzip size of everything a first visit downloads
//   web_start_to_menu_ms       navigation to the main menu's first drawn frame (headless Chromium)
//   native_start_to_menu_ms    process start to the same frame in a desktop window, to its exit
//   web_vs_native_headless_speed  headless frames per second of level 4 with the bot, web / native
//   web_vs_native_headless_speed_firefox, _webkit  the same in Firefox and in WebKitGTK
//   web_frame_level1_ms        a drawn frame of level 1 at 1280 x 720 in the browser (median),
//                              the run kept for a replay as every drawn page's is
//   web_frame_kept_vs_unkept   that frame over the same frame of a page with record=0
//   web_record_vs_plain_speed  headless speed of level 4 recording (record=1) / not recording
//   native_record_vs_plain_speed  the same with --record in the desktop build
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {site, serve, launch, scratch, until, runEnd} = require('./browser');
const engines = require('./engines');

const [native, summaryFile] = process.argv.slice(2);
const menu = '1.MainMenu';
const speedSeconds = 60;

function transferKb() {
  const files = ['index.html', 'longshot.js', 'longshot.wasm', 'longshot.data', 'manifest.webmanifest',
                 'audio-worklet.js', 'sw.js', 'logo.png', 'icon-192.png'];
  const bytes = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, f)),
                                                             {level: 9}).length, 0);
  return bytes / 1024;
}

function seconds(fn) {
  const t = process.hrtime.bigint();
  fn();
  return Number(process.hrtime.bigint() - t) / 1e9;
}

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  return v[Math.floor(v.length / 2)];
}

(async () => {
  const dir = scratch();
  fs.writeFileSync(path.join(dir, 'level4.json'), JSON.stringify({level: 4, gun: 0, cash: 100}));
  fs.writeFileSync(path.join(dir, 'level1.json'),
                   JSON.stringify({level: 1, gun: 0, cash: 100, levelPlayed0: 1}));
  const server = await serve(dir);
  const browser = await launch();
  const figures = {web_transfer_kb: transferKb()};

  // Start to menu: a fresh page each time, the best of three (the first compiles shaders).
  const starts = [];
  for (let i = 0; i < 3; i++) {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720});
    await page.goto(server.url + '?scene=' + menu + '&store=bench-start-' + i);
    starts.push(await until(page, (m) => window.longshot.scenes && window.longshot.scenes[m], menu));
    await page.close();
  }
  figures.web_start_to_menu_ms = Math.min(...starts);
  const display = process.env.DISPLAY ? [] : null;
  const nativeRuns = [];
  for (let i = 0; i < 3; i++) {
    const data = fs.mkdtempSync(path.join(dir, 'native-'));
    nativeRuns.push(seconds(() => execFileSync(native, ['--scene', menu, '--frames', '1',
                                                        '--data-dir', data], {stdio: 'ignore'})));
  }
  figures.native_start_to_menu_ms = Math.min(...nativeRuns) * 1000;

  // Headless speed of level 4 with the bot: frames over the seconds of the frame loop alone.
  {
    const speedUrl = (extra) => server.url + `?headless&scene=5.Levels&bot&seed=1&seconds=${speedSeconds}` +
                                '&store=bench-speed&prefs=/extra/level4.json' + extra;
    const fps = (r) => r.summary.frames / (r.loopMs / 1000);
    const webFps = async (extra) => {
      const page = await browser.newPage();
      await page.goto(speedUrl(extra));
      const r = await runEnd(page, 600000);
      await page.close();
      return fps(r);
    };
    const level4 = path.join(dir, 'native-level4');
    const run = (s, extra = []) => {
      fs.rmSync(level4, {recursive: true, force: true});
      fs.mkdirSync(level4);
      fs.copyFileSync(path.join(dir, 'level4.json'), path.join(level4, 'prefs.json'));
      return seconds(() => execFileSync(native, ['--headless', '--scene', '5.Levels', '--bot', '--seed',
                                                 '1', '--seconds', String(s), '--data-dir', level4,
                                                 ...extra], {stdio: 'ignore'}));
    };
    // The loop alone: a run of the same length less a run of no frames.
    const nativeFps = (extra) => (speedSeconds * 60) / (run(speedSeconds, extra) - run(0, extra));
    const web = await webFps('');
    const nativeSpeed = nativeFps([]);
    figures.web_vs_native_headless_speed = web / nativeSpeed;
    figures.web_headless_frames_per_s = web;
    figures.web_record_vs_plain_speed = (await webFps('&record=1')) / web;
    figures.native_record_vs_plain_speed =
      nativeFps(['--record', path.join(dir, 'native.replay')]) / nativeSpeed;
    for (const name of ['firefox', 'webkit']) {
      const d = await engines.open(name);
      await d.goto(speedUrl(''));
      figures['web_vs_native_headless_speed_' + name] = fps(await engines.runEnd(d, 600000)) / nativeSpeed;
      await d.close();
    }
  }

  // Drawn frames of level 1 in play, each finished on the GPU before the clock stops.
  const drawnFrame = async (extra) => {
    const page = await browser.newPage();
    await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1});
    await page.goto(server.url + '?scene=5.Levels&seed=1&store=bench-frame&prefs=/extra/level1.json' + extra);
    await until(page, () => window.longshot.scene === '5.Levels', undefined, 60000);
    await new Promise((r) => setTimeout(r, 6000));
    await page.evaluate(() => { Module.longshotHost.frameTimes = []; Module.longshotHost.timingFrames = true; });
    const ms = await until(page, () => Module.longshotHost.frameTimes.length >= 120 &&
                           Module.longshotHost.frameTimes, undefined, 120000);
    await page.close();
    return median(ms);
  };
  figures.web_frame_level1_ms = await drawnFrame('');
  figures.web_frame_kept_vs_unkept = figures.web_frame_level1_ms / await drawnFrame('&record=0');

  await browser.close();
  await server.stop();
  const summary = fs.existsSync(summaryFile) ? JSON.parse(fs.readFileSync(summaryFile, 'utf8')) : {};
  for (const [k, v] of Object.entries(figures)) summary[k] = Math.round(v * 1000) / 1000;
  fs.writeFileSync(summaryFile, JSON.stringify(summary, null, 2) + '\n');
  console.log(JSON.stringify(figures, null, 2));
})().catch((e) => { console.error('bench_web: ' + e.message); process.exit(1); });
