// test_packages.js: the page ends honestly, saying why on the picture and in the status line, instead of loading
// for ever: a file of the site that is missing or cut short (the asset package, its loader, the program's
// WebAssembly or its script) is named; so is a valid WebAssembly module that is not the build of the program's
// script (an empty one, or one of another build); without its own script the page says that it could not start;
// opened from the disk it says that it must be served, and how.
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser.js');

const site = process.argv[2];
const types = { data: 'application/octet-stream', js: 'text/javascript', wasm: 'application/wasm' };
const emptyModule = Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]);

// The module with its build stamp (the custom section at its end) changed: the build of another link.
function otherBuild(whole) {
  const stale = Buffer.from(whole);
  stale[stale.length - 1] ^= 1;
  return stale;
}

// What is sent for the file instead of itself: a 404 (null) or other bytes.
const damages = { missing: () => null, cut: (whole) => whole.subarray(0, whole.length >> 1),
                  empty: () => emptyModule, stale: otherBuild };
const missing = /could not load (\S+): (the server answered 404|the server did not send it)/;
const cut = /could not load (\S+): (it holds \d+ of its \d+ bytes|it is damaged|it is not a whole)/;
const foreign = /could not load (opengl-game\.wasm): it is not the build of opengl-game\.js/;
const unstarted = /could not start: its script, (page\.js), did not run/;
// File, damage, the state the page ends in, and what it says (naming the file).
const cases = [
  ['assets.data', 'missing', 'ended', missing], ['assets.data', 'cut', 'ended', cut],
  ['assets.js', 'missing', 'ended', missing], ['assets.js', 'cut', 'ended', cut],
  ['opengl-game.wasm', 'missing', 'ended', missing], ['opengl-game.wasm', 'cut', 'ended', cut],
  ['opengl-game.wasm', 'empty', 'ended', foreign], ['opengl-game.wasm', 'stale', 'ended', foreign],
  ['opengl-game.js', 'missing', 'ended', missing], ['opengl-game.js', 'cut', 'ended', cut],
  ['page.js', 'missing', 'unstarted', unstarted], ['page.js', 'cut', 'unstarted', unstarted],
];

// Answers the page's request for `file` as `how` damages it.
async function damage(page, file, how) {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname !== '/' + file) return request.continue();
    const body = damages[how](fs.readFileSync(path.join(site, file)));
    if (!body) return request.respond({ status: 404, contentType: 'text/plain', body: 'not here' });
    return request.respond({ status: 200, contentType: types[path.extname(file).slice(1)], body });
  });
}

// The page as it stands once loaded: its state, its status line, and whether the picture shows the same end.
async function outcome(page) {
  const status = await page.$eval('#status', (e) => e.textContent);
  return { state: await page.evaluate(() => document.body.dataset.state), status,
           onPicture: await b.shown(page, '#end') && await page.$eval('#end-text', (e) => e.textContent) === status,
           offersStart: await b.shown(page, '#start') };
}

async function endsNaming(browser, url, [file, how, wanted, says]) {
  const { page } = await b.open(browser, url, '', { before: (p) => damage(p, file, how) });
  const what = `${file} ${how}`;
  // The page's own script runs before the load event that the opening waits for: without it nothing changes.
  await b.waitForState(page, ['ended', 'ready', 'unstarted']);
  const seen = await outcome(page);
  console.log(`${what}: ${seen.status}`);
  b.check(seen.state === wanted, `${what}: the page is ${seen.state}`);
  const named = says.exec(seen.status);
  b.check(named && named[1] === file, `${what}: the page says: ${seen.status}`);
  b.check(seen.onPicture, `${what}: the picture does not show the end`);
  b.check(!seen.offersStart, `${what}: the page offers to start`);
  await page.close();
}

// Opened as a file, the page cannot fetch anything: it says so and names the command that serves it.
async function openedAsFile(browser) {
  const page = await browser.newPage();
  await page.goto('file://' + path.join(site, 'index.html'));
  await b.waitForState(page, ['ended', 'ready']);
  const seen = await outcome(page);
  console.log(`opened as a file: ${seen.status}`);
  const build = path.dirname(site);
  b.check(seen.state === 'ended' && seen.status.includes('must be served') &&
          seen.status.includes('scripts/serve-web.sh ' + build), 'opened as a file, the page says: ' + seen.status);
  b.check(seen.onPicture, 'opened as a file: the picture does not show the end');
  await page.close();
}

b.run(() => b.withBrowser(site, async (browser, url) => {
  for (const entry of cases) await endsNaming(browser, url, entry);
  await openedAsFile(browser);
}));
