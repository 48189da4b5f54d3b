// The browser tests of what a phone player meets: a level hidden and shown again (with its
// app-open ad) waits paused with its clock where it was; every screen's pressable widgets take
// a thumb at 915 x 412 and 740 x 360; log lines reach the console at their level; the loading
// bar never reads full before the module has arrived, compressed as the server sends it.
'use strict';
const fs = require('fs');
const path = require('path');
const {until, runEnd} = require('./browser');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const phoneOf = (width, height) => ({width, height, deviceScaleFactor: 2.6, isMobile: true,
                                     hasTouch: true, isLandscape: true});
const TOUCH = 48, THUMB = 44, EDGE = 16, SLACK = 0.5;

function prefsFile(dir, name, prefs) {
  fs.writeFileSync(path.join(dir, name), JSON.stringify(prefs));
  return '/extra/' + name;
}
function scriptFile(dir, name, lines) {
  fs.writeFileSync(path.join(dir, name), lines.join('\n') + '\n');
  return '/extra/' + name;
}

// The page's host clock, seconds; waits until it has passed `seconds`.
async function untilHostTime(page, seconds, timeoutMs = 120000) {
  await until(page, (s) => { const n = window.longshot.now(); return n && n.time >= s; }, seconds,
              timeoutMs);
}

// Every pressable widget of the screen on show meets the sizes; `least` of them at least.
async function checkWidgets(page, screen, viewport, least) {
  const widgets = await page.evaluate(() => window.longshot.widgets());
  const faults = [];
  if (widgets.length < least) faults.push(`${widgets.length} widgets, wanted ${least}`);
  for (const w of widgets) {
    if (w.w + SLACK < TOUCH || w.h + SLACK < TOUCH) faults.push(`${w.name} is ${w.w}x${w.h}`);
    if (w.x + SLACK < EDGE || w.y + SLACK < EDGE || w.x + w.w > viewport.width - EDGE + SLACK ||
        w.y + w.h > viewport.height - EDGE + SLACK)
      faults.push(`${w.name} at ${w.x},${w.y} ${w.w}x${w.h} is within ${EDGE} px of an edge`);
    if (w.thumb && w.thumb.h + SLACK < THUMB) faults.push(`${w.name}'s thumb is ${w.thumb.h} high`);
  }
  if (faults.length)
    throw new Error(`${screen} at ${viewport.width}x${viewport.height}: ${faults.join('; ')}`);
  return widgets;
}

