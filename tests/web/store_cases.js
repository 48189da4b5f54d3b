// The store in the browser: two windows on one store never undo each other's progress, in
// either order and with a take-over; saves that fail (a full store, a failed transaction, one
// that never calls back) are logged once, shown to the player and tried again, and the run
// still ends; an IndexedDB entry of any damaged shape is set aside and the game starts.
'use strict';
const fs = require('fs');
const path = require('path');
const {until, runEnd} = require('./browser');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const rich = {cash: 100000, gun0: 1, level: 1};
const buy = '1.0 call GunSelection.Next\n1.5 call GunSelection.Equip\n';
const setting = '1 click SettingsButton\n2 slider SensitivitySlider 0.8\n';
const fullNotice = "Progress could not be saved: the browser's storage is full";

function extra(dir, name, text) {
  fs.writeFileSync(path.join(dir, name), text);
  return '/extra/' + name;
}

// A page in a window of its own: both draw and run, as a phone's split screen or an installed
// app beside a tab.
async function windowPage(browser) {
  const cdp = await browser.target().createCDPSession();
  const {targetId} = await cdp.send('Target.createTarget', {url: 'about:blank', newWindow: true});
  const target = await browser.waitForTarget((t) => t._targetId === targetId);
  const page = await target.page();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  return page;
}

function bought(prefs) { return prefs.gun1 === 1 && prefs.cash < rich.cash; }
function tuned(prefs) { return Math.abs(prefs.Sensitivity - 1.6) < 1e-3; }
function both(what, prefs) {
  if (!bought(prefs) || !tuned(prefs))
    throw new Error(what + ' lacks the purchase or the setting: ' + JSON.stringify(prefs));
}

// The store as a fresh page reads it.
async function storeNow(browser, url, store) {
  const page = await windowPage(browser);
  await page.goto(url + '?headless&scene=1.MainMenu&frames=2&store=' + store);
  const {summary} = await runEnd(page, 60000);
  await page.close();
  return summary.prefs;
}

// The first page plays `first` until the second takes over and plays `second` to its end.
async function takeOver(browser, url, dir, store, first, second, firstDone) {
  const a = await windowPage(browser);
  await a.goto(url + '?headless&store=' + store + '&prefs=' + extra(dir, 'rich.json', JSON.stringify(rich)) +
               '&' + first);
  await until(a, (re) => new RegExp(re).test(window.longshot.storeText || ''), firstDone, 60000);
  const b = await windowPage(browser);
  await b.goto(url + '?headless&store=' + store + '&frames=400&' + second);
  await until(b, () => window.longshot.elsewhere === true, undefined, 60000);
  if (await b.evaluate(() => window.longshot.scene !== undefined))
    throw new Error('the second page plays before it took over');
  await b.click('#play-here');
  const {summary} = await runEnd(b, 60000);
  // The first page saved, stopped and shows the card.
  await until(a, () => window.longshot.done && window.longshot.elsewhere === true
                       && !document.getElementById('elsewhere').hidden, undefined, 30000);
  const errors = a.errors.concat(b.errors);
  await a.close();
  await b.close();
  if (errors.length) throw new Error('page errors: ' + errors.join('; '));
  return summary.prefs;
}

// Patches the page's IndexedDB before the game loads: its saves fail or never call back.
function breakSaves(how) {
  if (how === 'blocked') {
    // An open that another window blocks for good: no event ever comes.
    indexedDB.open = () => ({});
    return;
  }
  const write = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (names, mode) {
    if (mode !== 'readwrite') return write.apply(this, arguments);
    if (how === 'silent') {
      const nothing = () => ({});
      return {objectStore: () => ({get: nothing, put: nothing, delete: nothing}), abort() {}};
    }
    const tx = write.apply(this, arguments);
    const store = tx.objectStore.bind(tx);
    tx.objectStore = (name) => {
      const s = store(name);
      s.put = () => { throw new DOMException('refused by the test', 'DataError'); };
      return s;
    };
    return tx;
  };
}

