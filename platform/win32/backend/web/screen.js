// The DOM side of the browser backend (WebBackend.cpp): top-level windows as canvases inside
// the page's element #win32-screen, and a queue of the input the page receives. Events are only
// recorded here; what they mean is decided in C++, as for every other backend.
//
// One screen pixel is an integer number of device pixels (1 on an ordinary screen, 2 on most
// HiDPI ones), enlarged nearest-neighbour, so the dialog is as crisp as natively.
var VarnelScreen = (function () {
  'use strict';
  var element = document.getElementById('win32-screen');
  var ratio = window.devicePixelRatio || 1;
  var factor = Math.max(1, Math.floor(ratio));
  var cssPerPixel = factor / ratio;
  var windows = new Map();   // id -> {canvas, context, title, x, y, w, h, shown}
  var queue = [];            // recorded events: [kind, x, y, button, wheel, usage, letter, numLock, repeat, window]
  var wake = null;
  var wheelRest = 0;
  var stats = {firstPresent: 0, lastPresent: 0, presents: 0, pixels: 0};

  // The screen's size in its own pixels: asked for in the address (?screen=1024x768, as the
  // tests do), else what the element offers.
  var size = (function () {
    var asked = /[?&]screen=(\d+)x(\d+)/.exec(location.search);
    if (asked) return [Math.min(+asked[1], 8192), Math.min(+asked[2], 8192)];
    var box = element.getBoundingClientRect();
    return [Math.max(320, Math.floor(box.width / cssPerPixel)), Math.max(240, Math.floor(box.height / cssPerPixel))];
  })();
  element.style.width = size[0] * cssPerPixel + 'px';
  element.style.height = size[1] * cssPerPixel + 'px';

  function arrangeButtons() {
    var left = 4;
    windows.forEach(function (w) {
      if (!w.button) return;
      w.button.style.left = left + 'px';
      left += w.button.offsetWidth + 4;
    });
  }

  function push(e) {
    queue.push(e);
    if (wake) wake();
  }

  function position(event) {
    var box = element.getBoundingClientRect();
    return [Math.floor((event.clientX - box.left) / cssPerPixel), Math.floor((event.clientY - box.top) / cssPerPixel)];
  }

  function pointer(kind) {
    return function (event) {
      // The buttons standing in for minimised windows are the page's, not the program's.
      if (kind !== 0 && event.target.closest && event.target.closest('.win32-minimized')) return;
      var p = position(event);
      push([kind, p[0], p[1], event.button, 0, 0, 0, 0, 0, 0]);
      if (kind === 0 || !element.contains(event.target)) return;
      event.preventDefault();
      if (kind !== 1) return;
      // While a button is held, the pointer belongs to the window it went down on, wherever
      // it moves (as SDL and Windows capture it).
      element.setPointerCapture(event.pointerId);
      element.focus({preventScroll: true});
    };
  }
  // The whole page reports the pointer: off the screen's edge it is off every window, as off a
  // desktop's, and USER may still want it (a click ends a keyboard move wherever it falls).
  window.addEventListener('pointermove', pointer(0));
  window.addEventListener('pointerdown', pointer(1));
  window.addEventListener('pointerup', pointer(2));
  element.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  element.addEventListener('wheel', function (event) {
    // Whole notches: a mouse wheel gives 100 pixels or 3 lines per notch, a touchpad
    // a little at a time.
    var unit = event.deltaMode === 0 ? 100 : event.deltaMode === 1 ? 3 : 1;
    wheelRest -= event.deltaY / unit;
    var notches = wheelRest > 0 ? Math.floor(wheelRest) : Math.ceil(wheelRest);
    wheelRest -= notches;
    var p = position(event);
    if (notches) push([3, p[0], p[1], 0, notches, 0, 0, 0, 0, 0]);
    event.preventDefault();
  }, {passive: false});

  // KeyboardEvent.code names the key's place: the USB HID usage both backends give USER.
  var usages = {
    Escape: 0x29, Backspace: 0x2A, Tab: 0x2B, Space: 0x2C, Minus: 0x2D, Equal: 0x2E,
    BracketLeft: 0x2F, BracketRight: 0x30, Backslash: 0x31, Semicolon: 0x33, Quote: 0x34,
    Backquote: 0x35, Comma: 0x36, Period: 0x37, Slash: 0x38, CapsLock: 0x39, Enter: 0x28,
    PrintScreen: 0x46, ScrollLock: 0x47, Pause: 0x48, Insert: 0x49, Home: 0x4A, PageUp: 0x4B,
    Delete: 0x4C, End: 0x4D, PageDown: 0x4E, ArrowRight: 0x4F, ArrowLeft: 0x50, ArrowDown: 0x51,
    ArrowUp: 0x52, NumLock: 0x53, NumpadDivide: 0x54, NumpadMultiply: 0x55, NumpadSubtract: 0x56,
    NumpadAdd: 0x57, NumpadEnter: 0x58, NumpadDecimal: 0x63, ContextMenu: 0x65,
    ControlLeft: 0xE0, ShiftLeft: 0xE1, AltLeft: 0xE2, MetaLeft: 0xE3,
    ControlRight: 0xE4, ShiftRight: 0xE5, AltRight: 0xE6, MetaRight: 0xE7,
  };
  var i;
  for (i = 0; i < 26; ++i) usages['Key' + String.fromCharCode(65 + i)] = 0x04 + i;
  for (i = 1; i <= 9; ++i) usages['Digit' + i] = 0x1E + i - 1;
  usages.Digit0 = 0x27;
  for (i = 1; i <= 12; ++i) usages['F' + i] = 0x3A + i - 1;
  for (i = 1; i <= 9; ++i) usages['Numpad' + i] = 0x59 + i - 1;
  usages.Numpad0 = 0x62;
  // Left to the browser: reloading and its own tools.
  var browserKeys = {F5: true, F11: true, F12: true};

  function key(kind) {
    return function (event) {
      var usage = usages[event.code];
      if (!usage || browserKeys[event.code]) return;
      var letter = event.key && event.key.length === 1 && /[a-z]/i.test(event.key) ? event.key.toUpperCase().charCodeAt(0) : 0;
      var numLock = event.getModifierState && event.getModifierState('NumLock') ? 1 : 0;
      push([kind, 0, 0, 0, 0, usage, letter, numLock, event.repeat ? 1 : 0, 0]);
      event.preventDefault();
    };
  }
  window.addEventListener('keydown', key(4));
  window.addEventListener('keyup', key(5));
  window.addEventListener('focus', function () { push([6, 0, 0, 0, 0, 0, 0, 0, 0, 0]); });
  window.addEventListener('blur', function () { push([7, 0, 0, 0, 0, 0, 0, 0, 0, 0]); });

  return {
    size: function () { return size; },
    // CSS pixels per screen pixel, for what the page lays over the canvases (aria.js).
    scale: function () { return cssPerPixel; },
    // Ends a sleep in progress, for work the page handed the program outside of input (aria.js).
    wake: function () { if (wake) wake(); },
    stats: stats,
    // What the window list of a desktop would show: the test harness finds windows by title.
    windows: function () {
      var list = [];
      windows.forEach(function (w, id) {
        list.push({id: id, title: w.title, x: w.x, y: w.y, width: w.w, height: w.h, shown: w.shown});
      });
      return list;
    },
    update: function (id, x, y, w, h, shown, minimized, title) {
      var win = windows.get(id);
      if (!win) {
        var canvas = document.createElement('canvas');
        canvas.className = 'win32-window';
        element.appendChild(canvas);
        win = {canvas: canvas, context: canvas.getContext('2d', {alpha: false}), w: -1, h: -1};
        windows.set(id, win);
      }
      var c = win.canvas;
      if (win.w !== w || win.h !== h) {
        c.width = Math.max(1, w);
        c.height = Math.max(1, h);
        c.style.width = w * cssPerPixel + 'px';
        c.style.height = h * cssPerPixel + 'px';
      }
      c.style.left = x * cssPerPixel + 'px';
      c.style.top = y * cssPerPixel + 'px';
      c.style.display = shown ? 'block' : 'none';
      win.x = x; win.y = y; win.w = w; win.h = h; win.shown = shown; win.title = title;
      // A page has no task bar to keep a minimised window: a button on the screen's edge,
      // named as the window is, stands in for it and restores it.
      if (minimized && !win.button) {
        var button = document.createElement('button');
        button.className = 'win32-minimized';
        button.style.position = 'absolute';
        button.style.bottom = '4px';
        button.style.zIndex = '100000';
        button.addEventListener('click', function () { push([8, 0, 0, 0, 0, 0, 0, 0, 0, id]); });
        element.appendChild(button);
        win.button = button;
      }
      if (win.button) {
        if (minimized) win.button.textContent = title;
        else { win.button.remove(); win.button = null; }
      }
      arrangeButtons();
    },
    // argb: 0xAARRGGBB, straight alpha, as USER keeps icons.
    icon: function (argb, w, h) {
      var canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      var context = canvas.getContext('2d');
      var image = context.createImageData(w, h);
      for (var k = 0; k < w * h; ++k) {
        var px = argb[k];
        image.data[4 * k] = (px >>> 16) & 255;
        image.data[4 * k + 1] = (px >>> 8) & 255;
        image.data[4 * k + 2] = px & 255;
        image.data[4 * k + 3] = px >>> 24;
      }
      context.putImageData(image, 0, 0);
      var link = document.querySelector('link[rel="icon"]');
      if (!link) {
        link = document.createElement('link');
        link.rel = 'icon';
        document.head.appendChild(link);
      }
      link.href = canvas.toDataURL('image/png');
    },
    remove: function (id) {
      var win = windows.get(id);
      if (!win) return;
      win.canvas.remove();
      if (win.button) win.button.remove();
      windows.delete(id);
      arrangeButtons();
    },
    restack: function (topmostFirst) {
      for (var k = 0; k < topmostFirst.length; ++k) {
        var win = windows.get(topmostFirst[k]);
        if (win) win.canvas.style.zIndex = String(topmostFirst.length - k);
      }
    },
    put: function (id, rgba, x, y, w, h) {
      var win = windows.get(id);
      if (!win) return;
      // The pixels are copied out of the wasm heap at once: it may move when it grows.
      win.context.putImageData(new ImageData(new Uint8ClampedArray(rgba), w, h), x, y);
      var now = performance.now();
      if (!stats.presents) stats.firstPresent = now;
      stats.lastPresent = now;
      stats.presents += 1;
      stats.pixels += w * h;
    },
    next: function (heap, index) {
      var e = queue.shift();
      if (!e) return 0;
      for (var k = 0; k < 10; ++k) heap[index + k] = e[k];
      return 1;
    },
    // Resolves when an event arrives or after ms milliseconds (never, for a negative ms).
    sleep: function (ms) {
      if (queue.length) return Promise.resolve();
      return new Promise(function (resolve) {
        var timer = ms >= 0 ? setTimeout(done, ms) : null;
        function done() {
          if (timer !== null) clearTimeout(timer);
          wake = null;
          resolve();
        }
        wake = done;
      });
    },
  };
})();
