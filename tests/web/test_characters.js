// test_characters.js: turned toward the diagonal, a character runs in view; about nine seconds after the start
// the two have met and stand still (only their idle animation moves).
'use strict';
const b = require('./browser.js');

// The change in view over half a second and at least two frames.
async function motion(page) {
  const a = await b.canvasPixels(page);
  await b.sleep(500);
  await b.waitFrames(page, 2);
  return b.difference(a, await b.canvasPixels(page));
}

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  await b.startDemo(page, 5);
  const started = Date.now();
  await b.sleep(1000);
  // 23 units turn the view right by 46 degrees at the start's sensitivity of 2.
  await b.moveMouseBy(page, 23, 0);
  await b.sleep(1000);
  const running = await motion(page);
  await b.sleep(Math.max(0, 12000 - (Date.now() - started)));
  const standing = await motion(page);
  await page.screenshot({ path: process.env.WEB_SHOT_DIR ? process.env.WEB_SHOT_DIR + '/characters.png' : undefined,
                          clip: await (await page.$('#canvas')).boundingBox() });
  console.log(`running ${running.toFixed(4)}, standing ${standing.toFixed(4)}`);
  b.check(running > 0.0005, 'no character runs in view');
  b.check(standing < running / 2, 'the characters still run after twelve seconds');
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with exit code 0');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}));
