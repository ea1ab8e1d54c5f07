// web_frame.js: one web build's figures in headless Chromium, one JSON line each: the time from the click on the
// start button to the program's first frame (on the page itself, its contexts made while it waited for the click),
// and at each leg of the frame benchmark (bench-site, the camera put as bench_frame puts it): frames per second,
// the main thread's work per frame (the frame's start to the end of its swap, without the wait for the display),
// the vertices handed to WebGL per frame and the share of the time the GPU process's main thread was busy.
// Usage: NODE_PATH=<node_modules> node web_frame.js WEB_BUILD SECONDS STARTS LEG...
'use strict';
const path = require('path');
const b = require('../../tests/web/browser.js');

const [build, secondsArgument, startsArgument, ...legs] = process.argv.slice(2);
const seconds = Number(secondsArgument);
const starts = Number(startsArgument);
// The trace of the GPU process covers this long, after the frames are counted (tracing slows the page a little).
const traceSeconds = 2;

const median = (values) => {
  const sorted = [...values].sort((x, y) => x - y);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

const say = (figures) => console.log(JSON.stringify(figures));

// The click on the start button and the program's first frame: its first swap asks for the next animation frame
// at once, and nothing else on the page asks for one.
function watchFirstFrame() {
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    if (window.clickedAt && !window.firstFrameAt) window.firstFrameAt = performance.now();
    return ask(callback);
  };
  document.addEventListener('mousedown', () => { window.clickedAt = window.clickedAt || performance.now(); }, true);
}

async function clickToFirstFrame(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 900 });
  await page.evaluateOnNewDocument(watchFirstFrame);
  await page.goto(url);
  await b.waitForState(page, ['ready']);
  // A visitor reads the page for a moment before the click; what the page makes meanwhile is ready by then.
  await b.sleep(1000);
  await b.startDemo(page, 1);
  const ms = await page.evaluate(() => window.firstFrameAt - window.clickedAt);
  await b.endWithEscape(page);
  await page.close();
  return ms;
}

// Share of the traced span in which the GPU process's main thread ran a task.
function gpuBusyShare(trace) {
  const events = JSON.parse(Buffer.from(trace).toString('utf8')).traceEvents;
  const gpu = events.find((e) => e.ph === 'M' && e.name === 'process_name' && e.args.name === 'GPU Process');
  const main = gpu && events.find((e) => e.ph === 'M' && e.name === 'thread_name' && e.pid === gpu.pid &&
                                         e.args.name === 'CrGpuMain');
  if (!main) return NaN;
  const tasks = events.filter((e) => e.ph === 'X' && e.pid === gpu.pid && e.tid === main.tid &&
                                     e.name === 'ThreadControllerImpl::RunTask')
    .map((e) => [e.ts, e.ts + e.dur]).sort((x, y) => x[0] - y[0]);
  const spans = events.filter((e) => e.ts > 0 && e.pid === gpu.pid).map((e) => e.ts);
  const first = Math.min(...spans);
  const last = Math.max(...spans);
  let busy = 0;
  let reached = first;
  for (const [start, end] of tasks) {
    if (end > reached) busy += end - Math.max(start, reached);
    reached = Math.max(reached, end);
  }
  return busy / (last - first);
}

async function legFigures(browser, url, leg) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 900 });
  await page.goto(url + '?leg=' + leg);
  await b.startDemo(page, 1);
  await page.waitForFunction(() => Module.benchLeg && Module.benchLeg.warm, { timeout: 60000, polling: 50 });
  await b.countDrawnVertices(page);
  await page.evaluate(() => { Module.frameStats = { frames: 0, workMs: 0, recent: [] }; window.verticesDrawn = 0; });
  const started = Date.now();
  await b.sleep(seconds * 1000);
  const stats = await page.evaluate(() => ({ frames: Module.frameStats.frames, recent: Module.frameStats.recent,
                                             vertices: window.verticesDrawn }));
  const elapsed = (Date.now() - started) / 1000;
  await page.tracing.start({ categories: ['toplevel'] });
  await b.sleep(traceSeconds * 1000);
  const trace = await page.tracing.stop();
  const name = await page.evaluate(() => Module.benchLeg.name);
  b.check(name === leg, `the page ran ${name}, not ${leg}`);
  await b.endWithEscape(page);
  await page.close();
  return { what: 'leg', leg, fps: stats.frames / elapsed, workMs: median(stats.recent),
           vertices: stats.vertices / stats.frames, gpuBusy: gpuBusyShare(trace), frames: stats.frames };
}

b.run(() => b.withBrowser(path.join(build, 'site'), async (browser, url) => {
  for (let i = 0; i < starts; ++i) say({ what: 'start', ms: await clickToFirstFrame(browser, url) });
}, { limitMs: (starts * 30 + 60) * 1000 }).then(() => b.withBrowser(path.join(build, 'bench-site'),
  async (browser, url) => {
    for (const leg of legs) say(await legFigures(browser, url, leg));
  }, { limitMs: legs.length * (seconds + traceSeconds + 60) * 1000 })));
