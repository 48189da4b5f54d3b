#!/usr/bin/env node
// The web build in the other engines phones run: Firefox's (Gecko) and WebKit's, the engine of
// every iPhone browser. Each engine plays a core set (the menu draws, a tap on play reaches the
// level selection, the bot's level 1 ends as the desktop build's does, a purchase outlives a
// reload, a portrait turn brings the card and pauses);
// then the bot plays a few levels headless in all three engines and natively, to one summary.
// The engines run side by side; a missing or broken engine fails its set.
// Usage: node tests/web/test_engines.js [--engines firefox,webkit] [--shots DIR]
'use strict';
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {root, serve, scratch} = require('./browser');
const engines = require('./engines');
const pixels = require('./pixels');

const native = process.env.LONGSHOT_NATIVE || path.join(root, 'build', 'debug', 'src', 'app', 'longshot');
const menu = '1.MainMenu';
const {sleep, until, runEnd} = engines;

function prefsFile(dir, name, prefs) {
  fs.writeFileSync(path.join(dir, name), JSON.stringify(prefs));
  return '/extra/' + name;
}

function sameRun(what, got, want) {
  if (JSON.stringify(got) !== JSON.stringify(want))
    throw new Error(what + ' differs:\n' + JSON.stringify(got) + '\n' + JSON.stringify(want));
}

// The desktop build's summary of a headless bot run from the given store.
function nativeBot(dir, prefs, level, seed, seconds) {
  const data = fs.mkdtempSync(path.join(dir, 'native-'));
  fs.writeFileSync(path.join(data, 'prefs.json'), JSON.stringify(prefs));
  const out = execFileSync(native, ['--headless', '--data-dir', data, '--scene', '5.Levels', '--bot',
                                    '--seed', String(seed), '--seconds', String(seconds), '--summary'],
                           {encoding: 'utf8', maxBuffer: 64 << 20});
  return JSON.parse(out.trim().split('\n').pop());
}

const levelPrefs = (level) => ({level, gun: 0, cash: 100, ['levelPlayed' + (level - 1)]: 1});
const evaluate = (d) => (fn, ...args) => d.eval(fn, ...args);

// A level in play on a drawn page, its intro skipped by the input script.
async function levelInPlay(d, url, dir, store, seconds) {
  fs.writeFileSync(path.join(dir, 'skip.txt'), '1 click SkipButton\n');
  const prefs = prefsFile(dir, store + '.json', levelPrefs(1));
  await d.goto(`${url}?scene=5.Levels&seed=4&seconds=${seconds}&store=${store}&input=/extra/skip.txt` +
               `&prefs=${prefs}`);
  await until(d, () => window.longshot && window.longshot.scene === '5.Levels', undefined, 90000);
  await sleep(3000);
}

const core = [
  ['the menu draws', async (d, {url, shots}) => {
    await d.goto(`${url}?scene=${menu}&store=${d.name}-menu`);
    await until(d, (m) => !!(window.longshot && window.longshot.scenes && m in window.longshot.scenes),
                menu, 120000);
    await sleep(2000);
    const shot = await d.screenshot();
    if (shots) fs.writeFileSync(path.join(shots, `${d.name}-menu.png`), Buffer.from(shot, 'base64'));
    const v = await pixels.variety(shot, evaluate(d));
    if (!(v > 0.2)) throw new Error('the menu frame looks blank (' + v + ' of its pixels differ)');
  }],
  ['a tap on play reaches the level selection', async (d, {url}) => {
    await d.goto(`${url}?scene=${menu}&store=${d.name}-tap`);
    await until(d, (m) => window.longshot && window.longshot.scene === m, menu, 120000);
    await sleep(2000);
    const ratio = await d.eval(() => window.devicePixelRatio || 1);
    const at = await pixels.amberButton(await d.screenshot(), ratio, evaluate(d));
    if (!at) throw new Error('no play button on the page');
    await d.tap(at.x, at.y);
    await until(d, () => window.longshot.scene === '2.LevelSelection', undefined, 30000);
  }],
  ['the bot wins level 1 with the desktop build\'s summary', async (d, {url, dir}) => {
    const prefs = levelPrefs(1);
    const file = prefsFile(dir, `${d.name}-bot.json`, prefs);
    await d.goto(`${url}?headless&scene=5.Levels&bot&seed=9&seconds=200&store=${d.name}-bot&prefs=${file}`);
    const {summary} = await runEnd(d, 600000);
    if (!summary.level.levelComplete) throw new Error('level 1 not won: ' + JSON.stringify(summary.level));
    sameRun('the page run', summary, nativeBot(dir, prefs, 1, 9, 200));
  }],
  ['a purchase survives a reload', async (d, {url, dir}) => {
    const prefs = prefsFile(dir, `${d.name}-rich.json`, {cash: 100000, gun0: 1});
    fs.writeFileSync(path.join(dir, 'buy.txt'), '1.0 call GunSelection.Next\n1.5 call GunSelection.Equip\n');
    const store = `${d.name}-shop`;
    await d.goto(`${url}?headless&scene=3.GunSelection&frames=150&store=${store}&input=/extra/buy.txt` +
                 `&prefs=${prefs}`);
    const bought = (await runEnd(d, 60000)).summary.prefs;
    if (bought.gun1 !== 1 || !(bought.cash < 100000)) throw new Error('nothing bought: ' + JSON.stringify(bought));
    await d.goto(`${url}?headless&scene=3.GunSelection&frames=2&store=${store}`);
    const after = (await runEnd(d, 60000)).summary.prefs;
    if (after.gun1 !== 1 || after.cash !== bought.cash)
      throw new Error('the purchase did not survive: ' + JSON.stringify(after));
  }],
  ['a portrait turn shows the card and pauses the level', async (d, {url, dir, shots}) => {
    await levelInPlay(d, url, dir, `${d.name}-turn`, 9);
    if (shots) fs.writeFileSync(path.join(shots, `${d.name}-level.png`),
                                Buffer.from(await d.screenshot(), 'base64'));
    await d.resize(412, 915);
    await sleep(1500);
    if (shots) fs.writeFileSync(path.join(shots, `${d.name}-portrait.png`),
                                Buffer.from(await d.screenshot(), 'base64'));
    const {summary} = await runEnd(d, 60000);
    await d.resize(1280, 720);
    if (!summary.level.paused) throw new Error('the level plays on: ' + JSON.stringify(summary.level));
  }],
];

