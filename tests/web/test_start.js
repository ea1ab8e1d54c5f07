// test_start.js: the page loads without an error and waits for its start button, with the canvas's WebGL context
// made meanwhile (the one the program then draws with); once started, the demo's start picture, taken when it has
// stopped changing, is held against the reference that the native program draws (docs/screenshot.png) over the
// whole picture, the ground under the camera included, and the page at that moment against the README's picture of
// it (docs/web.png), both by tests/support/check_picture.sh.
// Usage: test_start.js SITE BUILD
'use strict';
const b = require('./browser.js');

const [site] = process.argv.slice(2);

b.run(() => b.withBrowser(site, async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  b.check(await b.waitForState(page, ['ready']) === 'ready', 'the page is not ready to start');
  await b.sleep(300);
  b.check(!(await page.evaluate(() => Module.frameStats)), 'the demo ran before the start');
  b.check(await page.evaluate(() => Module.preinitializedWebGLContext instanceof WebGLRenderingContext),
          'the page did not make the WebGL context while it waited');
  b.check(await page.$eval('#controls', (e) => /W/.test(e.textContent) && /Esc/.test(e.textContent)),
          'the page does not show the controls');
  b.check(await b.shown(page, '#intro'), 'the page does not say where the view starts');

  await b.startDemo(page, 5);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'running', 'the demo is not running');
  b.check(await page.title() === 'OpenGL Game', 'the page is not titled with the window title');
  b.check(await page.evaluate(() => Module.ctx === Module.preinitializedWebGLContext),
          'the program draws with a WebGL context other than the one the page made');
  const picture = await b.stillPicture(page);
  b.check(picture.width === 800 && picture.height === 600, `the canvas is ${picture.width} x ${picture.height}`);
  b.checkPicture('start', picture.png);
  b.checkPicture('page', await b.pageShot(page));
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with 0');
}, { limitMs: 60000 }));
