// shoot_page.js: takes the README's picture of the page (docs/web.png): the demo's start in headless Chromium, once
// its picture has stopped changing. Usage: NODE_PATH=<node_modules> node shoot_page.js SITE OUT.png
'use strict';
const b = require('./browser.js');

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page } = await b.open(browser, url);
  await b.startDemo(page, 5);
  await b.stillPicture(page);
  await page.screenshot({ path: process.argv[3], clip: { x: 80, y: 0, width: 840, height: 830 } });
}));
