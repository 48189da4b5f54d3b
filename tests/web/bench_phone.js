#!/usr/bin/env node
// The web build as a mid-range phone runs it, added to the bench summary: headless Chromium
// with the CPU throttled 4x, a 915 x 412 touch page at a pixel ratio of 2.625.
//   node tests/web/bench_phone.js SUMMARY_JSON
//   web_longest_task_start_4x_ms       longest main-thread task, navigation to the main menu
//   web_total_blocking_time_4x_ms      tasks' time over 50 ms, navigation to the main menu
//   web_longest_task_level_load_4x_ms  longest task, the gun shop's equip to level 1 in play
//   web_audio_gap_ms_under_150ms_stall longest silence the page played that it was not given
//                                      while the main thread stalled 150 ms during the music
//   web_scene_pixels_level1            pixels of the 3D scene per frame of level 1 (default)
//   web_scene_pixels_level1_sharp      the same with GRAPHICS on sharp
//   web_paused_main_thread_ms_per_s    main-thread busy time per second on the pause panel
//   web_playing_main_thread_ms_per_frame  busy time per game frame in play
//   web_paused_vs_playing_60fps        the pause's time per second over 60 frames of play
'use strict';
const fs = require('fs');
const path = require('path');
const {serve, launch, scratch, until} = require('./browser');

const [summaryFile] = process.argv.slice(2);
const phone = {width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true,
               isLandscape: true};
const throttle = 4;
const menu = '1.MainMenu';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A phone-sized page at 4x, long tasks observed from before its first script runs.
async function phonePage(browser) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push([e.startTime, e.duration]);
    }).observe({type: 'longtask', buffered: true});
  });
  const cdp = await page.target().createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  return {page, cdp};
}

const tasksBetween = (page, from, to) => page.evaluate(
  (a, b) => window.longTasks.filter(([s, d]) => s + d >= a && s <= b).map(([, d]) => d), from, to);

