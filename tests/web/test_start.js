// test_start.js: the page loads without an error, waits for a click, and then shows the demo's start: the fog
// colour in the sky and the textured, darker ground below, as the native program does.
'use strict';
const b = require('./browser.js');

const site = process.argv[2];
const fogColour = [191, 230, 255];

b.run(() => b.withBrowser(site, async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  b.check(await b.waitForState(page, ['ready']) === 'ready', 'the page is not ready to start');
  await b.sleep(300);
  b.check(!(await page.evaluate(() => Module.frameStats)), 'the demo ran before the click');
  b.check(await page.$eval('#controls', (e) => /W/.test(e.textContent) && /Esc/.test(e.textContent)),
          'the page does not show the controls');

  await b.startDemo(page, 20);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'running', 'the demo is not running');
  b.check(await page.title() === 'OpenGL Game', 'the page is not titled with the window title');
  const picture = await b.canvasPixels(page);
  b.check(picture.width === 800 && picture.height === 600, `the canvas is ${picture.width} x ${picture.height}`);
  for (const [x, y] of [[10, 10], [400, 20], [790, 100]]) {
    const colour = b.pixel(picture, x, y);
    b.check(colour.every((v, i) => Math.abs(v - fogColour[i]) <= 2), `sky at ${x},${y} is ${colour}`);
  }
  // The ground fills the lower right of the start view (the camera stands at the terrain's corner).
  const sky = b.bandBrightness({ ...picture, width: 800 }, 0, 200);
  const ground = (() => {
    const band = { width: 350, height: 200, data: [] };
    for (let y = 400; y < 600; ++y)
      for (let x = 450; x < 800; ++x) band.data.push(...b.pixel(picture, x, y), 255);
    return b.bandBrightness(band, 0, 200);
  })();
  console.log(`sky brightness ${sky.mean.toFixed(1)} (spread ${sky.spread.toFixed(1)}), ground ` +
              `${ground.mean.toFixed(1)} (spread ${ground.spread.toFixed(1)})`);
  b.check(ground.mean < sky.mean - 60, 'the ground is not darker than the sky');
  b.check(ground.spread > 5, 'the ground is not textured');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with 0');
}));
