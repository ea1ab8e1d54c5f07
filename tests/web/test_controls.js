// test_controls.js: holding W moves the view, the mouse turns it, keypad minus held lowers the turn of the same
// motion, and Escape ends the demo with exit code 0, which the page says on the picture.
'use strict';
const b = require('./browser.js');

// The change of view a mouse motion makes, from a camera at rest to three frames later (it reads the mouse once a
// frame).
async function turnOf(page, dx) {
  const before = await b.restingPicture(page);
  await b.moveMouseBy(page, dx, 0);
  await b.waitFrames(page, 3);
  return b.difference(before, await b.canvasPixels(page));
}

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  await b.startDemo(page, 5);
  const still = await b.stillPicture(page);

  // Each frame with W down adds the same push, so the hold is counted in frames; the view's move is waited for.
  await b.holdKey(page, 'KeyW', 500, 40);
  const moved = (await b.changedPicture(page, still, 0.01, 'holding W did not move the view')).change;

  // The characters run outside the start view, so what changes now is the turn alone: waited for. (A turn shows
  // whole in the first frame that reads the motion.)
  const rest = await b.restingPicture(page);
  await b.moveMouseBy(page, 5, 0);
  const turn = (await b.changedPicture(page, rest, 0.01, 'the mouse did not turn the view')).change;
  // 39 frames take the sensitivity from its start to its floor.
  await b.holdKey(page, 'NumpadSubtract', 2000, 50);
  const slow = await turnOf(page, 5);
  console.log(`after W ${moved.toFixed(4)}, turn ${turn.toFixed(4)}, turn after keypad minus ${slow.toFixed(4)}`);
  b.check(slow < turn / 4, 'keypad minus did not lower the turn');

  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with exit code 0');
  const status = await page.$eval('#status', (e) => e.textContent);
  b.check(/ended normally \(exit code 0\)/.test(status), 'the page says: ' + status);
  b.check(await page.$eval('#end-text', (e) => e.textContent) === status, 'the picture does not say how it ended');
  b.check(await b.shown(page, '#again'), 'the page offers no new start');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}));