// Main-thread busy milliseconds per second over `ms`, from the browser's own task clock.
async function busyPerSecond(cdp, ms) {
  const taskSeconds = async () => {
    const {metrics} = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  await cdp.send('Performance.enable');
  const before = await taskSeconds();
  const t = Date.now();
  await sleep(ms);
  const busy = (await taskSeconds()) - before;
  return (busy * 1000) / ((Date.now() - t) / 1000);
}

async function start(browser, url) {
  const {page} = await phonePage(browser);
  await page.goto(url + '?store=phone-start');
  const at = await until(page, (m) => window.longshot.scenes && window.longshot.scenes[m], menu, 180000);
  const tasks = await tasksBetween(page, 0, at);
  await page.close();
  return {longest: Math.max(0, ...tasks), blocking: tasks.reduce((s, d) => s + Math.max(0, d - 50), 0)};
}

async function levelLoad(browser, url) {
  const {page} = await phonePage(browser);
  // Through the menus as a first start goes, each click a while after its button shows.
  await page.goto(url + '?scene=' + menu + '&store=phone-load&input=/extra/to-level.txt');
  const from = await until(page, () => window.longshot.scenes['4.Loading'], undefined, 180000);
  const to = await until(page, () => window.longshot.scenes['5.Levels'], undefined, 180000);
  await sleep(2000);
  const tasks = await tasksBetween(page, from - 1000, to + 2000);
  await page.close();
  return Math.max(0, ...tasks);
}

// The music plays from the first tap; a 150 ms stall of the main thread must not be heard.
async function audioGap(browser, url) {
  const {page} = await phonePage(browser);
  await page.goto(url + '?scene=' + menu + '&store=phone-audio');
  await until(page, (m) => window.longshot.scene === m, menu, 180000);
  await page.touchscreen.tap(5, 5);
  const rate = await until(page, () => window.longshot.audio && window.longshot.audio.played > 48000 &&
                           window.longshot.audio.rate, undefined, 30000);
  const starved = () => page.evaluate(() => window.longshot.audio.starved);
  const before = await starved();
  await page.evaluate(() => { const t = performance.now(); while (performance.now() - t < 150); });
  await sleep(1000);
  const gap = ((await starved()) - before) / rate * 1000;
  await page.close();
  return gap;
}

async function scenePixels(browser, url, store) {
  const {page} = await phonePage(browser);
  await page.goto(url + '?scene=5.Levels&seed=1&store=' + store + '&prefs=/extra/' + store + '.json');
  await until(page, () => window.longshot.scene === '5.Levels', undefined, 180000);
  await sleep(8000);
  const pixels = await page.evaluate(() => window.longshot.scenePixels ||
                                     document.getElementById('canvas').width * document.getElementById('canvas').height);
  await page.close();
  return pixels;
}

// In play the page draws as fast as this machine's software GPU lets it, which is no phone's
// rate: play is counted per frame, and held against 60 frames a second.
async function mainThread(browser, url) {
  const {page, cdp} = await phonePage(browser);
  await page.goto(url + '?scene=5.Levels&seed=1&store=phone-pause&prefs=/extra/phone-pixels.json' +
                  '&input=/extra/pause.txt');
  await until(page, () => window.longshot.scene === '5.Levels', undefined, 180000);
  await sleep(2000);
  const framesRun = () => page.evaluate(() => Module.longshotHost.framesRun);
  const first = await framesRun();
  const playing = await busyPerSecond(cdp, 3000);
  const frames = (await framesRun()) - first;
  await sleep(4000); // the pause panel opens at 8 s of host time
  const paused = await busyPerSecond(cdp, 3000);
  await page.close();
  return {perFrame: (playing * 3) / Math.max(1, frames), paused};
}

(async () => {
  const dir = scratch();
  fs.writeFileSync(path.join(dir, 'to-level.txt'),
                   '3.0 click PlayButton\n5.0 click LevelButton1\n6.0 click DescriptionContinueButton\n' +
                   '7.5 click GunEquipButton\n');
  fs.writeFileSync(path.join(dir, 'pause.txt'), '1 click SkipButton\n8 click PauseButton\n');
  const level1 = {level: 1, gun: 0, cash: 100, levelPlayed0: 1};
  fs.writeFileSync(path.join(dir, 'phone-pixels.json'), JSON.stringify(level1));
  fs.writeFileSync(path.join(dir, 'phone-sharp.json'), JSON.stringify({...level1, Graphics: 2}));
  const server = await serve(dir);
  const browser = await launch();
  const figures = {};
  const s = await start(browser, server.url);
  figures.web_longest_task_start_4x_ms = s.longest;
  figures.web_total_blocking_time_4x_ms = s.blocking;
  figures.web_longest_task_level_load_4x_ms = await levelLoad(browser, server.url);
  figures.web_audio_gap_ms_under_150ms_stall = await audioGap(browser, server.url);
  figures.web_scene_pixels_level1 = await scenePixels(browser, server.url, 'phone-pixels');
  figures.web_scene_pixels_level1_sharp = await scenePixels(browser, server.url, 'phone-sharp');
  const m = await mainThread(browser, server.url);
  figures.web_paused_main_thread_ms_per_s = m.paused;
  figures.web_playing_main_thread_ms_per_frame = m.perFrame;
  figures.web_paused_vs_playing_60fps = m.paused / (m.perFrame * 60);
  await browser.close();
  await server.stop();
  const summary = fs.existsSync(summaryFile) ? JSON.parse(fs.readFileSync(summaryFile, 'utf8')) : {};
  for (const [k, v] of Object.entries(figures)) summary[k] = Math.round(v * 1000) / 1000;
  fs.writeFileSync(summaryFile, JSON.stringify(summary, null, 2) + '\n');
  console.log(JSON.stringify(figures, null, 2));
})().catch((e) => { console.error('bench_phone: ' + e.message); process.exit(1); });
