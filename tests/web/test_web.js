#!/usr/bin/env node
// The web build in a real browser: the page draws the menu, a phone's tap reaches the level
// selection, the bot wins level 1 in a headless page run, a purchase outlives a reload, the
// service worker starts the game without the server, and a hidden page is an app pause.
// Usage: node tests/web/test_web.js [--screenshot FILE]  (the README's phone picture)
'use strict';
const fs = require('fs');
const path = require('path');
const {serve, launch, scratch, until, runEnd} = require('./browser');

const phone = {width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true,
               isLandscape: true};
const desktop = {width: 1280, height: 720};
const menu = '1.MainMenu';

// The share of the page's pixels that differ from its first: a blank canvas has none.
async function variety(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (png) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = 160; c.height = 90;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0, 160, 90);
    const d = g.getImageData(0, 0, 160, 90).data;
    let differ = 0;
    for (let i = 4; i < d.length; i += 4)
      if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) > 24) differ++;
    return differ / (d.length / 4);
  }, shot);
}

// Where the amber play button sits on the page, in CSS pixels, found in the drawn frame.
async function amberButton(page) {
  const shot = await page.screenshot({encoding: 'base64'});
  return page.evaluate(async (png, ratio) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width; c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let sx = 0, sy = 0, n = 0;
    for (let y = 0; y < c.height; y += 2)
      for (let x = 0; x < c.width / 2; x += 2) {
        const i = (y * c.width + x) * 4;
        if (Math.abs(d[i] - 0xf2) < 20 && Math.abs(d[i + 1] - 0xa5) < 20 && Math.abs(d[i + 2] - 0x31) < 30) {
          sx += x; sy += y; n++;
        }
      }
    return n > 200 ? {x: sx / n / ratio, y: sy / n / ratio} : null;
  }, shot, phone.deviceScaleFactor);
}

function prefsFile(dir, name, prefs) {
  fs.writeFileSync(path.join(dir, name), JSON.stringify(prefs));
  return '/extra/' + name;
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

// Hiding the page pauses the app: the main menu's return from it shows an app-open ad.
tests.splice(4, 0, ['hiding the page sends app pause and its return sends resume', async ({browser, url}) => {
  const page = await browser.newPage();
  await page.setViewport(desktop);
  await page.goto(url + '?scene=' + menu + '&seconds=9&store=hide&ads=latency=0.5,duration=1');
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
  await page.close();
}]);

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
  const dir = scratch();
  let server = await serve(dir);
  const browser = await launch();
  if (opts.screenshot) await phonePicture(browser, server.url, dir, opts.screenshot);
  let failed = 0;
  for (const [name, test] of tests) {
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
  console.log(`web: ${tests.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
