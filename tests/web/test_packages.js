// test_packages.js: a file of the site that is missing or cut short (the asset package, its loader, the program's
// WebAssembly or its script) ends the page in its end state, which names the file, instead of loading forever.
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser.js');

const site = process.argv[2];
const files = [['assets.data', 'application/octet-stream'], ['assets.js', 'text/javascript'],
               ['opengl-game.wasm', 'application/wasm'], ['opengl-game.js', 'text/javascript']];
// What the page says of each damage, after the file's name.
const damages = { missing: /could not load .*: (the server answered 404|the server did not send it)/,
                  cut: /could not load .*: (it holds \d+ of its \d+ bytes|it is damaged|it is not a whole)/ };

// Answers the page's request for `file` with a 404 or with the first half of the file.
async function damage(page, file, type, how) {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (new URL(request.url()).pathname !== '/' + file) return request.continue();
    if (how === 'missing') return request.respond({ status: 404, contentType: 'text/plain', body: 'not here' });
    const whole = fs.readFileSync(path.join(site, file));
    return request.respond({ status: 200, contentType: type, body: whole.subarray(0, whole.length >> 1) });
  });
}

async function endsNaming(browser, url, file, type, how) {
  const { page } = await b.open(browser, url, '', { before: (p) => damage(p, file, type, how) });
  const what = `${file} ${how}`;
  await b.waitForState(page, ['ended', 'ready']);
  const status = await page.$eval('#status', (e) => e.textContent);
  console.log(`${what}: ${status}`);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'ended', `${what}: the page is ready to start`);
  b.check(status.includes(file) && damages[how].test(status), `${what}: the page says: ${status}`);
  b.check(await b.shown(page, '#end') && await page.$eval('#end-text', (e) => e.textContent) === status,
          `${what}: the picture does not show the end`);
  b.check(!(await b.shown(page, '#start')), `${what}: the page offers to start`);
  await page.close();
}

b.run(() => b.withBrowser(site, async (browser, url) => {
  for (const [file, type] of files)
    for (const how of Object.keys(damages)) await endsNaming(browser, url, file, type, how);
}));
