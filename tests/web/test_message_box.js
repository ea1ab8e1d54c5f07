// test_message_box.js: without ambient.wav in the package the page shows the sound's message box, caption and
// text, and the status says that it waits for an answer; once it is answered the demo ends with exit code 2, as
// the native program does.
'use strict';
const b = require('./browser.js');

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page, errors } = await b.open(browser, url, '?package=no-ambient');
  await b.waitForState(page, ['ready']);
  await page.click('#canvas');
  const box = await b.waitForMessageBox(page);
  b.check(box.caption === 'ERROR!', 'caption ' + box.caption);
  b.check(box.text === 'Audio file not found! Press OK to exit', 'text ' + box.text);
  // The program waits for the answer as it would for a box of its own, and the status says that it does (the
  // pointer lock the box releases meanwhile does not turn it into how to steer).
  await b.sleep(500);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'running', 'the demo ended before OK');
  const waiting = await page.$eval('#status', (e) => e.textContent);
  b.check(/waits for an answer/.test(waiting), 'while the box waits, the status says: ' + waiting);
  await page.click('#box-ok');
  await b.waitForState(page, ['ended']);
  b.check(await page.evaluate(() => document.body.dataset.exitCode) === '2', 'the exit code is not 2');
  const status = await page.$eval('#status', (e) => e.textContent);
  b.check(/sound could not be set up \(exit code 2\)/.test(status), 'the page says: ' + status);
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}));
