// page.js: loads the demo and its assets, starts it on a click, shows its status, its message boxes and its end.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const startCover = document.getElementById('start');
  const statusLine = document.getElementById('status');
  const againButton = document.getElementById('again');
  const box = document.getElementById('box');

  // The asset package: "assets" unless the address names another one the build packed (letters, digits, dashes).
  const asked = new URLSearchParams(location.search).get('package') || '';
  const packageName = /^[a-z0-9-]{1,40}$/.test(asked) ? asked : 'assets';

  function setState(state, text) {
    document.body.dataset.state = state;
    statusLine.textContent = text;
  }

  // The program's exit code in words, as its start-up gives them.
  function exitWords(code) {
    if (code === 0) return 'The demo ended normally (exit code 0).';
    if (code === 2) return 'The demo ended: its sound could not be set up (exit code 2).';
    if (code === -1 || code === 255) return 'The demo ended: its window could not be created (exit code -1).';
    return 'The demo ended with exit code ' + code + '.';
  }

  function ended(code) {
    document.body.dataset.exitCode = String(code);
    if (document.exitPointerLock) document.exitPointerLock();
    setState('ended', exitWords(code));
    againButton.hidden = false;
  }

  // A message box of the program: its caption and text over the canvas until the user presses OK.
  function showMessageBox(caption, text) {
    document.getElementById('box-caption').textContent = caption;
    document.getElementById('box-text').textContent = text;
    document.body.dataset.messageBox = caption + ': ' + text;
    if (document.exitPointerLock) document.exitPointerLock();
    box.hidden = false;
    const ok = document.getElementById('box-ok');
    ok.focus();
    return new Promise(function (resolve) {
      ok.onclick = function () {
        box.hidden = true;
        canvas.focus();
        resolve();
      };
    });
  }

  let ready = false;
  let started = false;

  function start() {
    if (!ready || started) return;
    started = true;
    startCover.hidden = true;
    canvas.focus();
    // Pointer lock and sound need this click; the program locks the pointer when it takes the mouse.
    if (canvas.requestPointerLock) canvas.requestPointerLock();
    setState('running', 'Running. Esc ends the demo.');
    // The program's blocking loop yields to the browser at every frame; the promise holds main's return value.
    Module.ccall('main', 'number', [], [], { async: true }).then(ended, function (error) {
      setState('ended', 'The demo stopped: ' + error);
      againButton.hidden = false;
    });
  }

  window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    setStatus: function () {},
    onRuntimeInitialized: function () {
      ready = true;
      startCover.hidden = false;
      setState('ready', 'Ready: click the picture to start.');
    },
    onAbort: function (what) { setState('ended', 'The demo stopped: ' + what); againButton.hidden = false; },
    showMessageBox: showMessageBox,
    setTitle: function (title) {
      document.title = title;
      document.getElementById('title').textContent = title;
    },
  };

  function load(source, next) {
    const script = document.createElement('script');
    script.src = source;
    script.onload = next;
    script.onerror = function () { setState('ended', 'The page could not load ' + source + '.'); };
    document.body.appendChild(script);
  }

  startCover.addEventListener('click', start);
  canvas.addEventListener('click', start);
  againButton.addEventListener('click', function () { location.reload(); });
  load(packageName + '.js', function () { load('opengl-game.js', function () {}); });
})();
