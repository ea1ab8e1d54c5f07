// test_start.js: the page loads without an error, waits for a click, and then shows the demo's start: the fog
// colour in the sky and the textured, darker ground below, the ground under the camera included, as the native
// program does.
'use strict';
const fs = require('fs');
const path = require('path');
const b = require('./browser.js');
const { decodePng } = require('./png.js');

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
  // The native start picture is taken after two seconds too, when the characters have run out of the view.
  await b.sleep(2000);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'running', 'the demo is not running');
  b.check(await page.title() === 'OpenGL Game', 'the page is not titled with the window title');
  const picture = await b.canvasPixels(page);
  b.check(picture.width === 800 && picture.height === 600, `the canvas is ${picture.width} x ${picture.height}`);
  for (const [x, y] of [[10, 10], [100, 50], [50, 250]]) {
    const colour = b.pixel(picture, x, y);
    b.check(colour.every((v, i) => Math.abs(v - fogColour[i]) <= 2), `sky at ${x},${y} is ${colour}`);
  }
  // The ground fills the lower right of the start view (the camera stands at the terrain's corner); the band
  // toward the horizon is textured ground under the fog.
  const region = (left, top, right, bottom, from = picture) => {
    const band = { width: right - left, height: bottom - top, data: [] };
    for (let y = top; y < bottom; ++y)
      for (let x = left; x < right; ++x) band.data.push(...b.pixel(from, x, y), 255);
    return b.bandBrightness(band, 0, bottom - top);
  };
  const sky = region(0, 0, 800, 200);
  const ground = region(450, 300, 800, 400);
  const near = region(450, 400, 800, 600);
  // The ground cell the camera stands over, as the native program draws it (the README's picture of it): a
  // renderer that loses the texture coordinates there draws it in one flat colour.
  const native = decodePng(fs.readFileSync(path.join(__dirname, '../../docs/screenshot.png')));
  const underfoot = region(500, 480, 800, 600);
  const nativeUnderfoot = region(500, 480, 800, 600, native);
  console.log(`ground under the camera: spread ${underfoot.spread.toFixed(1)}, mean ${underfoot.mean.toFixed(1)} ` +
              `(native ${nativeUnderfoot.spread.toFixed(1)}, ${nativeUnderfoot.mean.toFixed(1)})`);
  b.check(underfoot.spread > nativeUnderfoot.spread / 2, 'the ground under the camera is not textured');
  b.check(Math.abs(underfoot.mean - nativeUnderfoot.mean) < 15,
          'the ground under the camera is not as bright as natively');
  console.log(`sky brightness ${sky.mean.toFixed(1)} (spread ${sky.spread.toFixed(1)}), ground ` +
              `${ground.mean.toFixed(1)} (spread ${ground.spread.toFixed(1)}), near ground ` +
              `${near.mean.toFixed(1)} (spread ${near.spread.toFixed(1)})`);
  b.check(ground.mean < sky.mean - 40 && near.mean < sky.mean - 40, 'the ground is not darker than the sky');
  b.check(ground.spread > 10, 'the ground is not textured');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with 0');
}));