// Whole levels with the bot, headless: the same summary in every engine and natively.
const kDeterminismRuns = [[1, 11, 60], [4, 12, 60], [8, 13, 60]];
async function determinism(d, {url, dir}) {
  const got = [];
  for (const [level, seed, seconds] of kDeterminismRuns) {
    const file = prefsFile(dir, `${d.name}-det${level}.json`, levelPrefs(level));
    await d.goto(`${url}?headless&scene=5.Levels&bot&seed=${seed}&seconds=${seconds}` +
                 `&store=${d.name}-det${level}&prefs=${file}`);
    got.push((await runEnd(d, 600000)).summary);
  }
  return got;
}

async function runEngine(name, ctx) {
  const results = [];
  let d;
  try {
    d = await engines.open(name);
  } catch (e) {
    return {name, results: [[`${name}: the engine starts`, e]], runs: null};
  }
  for (const [test, fn] of core) {
    const started = Date.now();
    try {
      await fn(d, ctx);
      results.push([`${name}: ${test} (${((Date.now() - started) / 1000).toFixed(1)} s)`, null]);
    } catch (e) {
      results.push([`${name}: ${test}`, e]);
    }
  }
  let runs = null;
  try { runs = await determinism(d, ctx); } catch (e) {
    results.push([`${name}: the determinism runs`, e]);
  }
  await d.close().catch(() => {});
  return {name, results, runs};
}

(async () => {
  const arg = (flag) => { const i = process.argv.indexOf(flag); return i > 0 ? process.argv[i + 1] : null; };
  const chosen = (arg('--engines') || 'firefox,webkit').split(',');
  const shots = arg('--shots');
  if (shots) fs.mkdirSync(shots, {recursive: true});
  const dir = scratch();
  const server = await serve(dir);
  const ctx = {url: server.url, dir, shots};
  // Chromium's share is the determinism runs alone: the rest of its tests are the main web set.
  const chromium = (async () => {
    const d = await engines.open('chromium');
    try { return {name: 'chromium', results: [], runs: await determinism(d, ctx)}; }
    catch (e) { return {name: 'chromium', results: [['chromium: the determinism runs', e]], runs: null}; }
    finally { await d.close().catch(() => {}); }
  })();
  const done = await Promise.all([chromium, ...chosen.map((n) => runEngine(n, ctx))]);
  await server.stop();

  let passed = 0, failed = 0;
  for (const {results} of done)
    for (const [name, error] of results) {
      if (error) { failed++; console.log(`engines: FAIL  ${name}: ${error.message}`); }
      else { passed++; console.log(`engines: ok    ${name}`); }
    }
  // The determinism check: each engine's runs against the desktop build's.
  const want = kDeterminismRuns.map(([level, seed, seconds]) => nativeBot(dir, levelPrefs(level), level, seed, seconds));
  for (const {name, runs} of done) {
    if (!runs) continue;
    try {
      runs.forEach((got, i) => sameRun(`level ${kDeterminismRuns[i][0]}`, got, want[i]));
      passed++;
      console.log(`engines: ok    ${name}: levels ${kDeterminismRuns.map((r) => r[0]).join(', ')} end as natively`);
    } catch (e) {
      failed++;
      console.log(`engines: FAIL  ${name}: ${e.message}`);
    }
  }
  console.log(`engines: ${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
