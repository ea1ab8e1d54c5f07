// touch.js: the page's touch controls. A drag on the picture arrives as the mouse motion of the locked pointer,
// and the on-screen buttons as the keys they stand for, through the same page events the program already hears,
// so they feed the same DirectInput state as the mouse and the keys.
'use strict';

window.TouchControls = (function () {
  // Whether this is a touch device: its main pointer is coarse, or it reports touch points.
  function isTouchDevice() {
    return window.matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0;
  }

  // The program reads its keys by their DOM codes from the window's key events.
  function sendKey(type, code) {
    window.dispatchEvent(new KeyboardEvent(type, { code: code, key: code, bubbles: true, cancelable: true }));
  }

  // A button held by a finger is its key held: down when touched, up when the finger lifts or is taken away. (A
  // touch stays with the element it began on, so the lift comes here even off the button.)
  function holdWithButton(button) {
    const code = button.dataset.key;
    let pointer = null;
    const release = function (event) {
      if (event.pointerId !== pointer) return;
      pointer = null;
      button.classList.remove('held');
      sendKey('keyup', code);
    };
    button.addEventListener('pointerdown', function (event) {
      // No mouse events made of the touch, and no text selection by a long press.
      event.preventDefault();
      if (pointer !== null) return;
      pointer = event.pointerId;
      button.classList.add('held');
      sendKey('keydown', code);
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
  }

  // A finger dragged over the picture turns the view as the mouse does: its motion in CSS pixels, as mouse motion
  // on the canvas (whole pixels, the rest carried to the next move).
  function turnWithDrag(canvas) {
    let finger = null;
    let screen = { x: 0, y: 0 };
    canvas.addEventListener('pointerdown', function (event) {
      if (event.pointerType !== 'touch' || finger !== null) return;
      // Without this the browser makes mouse events of the touch, and a mouse button press.
      event.preventDefault();
      finger = { id: event.pointerId, x: event.clientX, y: event.clientY, sentX: 0, sentY: 0, movedX: 0, movedY: 0 };
    });
    canvas.addEventListener('pointermove', function (event) {
      if (finger === null || event.pointerId !== finger.id) return;
      finger.movedX += event.clientX - finger.x;
      finger.movedY += event.clientY - finger.y;
      finger.x = event.clientX;
      finger.y = event.clientY;
      const dx = Math.round(finger.movedX) - finger.sentX;
      const dy = Math.round(finger.movedY) - finger.sentY;
      if (dx === 0 && dy === 0) return;
      finger.sentX += dx;
      finger.sentY += dy;
      screen = { x: screen.x + dx, y: screen.y + dy };
      canvas.dispatchEvent(new MouseEvent('mousemove', {
        bubbles: true, cancelable: true, clientX: event.clientX, clientY: event.clientY,
        screenX: screen.x, screenY: screen.y, movementX: dx, movementY: dy,
      }));
    });
    const lift = function (event) {
      if (finger !== null && event.pointerId === finger.id) finger = null;
    };
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
  }

  // Shows the controls on a touch device and makes them work; returns whether it did.
  function setUp(canvas, panel) {
    if (!isTouchDevice()) return false;
    document.body.dataset.touch = 'yes';
    panel.querySelectorAll('button[data-key]').forEach(holdWithButton);
    turnWithDrag(canvas);
    return true;
  }

  return { setUp: setUp };
})();
