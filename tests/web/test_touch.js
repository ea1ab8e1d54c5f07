// test_touch.js: on a touch screen the page shows touch controls, and only there: a drag on the picture turns the
// view exactly as the same mouse motion does, and the buttons press the keys they stand for (W, S, A, D and
// Escape), which move the view and end the demo as the keys do.
'use strict';
const b = require('./browser.js');

const site = process.argv[2];
const touchScreen = { width: 820, height: 700, hasTouch: true, isMobile: true };
// A turn of 20 degrees left and 10 up at the start's sensitivity of 2: the land moves across the picture, and the
// characters stay out of it, so the picture comes to rest.
const turn = { dx: -10, dy: -5 };
// The band of the picture between the arrow buttons and End, where the land's edge lies.
const band = { left: 330, top: 0, width: 330, height: 600 };
// A coasting camera near enough to rest to tell a button's move (0.015 or more) from what is left of the last one.
const nearlyAtRest = 0.0005;
const buttons = [{ label: 'Forward', code: 'KeyW' }, { label: 'Back', code: 'KeyS' },
                 { label: 'Left', code: 'KeyA' }, { label: 'Right', code: 'KeyD' }];

// The middle of an element, in the window's coordinates.
async function middle(page, selector) {
  const box = await (await page.$(selector)).boundingBox();
  return { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
}

// One finger down at `from`, moved in `steps` to `from` + `by`, and lifted.
async function drag(touch, from, by, steps = 5) {
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
  for (let i = 1; i <= steps; ++i) {
    const at = { x: from.x + by.dx * i / steps, y: from.y + by.dy * i / steps };
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at] });
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Holds a finger on a button for `frames` drawn frames.
async function press(page, touch, selector, frames) {
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [await middle(page, selector)] });
  await b.waitFrames(page, frames);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The keys the page's window heard since the last call, as "down KeyW", "up KeyW".
async function keysHeard(page) {
  return page.evaluate(() => {
    const heard = window.keysHeard || [];
    window.keysHeard = [];
    return heard;
  });
}

// On a desktop: no touch controls; the mouse's turn from the start, at rest.
async function mouseTurn(browser, url) {
  const { page, errors } = await b.open(browser, url);
  await b.startDemo(page, 5);
  b.check(!(await b.shown(page, '#touch')) && !(await b.shown(page, '.touch-only')),
          'touch controls on a page without touch');
  const start = await b.stillPicture(page);
  await b.moveMouseBy(page, turn.dx, turn.dy);
  const turned = await b.stillPicture(page);
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with 0');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
  await page.close();
  return { start, turned };
}

b.run(() => b.withBrowser(site, async (browser, url) => {
  const mouse = await mouseTurn(browser, url);
  const { page, errors } = await b.open(browser, url, '', { viewport: touchScreen });
  const touch = await page.target().createCDPSession();
  await b.waitForState(page, ['ready']);
  await page.evaluate(() => {
    window.keysHeard = [];
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, (e) => window.keysHeard.push(type.slice(3) + ' ' + e.code));
  });
  const startAt = await middle(page, '#start');
  await page.touchscreen.tap(startAt.x, startAt.y);
  await b.waitForState(page, ['running']);
  await b.waitFrames(page, 5);
  b.check(await b.shown(page, '#touch') && await b.shown(page, '.touch-only'), 'no touch controls on a touch screen');
  const status = await page.$eval('#status', (e) => e.textContent);
  b.check(/Drag on the picture/.test(status), 'the status says ' + status);

  const start = await b.stillPicture(page);
  await drag(touch, await middle(page, '#canvas'), turn);
  const turned = await b.stillPicture(page);
  const seen = (picture) => b.crop(picture, band);
  const byMouse = b.compare(seen(mouse.turned), seen(turned)).rmse;
  const moved = b.compare(seen(start), seen(turned)).rmse;
  console.log(`the drag turned the view by ${moved.toFixed(4)} (RMSE), ${byMouse.toFixed(5)} from the mouse's turn`);
  b.check(b.compare(seen(mouse.start), seen(start)).rmse < 0.001, 'the two pages do not start with the same view');
  b.check(moved > 0.05, 'the drag did not turn the view');
  b.check(byMouse < 0.002, 'the drag turned the view otherwise than the mouse');
  b.check(b.difference(await b.stillPicture(page), turned) === 0, 'the view moves on after the drag');

  for (const { label, code } of buttons) {
    await keysHeard(page);
    const before = await b.stillPicture(page, { tolerance: nearlyAtRest });
    await press(page, touch, `#touch [data-key="${code}"]`, 10);
    // The camera coasts to rest once the key is up; a key left down pushes it on, and it never does.
    const after = await b.stillPicture(page, { tolerance: nearlyAtRest, ms: 20000 });
    const heard = await keysHeard(page);
    const change = b.difference(before, after);
    console.log(`${label}: heard ${heard.join(', ')}; the view changed by ${change.toFixed(4)}`);
    b.check(heard.join() === `down ${code},up ${code}`, `${label} pressed ${heard.join(', ')}`);
    b.check(change > 0.005, `${label} did not move the view`);
  }

  const endAt = await middle(page, '#touch [data-key="Escape"]');
  await page.touchscreen.tap(endAt.x, endAt.y);
  await b.waitForState(page, ['ended']);
  b.check(await page.evaluate(() => document.body.dataset.exitCode) === '0', 'End did not end the demo with 0');
  b.check(!(await b.shown(page, '#touch')), 'the touch controls stay after the end');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}, { limitMs: 200000 }));
