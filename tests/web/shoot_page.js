// shoot_page.js: takes the README's picture of the page (docs/web.png): the demo's start in headless Chromium, once
// its picture has stopped changing, and with CANVAS.png the picture alone at that moment.
// Usage: NODE_PATH=<node_modules> node shoot_page.js SITE PAGE.png [CANVAS.png]
'use strict';
const fs = require('fs');
const b = require('./browser.js');

const [site, pageFile, canvasFile] = process.argv.slice(2);

b.run(() => b.withBrowser(site, async (browser, url) => {
  const { page } = await b.open(browser, url);
  await b.startDemo(page, 5);
  const picture = await b.stillPicture(page);
  fs.writeFileSync(pageFile, await b.pageShot(page));
  if (canvasFile) fs.writeFileSync(canvasFile, picture.png);
}));
