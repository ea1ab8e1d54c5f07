// test_bad_input.js: damaged assets, a browser without WebGL and a page that loses the focus while a key is held
// behave as the native program does: it runs on with what remains, says clearly what it cannot do, and no key
// stays held.
'use strict';
const b = require('./browser.js');

const site = process.argv[2];

// A missing or half-cut asset other than an unplayable sound: the demo runs on silently and ends with 0.
async function runsOn(browser, url, packageName) {
  const { page, errors } = await b.open(browser, url, '?package=' + packageName);
  await b.startDemo(page, 30);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'running', packageName + ': not running');
  b.check(await page.$eval('#box', (e) => e.hidden), packageName + ': a message box');
  b.check(await b.endWithEscape(page) === 0, packageName + ': the exit code is not 0');
  b.check(errors.length === 0, packageName + ': console errors: ' + errors.join(' | '));
  await page.close();
}

// The page loses the focus while W is held and its release never comes: the key counts as released, and once
// the focus is back the view comes to rest instead of flying on.
async function focusLostWithKeyHeld(browser, url) {
  const { page, errors } = await b.open(browser, url);
  await b.startDemo(page, 10);
  await page.keyboard.down('KeyW');
  await b.waitFrames(page, 10);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
  await b.waitFrames(page, 10);
  await page.evaluate(() => window.dispatchEvent(new FocusEvent('focus')));
  // A stuck W pushes the camera on in every frame, and the view never comes to rest.
  await b.stillPicture(page, { tolerance: 0.0002, ms: 20000 });
  await page.keyboard.up('KeyW');
  b.check(await b.endWithEscape(page) === 0, 'after the focus came back, Escape did not end with 0');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
  await page.close();
}

b.run(async () => {
  await b.withBrowser(site, async (browser, url) => {
    for (const name of ['no-ground', 'half-model', 'half-ambient']) await runsOn(browser, url, name);
    await focusLostWithKeyHeld(browser, url);
  }, { limitMs: 150000 });
  // Without WebGL the window cannot be made: the program's own message, then exit code -1.
  await b.withBrowser(site, async (browser, url) => {
    const { page } = await b.open(browser, url);
    await b.waitForState(page, ['ready']);
    await page.click('#canvas');
    const box = await b.waitForMessageBox(page);
    b.check(box.text === 'ERROR: Creating OpenGL Window!', 'the box says ' + box.text);
    await page.click('#box-ok');
    await b.waitForState(page, ['ended']);
    b.check(await page.evaluate(() => document.body.dataset.exitCode) === '-1', 'the exit code is not -1');
    const status = await page.$eval('#status', (e) => e.textContent);
    b.check(/window could not be created/.test(status), 'the page says: ' + status);
  }, { flags: ['--disable-webgl', '--disable-3d-apis'] });
});
