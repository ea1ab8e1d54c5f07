// test_sound_adpcm.js: the demo's own sound saved by sox as IMA ADPCM and as MS ADPCM (packages ima-adpcm-ambient
// and ms-adpcm-ambient) plays in the browser as natively: no message box and no line about the sound, the looping
// source advances, and the buffer OpenAL plays holds, sample for sample, what sox decodes from the same file.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const b = require('./browser.js');

const site = process.argv[2];

// sox's own decoding of a file: interleaved 16-bit samples.
function soxSamples(file) {
  const raw = execFileSync('sox', [file, '-t', 'raw', '-e', 'signed-integer', '-b', '16', '-'],
                           { maxBuffer: 64 << 20 });
  return new Int16Array(raw.buffer.slice(raw.byteOffset, raw.byteOffset + raw.length));
}

// What OpenAL holds and plays: each buffer's samples as the 16-bit values they were made of (base64, interleaved),
// and the playback position of each playing source in seconds.
function heldSound(page) {
  return page.evaluate(() => {
    const buffers = Object.values(AL.buffers).filter((buffer) => buffer && buffer.audioBuf).map((buffer) => {
      const audio = buffer.audioBuf;
      const channels = [];
      for (let c = 0; c < audio.numberOfChannels; ++c) channels.push(audio.getChannelData(c));
      const samples = new Int16Array(audio.length * channels.length);
      for (let i = 0; i < audio.length; ++i)
        for (let c = 0; c < channels.length; ++c) samples[i * channels.length + c] = Math.round(channels[c][i] * 32768);
      const bytes = new Uint8Array(samples.buffer);
      let text = '';
      for (let i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      return { channels: channels.length, rate: audio.sampleRate, base64: btoa(text) };
    });
    const positions = [];
    for (const context of Object.values(AL.contexts).filter(Boolean))
      for (const source of Object.values(context.sources))
        if (source && source.state === 0x1012 /* AL_PLAYING */) positions.push(AL.sourceTell(source));
    return { buffers, positions };
  });
}

async function playsAsSoxDecodes(browser, url, packageName) {
  const file = path.join(site, '..', 'damaged', packageName, 'ambient.wav');
  b.check(fs.existsSync(path.join(site, packageName + '.data')) && fs.existsSync(file),
          packageName + ': the package is missing (scripts/web.sh with WEB_TEST_PACKAGES=ON makes it)');
  const { page, errors } = await b.open(browser, url, '?package=' + packageName);
  const soundLines = [];
  page.on('console', (message) => { if (message.text().startsWith('sound:')) soundLines.push(message.text()); });
  await b.startDemo(page, 10);
  b.check(await page.evaluate(() => document.body.dataset.state) === 'running', packageName + ': not running');
  b.check(await page.$eval('#box', (e) => e.hidden), packageName + ': a message box');
  const first = await heldSound(page);
  console.log(packageName + ': buffers', first.buffers.length, 'positions', first.positions);
  b.check(first.positions.length === 1, packageName + ': not one source playing');
  // The loop wraps at the sound's end, so the position moved unless it came back to nearly where it was.
  const position = async () => {
    const now = await heldSound(page);
    b.check(now.positions.length === 1, packageName + ': not one source playing');
    return now.positions[0];
  };
  const moved = await b.movedBy(position, first.positions[0], 0.2, packageName + ': the position does not advance');
  console.log(packageName + ': the position advanced to', moved);
  b.check(first.buffers.length === 1, packageName + ': ' + first.buffers.length + ' buffers, not one');
  const held = first.buffers[0];
  const raw = Buffer.from(held.base64, 'base64');
  const samples = new Int16Array(raw.buffer.slice(raw.byteOffset, raw.byteOffset + raw.length));
  const expected = soxSamples(file);
  let differing = 0;
  for (let i = 0; i < Math.min(samples.length, expected.length); ++i) differing += samples[i] !== expected[i];
  console.log(packageName + ':', held.channels, 'channel(s) at', held.rate, 'Hz,', samples.length, 'samples,',
              expected.length, 'from sox,', differing, 'differing');
  b.check(held.channels === 1 && held.rate === 22050, packageName + ': not the sound\'s one channel at 22050 Hz');
  b.check(samples.length === expected.length && differing === 0, packageName + ': not the samples sox decodes');
  b.check(await b.endWithEscape(page) === 0, packageName + ': Escape did not end the demo with exit code 0');
  b.check(soundLines.length === 0, packageName + ': ' + soundLines.join(' | '));
  b.check(errors.length === 0, packageName + ': console errors: ' + errors.join(' | '));
  await page.close();
}

b.run(() => b.withBrowser(site, async (browser, url) => {
  for (const name of ['ima-adpcm-ambient', 'ms-adpcm-ambient']) await playsAsSoxDecodes(browser, url, name);
}));
