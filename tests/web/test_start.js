// test_start.js: the page loads without an error and waits for its start button, with the canvas's WebGL context
// made meanwhile (the one the program then draws with); once started, the demo's start picture, taken when it has
// stopped changing, is the native program's start picture, taken in the same run, over the whole picture: the
// fog-coloured sky and the textured ground, the ground under the camera included.
// Usage: test_start.js SITE BUILD (BUILD holds the native test build and its assets).
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser.js');
const { decodePng } = require('./png.js');

const [site, build] = process.argv.slice(2);
const fogColour = [191, 230, 255];
// Today the two pictures differ by about 0.001 (a dozen pixels by more than 3 %); ground that loses its texture
// where the near plane cuts it differs by 0.02, over 50,000 pixels.
const rmseLimit = 0.004;
const overLimit = 480; // 0.1 % of the picture

// Starts the native program's picture (native_picture.sh) beside the browser; `picture` resolves to it.
function nativePicture() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'native-start-'));
  const out = path.join(folder, 'start.png');
  const child = spawn('bash', [path.join(__dirname, 'native_picture.sh'), build, out],
                      { stdio: ['ignore', 'inherit', 'inherit'] });
  const picture = new Promise((resolve, reject) => {
    child.on('exit', (code) => {
      if (code === 0) resolve(decodePng(fs.readFileSync(out)));
      else reject(new Error('the native program gave no start picture (exit code ' + code + ')'));
      fs.rmSync(folder, { recursive: true, force: true });
    });
  });
  picture.catch(() => {}); // awaited later; a failure before then is not an unhandled one
  return { picture, stop: () => child.kill() };
}

b.run(async () => {
  const native = nativePicture();
  try {
    await b.withBrowser(site, async (browser, url) => {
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
      for (const [x, y] of [[10, 10], [100, 50], [50, 250]]) {
        const colour = b.pixel(picture, x, y);
        b.check(colour.every((v, i) => Math.abs(v - fogColour[i]) <= 2), `sky at ${x},${y} is ${colour}`);
      }
      const { rmse, over } = b.compare(picture, await native.picture);
      console.log(`against the native start picture: RMSE ${rmse.toFixed(5)}, ${over} pixels differ by over 3 %`);
      b.check(rmse <= rmseLimit, `the start picture is not the native one (RMSE ${rmse.toFixed(5)})`);
      b.check(over <= overLimit, `${over} pixels of the start picture differ from the native one`);
      b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
      b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with 0');
    }, { limitMs: 60000 });
  } finally {
    native.stop();
  }
});
