// test_sound.js: after the click the ambient sound plays: the page's audio context runs and the looping source's
// playback position advances; that context is the one the page made, suspended, while it waited for the click.
'use strict';
const b = require('./browser.js');

// The audio context's state and the playback position of every source OpenAL plays, in seconds.
function soundState(page) {
  return page.evaluate(() => {
    const contexts = Object.values(AL.contexts).filter(Boolean);
    const sources = [];
    for (const context of contexts)
      for (const source of Object.values(context.sources))
        if (source && source.state === 0x1012 /* AL_PLAYING */) sources.push(AL.sourceTell(source));
    return { states: contexts.map((c) => c.audioCtx.state), sources,
             prepared: contexts.map((c) => c.audioCtx === Module.preparedAudioContext) };
  });
}

b.run(() => b.withBrowser(process.argv[2], async (browser, url) => {
  const { page, errors } = await b.open(browser, url);
  await b.waitForState(page, ['ready']);
  const waiting = await page.evaluate(() => Module.preparedAudioContext && Module.preparedAudioContext.state);
  b.check(waiting === 'suspended', `the page has no suspended audio context while it waits (${waiting})`);
  await b.startDemo(page, 10);
  const first = await soundState(page);
  console.log('audio contexts', first.states.join(','), 'positions', first.sources);
  b.check(first.states.length === 1 && first.states[0] === 'running', 'no running audio context');
  b.check(first.prepared[0], 'the sound plays in an audio context other than the one the page made');
  b.check(first.sources.length === 1, 'not one source playing');
  // The loop wraps at the sound's end, so the position moved unless it came back to nearly where it was.
  const position = async () => {
    const now = await soundState(page);
    b.check(now.sources.length === 1, 'not one source playing');
    return now.sources[0];
  };
  const moved = await b.movedBy(position, first.sources[0], 0.2, 'the playback position does not advance');
  console.log('the position advanced to', moved);
  b.check(await b.endWithEscape(page) === 0, 'Escape did not end the demo with exit code 0');
  b.check(errors.length === 0, 'console errors: ' + errors.join(' | '));
}));
