// browser.js: what the web tests share: the page's own server and headless Chromium, both on this machine only,
// started and stopped by the test, with a time limit on the whole run.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png.js');

// Serves the site folder on 127.0.0.1 on a port the system picks; resolves to { url, stop }.
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', site],
                         { stdio: ['ignore', 'pipe', 'pipe'] });
    let heard = '';
    server.stdout.on('data', (chunk) => {
      heard += chunk;
      const found = /port (\d+)/.exec(heard);
      if (found && !server.url) {
        server.url = 'http://127.0.0.1:' + found[1] + '/';
        resolve({ url: server.url, stop: () => server.kill() });
      }
    });
    server.stderr.resume();
    server.on('exit', (code) => reject(new Error('the page server ended with ' + code)));
  });
}

// Headless Chromium with software WebGL and a new empty profile; `extraFlags` adds to its flags.
async function launch(extraFlags = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-test-profile-'));
  const flags = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-gl=angle',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--no-first-run', '--user-data-dir=' + profile, '--window-size=1000,900', ...extraFlags];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args: flags, ignoreDefaultArgs: ['--headless=new'] });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Opens the page (with an optional query) and gathers its console errors and page errors.
async function open(browser, url, query = '') {
  const page = await browser.newPage();
  await page.setViewport({ width: 1000, height: 900 });
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push('request failed: ' + request.url()));
  await page.goto(url + query);
  return { page, errors };
}

// Waits until the page's state is one of `states` ("ready", "running", "ended"); throws after `ms`.
async function waitForState(page, states, ms = 20000) {
  await page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state), { timeout: ms, polling: 50 },
                             states);
  return page.evaluate(() => document.body.dataset.state);
}

// Clicks the picture to start the demo and waits for it to have drawn `frames` frames.
async function startDemo(page, frames = 5) {
  await waitForState(page, ['ready']);
  const box = await canvasBox(page);
  page.mouseAt = { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
  await page.mouse.click(page.mouseAt.x, page.mouseAt.y);
  await page.waitForFunction((n) => Module.frameStats && Module.frameStats.frames >= n ||
                                    document.body.dataset.state === 'ended',
                             { timeout: 20000, polling: 50 }, frames);
}

// The canvas's pixels as { width, height, data } (RGBA), from a screenshot of the element.
async function canvasPixels(page) {
  return decodePng(Buffer.from(await page.screenshot({ clip: await canvasBox(page) })));
}

async function canvasBox(page) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x, y: box.y, width: box.width, height: box.height };
}

// How many frames the demo has drawn so far.
async function framesDrawn(page) {
  return page.evaluate(() => (Module.frameStats ? Module.frameStats.frames : 0));
}

// Waits until the demo has drawn `n` more frames, or has ended. The demo reads its keys once a frame and the
// camera's push is per frame, so on a busy machine waiting by the clock alone can see too few of them.
async function waitFrames(page, n, ms = 20000) {
  const start = await framesDrawn(page);
  await page.waitForFunction((from, more) => Module.frameStats && Module.frameStats.frames >= from + more ||
                                             document.body.dataset.state === 'ended',
                             { timeout: ms, polling: 20 }, start, n);
}

// Holds a key down for `ms` milliseconds and at least `frames` frames.
async function holdKey(page, key, ms = 200, frames = 2) {
  await page.keyboard.down(key);
  await Promise.all([sleep(ms), waitFrames(page, frames)]);
  await page.keyboard.up(key);
}

// Runs `body` with a served page and a browser, stops both at the end, and fails the whole run after `limitMs`.
async function withBrowser(site, body, { flags = [], limitMs = 90000 } = {}) {
  const timer = setTimeout(() => { console.error('FAIL: time limit reached'); process.exit(1); }, limitMs);
  const server = await serve(site);
  const { browser, close } = await launch(flags);
  try {
    await body(browser, server.url);
  } finally {
    await close();
    server.stop();
    clearTimeout(timer);
  }
}

// Runs a test file's main: prints FAIL and sets a failing exit code on any error.
function run(main) {
  main().then(() => console.log('PASS'), (error) => { console.error('FAIL:', error && error.stack || error);
                                                      process.exitCode = 1; });
}

function check(condition, what) {
  if (!condition) throw new Error(what);
}

module.exports = { serve, launch, open, waitForState, startDemo, canvasPixels, holdKey, waitFrames, withBrowser, run,
                   check };

// Mean absolute difference of two pictures' colour channels, 0 ... 1.
function difference(a, b) {
  let total = 0;
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4)
    for (let c = 0; c < 3; ++c, ++count) total += Math.abs(a.data[i + c] - b.data[i + c]);
  return total / count / 255;
}

// The colour of pixel (x, y) as [r, g, b].
function pixel(picture, x, y) {
  const at = (y * picture.width + x) * 4;
  return picture.data.slice(at, at + 3);
}

// Mean and standard deviation of the brightness of a band of rows [top, bottom).
function bandBrightness(picture, top, bottom) {
  const values = [];
  for (let y = top; y < bottom; ++y)
    for (let x = 0; x < picture.width; ++x) {
      const [r, g, b] = pixel(picture, x, y);
      values.push((r + g + b) / 3);
    }
  const mean = values.reduce((s, v) => s + v, 0) / values.length;
  const spread = Math.sqrt(values.reduce((s, v) => s + (v - mean) * (v - mean), 0) / values.length);
  return { mean, spread };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Moves the mouse by (dx, dy) from where it is, in one step, as a relative motion of the locked pointer.
async function moveMouseBy(page, dx, dy) {
  const at = page.mouseAt || { x: 500, y: 350 };
  page.mouseAt = { x: at.x + dx, y: at.y + dy };
  await page.mouse.move(page.mouseAt.x, page.mouseAt.y);
}

// Presses Escape and waits for the page to say that the demo ended; returns the exit code.
async function endWithEscape(page) {
  await holdKey(page, 'Escape');
  await waitForState(page, ['ended']);
  return Number(await page.evaluate(() => document.body.dataset.exitCode));
}

Object.assign(module.exports, { difference, pixel, bandBrightness, sleep, moveMouseBy, endWithEscape });

// Waits for the page to show a message box; returns its caption and text.
async function waitForMessageBox(page, ms = 20000) {
  await page.waitForSelector('#box:not([hidden])', { timeout: ms });
  return page.evaluate(() => ({ caption: document.getElementById('box-caption').textContent,
                                text: document.getElementById('box-text').textContent }));
}

Object.assign(module.exports, { waitForMessageBox });
