// test_page.js: the page for every visitor: its start control is a button that Enter and Space press; the status
// says when the mouse does not steer (the pointer lock refused or released) and how to get it back; the start, the
// end and the message box sit on the picture, so nothing else on the page moves; and in a window down to a page
// area of 80 x 64 (scroll bars shown, as on a desktop) the picture shrinks to fit, keeping its drawing size and
// aspect, with every control still in reach, while in a smaller one the page scrolls across to it.
'use strict';
const b = require('./browser.js');

const site = process.argv[2];
const steered = 'Running. Esc ends the demo.';
const unsteered = 'Click the picture to steer with the mouse.';

async function statusText(page) {
  return page.$eval('#status', (e) => e.textContent);
}

// Enter or Space on the focused start button starts the demo, as a click does.
async function startsWithKey(browser, url, key) {
  const { page, errors } = await b.open(browser, url);
  await b.waitForState(page, ['ready']);
  const focused = await page.evaluate(() => document.activeElement.tagName + '#' + document.activeElement.id);
  b.check(focused === 'BUTTON#start', `${key}: the start button does not have the focus (${focused} has)`);
  await page.keyboard.press(key);
  await b.waitForState(page, ['running', 'ended']);
  await b.waitFrames(page, 5);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'running', `${key}: the demo is not running`);
  b.check(errors.length === 0, `${key}: console errors: ${errors.join(' | ')}`);
  await page.close();
}

// Where the page's parts are, to hold the layout of one state against another's.
async function layout(page) {
  return page.evaluate(() => ['#canvas', '#status', '#controls'].map((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return `${s} ${r.left},${r.top} ${r.width}x${r.height}`;
  }).join('; '));
}

// The status once it says `text`, or after `ms` (scaled) whatever it says then.
async function statusOnceIt(page, text, ms = 5000) {
  await page.waitForFunction((t) => document.getElementById('status').textContent === t,
                             { timeout: b.scaled(ms), polling: 50 }, text).catch(() => {});
  return statusText(page);
}

// The status while the demo runs with the pointer lock as `lock` leaves it: granted, released by the browser
// afterwards, or refused; after a release, a click on the picture locks it again.
async function steering(browser, url, lock) {
  const refuse = (page) => page.evaluateOnNewDocument(() => {
    Element.prototype.requestPointerLock = function () { document.dispatchEvent(new Event('pointerlockerror')); };
  });
  const { page, errors } = await b.open(browser, url, '', { before: lock === 'refused' ? refuse : undefined });
  await b.startDemo(page, 5);
  if (lock === 'released') await page.evaluate(() => document.exitPointerLock());
  const wanted = lock === 'granted' ? steered : unsteered;
  const status = await statusOnceIt(page, wanted);
  console.log(`pointer lock ${lock}: ${status}`);
  b.check(status === wanted, `pointer lock ${lock}: the status says ${status}`);
  if (lock === 'released') {
    await page.mouse.click(page.mouseAt.x, page.mouseAt.y);
    const again = await statusOnceIt(page, steered);
    b.check(again === steered, `after a click on the picture the status says ${again}`);
  }
  b.check(await b.endWithEscape(page) === 0, `pointer lock ${lock}: Escape did not end the demo with 0`);
  b.check(errors.length === 0, `pointer lock ${lock}: console errors: ${errors.join(' | ')}`);
  await page.close();
}

// The layout before the start, while running, with a message box and after the end is the same.
async function steadyLayout(browser, url) {
  const { page, errors } = await b.open(browser, url, '?package=no-ambient');
  await b.waitForState(page, ['ready']);
  const ready = await layout(page);
  await page.click('#start');
  await b.waitForMessageBox(page);
  const withBox = await layout(page);
  await page.click('#box-ok');
  await b.waitForState(page, ['ended']);
  const ended = await layout(page);
  console.log('layout: ' + ready);
  b.check(withBox === ready, 'the message box moved the page: ' + withBox);
  b.check(ended === ready, 'the end moved the page: ' + ended);
  const inside = await page.evaluate(() => {
    const end = document.getElementById('end').getBoundingClientRect();
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return end.left >= canvas.left && end.top >= canvas.top && end.right <= canvas.right &&
           end.bottom <= canvas.bottom;
  });
  b.check(inside && await b.shown(page, '#end'), 'the end is not shown on the picture');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
  await page.close();
}