module.exports = function phoneTests() {
  return [
    ['a level hidden and shown again with its app-open ad waits paused, its clock where it was',
     async ({browser, url, dir}) => {
      const page = await browser.newPage();
      const viewport = phoneOf(915, 412);
      await page.setViewport(viewport);
      const lines = [];
      page.on('console', (m) => lines.push({type: m.type(), text: m.text()}));
      const prefs = prefsFile(dir, 'away.json', {level: 1, gun: 0, cash: 100, levelPlayed0: 1});
      const input = scriptFile(dir, 'away.txt', ['0.5 click SkipButton']);
      await page.goto(url + '?scene=5.Levels&seed=3&store=away&ads=latency=0.2,duration=2&input=' +
                      input + '&prefs=' + prefs);
      await until(page, () => window.longshot.now && window.longshot.now() &&
                  window.longshot.now().level && window.longshot.now().level.gameStarted,
                  undefined, 90000);
      await sleep(1500);
      const flip = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {value: h, configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible',
                                                            configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await flip(true);
      const before = await page.evaluate(() => window.longshot.now());
      await sleep(2500);
      await flip(false);
      // The app-open ad covers the level; only its close answers, and it takes a thumb.
      await until(page, () => window.longshot.widgets().some((w) => w.name === 'AdClose'),
                  undefined, 30000);
      await checkWidgets(page, 'app-open ad', viewport, 1);
      await until(page, () => !window.longshot.widgets().some((w) => w.name === 'AdClose'),
                  undefined, 30000);
      await sleep(2500);
      const after = await page.evaluate(() => window.longshot.now());
      if (!after.level.paused) throw new Error('the level plays on: ' + JSON.stringify(after.level));
      if (after.level.time !== before.level.time)
        throw new Error(`the clock moved from ${before.level.time} to ${after.level.time} s left`);
      const shown = after.ads.filter((a) => a.format === 'app_open' && a.event === 'show');
      if (shown.length !== 1) throw new Error('no app-open ad: ' + JSON.stringify(after.ads));
      await checkWidgets(page, 'pause after the ad', viewport, 3);
      // The game's informational lines are info, not warnings.
      const warned = lines.filter((l) => l.type === 'warning' && !/^warning: /.test(l.text) &&
                                  /Initialization complete|App Paused/.test(l.text));
      if (warned.length) throw new Error('info lines as warnings: ' + JSON.stringify(warned));
      if (!lines.some((l) => l.type === 'info' && l.text === 'Initialization complete'))
        throw new Error('no info line on the console: ' + JSON.stringify(lines.slice(0, 8)));
      await page.close();
    }],
    ['every screen\'s pressable widgets take a thumb at 915 x 412 and 740 x 360',
     async ({browser, url, dir}) => {
      const prefs = prefsFile(dir, 'thumbs.json', {level: 1, level1: 1, gun: 0, cash: 5000,
                                                   levelPlayed0: 1});
      // Each screen, the steps to it (host seconds) and the widgets it holds at least.
      const screens = [
        ['1.MainMenu', [[2, 'menu', 5], [3, 'click SettingsButton'], [4, 'settings', 7],
                        [5, 'click SettingsCloseButton'], [6, 'tap Escape'], [7, 'exit', 2]]],
        ['2.LevelSelection', [[2, 'level selection', 3], [3, 'click LevelButton1'],
                              [4, 'level description', 2]]],
        ['3.GunSelection', [[2, 'gun shop', 3]]],
        ['5.Levels', [[0.8, 'intro', 1], [1, 'click SkipButton'], [3, 'play', 6],
                      [4, 'click PauseButton'], [5, 'pause', 4], [6, 'click PauseResumeButton'],
                      [7, 'call GameManager.LevelComplete'], [8.5, 'level complete', 3]]],
        ['5.Levels', [[1, 'click SkipButton'], [3, 'call GameManager.LevelFailed'],
                      [4.5, 'level failed', 2]]],
      ];
      // One page for them all, each screen a fresh load of it.
      const page = await browser.newPage();
      for (const viewport of [phoneOf(915, 412), phoneOf(740, 360)]) {
        await page.setViewport(viewport);
        for (const [scene, steps] of screens) {
          const name = `thumbs-${viewport.width}-${scene}-${steps.length}.txt`;
          const input = scriptFile(dir, name, steps.filter((s) => s.length === 2)
                                                   .map(([t, action]) => `${t} ${action}`));
          await page.goto(url + '?scene=' + scene + '&seed=1&ads=fill=0&store=thumbs' +
                          viewport.width + '&input=' + input + '&prefs=' + prefs);
          await until(page, () => window.longshot.now && window.longshot.now(), undefined, 90000);
          for (const step of steps.filter((s) => s.length === 3)) {
            await untilHostTime(page, step[0]);
            await checkWidgets(page, step[1], viewport, step[2]);
          }
        }
      }
      await page.close();
    }],
    ['the loading bar never reads full before the module has arrived', async ({browser, url}) => {
      const page = await browser.newPage();
      // The page's reader sees the module through a stream that counts what has come.
      await page.evaluateOnNewDocument(() => {
        const fetched = window.fetch;
        window.loadSeen = {bytes: 0, marks: []};
        window.fetch = function (what, options) {
          return fetched(what, options).then((r) => {
            if (!String(what).endsWith('longshot.wasm')) return r;
            const reader = r.body.getReader();
            const body = new ReadableStream({pull(c) {
              return reader.read().then((x) => {
                if (x.done) { c.close(); return; }
                window.loadSeen.bytes += x.value.length;
                c.enqueue(x.value);
              });
            }});
            return new Response(body, {headers: r.headers, status: r.status});
          });
        };
        document.addEventListener('DOMContentLoaded', () => {
          const fill = document.getElementById('fill');
          new MutationObserver(() => window.loadSeen.marks.push(
            {width: parseFloat(fill.style.width) || 0, bytes: window.loadSeen.bytes})
          ).observe(fill, {attributes: true});
        });
      });
      const cdp = await page.target().createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
                     {offline: false, latency: 0, downloadThroughput: 1.5e6, uploadThroughput: 1e6});
      await page.goto(url + '?headless&frames=2&store=loading');
      await runEnd(page, 120000);
      const seen = await page.evaluate(() => window.loadSeen);
      const early = seen.marks.filter((m) => m.width >= 100 && m.bytes < seen.bytes);
      if (early.length || !seen.marks.length)
        throw new Error(`full after ${early.length ? early[0].bytes : '?'} of ${seen.bytes} bytes`);
      await page.close();
    }],
  ];
};
