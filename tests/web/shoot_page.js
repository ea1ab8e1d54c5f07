// shoot_page.js: takes the README's picture of the page (docs/web.png): the demo two seconds after its start in
// headless Chromium. Usage: NODE_PATH=<node_modules> node shoot_page.js SITE OUT.png
'use strict';
const b = require('./browser.js');

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page } = await b.open(browser, url);
  await b.startDemo(page, 5);
  await b.sleep(2000);
  await page.screenshot({ path: process.argv[3], clip: { x: 80, y: 0, width: 840, height: 830 } });
}));
