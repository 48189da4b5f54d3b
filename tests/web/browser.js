// The browser side of the web tests and figures: the site served on 127.0.0.1 by our own
// server, headless Chromium with WebGL2 on its software rasteriser, driven by puppeteer-core.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require(process.env.LONGSHOT_PUPPETEER || 'puppeteer-core');

const root = path.resolve(__dirname, '..', '..');
const site = path.join(root, 'build', 'web', 'site');

/// Starts the server on a free port; resolves to {url, stop(), extra (folder under /extra/)}.
function serve(extra) {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [path.join(root, 'scripts', 'web-serve.js'), site, '0',
                                           '--extra', extra], {stdio: ['ignore', 'pipe', 'inherit']});
    child.on('error', reject);
    const exited = new Promise((done) => child.once('exit', done));
    child.stdout.once('data', (line) => resolve({
      url: String(line).trim(),
      stop: () => { child.kill('SIGTERM'); return exited; },
    }));
  });
}

function launch() {
  return puppeteer.launch({
    executablePath: process.env.LONGSHOT_CHROMIUM || '/usr/bin/chromium',
    headless: 'new',
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
}

/// A scratch folder served under /extra/, removed at exit.
function scratch() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'longshot-web-'));
  process.on('exit', () => fs.rmSync(dir, {recursive: true, force: true}));
  return dir;
}

/// Waits until `fn` in the page returns something true; resolves to it.
async function until(page, fn, arg, timeoutMs = 60000) {
  const handle = await page.waitForFunction(fn, {timeout: timeoutMs, polling: 100}, arg);
  return handle.jsonValue();
}

/// Waits for the run's end; resolves to {summary (parsed), log, loopMs}.
async function runEnd(page, timeoutMs) {
  await until(page, () => window.longshot && (window.longshot.done || window.longshot.error),
              undefined, timeoutMs);
  const r = await page.evaluate(() => ({error: window.longshot.error, summary: window.longshot.summary,
                                        log: window.longshot.log, loopMs: window.longshot.loopMs}));
  if (r.error) throw new Error(r.error);
  return {summary: JSON.parse(r.summary), log: r.log, loopMs: r.loopMs};
}

module.exports = {root, site, serve, launch, scratch, until, runEnd};
