// The DOM side of the browser backend (WebBackend.cpp): top-level windows as canvases inside
// the page's element #win32-screen, and a queue of the input the page receives. Events are only
// recorded here; what they mean is decided in C++, as for every other backend.
//
// The screen is centred in the page's desk (#win32-screen's parent). One screen pixel is a
// whole number of device pixels (1 on an ordinary screen, 2 on most HiDPI ones), enlarged
// nearest-neighbour, so the dialog is as crisp as natively. A desk too small for the screen
// scales it down to fit: still in whole device pixels when that keeps most of the size, else
// smoothly. Pointer positions are mapped back through the same scale.
// A normal end (exit(0) after OK or Escape) throws Emscripten's ExitStatus up through the
// browser's event loop, where the program was resumed from a wait: that is the program ending,
// already told to the page by Module.onExit, not an error to report.
(function () {
  function isExit(thrown) { return thrown && thrown.name === 'ExitStatus'; }
  window.addEventListener('error', function (e) { if (isExit(e.error)) e.preventDefault(); });
  window.addEventListener('unhandledrejection', function (e) { if (isExit(e.reason)) e.preventDefault(); });
})();

var VarnelScreen = (function () {
  'use strict';
  var element = document.getElementById('win32-screen');
  var desk = element.parentElement;
  var windows = new Map();   // id -> {canvas, context, title, x, y, w, h, shown}
  var queue = [];            // recorded events: [kind, x, y, button, wheel, usage, letter, numLock, repeat, window]
  var wake = null;
  var sleepEnd = 0;          // when the sleep in progress ends by itself (Infinity: never)
  var wheelRest = 0;
  // presents and pixels: rectangles put on canvases; lastPresent: when the last were handed to
  // be put; firstShown, lastShown: when the first and last were on their canvas.
  var stats = {lastPresent: 0, firstShown: 0, lastShown: 0, presents: 0, pixels: 0, flushes: 0, sleeps: 0};
  var dirty = new Set();     // windows with damage not yet on their canvas
  // The smallest screen a program gets: room for a dialog and its menus.
  var MIN_W = 520, MIN_H = 450;

  function ratio() { return window.devicePixelRatio || 1; }
  function natural() { return Math.max(1, Math.floor(ratio())); }  // device pixels per screen pixel

  // The screen's size in its own pixels: asked for in the address (?screen=1024x768, as the
  // tests do), else what the desk offers at the natural scale, but never below the minimum.
  var asked = /[?&]screen=(\d+)x(\d+)/.exec(location.search);
  var size = (function () {
    if (asked) return [Math.max(1, Math.min(+asked[1], 8192)), Math.max(1, Math.min(+asked[2], 8192))];
    var box = desk.getBoundingClientRect();
    var perPixel = natural() / ratio();
    return [Math.max(MIN_W, Math.floor(box.width / perPixel)), Math.max(MIN_H, Math.floor(box.height / perPixel))];
  })();

  var cssPerPixel = 1;   // CSS pixels per screen pixel, as laid out now
  var whole = true;      // a whole number of device pixels per screen pixel
  var subject = null;    // the window the page is laid out around: the first one shown

  // How large one screen pixel is, and where the screen sits: the first window shown (the
  // program's main one) is centred in the desk, at the natural scale when the desk has room
  // for it, else at the largest scale that fits it, rounded down to whole device pixels when
  // that loses at most a quarter. Done again when the page's size changes, not when the window
  // moves or is sized: the page does not slide about under the user's drag.
  function fit() {
    var box = desk.getBoundingClientRect();
    var r = ratio();
    var area = subject ? [subject.x, subject.y, subject.w, subject.h] : [0, 0, size[0], size[1]];
    var devicePerPixel = natural();
    var room = Math.min(box.width * r / Math.max(1, area[2]), box.height * r / Math.max(1, area[3]));
    if (room < devicePerPixel) {
      var rounded = Math.floor(room);
      devicePerPixel = rounded >= 1 && rounded / room >= 0.75 ? rounded : room;
    }
    whole = devicePerPixel === Math.floor(devicePerPixel);
    cssPerPixel = devicePerPixel / r;
    element.classList.toggle('win32-smooth', !whole);
    // The area's centre on the desk's, on a whole CSS pixel: the browser puts elements there
    // (so on a device pixel too, at a whole device pixel ratio).
    var left = Math.round((box.width - area[2] * cssPerPixel) / 2 - area[0] * cssPerPixel);
    var top = Math.round((box.height - area[3] * cssPerPixel) / 2 - area[1] * cssPerPixel);
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    element.style.width = size[0] * cssPerPixel + 'px';
    element.style.height = size[1] * cssPerPixel + 'px';
    windows.forEach(place);
  }

  // The one place a window's canvas is put where USER put the window, at the screen's scale.
  function place(win) {
    canvasesOf(win).forEach(function (c) {
      c.style.left = win.x * cssPerPixel + 'px';
      c.style.top = win.y * cssPerPixel + 'px';
      c.style.width = win.w * cssPerPixel + 'px';
      c.style.height = win.h * cssPerPixel + 'px';
    });
  }

  // Adds a rectangle [left, top, right, bottom] to a few that cover the damage: into one it
  // overlaps or that it adds little to, else beside them; past eight, all become their bounds.
  function area(r) { return (r[2] - r[0]) * (r[3] - r[1]); }
  function union(a, b) {
    return [Math.min(a[0], b[0]), Math.min(a[1], b[1]), Math.max(a[2], b[2]), Math.max(a[3], b[3])];
  }
  function addDamage(rects, r) {
    for (var k = 0; k < rects.length; ++k) {
      var u = union(rects[k], r);
      if (area(u) <= area(rects[k]) + area(r) + 64) {
        rects.splice(k, 1);
        return addDamage(rects, u);
      }
    }
    rects.push(r);
    if (rects.length <= 8) return rects;
    return [rects.reduce(union)];
  }

  // What puts pixels on the windows' canvases. A window's canvas starts painted by the page's
  // own thread, which shows the first paint soonest. A window that keeps changing (an
  // animation, a drag: five canvas updates within a quarter of a second) is handed to a worker
  // where the browser allows it: a new canvas under the old one is given to the worker
  // (transferControlToOffscreen) with the window's whole picture, and the old one goes once
  // the worker has it. From then on the damaged rectangles go to the worker as copies, it puts
  // them and the browser composites its canvas once per display frame: the page's own thread
  // renders no frames while the animation runs (no animation frame callback, no style, layout
  // or paint of its document).
  var HAND_OVER_UPDATES = 5, HAND_OVER_MS = 250, OLD_CANVAS_MS = 100;

  function startWorker() {
    if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined' ||
        !HTMLCanvasElement.prototype.transferControlToOffscreen) return null;
    // The worker's whole program: canvases by window id, and what the page asks of them.
    function painting() {
      var canvases = new Map();
      self.onmessage = function (e) {
        var m = e.data, win = canvases.get(m.id);
        if (m.op === 'add') {
          canvases.set(m.id, {canvas: m.canvas, context: m.canvas.getContext('2d', {alpha: false})});
        } else if (m.op === 'size' && win) {
          win.canvas.width = m.w;
          win.canvas.height = m.h;
        } else if (m.op === 'remove') {
          canvases.delete(m.id);
        } else if (m.op === 'put') {
          var at = 0;
          for (var k = 0; k < m.rects.length; ++k) {
            var r = m.rects[k], bytes = r[2] * r[3] * 4;
            if (win) win.context.putImageData(new ImageData(new Uint8ClampedArray(m.pixels, at, bytes), r[2], r[3]), r[0], r[1]);
            at += bytes;
          }
          // The buffer goes back to the page for its next copy, with when its pixels were put.
          postMessage({op: 'spare', pixels: m.pixels, at: performance.timeOrigin + performance.now()}, [m.pixels]);
        } else if (m.op === 'read') {
          var data = win ? win.context.getImageData(0, 0, win.canvas.width, win.canvas.height).data : null;
          postMessage({op: 'read', tag: m.tag, data: data}, data ? [data.buffer] : []);
        }
      };
    }
    var worker;
    try {
      worker = new Worker(URL.createObjectURL(new Blob(['(' + painting.toString() + ')()'], {type: 'text/javascript'})));
    } catch (e) {
      return null;
    }
    var spare = [];           // buffers the worker has given back
    var afterPut = [];        // for each put not yet done: what to do then, or null
    var reads = new Map();    // tag -> resolve, for read()
    var tags = 0;
    worker.onmessage = function (e) {
      var m = e.data;
      if (m.op === 'spare') {
        spare.push(m.pixels);
        var then = afterPut.shift();
        if (then) then(m.at - performance.timeOrigin);
      } else if (m.op === 'read' && reads.has(m.tag)) {
        reads.get(m.tag)(m.data);
        reads.delete(m.tag);
      }
    };
    return {
      add: function (win) {
        var offscreen = win.canvas.transferControlToOffscreen();
        worker.postMessage({op: 'add', id: win.id, canvas: offscreen}, [offscreen]);
      },
      size: function (win, w, h) { worker.postMessage({op: 'size', id: win.id, w: w, h: h}); },
      remove: function (win) { worker.postMessage({op: 'remove', id: win.id}); },
      put: function (win, heap, rects, then) {
        var px = win.pixels, total = 0, k;
        for (k = 0; k < rects.length; ++k) total += area(rects[k]) * 4;
        var buffer = null;
        while (spare.length && !buffer) {
          var b = spare.pop();
          if (b.byteLength >= total) buffer = b;
        }
        if (!buffer) buffer = new ArrayBuffer(total);
        var out = new Uint8Array(buffer), at = 0, sent = [];
        for (k = 0; k < rects.length; ++k) {
          var r = rects[k], rowBytes = (r[2] - r[0]) * 4;
          for (var y = r[1]; y < r[3]; ++y) {
            var from = px.address + (y * px.width + r[0]) * 4;
            out.set(heap.subarray(from, from + rowBytes), at);
            at += rowBytes;
          }
          sent.push([r[0], r[1], r[2] - r[0], r[3] - r[1]]);
        }
        afterPut.push(then || null);
        worker.postMessage({op: 'put', id: win.id, rects: sent, pixels: buffer}, [buffer]);
      },
      read: function (win) {
        return new Promise(function (resolve) {
          var tag = ++tags;
          reads.set(tag, resolve);
          worker.postMessage({op: 'read', id: win.id, tag: tag});
        });
      },
    };
  }
  var painter;  // the worker's side, once a window has needed it (null: the browser has none)

  // The page's thread puts the rectangles on the canvas it paints (win.context's).
  function pagePut(win, heap, rects) {
    var px = win.pixels;
    // A view of the heap as it is now: the heap's buffer is replaced when memory grows.
    if (!win.image || win.image.data.buffer !== heap.buffer || win.imageAddress !== px.address ||
        win.image.width !== px.width || win.image.height !== px.height) {
      win.image = new ImageData(new Uint8ClampedArray(heap.buffer, px.address, px.width * px.height * 4),
                                px.width, px.height);
      win.imageAddress = px.address;
    }
    rects.forEach(function (r) {
      win.context.putImageData(win.image, 0, 0, r[0], r[1], r[2] - r[0], r[3] - r[1]);
    });
  }

  // The window's canvases: the one it shows, and while it is handed over, the old one above.
  function canvasesOf(win) { return win.old ? [win.canvas, win.old] : [win.canvas]; }

  function handOver(win) {
    if (painter === undefined) painter = startWorker();
    if (!painter) return;
    var old = win.canvas, c = document.createElement('canvas');
    c.className = old.className;
    c.style.cssText = old.style.cssText;
    c.width = old.width;
    c.height = old.height;
    // Beneath the old one: the same place and stacking, earlier in the document.
    old.parentNode.insertBefore(c, old);
    win.canvas = c;
    try {
      painter.add(win);
    } catch (e) {
      // Kept by the page's thread, as in a browser without offscreen canvases.
      c.remove();
      win.canvas = old;
      win.recent = [];
      win.keep = true;
      return;
    }
    win.old = old;
    win.inWorker = true;
    // The RGBA copy is the window's whole picture as it is now.
    painter.put(win, HEAPU8, [[0, 0, win.pixels.width, win.pixels.height]], function () {
      // The old canvas, painted meanwhile as well, stays a moment longer: the worker's canvas
      // reaches the screen with the browser's next frames.
      setTimeout(function () {
        if (win.old !== old) return;
        old.remove();
        win.old = null;
        win.context = null;
        win.image = null;
      }, OLD_CANVAS_MS);
    });
  }

  // Puts each damaged window's damaged rectangles from its RGBA copy on its canvas: done when
  // the program goes to sleep, so everything one wake-up drew goes at once, and the browser
  // shows it with its next frame.
  function paint() {
    stats.flushes += 1;
    var now = performance.now();
    dirty.forEach(function (win) {
      if (!win.inWorker) {
        win.recent = win.recent.filter(function (t) { return now - t < HAND_OVER_MS; });
        win.recent.push(now);
        if (win.recent.length >= HAND_OVER_UPDATES && !win.keep) handOver(win);
      }
      if (win.inWorker) painter.put(win, HEAPU8, win.damage, shown);
      if (win.context) {
        pagePut(win, HEAPU8, win.damage);
        if (!win.inWorker) shown(performance.now());
      }
      win.damage.forEach(function (r) {
        stats.presents += 1;
        stats.pixels += area(r);
      });
      win.damage = [];
    });
    dirty.clear();
    stats.lastPresent = now;
  }

  // Pixels are on a canvas (at: when, in the page's time).
  function shown(at) {
    stats.lastShown = at;
    if (stats.firstShown) return;
    stats.firstShown = at;
    // The page may now take down whatever it showed while the program loaded.
    element.dispatchEvent(new CustomEvent('win32-firstpaint'));
  }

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

  // A finger held still on a window for a while is the right button, as on a touch screen of
  // Windows: the left button it pressed comes up, and the right one goes down and up there.
  var LONG_PRESS_MS = 600, LONG_PRESS_SLOP = 8;
  var longPress = null;  // {timer, x, y, id} while a touch may become one
  var longPressed = -1;  // the touch that became one: the rest of it is not the program's
  function cancelLongPress() {
    if (longPress) clearTimeout(longPress.timer);
    longPress = null;
  }

  function pointer(kind) {
    return function (event) {
      // The buttons standing in for minimised windows are the page's, not the program's.
      if (kind !== 0 && event.target.closest && event.target.closest('.win32-minimized')) return;
      if (event.pointerId === longPressed) {
        if (kind === 2) longPressed = -1;
        event.preventDefault();
        return;
      }
      var p = position(event);
      var touch = event.pointerType === 'touch';
      if (kind === 0 && longPress && longPress.id === event.pointerId &&
          Math.hypot(event.clientX - longPress.x, event.clientY - longPress.y) > LONG_PRESS_SLOP) cancelLongPress();
      if (kind === 2) cancelLongPress();
      push([kind, p[0], p[1], event.type === 'pointercancel' ? 0 : event.button, 0, 0, 0, 0, 0, 0]);
      if (kind === 0 || !element.contains(event.target)) return;
      event.preventDefault();
      if (kind !== 1) return;
      // While a button is held, the pointer belongs to the window it went down on, wherever
      // it moves (as SDL and Windows capture it).
      element.setPointerCapture(event.pointerId);
      element.focus({preventScroll: true});
      if (touch && event.button === 0) {
        cancelLongPress();
        var id = event.pointerId;
        longPress = {x: event.clientX, y: event.clientY, id: id, timer: setTimeout(function () {
          longPress = null;
          longPressed = id;
          push([2, p[0], p[1], 0, 0, 0, 0, 0, 0, 0]);
          push([1, p[0], p[1], 2, 0, 0, 0, 0, 0, 0]);
          push([2, p[0], p[1], 2, 0, 0, 0, 0, 0, 0]);
        }, LONG_PRESS_MS)};
      }
    };
  }
  // The whole page reports the pointer: off the screen's edge it is off every window, as off a
  // desktop's, and USER may still want it (a click ends a keyboard move wherever it falls).
  window.addEventListener('pointermove', pointer(0));
  window.addEventListener('pointerdown', pointer(1));
  window.addEventListener('pointerup', pointer(2));
  // A touch the browser takes over (a pinch, a scroll) ends as if lifted.
  window.addEventListener('pointercancel', pointer(2));
  fit();
  window.addEventListener('resize', fit);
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
    // The same for work that may wait a little: a sleep that ends within ms anyway is left be.
    wakeUnlessWithin: function (ms) { if (wake && sleepEnd - performance.now() > ms) wake(); },
    stats: stats,
    // What the window list of a desktop would show: the test harness finds windows by title.
    windows: function () {
      var list = [];
      windows.forEach(function (w, id) {
        list.push({id: id, title: w.title, x: w.x, y: w.y, width: w.w, height: w.h, shown: w.shown,
                   painter: w.inWorker ? 'worker' : 'page'});
      });
      return list;
    },
    update: function (id, x, y, w, h, shown, minimized, title) {
      var win = windows.get(id);
      if (!win) {
        var canvas = document.createElement('canvas');
        canvas.className = 'win32-window';
        element.appendChild(canvas);
        win = {id: id, canvas: canvas, context: canvas.getContext('2d', {alpha: false}), old: null,
               inWorker: false, recent: [], w: -1, h: -1, damage: []};
        windows.set(id, win);
      }
      if (win.w !== w || win.h !== h) {
        if (win.inWorker) painter.size(win, Math.max(1, w), Math.max(1, h));
        if (win.context) {
          win.context.canvas.width = Math.max(1, w);
          win.context.canvas.height = Math.max(1, h);
        }
      }
      canvasesOf(win).forEach(function (c) { c.style.display = shown ? 'block' : 'none'; });
      win.x = x; win.y = y; win.w = w; win.h = h; win.shown = shown; win.title = title;
      // A screen of a size asked for in the address is the page's whole desk, as a
      // desktop's: nothing is centred on it.
      if (!subject && !asked && shown && w > 0 && h > 0) {
        subject = win;
        fit();
      }
      place(win);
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
      canvasesOf(win).forEach(function (c) { c.remove(); });
      if (win.inWorker) painter.remove(win);
      dirty.delete(win);
      if (win === subject) subject = null;
      if (win.button) win.button.remove();
      windows.delete(id);
      arrangeButtons();
    },
    restack: function (topmostFirst) {
      for (var k = 0; k < topmostFirst.length; ++k) {
        var win = windows.get(topmostFirst[k]);
        if (win) canvasesOf(win).forEach(function (c) { c.style.zIndex = String(topmostFirst.length - k); });
      }
    },
    // A window's pixels changed in its RGBA copy at rgba (width x height, in the wasm heap):
    // they reach its canvas with the browser's next paint, however many presents come first.
    damage: function (id, rgba, width, height, x, y, w, h) {
      var win = windows.get(id);
      if (!win) return;
      win.pixels = {address: rgba, width: width, height: height};
      win.damage = addDamage(win.damage, [x, y, x + w, y + h]);
      dirty.add(win);
    },
    // What the program drew in a window, as RGBA bytes (its copy for the canvas): for the
    // tests, which compare the screen with it.
    programPixels: function (id) {
      var win = windows.get(id);
      if (!win || !win.pixels) return null;
      var px = win.pixels;
      return HEAPU8.slice(px.address, px.address + px.width * px.height * 4);
    },
    // What a window's canvas holds, as RGBA bytes (a promise): for the tests, which compare it
    // with the program's own pixels.
    canvasPixels: function (id) {
      var win = windows.get(id);
      if (!win) return Promise.resolve(null);
      if (win.inWorker) return painter.read(win);
      return Promise.resolve(win.context.getImageData(0, 0, win.context.canvas.width, win.context.canvas.height).data);
    },
    next: function (heap, index) {
      var e = queue.shift();
      if (!e) return 0;
      for (var k = 0; k < 10; ++k) heap[index + k] = e[k];
      return 1;
    },
    // Resolves when an event arrives or after ms milliseconds (never, for a negative ms).
    sleep: function (ms) {
      // The program has done what it had to: what it drew goes to the screen.
      if (dirty.size) paint();
      if (queue.length) return Promise.resolve();
      stats.sleeps += 1;
      sleepEnd = ms >= 0 ? performance.now() + ms : Infinity;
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
