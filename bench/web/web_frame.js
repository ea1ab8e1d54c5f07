// web_frame.js: the web build's frame figures at the start view in headless Chromium: frames per second and the
// main thread's work per frame (the frame's start to the end of its swap, without the wait for the display).
// Usage: NODE_PATH=<node_modules> node web_frame.js SITE [SECONDS]
'use strict';
const b = require('../../tests/web/browser.js');

const seconds = Number(process.argv[3] || 5);

const median = (values) => {
  const sorted = [...values].sort((x, y) => x - y);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page } = await b.open(browser, url);
  await b.startDemo(page, 5);
  await b.sleep(2000); // the characters run out of the start view, as in the warm-up of bench_frame's start-0-0
  await page.evaluate(() => { Module.frameStats = { frames: 0, workMs: 0, recent: [] }; });
  const started = Date.now();
  await b.sleep(seconds * 1000);
  const stats = await page.evaluate(() => Module.frameStats);
  const elapsed = (Date.now() - started) / 1000;
  console.log(`web       ${(stats.frames / elapsed).toFixed(1)} frames per second, work per frame median ` +
              `${median(stats.recent).toFixed(3)} ms, mean ${(stats.workMs / stats.frames).toFixed(3)} ms ` +
              `over ${stats.frames} frames`);
  await b.endWithEscape(page);
}, { limitMs: (seconds + 60) * 1000 }));
