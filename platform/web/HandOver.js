// HandOver.js: runs as the program's script loads (emcc --pre-js), before the click that starts it: the audio context
// the page made while it waited (Module.preparedAudioContext, suspended until the click) becomes the one emscripten's
// OpenAL makes for the program's sound, its first `new AudioContext()`, so that the sound's set-up after the click does
// not wait for the browser to make one. The page's WebGL context needs no such step: emscripten's GL takes it as the
// canvas's context itself (Module.preinitializedWebGLContext, with GL_PREINITIALIZED_CONTEXT).
(function () {
  var prepared = Module['preparedAudioContext'];
  var Original = typeof window !== 'undefined' && window.AudioContext;
  if (!prepared || !Original) return;
  // A constructor that returns an object gives that object to `new`: the prepared context once, then the browser's.
  function HandedOver(options) {
    window.AudioContext = Original;
    return options === undefined && prepared.state !== 'closed' ? prepared : new Original(options);
  }
  HandedOver.prototype = Original.prototype;
  window.AudioContext = HandedOver;
})();
