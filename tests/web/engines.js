// The three browser engines a phone runs, behind one small driver: Chromium and Firefox through
// puppeteer-core (CDP and WebDriver BiDi), WebKitGTK through its own WebDriver server over
// plain HTTP. Firefox and WebKit draw with Mesa on an X display (Xvfb), Chromium headless.
'use strict';
const {spawn} = require('child_process');
const http = require('http');
const net = require('net');
const puppeteer = require(process.env.LONGSHOT_PUPPETEER || 'puppeteer-core');

const kFirefox = process.env.LONGSHOT_FIREFOX || '/usr/bin/firefox-esr';
const kWebKitDriver = process.env.LONGSHOT_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const kMiniBrowser = process.env.LONGSHOT_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const kChromium = process.env.LONGSHOT_CHROMIUM || '/usr/bin/chromium';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of puppeteer's, in the driver's shape.
function puppeteerDriver(name, browser, page) {
  return {
    name,
    goto: (url) => page.goto(url),
    eval: (fn, ...args) => page.evaluate(fn, ...args),
    screenshot: () => page.screenshot({encoding: 'base64'}),
    tap: (x, y) => page.mouse.click(x, y),
    resize: (width, height) => page.setViewport({width, height}),
    close: () => browser.close(),
  };
}

async function chromium() {
  const browser = await puppeteer.launch({
    executablePath: kChromium, headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720});
  return puppeteerDriver('chromium', browser, page);
}

async function firefox() {
  if (!process.env.DISPLAY) throw new Error('firefox draws only on an X display (run under xvfb-run)');
  // Headless Firefox has no WebGL2 here; a window on the virtual screen draws with Mesa.
  // A first start on a busy machine can outlast the launch's wait: one more try, then fail.
  const start = () => puppeteer.launch({
    browser: 'firefox', executablePath: kFirefox, headless: false, protocol: 'webDriverBiDi',
    timeout: 120000,
    extraPrefsFirefox: {'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0},
  });
  const browser = await start().catch(start);
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 720});
  return puppeteerDriver('firefox', browser, page);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function request(port, method, path, body) {
  return new Promise((resolve, reject) => {
    const data = body === undefined ? null : JSON.stringify(body);
    const headers = {'Content-Type': 'application/json'};
    if (data) headers['Content-Length'] = Buffer.byteLength(data);
    const req = http.request({host: '127.0.0.1', port, path, method, headers}, (res) => {
      let text = '';
      res.on('data', (c) => { text += c; });
      res.on('end', () => {
        let reply;
        try { reply = JSON.parse(text); } catch (e) { reject(new Error('webdriver: ' + text)); return; }
        if (reply.value && reply.value.error)
          reject(new Error(`webdriver ${path}: ${reply.value.error}: ${reply.value.message}`));
        else resolve(reply.value);
      });
    });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

async function webkit() {
  if (!process.env.DISPLAY) throw new Error('webkit draws only on an X display (run under xvfb-run)');
  const port = await freePort();
  const driver = spawn(kWebKitDriver, ['--port=' + port], {stdio: 'ignore'});
  const exited = new Promise((done) => driver.once('exit', done));
  let session = null;
  for (let tries = 0; !session; tries++) {
    try {
      session = await request(port, 'POST', '/session', {capabilities: {alwaysMatch: {
        'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']}}}});
    } catch (e) {
      if (tries > 50) { driver.kill(); throw e; }
      await sleep(200);
    }
  }
  const at = (p) => `/session/${session.sessionId}${p}`;
  const call = (method, p, body) => request(port, method, at(p), body);
  await call('POST', '/window/rect', {width: 1280, height: 720});
  return {
    name: 'webkit',
    goto: (url) => call('POST', '/url', {url}),
    // The function travels as text and runs with its arguments; a promise it returns is awaited.
    eval: (fn, ...args) => call('POST', '/execute/sync',
                                {script: `return (${fn.toString()}).apply(null, arguments);`, args}),
    screenshot: () => call('GET', '/screenshot'),
    tap: (x, y) => call('POST', '/actions', {actions: [{
      type: 'pointer', id: 'finger', parameters: {pointerType: 'touch'},
      actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y)},
                {type: 'pointerDown', button: 0}, {type: 'pause', duration: 80},
                {type: 'pointerUp', button: 0}]}]}),
    resize: (width, height) => call('POST', '/window/rect', {width, height}),
    close: async () => {
      await call('DELETE', '').catch(() => {});
      driver.kill('SIGTERM');
      await exited;
    },
  };
}

const engines = {chromium, firefox, webkit};

/// Opens a driver for `name` ("chromium", "firefox", "webkit").
function open(name) {
  if (!engines[name]) throw new Error('no engine named ' + name);
  return engines[name]();
}

/// Polls `fn` in the page until it returns something true; resolves to it.
async function until(driver, fn, arg, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    let got = null;
    try { got = await driver.eval(fn, arg === undefined ? null : arg); } catch (e) {
      // A page between two documents answers nothing; ask again.
    }
    if (got) return got;
    if (Date.now() > end) throw new Error(`${driver.name}: waited ${timeoutMs} ms for ${fn}`);
    await sleep(200);
  }
}

/// Waits for the run's end; resolves to {summary (parsed), log, loopMs}.
async function runEnd(driver, timeoutMs) {
  await until(driver, () => !!(window.longshot && (window.longshot.done || window.longshot.error)),
              undefined, timeoutMs);
  const r = await driver.eval(() => ({error: window.longshot.error, summary: window.longshot.summary,
                                      log: window.longshot.log, loopMs: window.longshot.loopMs}));
  if (r.error) throw new Error(r.error);
  return {summary: JSON.parse(r.summary), log: r.log, loopMs: r.loopMs};
}

module.exports = {open, until, runEnd, sleep, names: Object.keys(engines)};
