// test_controls.js: holding W moves the view, the mouse turns it, keypad minus held lowers the turn of the same
// motion, and Escape ends the demo with exit code 0, which the page says.
'use strict';
const b = require('./browser.js');

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  await b.startDemo(page, 20);
  await b.sleep(1500);
  const still = await b.canvasPixels(page);

  // Each frame with W down adds the same push, so the hold is counted in frames.
  await b.holdKey(page, 'KeyW', 500, 40);
  await b.sleep(1000);
  await b.waitFrames(page, 3);
  const forward = await b.canvasPixels(page);
  const moved = b.difference(still, forward);

  // The characters run outside the start view, so what changes now is the turn alone.
  await b.moveMouseBy(page, 5, 0);
  await b.sleep(1000);
  await b.waitFrames(page, 3);
  const turned = await b.canvasPixels(page);
  const turn = b.difference(forward, turned);

  // 39 frames take the sensitivity from its start to its floor.
  await b.holdKey(page, 'NumpadSubtract', 2000, 50);
  await b.sleep(500);
  await b.waitFrames(page, 3);
  const beforeSlow = await b.canvasPixels(page);
  await b.moveMouseBy(page, 5, 0);
  await b.sleep(1000);
  await b.waitFrames(page, 3);
  const slow = b.difference(beforeSlow, await b.canvasPixels(page));
  console.log(`after W ${moved.toFixed(4)}, turn ${turn.toFixed(4)}, turn after keypad minus ${slow.toFixed(4)}`);
  b.check(moved > 0.01, 'holding W did not move the view');
  b.check(turn > 0.01, 'the mouse did not turn the view');
  b.check(slow < turn / 4, 'keypad minus did not lower the turn');

  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with exit code 0');
  const status = await page.$eval('#status', (e) => e.textContent);
  b.check(/ended normally \(exit code 0\)/.test(status), 'the page says: ' + status);
  b.check(await page.$eval('#again', (e) => !e.hidden), 'the page offers no new start');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}));
