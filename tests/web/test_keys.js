// test_keys.js: W, S, A and D move the camera in the browser as they do natively, key by key. From the start,
// each key is tapped a fixed number of times, each tap one frame held, so that the camera ends at the same place
// however fast the frames; each key leaves a picture of its own, and each is the native program's picture after
// the same taps, made in the same run by native_picture.sh. A key that reached the program as another key's
// DirectInput code would move the camera the wrong way and fail here.
// Usage: test_keys.js SITE BUILD (BUILD holds the native test build and its assets).
'use strict';
const b = require('./browser.js');

const [site, build] = process.argv.slice(2);
// Each tap of W or S moves the camera 4/3 of a unit along the view once it has slowed down, and each tap of A or
// D 2/3 of a unit across it: from the start at (0, 0), to (16, 0), (16, -8), (8, -8) and (8, 8) ahead and to the
// right, every picture away from the characters, so that each comes to rest.
const taps = [{ code: 'KeyW', key: 'w', times: 12 }, { code: 'KeyA', key: 'a', times: 12 },
              { code: 'KeyS', key: 's', times: 6 }, { code: 'KeyD', key: 'd', times: 24 }];
// The pictures are held against the native ones above the ground nearest the camera. Once the camera has land
// behind it, the ground's triangles there reach behind the eye, and the two renderers fog them differently:
// Mesa, which clips them itself, draws that band a few levels foggier than the browser, whose triangles the
// backend cuts at the near plane first (NearClip.cpp); over the whole picture that makes an RMSE of 0.01. Above
// it the pictures differ by less than 0.001, and by 0.016 when the camera is one tap of W away.
const compared = { left: 0, top: 0, width: 800, height: 420 };
// Pictures a key's move apart differ by 0.02 or more, the same picture by less than 0.001.
const apart = 0.01;

// Taps the key `times` times, each tap's press and release dispatched together as the page's key events (the
// touch buttons send theirs the same way), so that the program reads the key as held in its next frame alone;
// the next tap waits for that frame and one more.
async function tap(page, code, times) {
  for (let i = 0; i < times; ++i) {
    await page.evaluate((key) => {
      for (const type of ['keydown', 'keyup'])
        window.dispatchEvent(new KeyboardEvent(type, { code: key, key, bubbles: true, cancelable: true }));
    }, code);
    await b.waitFrames(page, 2);
  }
}

b.run(async () => {
  const native = b.nativePictures(build, taps);
  try {
    await b.withBrowser(site, async (browser, url) => {
      const { page, errors } = await b.open(browser, url);
      await b.startDemo(page, 5);
      const pictures = [await b.stillPicture(page)];
      for (const { code, times } of taps) {
        await tap(page, code, times);
        pictures.push(await b.stillPicture(page));
      }
      const seen = (picture) => b.crop(picture, compared);
      const natives = await native.pictures;
      taps.forEach(({ code, times }, i) => {
        b.checkAgainstNative(seen(pictures[i + 1]), seen(natives[i + 1]), `the picture after ${code} x ${times}`);
        const others = pictures.slice(0, i + 1).map((other) => b.compare(seen(pictures[i + 1]), seen(other)).rmse);
        const nearest = Math.min(...others);
        const which = others.indexOf(nearest);
        console.log(`  and ${nearest.toFixed(4)} (RMSE) from the nearest picture before it`);
        b.check(nearest > apart, `the picture after ${code} is that of ${which ? taps[which - 1].code : 'the start'}`);
      });
      b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
      b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with 0');
    }, { limitMs: 600000 });
  } finally {
    native.stop();
  }
});
