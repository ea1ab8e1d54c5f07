// test_start.js: the page loads without an error and waits for its start button; once started, the demo's start
// picture, taken when it has stopped changing, is the native program's start picture, taken in the same run, over
// the whole picture: the fog-coloured sky and the textured ground, the ground under the camera included.
// Usage: test_start.js SITE BUILD (BUILD holds the native test build and its assets).
'use strict';
const b = require('./browser.js');

const [site, build] = process.argv.slice(2);
const fogColour = [191, 230, 255];

b.run(async () => {
  const native = b.nativePictures(build);
  try {
    await b.withBrowser(site, async (browser, url) => {
      const { page, errors } = await b.open(browser, url);
      b.check(await b.waitForState(page, ['ready']) === 'ready', 'the page is not ready to start');
      await b.sleep(300);
      b.check(!(await page.evaluate(() => Module.frameStats)), 'the demo ran before the start');
      b.check(await page.$eval('#controls', (e) => /W/.test(e.textContent) && /Esc/.test(e.textContent)),
              'the page does not show the controls');
      b.check(await b.shown(page, '#intro'), 'the page does not say where the view starts');

      await b.startDemo(page, 5);
      b.check(await page.evaluate(() => document.body.dataset.state) === 'running', 'the demo is not running');
      b.check(await page.title() === 'OpenGL Game', 'the page is not titled with the window title');
      const picture = await b.stillPicture(page);
      b.check(picture.width === 800 && picture.height === 600, `the canvas is ${picture.width} x ${picture.height}`);
      for (const [x, y] of [[10, 10], [100, 50], [50, 250]]) {
        const colour = b.pixel(picture, x, y);
        b.check(colour.every((v, i) => Math.abs(v - fogColour[i]) <= 2), `sky at ${x},${y} is ${colour}`);
      }
      b.checkAgainstNative(picture, (await native.pictures)[0], 'the start picture');
      b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
      b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with 0');
    }, { limitMs: 60000 });
  } finally {
    native.stop();
  }
});
