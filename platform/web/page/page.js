// page.js: loads the demo (its asset package, its WebAssembly and its scripts, each checked whole, the WebAssembly
// checked to be the build of the program's script), starts it with the start button, shows its status and its
// message boxes, and at the end, or when a file cannot be loaded or the page is opened from the disk, says so on
// the picture.
'use strict';

(function () {
  const byId = (id) => document.getElementById(id);
  const canvas = byId('canvas');
  const startButton = byId('start');
  const statusLine = byId('status');
  const endPanel = byId('end');
  const box = byId('box');
  const touchPanel = byId('touch');
  const touch = window.TouchControls ? window.TouchControls.setUp(canvas, touchPanel) : false;

  // The asset package: "assets" unless the address names another one the build packed (letters, digits, dashes).
  const asked = new URLSearchParams(location.search).get('package') || '';
  const packageName = /^[a-z0-9-]{1,40}$/.test(asked) ? asked : 'assets';
  const program = 'opengl-game';

  function setState(state, text) {
    document.body.dataset.state = state;
    statusLine.textContent = text;
    touchPanel.hidden = !(touch && state === 'running');
  }

  const state = () => document.body.dataset.state;

  // The program's exit code in words, as its start-up gives them.
  function exitWords(code) {
    if (code === 0) return 'The demo ended normally (exit code 0).';
    if (code === 2) return 'The demo ended: its sound could not be set up (exit code 2).';
    if (code === -1 || code === 255) return 'The demo ended: its window could not be created (exit code -1).';
    return 'The demo ended with exit code ' + code + '.';
  }

  // The end, in words on the picture and in the status line, with a new start; the first end is the one shown.
  function end(text) {
    if (state() === 'ended') return;
    if (document.exitPointerLock) document.exitPointerLock();
    startButton.hidden = true;
    byId('end-text').textContent = text;
    endPanel.hidden = false;
    setState('ended', text);
    const again = byId('again');
    again.hidden = false;
    again.focus();
  }

  function ended(code) {
    document.body.dataset.exitCode = String(code);
    end(exitWords(code));
  }

  // While the demo runs: how to steer, and whether the mouse does now (the browser may refuse the pointer lock or
  // release it, on Esc for one).
  function showHowToSteer() {
    if (state() !== 'running' || !box.hidden) return;
    if (touch)
      statusLine.textContent = 'Running. Drag on the picture to turn the view; End ends the demo.';
    else if (document.pointerLockElement === canvas)
      statusLine.textContent = 'Running. Esc ends the demo.';
    else
      statusLine.textContent = 'Click the picture to steer with the mouse.';
  }

  // A message box of the program: its caption and text over the canvas until the user presses OK.
  function showMessageBox(caption, text) {
    byId('box-caption').textContent = caption;
    byId('box-text').textContent = text;
    document.body.dataset.messageBox = caption + ': ' + text;
    if (document.exitPointerLock) document.exitPointerLock();
    box.hidden = false;
    sayBoxWaits();
    const ok = byId('box-ok');
    ok.focus();
    return new Promise(function (resolve) {
      ok.onclick = function () {
        box.hidden = true;
        canvas.focus();
        showHowToSteer();
        resolve();
      };
    });
  }

  // The WebGL context and a suspended audio context, made while the page waits for the click so that the program's
  // start after it does not wait for the browser to make them: emscripten's GL takes the first as the canvas's context
  // (Module.preinitializedWebGLContext), the program's sound the second (platform/web/HandOver.js). The WebGL context
  // asks for what the canvas's one pixel format gives (platform/web/Gdi.cpp): no alpha, a depth buffer. Where either
  // cannot be made, the program makes its own, or says that it cannot.
  function prepareContexts() {
    try {
      const gl = canvas.getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });
      if (gl) Module.preinitializedWebGLContext = gl;
    } catch (error) {
      // no WebGL here: the program's own attempt says so
    }
    try {
      const Audio = window.AudioContext || window.webkitAudioContext;
      if (Audio) Module.preparedAudioContext = new Audio();
    } catch (error) {
      // no Web Audio here: the program's sound set-up says so
    }
  }

  // The click or key that starts the demo lets the prepared audio context play.
  function resumePreparedAudio() {
    const audio = Module.preparedAudioContext;
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // The program stands still until the box is answered; the status says so, not how to steer.
  function sayBoxWaits() {
    statusLine.textContent = 'The demo waits for an answer to its message: press OK.';
  }

  function lockPointer() {
    if (!touch && canvas.requestPointerLock && document.pointerLockElement !== canvas) canvas.requestPointerLock();
  }

  function start() {
    if (state() !== 'ready') return;
    startButton.hidden = true;
    canvas.focus();
    byId('stage').scrollIntoView({ block: 'nearest', inline: 'nearest' });
    // Pointer lock and sound need this click or key; the program locks the pointer again when it takes the mouse.
    lockPointer();
    resumePreparedAudio();
    setState('running', '');
    showHowToSteer();
    // The program's blocking loop yields to the browser at every frame; the promise holds main's return value.
    Module.ccall('main', 'number', [], [], { async: true }).then(ended, function (error) {
      end('The demo stopped: ' + error);
    });
  }

  // A file of the site that could not be loaded whole, named for the visitor.
  class LoadError extends Error {
    constructor(file, why) {
      super('The page could not load ' + file + ': ' + why + '.');
    }
  }

  // The bytes of a file of the site, whole.
  async function fetchBytes(file) {
    let response;
    try {
      response = await fetch(file);
    } catch (error) {
      throw new LoadError(file, 'the connection failed');
    }
    if (!response.ok) throw new LoadError(file, 'the server answered ' + response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }

  // Runs a script of the site; `whole`, once it ran, gives the LoadError of what it left undone, or null. A script
  // cut short mostly fails to parse; the error event names it while it runs.
  function runScript(file, whole) {
    return new Promise(function (resolve, reject) {
      let failure = null;
      const onError = function (event) {
        if (event.filename && new URL(event.filename).pathname.endsWith('/' + file)) failure = event.message;
      };
      window.addEventListener('error', onError);
      const script = document.createElement('script');
      script.src = file;
      script.onload = function () {
        window.removeEventListener('error', onError);
        const problem = failure ? new LoadError(file, 'it is damaged (' + failure + ')') : whole();
        if (problem) reject(problem);
        else resolve();
      };
      script.onerror = function () {
        window.removeEventListener('error', onError);
        reject(new LoadError(file, 'the server did not send it'));
      };
      document.body.appendChild(script);
    });
  }

  // The package's loader asks for its data by name and size; the data fetched before it must be all of it.
  function checkPackage(data) {
    let wanted = null;
    Module.getPreloadedPackage = function (name, size) {
      wanted = { name: name, size: size };
      return data;
    };
    return function () {
      const file = packageName + '.data';
      if (!wanted) return new LoadError(packageName + '.js', 'it never asked for its data');
      if (wanted.name !== file) return new LoadError(packageName + '.js', 'it asks for ' + wanted.name);
      if (wanted.size !== data.byteLength)
        return new LoadError(file, 'it holds ' + data.byteLength + ' of its ' + wanted.size + ' bytes');
      return null;
    };
  }

  // The page's own line for a browser that never runs this script stands until now: it is loading.
  function showLoading() {
    endPanel.hidden = true;
    byId('end-text').textContent = '';
    setState('loading', 'Loading\u2026');
  }

  // A page opened from the disk cannot fetch its files: the browser refuses every request of a file:// page.
  function openedAsFile() {
    return location.protocol === 'file:';
  }

  // How to serve this page: scripts/serve-web.sh with the build folder that holds this site/.
  function howToServe() {
    const folder = decodeURIComponent(location.pathname).replace(/\/[^/]*$/, '');
    if (folder.endsWith('/site')) {
      const build = folder.slice(0, -'/site'.length);
      return 'run scripts/serve-web.sh ' + (/\s/.test(build) ? '"' + build + '"' : build) +
             ' and open the address it prints';
    }
    return 'serve its folder ' + folder + ' over HTTP and open it there (scripts/serve-web.sh serves a build\'s site/)';
  }

  // The build stamp a module carries (WebBuildStamp.py writes it into the module and into its script), or null.
  function stampOf(module) {
    const sections = WebAssembly.Module.customSections(module, 'opengl-game-build');
    return sections.length === 1 ? new TextDecoder().decode(sections[0]) : null;
  }

  // The program's script instantiates the module through this hook, which first makes sure that the module is the
  // one the script was built with: a stale or foreign one (even a valid, empty module) ends the page naming it,
  // where the script would stop on the missing parts it looks for.
  function instantiateOurs(wasm) {
    const file = program + '.wasm';
    Module.instantiateWasm = function (imports, receive) {
      WebAssembly.compile(wasm).then(function (module) {
        if (stampOf(module) !== Module.buildStamp)
          throw new LoadError(file, 'it is not the build of ' + program + '.js (a stale or foreign file)');
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (error) {
        const problem = error instanceof LoadError ? error : new LoadError(file, 'it cannot start (' + error + ')');
        end(problem.message);
      });
      return {};
    };
  }

  async function load() {
    const [data, wasm] = await Promise.all([fetchBytes(packageName + '.data'), fetchBytes(program + '.wasm')]);
    if (!WebAssembly.validate(wasm)) throw new LoadError(program + '.wasm', 'it is not a whole WebAssembly module');
    instantiateOurs(wasm);
    await runScript(packageName + '.js', checkPackage(data));
    const file = program + '.js';
    await runScript(file, () => (typeof Module.run === 'function' ? null : new LoadError(file, 'it stops short')));
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},
    onRuntimeInitialized: function () {
      if (state() !== 'loading') return;
      startButton.hidden = false;
      startButton.focus();
      setState('ready', 'Ready: click the picture, or press Enter, to start.');
    },
    onAbort: function (what) { end('The demo stopped: ' + what); },
    showMessageBox: showMessageBox,
    setTitle: function (title) {
      document.title = title;
      byId('title').textContent = title;
    },
  };

  startButton.addEventListener('click', start);
  canvas.addEventListener('click', function () {
    if (state() === 'running' && box.hidden) lockPointer();
  });
  document.addEventListener('pointerlockchange', showHowToSteer);
  document.addEventListener('pointerlockerror', showHowToSteer);
  byId('again').addEventListener('click', function () { location.reload(); });
  showLoading();
  if (openedAsFile()) {
    end('The page must be served, not opened as a file: ' + howToServe() + '.');
    return;
  }
  prepareContexts();
  load().catch(function (error) {
    end(error instanceof LoadError ? error.message : 'The page could not start the demo: ' + error);
  });
})();