// The smallest page area (the window less its scroll bars) the page fits: the picture at its smallest, 64 x 48,
// and the page's margins of 8 pixels around it.
const smallest = { width: 80, height: 64 };

// The window that leaves a page area of `area` beside the page's vertical scroll bar (the controls below the
// picture always make the page taller than a small window), as wide as that bar is here.
async function windowFor(page, area) {
  await page.setViewport(area);
  const bar = await page.evaluate(() => innerWidth - document.documentElement.clientWidth);
  await page.setViewport({ width: area.width + bar, height: area.height });
}

// What the page shows in its window: the canvas's drawing size, the picture's shown size, the page area, and how
// far the page reaches across.
async function smallLayout(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    const area = document.documentElement;
    return { width: c.width, height: c.height, shownWidth: r.width, shownHeight: r.height,
             areaWidth: area.clientWidth, areaHeight: area.clientHeight, across: area.scrollWidth };
  });
}

// A small page area. Down to the smallest, the page fits across it (no scroll bar across), the picture fits it at
// 800 x 600 drawn and 4:3 shown, and the start, the message box's OK and the new start can be reached and
// pressed; the picture shows the sky. Below the smallest, the picture stays at 64 x 48 and the page scrolls
// across to it, and still starts and ends.
async function smallWindow(browser, url, area, query) {
  const { page, errors } = await b.open(browser, url, query, { viewport: area });
  await windowFor(page, area);
  await b.waitForState(page, ['ready']);
  const fits = area.width >= smallest.width && area.height >= smallest.height;
  const size = await smallLayout(page);
  const what = `page area ${area.width} x ${area.height}${query}`;
  console.log(`${what}: the picture is ${size.shownWidth} x ${size.shownHeight}, the page ${size.across} across`);
  b.check(size.width === 800 && size.height === 600, `${what}: the canvas draws ${size.width} x ${size.height}`);
  b.check(Math.abs(size.shownWidth / size.shownHeight - 4 / 3) < 0.02, `${what}: the picture is not 4:3`);
  b.check(size.shownWidth >= 64 && size.shownHeight >= 48, `${what}: the picture is smaller than 64 x 48`);
  if (!fits) {
    b.check(size.across > size.areaWidth, `${what}: the page does not scroll across to the picture`);
    await page.click('#start');
    await b.waitFrames(page, 5);
    await b.holdKey(page, 'Escape');
    await b.waitForState(page, ['ended']);
    b.check(await page.evaluate(() => document.body.dataset.exitCode) === '0', `${what}: the demo did not end with 0`);
    b.check(errors.length === 0, `${what}: console errors: ${errors.join(' | ')}`);
    await page.close();
    return;
  }
  b.check(size.across <= size.areaWidth, `${what}: the page is ${size.across} across, wider than the window`);
  b.check(size.shownWidth <= size.areaWidth && size.shownHeight <= size.areaHeight,
          `${what}: the picture of ${size.shownWidth} x ${size.shownHeight} does not fit the window`);
  b.check(await b.reachable(page, '#start'), `${what}: the start button cannot be reached`);
  await page.click('#start');
  if (query) {
    await b.waitForMessageBox(page);
    b.check(await b.reachable(page, '#box-ok'), `${what}: the message box's OK cannot be reached`);
    await page.click('#box-ok');
  } else {
    await b.waitFrames(page, 5);
    b.checkPicture('sky', (await b.stillPicture(page)).png);
    await b.holdKey(page, 'Escape');
  }
  await b.waitForState(page, ['ended']);
  b.check(await b.reachable(page, '#again'), `${what}: the new start cannot be reached`);
  b.check(errors.length === 0, `${what}: console errors: ${errors.join(' | ')}`);
  await page.close();
}

b.run(() => b.withBrowser(site, async (browser, url) => {
  for (const key of ['Enter', 'Space']) await startsWithKey(browser, url, key);
  for (const lock of ['granted', 'released', 'refused']) await steering(browser, url, lock);
  await steadyLayout(browser, url);
  // The smallest page area, with and without a message box, a narrow one whose width limits the picture, a wide one
  // whose height does, and one below the smallest.
  const areas = [[80, 64, ''], [80, 64, '?package=no-ambient'], [160, 400, ''], [480, 64, ''], [56, 40, '']];
  for (const [width, height, query] of areas) await smallWindow(browser, url, { width, height }, query);
}, { scrollbars: true, limitMs: 120000 }));
