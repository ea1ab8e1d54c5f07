// test_cull.js: the GL emulation's cull to the view changes nothing on the canvas: at the start view, turned away
// from the land's corner and looking down (where the near plane cuts the ground under the eye), the picture with
// the cull has the same pixels as the picture without it, hash for hash; and at the start view the cull hands
// WebGL less than a tenth of the vertices.
'use strict';
const crypto = require('crypto');
const b = require('./browser.js');

// Mouse moves from the start view to each view (two degrees a unit at the start's sensitivity), each from the last.
const views = [
  { what: 'the start view', dx: 0, dy: 0 },
  { what: 'turned 30 degrees left, over the land edge', dx: -15, dy: 0 },
  { what: 'looking 40 degrees down', dx: 15, dy: 20 },
];

const hash = (picture) => crypto.createHash('sha256').update(picture.data).digest('hex');

function cullToView(page, on) {
  return page.evaluate((value) => Module._WebTestCullToView(value), on ? 1 : 0);
}

// The still picture now, and the vertices handed to WebGL in each of the ten frames after it came to rest.
async function pictureAndVertices(page) {
  const picture = await b.stillPicture(page);
  const before = await b.verticesDrawn(page);
  await b.waitFrames(page, 10);
  return { picture, vertices: ((await b.verticesDrawn(page)) - before) / 10 };
}

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  await b.startDemo(page, 5);
  await b.countDrawnVertices(page);
  let last = null;
  for (const view of views) {
    await b.moveMouseBy(page, view.dx, view.dy);
    // The turn shows within a few frames: waited for, so that the pictures are of the view named.
    if (last) await b.changedPicture(page, last, 0.01, `${view.what}: the mouse did not turn the view`);
    const culled = await pictureAndVertices(page);
    await cullToView(page, false);
    const whole = await pictureAndVertices(page);
    await cullToView(page, true);
    last = whole.picture;
    const same = hash(culled.picture) === hash(whole.picture);
    console.log(`${view.what}: ${culled.vertices} vertices a frame with the cull, ${whole.vertices} without; ` +
                `pictures ${same ? 'the same' : 'differ: ' + JSON.stringify(b.compare(culled.picture, whole.picture))}`);
    b.check(same, `${view.what}: the cull changes the picture`);
    b.check(culled.vertices < whole.vertices, `${view.what}: the cull hands on no fewer vertices`);
    if (view === views[0])
      b.check(culled.vertices * 10 <= whole.vertices, 'at the start view the cull hands on over a tenth');
  }
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with exit code 0');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}, { limitMs: 300000 }));
