'use strict';
const {serve, launch, scratch, until, runEnd} = require('./browser');
(async () => {
  const dir = scratch();
  const server = await serve(dir);
  const browser = await launch();
  const page = await browser.newPage();
  page.on('console', (m) => { const t = m.text(); if (!/Pallo|Loaded|AdMob/.test(t)) console.log('console:', t.slice(0, 200)); });
  page.on('pageerror', (e) => console.log('pageerror:', e.message));
  await page.goto(server.url + '?headless&scene=5.Levels&bot&seed=4&seconds=40&store=watch');
  await runEnd(page, 120000);
  const link = await page.evaluate(() => window.longshot.shareLink);
  await page.goto('about:blank');
  await page.setViewport({width: 1280, height: 720});
  await page.goto(new URL('/', server.url).href + link.slice(link.indexOf('#')));
  for (let i = 0; i < 10; i++) {
    await new Promise((r) => setTimeout(r, 1000));
    console.log(JSON.stringify(await page.evaluate(() => ({st: window.longshot.replay && window.longshot.replay.state(), scene: window.longshot.scene, err: window.longshot.error}))));
  }
  await page.screenshot({path: '/tmp/watch.png'});
  await browser.close(); await server.stop(); process.exit(0);
})();
