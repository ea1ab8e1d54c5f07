// browser.js: what the web tests share: the page's own server and headless Chromium, both on this machine only,
// started and stopped by the test, with a time limit on the whole run; pictures of the canvas taken at a known
// state: a count of drawn frames, a picture that stopped changing, or one that changed; and the native program's
// pictures of the same run to hold them against.
'use strict';

const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { decodePng } = require('./png.js');

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Every time limit is several times what the step takes on a quiet machine, times TEST_TIME_SCALE (a whole number,
// 1 unless set; the test build gives each test the factor its CTest limits were made with).
const timeScale = Number(process.env.TEST_TIME_SCALE || 1);
if (!Number.isInteger(timeScale) || timeScale < 1) {
  console.error('FAIL: TEST_TIME_SCALE is a whole number of 1 or more, not ' + process.env.TEST_TIME_SCALE);
  process.exit(1);
}
// `ms` milliseconds times TEST_TIME_SCALE.
const scaled = (ms) => ms * timeScale;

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

// Headless Chromium with software WebGL and a new empty profile; `extraFlags` adds to its flags. With
// `scrollbars` the page's scroll bars take their room, as on a desktop, instead of being hidden.
async function launch(extraFlags = [], scrollbars = false) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'web-test-profile-'));
  const flags = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--use-gl=angle',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--no-first-run', '--user-data-dir=' + profile, '--window-size=1000,900', ...extraFlags];
  // Chromium refuses to run as root inside its sandbox.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const unwanted = ['--headless=new', ...(scrollbars ? ['--hide-scrollbars'] : [])];
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
                                           headless: true, args: flags, ignoreDefaultArgs: unwanted,
                                           timeout: scaled(60000) });
  const close = async () => {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Opens the page (with an optional query) and gathers its console errors and page errors. `viewport` replaces
// the desktop window of 1000 x 900; `before(page)` runs before the page loads (say, to intercept its requests).
async function open(browser, url, query = '', { viewport = { width: 1000, height: 900 }, before } = {}) {
  const page = await browser.newPage();
  // Loading, clicks and the like wait at most this long (puppeteer's own default is 30 s).
  page.setDefaultTimeout(scaled(60000));
  await page.setViewport(viewport);
  const errors = [];
  page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('requestfailed', (request) => errors.push('request failed: ' + request.url()));
  if (before) await before(page);
  await page.goto(url + query);
  return { page, errors };
}

// Waits until the page's state is one of `states` ("ready", "running", "ended"); throws after `ms` (scaled).
async function waitForState(page, states, ms = 20000) {
  await page.waitForFunction((wanted) => wanted.includes(document.body.dataset.state),
                             { timeout: scaled(ms), polling: 50 }, states);
  return page.evaluate(() => document.body.dataset.state);
}

async function canvasBox(page) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x, y: box.y, width: box.width, height: box.height };
}

