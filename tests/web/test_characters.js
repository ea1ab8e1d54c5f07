// test_characters.js: turned toward the diagonal, a character runs in view; about nine seconds after the start
// the two have met and stand still (only their idle animation moves).
'use strict';
const b = require('./browser.js');

// Their run, seen from the start, changes the view by over 0.0001 in half a second until they meet; their idle
// animation by 0.00001 to 0.00003. Characters that never stop run on and out of the view, which then stays still.
const idle = (motion) => motion > 0 && motion <= 0.00005;

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  await b.startDemo(page, 5);
  // 23 units turn the view right by 46 degrees at the start's sensitivity of 2.
  await b.moveMouseBy(page, 23, 0);
  await b.waitFrames(page, 3);
  // A character running in view changes it by more than their idle animation does: waited for, for 20 s (scaled).
  const runUntil = Date.now() + b.scaled(20000);
  let running = await b.motion(page);
  while (!(running > 0.0005) && Date.now() < runUntil) running = await b.motion(page);
  // They stand once the view changes as their idle animation does, three times in a row, within 25 s (scaled).
  const until = Date.now() + b.scaled(25000);
  let last = [];
  while (!(last.length === 3 && last.every(idle)) && Date.now() < until)
    last = [...last, await b.motion(page)].slice(-3);
  await page.screenshot({ path: process.env.WEB_SHOT_DIR ? process.env.WEB_SHOT_DIR + '/characters.png' : undefined,
                          clip: await (await page.$('#canvas')).boundingBox() });
  console.log(`running ${running.toFixed(5)}, then ${last.map((m) => m.toFixed(5)).join(', ')}`);
  b.check(running > 0.0005, 'no character runs in view');
  b.check(last.every(idle), 'the characters do not stand in view, idle, 25 seconds after their start');
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with exit code 0');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}));