const cases = [
  ['two windows on one store: a purchase, then a take-over and a setting, both kept', async ({browser, url, dir}) => {
    const store = 'two-buy-first';
    fs.writeFileSync(path.join(dir, 'buy.txt'), buy);
    fs.writeFileSync(path.join(dir, 'setting.txt'), setting);
    const after = await takeOver(browser, url, dir, store, 'scene=3.GunSelection&input=/extra/buy.txt',
                                 'scene=1.MainMenu&input=/extra/setting.txt', '"gun1": ?1');
    both('the second page', after);
    both('the store', await storeNow(browser, url, store));
  }],
  ['two windows on one store: a setting, then a take-over and a purchase, both kept', async ({browser, url, dir}) => {
    const store = 'two-setting-first';
    fs.writeFileSync(path.join(dir, 'buy.txt'), buy);
    fs.writeFileSync(path.join(dir, 'setting.txt'), setting);
    const after = await takeOver(browser, url, dir, store, 'scene=1.MainMenu&input=/extra/setting.txt',
                                 'scene=3.GunSelection&input=/extra/buy.txt', '"Sensitivity": ?1\\.6');
    both('the second page', after);
    both('the store', await storeNow(browser, url, store));
  }],
  ['PLAY HERE on a page that let go takes the store back from the other', async ({browser, url}) => {
    const query = url + '?headless&scene=1.MainMenu&store=two-back-and-forth';
    const playing = (p) => until(p, () => window.longshot.scene === '1.MainMenu' && !window.longshot.elsewhere,
                                 undefined, 60000);
    const stopped = (p) => until(p, () => window.longshot.done && window.longshot.elsewhere === true,
                                 undefined, 60000);
    const a = await windowPage(browser);
    await a.goto(query);
    await playing(a);
    const b = await windowPage(browser);
    await b.goto(query);
    await until(b, () => window.longshot.elsewhere === true, undefined, 60000);
    await b.click('#play-here');
    await stopped(a);
    await playing(b);
    // The page that let go loads again, asks, and plays; the other stops in its turn.
    await Promise.all([a.waitForNavigation(), a.click('#play-here')]);
    await playing(a);
    await stopped(b);
    if (a.errors.length || b.errors.length) throw new Error(a.errors.concat(b.errors).join('; '));
    await a.close();
    await b.close();
  }],
  ['a waiting window starts on the store as it stands when the other one ends', async ({browser, url, dir}) => {
    const store = 'two-in-turn';
    fs.writeFileSync(path.join(dir, 'buy.txt'), buy);
    fs.writeFileSync(path.join(dir, 'setting.txt'), setting);
    const a = await windowPage(browser);
    await a.goto(url + '?scene=3.GunSelection&seconds=4&input=/extra/buy.txt&store=' + store + '&prefs=' +
                 extra(dir, 'rich.json', JSON.stringify(rich)));
    await until(a, (m) => window.longshot.scene === m, '3.GunSelection', 60000);
    const b = await windowPage(browser);
    await b.goto(url + '?scene=1.MainMenu&seconds=4&input=/extra/setting.txt&store=' + store);
    await until(b, () => window.longshot.elsewhere === true, undefined, 60000);
    if (process.env.LONGSHOT_STORE_SHOT) await b.screenshot({path: process.env.LONGSHOT_STORE_SHOT});
    await runEnd(a, 60000);
    // The waiting page plays, drawn: the card and its hidden canvas are gone.
    await until(b, () => window.longshot.scene === '1.MainMenu' && !document.getElementById('canvas').hidden &&
                       document.getElementById('elsewhere').hidden, undefined, 60000);
    const {summary} = await runEnd(b, 60000);
    both('the second page', summary.prefs);
    both('the store', await storeNow(browser, url, store));
    await a.close();
    await b.close();
  }],
  ['without Web Locks a new window asks the other to let go, and nothing is lost', async ({browser, url, dir}) => {
    const store = 'two-no-locks';
    fs.writeFileSync(path.join(dir, 'buy.txt'), buy);
    fs.writeFileSync(path.join(dir, 'setting.txt'), setting);
    const noLocks = () => Object.defineProperty(Navigator.prototype, 'locks', {get: () => undefined});
    const a = await windowPage(browser);
    await a.evaluateOnNewDocument(noLocks);
    await a.goto(url + '?headless&scene=3.GunSelection&input=/extra/buy.txt&store=' + store + '&prefs=' +
                 extra(dir, 'rich.json', JSON.stringify(rich)));
    await until(a, () => /"gun1": ?1/.test(window.longshot.storeText || ''), undefined, 60000);
    const b = await windowPage(browser);
    await b.evaluateOnNewDocument(noLocks);
    await b.goto(url + '?headless&scene=1.MainMenu&frames=400&input=/extra/setting.txt&store=' + store);
    const {summary} = await runEnd(b, 60000);
    await until(a, () => window.longshot.done && window.longshot.elsewhere === true, undefined, 30000);
    both('the second page', summary.prefs);
    both('the store', await storeNow(browser, url, store));
    if (a.errors.length || b.errors.length) throw new Error(a.errors.concat(b.errors).join('; '));
    await a.close();
    await b.close();
  }],
  ['a full store: one line, the notice, the purchase kept in memory and saved once there is room', async ({browser, url, dir}) => {
    const store = 'full';
    fs.writeFileSync(path.join(dir, 'buy.txt'), buy);
    fs.writeFileSync(path.join(dir, 'blank.html'), '<!doctype html><title>blank</title>');
    // A context of its own: its storage starts empty, and the quota goes with it.
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      page.errors = [];
      page.on('pageerror', (e) => page.errors.push(e.message));
      await page.goto(url + 'extra/blank.html');
      const origin = new URL(url).origin;
      const cdp = await page.target().createCDPSession();
      await cdp.send('Storage.overrideQuotaForOrigin', {origin, quotaSize: 1});
      await page.goto(url + '?scene=3.GunSelection&seconds=12&input=/extra/buy.txt&store=' + store + '&prefs=' +
                      extra(dir, 'rich.json', JSON.stringify(rich)));
      await until(page, (n) => window.longshot.notices.includes(n), fullNotice, 60000).catch(async (e) => {
        throw new Error(e.message + ': ' + JSON.stringify(await page.evaluate(() => window.longshot.notices)));
      });
      // Room again: hiding the page saves, and the purchase reaches the store.
      await cdp.send('Storage.overrideQuotaForOrigin', {origin});
      const flip = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {value: h, configurable: true});
        Object.defineProperty(document, 'visibilityState', {value: h ? 'hidden' : 'visible', configurable: true});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await flip(true);
      await until(page, () => /"gun1": ?1/.test(window.longshot.storeText || ''), undefined, 30000)
        .catch(async (e) => {
          throw new Error(e.message + ': ' + JSON.stringify(await page.evaluate(() => window.longshot)));
        });
      await flip(false);
      const {summary, log} = await runEnd(page, 60000);
      const failures = log.split('\n').filter((l) => l.includes('could not save'));
      if (failures.length !== 1) throw new Error('failure lines: ' + JSON.stringify(failures));
      if (!log.includes('again')) throw new Error('no line for the save that worked again');
      if (!bought(summary.prefs)) throw new Error('the purchase is gone: ' + JSON.stringify(summary.prefs));
      await page.goto(url + '?headless&scene=1.MainMenu&frames=2&store=' + store);
      if (!bought((await runEnd(page, 60000)).summary.prefs)) throw new Error('the purchase did not reach the store');
      if (page.errors.length) throw new Error(page.errors.join('; '));
    } finally {
      await context.close();
    }
  }],
  ['a failed transaction, a save that never calls back, a blocked open: one line, the notice, the run ends', async ({browser, url, dir}) => {
    fs.writeFileSync(path.join(dir, 'buy.txt'), buy);
    // Each row: how saves fail, what the player reads, the one line the log holds.
    const rows = [
      ['refused', 'Progress could not be saved: the browser refused to store it', 'could not save'],
      ['silent', 'Progress could not be saved: the browser did not answer', 'could not save'],
      ['blocked', 'Progress could not be saved', 'out of reach'],
    ];
    for (const [how, notice, says] of rows) {
      const page = await windowPage(browser);
      await page.evaluateOnNewDocument(breakSaves, how);
      // A page that cannot open its store has none to start from: it plays on an empty one.
      const start = how === 'blocked' ? '' : '&prefs=' + extra(dir, 'rich.json', JSON.stringify(rich));
      await page.goto(url + '?headless&scene=3.GunSelection&frames=300&input=/extra/buy.txt&store=broken-' + how +
                      start);
      const {summary, log} = await runEnd(page, 60000);
      const failures = log.split('\n').filter((l) => l.includes('prefs: '));
      if (failures.length !== 1 || !failures[0].includes(says))
        throw new Error(how + ': store lines ' + JSON.stringify(failures));
      const shown = await page.evaluate(() => window.longshot.notices);
      if (!shown.includes(notice)) throw new Error(how + ': notices ' + JSON.stringify(shown));
      if (start && !bought(summary.prefs)) throw new Error(how + ': the purchase left memory');
      if (page.errors.length) throw new Error(how + ': ' + page.errors.join('; '));
      await page.close();
    }
  }],
  ['an IndexedDB entry of any damaged shape is set aside with one line and the game starts', async ({browser, url, dir}) => {
    fs.writeFileSync(path.join(dir, 'blank.html'), '<!doctype html><title>blank</title>');
    fs.writeFileSync(path.join(dir, 'buy.txt'), buy);
    // Each row: what goes under the store's key, built in the page.
    const shapes = [
      ['a string', '"hello"'],
      ['null', 'null'],
      ['a number', '42'],
      ['a list', '[1, 2]'],
      ['an empty object', '({})'],
      ['text for bytes', '({timestamp: new Date(), mode: 33206, contents: "{}"})'],
      ['a timestamp that is no date', '({timestamp: "yesterday", mode: 33206, contents: bytes})'],
      ['a date that is not a number', '({timestamp: new Date(NaN), mode: 33206, contents: bytes})'],
      ['no timestamp', '({mode: 33206, contents: bytes})'],
      ['a bad revision', '({timestamp: new Date(), mode: 33206, contents: bytes, revision: "x"})'],
      ['bytes that are no store', '({timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode("{\\"cash\\": 1,")})'],
    ];
    const blank = await windowPage(browser);
    await blank.goto(url + 'extra/blank.html');
    for (const [name, value] of shapes) {
      const store = 'shape-' + name.replace(/\W+/g, '-');
      await blank.evaluate((db, code) => new Promise((resolve, reject) => {
        const open = indexedDB.open(db, 21);
        open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
        open.onsuccess = () => {
          const bytes = new TextEncoder().encode('{"cash": 5}');
          const entry = eval(code); // eslint-disable-line no-eval
          const tx = open.result.transaction('FILE_DATA', 'readwrite');
          tx.objectStore('FILE_DATA').put(entry, db + '/prefs.json');
          tx.oncomplete = () => { open.result.close(); resolve(); };
          tx.onerror = () => reject(String(tx.error));
        };
        open.onerror = () => reject(String(open.error));
      }), '/' + store, value);
      const page = await windowPage(browser);
      await page.goto(url + '?headless&scene=3.GunSelection&frames=150&input=/extra/buy.txt&store=' + store);
      const {summary, log} = await runEnd(page, 60000);
      const lines = log.split('\n').filter((l) => l.includes('did not load'));
      if (lines.length !== 1 || !lines[0].includes('moved it to'))
        throw new Error(name + ': ' + JSON.stringify(lines));
      if (summary.prefs.cash === 5) throw new Error(name + ': a damaged entry was read');
      if (page.errors.length) throw new Error(name + ': ' + page.errors.join('; '));
      // The damaged entry waits under its new name; the key holds a good store again.
      const keys = await blank.evaluate((db) => new Promise((resolve) => {
        const open = indexedDB.open(db, 21);
        open.onsuccess = () => {
          const all = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          all.onsuccess = () => { open.result.close(); resolve(all.result); };
        };
      }), '/' + store);
      const aside = keys.filter((k) => /\/prefs\.json\.corrupt-\d{8}-\d{6}$/.test(k));
      if (aside.length !== 1 || !keys.includes('/' + store + '/prefs.json'))
        throw new Error(name + ': keys ' + JSON.stringify(keys));
      await page.close();
    }
    await blank.close();
  }],
];

module.exports = cases;