// Clicks the picture (the start button over it) to start the demo and waits for it to have drawn `frames` frames.
async function startDemo(page, frames = 5) {
  await waitForState(page, ['ready']);
  const box = await canvasBox(page);
  page.mouseAt = { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
  await page.mouse.click(page.mouseAt.x, page.mouseAt.y);
  await waitForFrameCount(page, frames);
}

// How many frames the demo has drawn so far.
async function framesDrawn(page) {
  return page.evaluate(() => (Module.frameStats ? Module.frameStats.frames : 0));
}

// Waits until the demo has drawn `n` frames in all, or has ended; throws after `ms` (scaled).
async function waitForFrameCount(page, n, ms = 20000) {
  await page.waitForFunction((wanted) => Module.frameStats && Module.frameStats.frames >= wanted ||
                                         document.body.dataset.state === 'ended',
                             { timeout: scaled(ms), polling: 20 }, n);
}

// Waits until the demo has drawn `n` more frames, or has ended. The demo reads its keys once a frame and the
// camera's push is per frame, so on a busy machine waiting by the clock alone can see too few of them. The time
// limit follows the frames: 10 s and half a second a frame unless `ms` says otherwise (scaled).
async function waitFrames(page, n, ms = 10000 + 500 * n) {
  await waitForFrameCount(page, (await framesDrawn(page)) + n, ms);
}

// Counts, from now on, the vertices the GL emulation hands to the page's WebGL context in its draw calls; read the
// count with verticesDrawn.
async function countDrawnVertices(page) {
  await page.evaluate(() => {
    if (window.verticesDrawn !== undefined) return;
    window.verticesDrawn = 0;
    const gl = Module.ctx;
    for (const [name, countAt] of [['drawArrays', 2], ['drawElements', 1]]) {
      const draw = gl[name];
      gl[name] = function () {
        window.verticesDrawn += arguments[countAt];
        return draw.apply(this, arguments);
      };
    }
  });
}

async function verticesDrawn(page) {
  return page.evaluate(() => window.verticesDrawn);
}

// The canvas's pixels as { width, height, data } (RGBA) and the screenshot itself as `png`, from a screenshot of the
// element (scrolled into view).
async function canvasPixels(page) {
  const png = Buffer.from(await (await page.$('#canvas')).screenshot());
  return Object.assign(decodePng(png), { png });
}

// The page as the README shows it (docs/web.png): its title, the line for a first visitor, the picture, the status
// and the controls; as PNG bytes.
async function pageShot(page) {
  return Buffer.from(await page.screenshot({ clip: { x: 80, y: 0, width: 840, height: 830 } }));
}

// Holds the PNG bytes `png` of view `view` against its reference, as tests/support/check_picture.sh does for every
// build; prints the figures and throws with what is out of its limit.
function checkPicture(view, png) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'web-picture-'));
  const file = path.join(folder, view + '.png');
  fs.writeFileSync(file, png);
  try {
    process.stdout.write(execFileSync('bash', [path.join(__dirname, '../support/check_picture.sh'), 'browser', view,
                                               file], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }));
  } catch (error) {
    process.stdout.write(error.stdout || '');
    throw new Error(`the ${view} picture: ${(error.stderr || error.message).replace(/^FAIL: /gm, '').trim()}`);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The canvas once it has stopped changing: two pictures `frames` drawn frames apart that differ by at most
// `tolerance` (the mean difference of `difference`). The start view is exactly still once the characters have run
// out of it; a camera coasting to rest gets slower without end, so it needs a small tolerance. Throws after `ms`
// (scaled): what comes to rest moves by the clock.
async function stillPicture(page, { frames = 10, tolerance = 0, ms = 30000 } = {}) {
  const until = Date.now() + scaled(ms);
  let before = await canvasPixels(page);
  while (Date.now() < until) {
    await waitFrames(page, frames);
    const after = await canvasPixels(page);
    if (difference(before, after) <= tolerance) return after;
    before = after;
  }
  throw new Error(`the picture did not come to rest within ${scaled(ms) / 1000} s`);
}

// Waits for motion: the first picture, one every `step` drawn frames, that differs from `from` by more than
// `threshold` (see difference); returns { picture, change }. Throws, naming `what` and the last change, when none
// has within `frames` drawn frames: a push, a turn or a run shows within a few dozen.
async function changedPicture(page, from, threshold, what, { step = 3, frames = 300 } = {}) {
  const until = (await framesDrawn(page)) + frames;
  let change = 0;
  while ((await framesDrawn(page)) < until) {
    await waitFrames(page, step);
    const picture = await canvasPixels(page);
    change = difference(from, picture);
    if (change > threshold) return { picture, change };
  }
  throw new Error(`${what} (change ${change.toFixed(5)} in ${frames} frames)`);
}

// Waits until `measure()` (a number, such as a playback position) has moved by more than `by` from `from`; throws,
// naming `what`, after `ms` (scaled). Resolves to the value it moved to.
async function movedBy(measure, from, by, what, ms = 10000) {
  const until = Date.now() + scaled(ms);
  let now = from;
  while (Date.now() < until) {
    now = await measure();
    if (Math.abs(now - from) > by) return now;
    await sleep(100);
  }
  throw new Error(`${what} (from ${from} to ${now} in ${scaled(ms) / 1000} s)`);
}

// The picture of a camera that coasted to rest after a move (see stillPicture).
function restingPicture(page) {
  return stillPicture(page, { tolerance: 0.0002 });
}

// How much the view changes over at least `frames` frames and `ms` milliseconds (the characters' run and their
// animation follow the clock, so a measure over a few frames alone would shrink on a fast machine).
async function motion(page, frames = 10, ms = 500) {
  const before = await canvasPixels(page);
  await Promise.all([sleep(ms), waitFrames(page, frames)]);
  return difference(before, await canvasPixels(page));
}

// Holds a key down for `ms` milliseconds and at least `frames` frames.
async function holdKey(page, key, ms = 200, frames = 2) {
  await page.keyboard.down(key);
  await Promise.all([sleep(ms), waitFrames(page, frames)]);
  await page.keyboard.up(key);
}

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

// Waits for the page to show a message box, up to `ms` (scaled); returns its caption and text.
async function waitForMessageBox(page, ms = 20000) {
  await page.waitForSelector('#box:not([hidden])', { timeout: scaled(ms) });
  return page.evaluate(() => ({ caption: document.getElementById('box-caption').textContent,
                                text: document.getElementById('box-text').textContent }));
}

// Whether the element is shown: laid out, not hidden, with an area.
async function shown(page, selector) {
  return page.$eval(selector, (e) => e.checkVisibility() && e.getBoundingClientRect().width > 0);
}

// Whether a person can reach the element: once scrolled into view, it lies inside the window's page area (the
// window less its scroll bars, give or take the part of a pixel that whole-pixel scrolling leaves) and is what a
// click at its middle hits.
async function reachable(page, selector) {
  return page.$eval(selector, (e) => {
    e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = e.getBoundingClientRect();
    const area = document.documentElement;
    const inside = r.width > 0 && r.left >= -1 && r.top >= -1 && r.right <= area.clientWidth + 1 &&
                   r.bottom <= area.clientHeight + 1;
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return inside && (hit === e || e.contains(hit));
  });
}

// Runs `body` with a served page and a browser (see launch for `flags` and `scrollbars`), stops both at the end,
// and fails the whole run after `limitMs` (scaled).
async function withBrowser(site, body, { flags = [], scrollbars = false, limitMs = 150000 } = {}) {
  const timer = setTimeout(() => {
    console.error(`FAIL: time limit of ${scaled(limitMs) / 1000} s reached`);
    process.exit(1);
  }, scaled(limitMs));
  const server = await serve(site);
  const { browser, close } = await launch(flags, scrollbars);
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

// How far a browser picture may be from the native program's: the root mean square of the differences and the
// share of the pixels that differ by more than 3 %. Today the start pictures differ by about 0.001 and a dozen
// pixels; ground that loses its texture where the near plane cuts it differs by 0.02, over 50,000 pixels.
const nativeLimits = { rmse: 0.004, overShare: 0.001 };

// Fails unless `picture` is within nativeLimits of the native program's `native`; `what` names it. Returns the
// figures, which it also prints.
function checkAgainstNative(picture, native, what) {
  const { rmse, over } = compare(picture, native);
  console.log(`${what} against the native one: RMSE ${rmse.toFixed(5)}, ${over} pixels differ by over 3 %`);
  check(rmse <= nativeLimits.rmse, `${what} is not the native one (RMSE ${rmse.toFixed(5)})`);
  check(over <= nativeLimits.overShare * picture.width * picture.height,
        `${what}: ${over} pixels differ from the native one by over 3 %`);
  return { rmse, over };
}

// Starts the native program beside the browser (native_picture.sh with the test build in `build`): its start
// picture, then one after each of `taps` ({ key: an xdotool key name, times }) from where the one before left
// the camera, each tap one frame held. `pictures` resolves to them in that order; `stop` ends the program.
function nativePictures(build, taps = []) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'native-pictures-'));
  const files = [path.join(folder, 'start.png'), ...taps.map((_, i) => path.join(folder, `tap-${i}.png`))];
  const moves = taps.flatMap(({ key, times }, i) => [key, String(times), files[i + 1]]);
  const child = spawn('bash', [path.join(__dirname, 'native_picture.sh'), build, files[0], ...moves],
                      { stdio: ['ignore', 'inherit', 'inherit'] });
  const pictures = new Promise((resolve, reject) => {
    child.on('exit', (code) => {
      if (code === 0) resolve(files.map((file) => decodePng(fs.readFileSync(file))));
      else reject(new Error('the native program gave no pictures (exit code ' + code + ')'));
      fs.rmSync(folder, { recursive: true, force: true });
    });
  });
  pictures.catch(() => {}); // awaited later; a failure before then is not an unhandled one
  return { pictures, stop: () => child.kill() };
}

// Mean absolute difference of two pictures' colour channels, 0 ... 1.
function difference(a, b) {
  let total = 0;
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4)
    for (let c = 0; c < 3; ++c, ++count) total += Math.abs(a.data[i + c] - b.data[i + c]);
  return total / count / 255;
}

// How far apart two pictures of the same size are: the root mean square of their colour channels' differences
// (0 ... 1), and how many pixels differ by more than 3 % in a channel.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    throw new Error(`pictures of ${a.width} x ${a.height} and ${b.width} x ${b.height}`);
  let squares = 0;
  let over = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]) / 255;
      squares += d * d;
      worst = Math.max(worst, d);
    }
    if (worst > 0.03) ++over;
  }
  return { rmse: Math.sqrt(squares / (a.width * a.height * 3)), over };
}

// The part of a picture within a rectangle of it.
function crop(picture, { left, top, width, height }) {
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const from = ((top + y) * picture.width + left) * 4;
    data.set(picture.data.subarray(from, from + width * 4), y * width * 4);
  }
  return { width, height, data };
}

// The colour of pixel (x, y) as [r, g, b].
function pixel(picture, x, y) {
  const at = (y * picture.width + x) * 4;
  return Array.from(picture.data.slice(at, at + 3));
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

module.exports = { serve, launch, open, waitForState, startDemo, framesDrawn, waitFrames, countDrawnVertices,
                   verticesDrawn, canvasPixels, pageShot, checkPicture, stillPicture, restingPicture, changedPicture,
                   movedBy, motion, holdKey, moveMouseBy, endWithEscape, waitForMessageBox, shown, reachable,
                   withBrowser, run, check, difference, compare, crop, pixel, bandBrightness, scaled, sleep,
                   nativeLimits, checkAgainstNative, nativePictures };
