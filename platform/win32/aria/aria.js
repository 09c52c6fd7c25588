// The accessible DOM beside the canvases (AriaBridge.cpp sends the model): one element per
// window, role and ARIA states from the model, laid over the window's pixels so that a screen
// reader's highlight lands on the control. The elements paint nothing. Focus goes both ways:
// the program's focus moves the page's, and a screen reader moving the page's focus moves the
// program's. Keys pressed on an element reach the program as any key does (screen.js), so an
// arrow or an assistive increment on a slider moves it as the keyboard would.
var VarnelAria = (function () {
  'use strict';
  var screen = document.getElementById('win32-screen');
  var layer = document.createElement('div');
  layer.id = 'win32-accessible';
  layer.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;' +
    'z-index:99999;color:transparent;background:transparent;overflow:hidden;';
  screen.appendChild(layer);
  var style = document.createElement('style');
  style.textContent = '#win32-accessible *{position:absolute;margin:0;padding:0;border:0;outline:none;' +
    'box-sizing:border-box;background:transparent;color:transparent;font-size:1px;line-height:1px;' +
    'white-space:pre;overflow:hidden;caret-color:transparent;}';
  document.head.appendChild(style);

  var elements = new Map();   // window id -> element
  var live = new Map();       // window id -> {text, timer}
  var following = false;      // the page's focus is being moved to follow the program's
  var LIVE_QUIET_MS = 1500;   // a readout is announced once it has held still this long

  function scale() { return VarnelScreen.scale(); }

  function ask(fn) {
    fn();
    VarnelScreen.wake();
  }

  function make(node) {
    var el = document.createElement('div');
    el.dataset.win32 = String(node.id);
    el.addEventListener('focus', function () {
      if (!following) ask(function () { Module._win32_aria_focus(node.id); });
    });
    // A screen reader's click on a button (its default action) is a click in the program.
    el.addEventListener('click', function (event) {
      if (el.getAttribute('role') === 'button' || el.getAttribute('role') === 'checkbox' ||
          el.getAttribute('role') === 'radio') {
        event.preventDefault();
        ask(function () { Module._win32_aria_press(+el.dataset.win32); });
      }
    });
    return el;
  }

  function set(el, name, value) {
    if (value === null) {
      if (el.hasAttribute(name)) el.removeAttribute(name);
    } else if (el.getAttribute(name) !== value) {
      el.setAttribute(name, value);
    }
  }

  // A readout's text: at once while nothing else is pending, then only once it has held still,
  // so that an animation running does not have every number read out.
  function setLive(el, id, text) {
    var entry = live.get(id);
    if (!entry) {
      entry = {text: null, timer: null};
      live.set(id, entry);
      el.textContent = text;
      entry.text = text;
      return;
    }
    if (entry.text === text && !entry.timer) return;
    entry.text = text;
    if (entry.timer) clearTimeout(entry.timer);
    entry.timer = setTimeout(function () {
      entry.timer = null;
      if (el.textContent !== entry.text) el.textContent = entry.text;
    }, LIVE_QUIET_MS);
  }

  function setStyle(el, name, value) {
    if (el.style[name] !== value) el.style[name] = value;
  }

  function place(el, node, origin) {
    var k = scale();
    // Only what changed is set: an unchanged element costs the page no style work.
    setStyle(el, 'left', (node.x - origin[0]) * k + 'px');
    setStyle(el, 'top', (node.y - origin[1]) * k + 'px');
    setStyle(el, 'width', node.w * k + 'px');
    setStyle(el, 'height', node.h * k + 'px');
    setStyle(el, 'display', node.hidden ? 'none' : 'block');
    set(el, 'role', node.role || null);
    var labelled = node.role && node.role !== 'group' && node.role !== 'dialog' ? node.name : null;
    set(el, 'aria-label', node.role === 'dialog' || node.role === 'group' ? node.name : (labelled || null));
    set(el, 'aria-disabled', node.disabled ? 'true' : null);
    set(el, 'tabindex', node.focusable && !node.disabled ? '-1' : null);
    if (node.range) {
      set(el, 'aria-valuemin', String(node.min));
      set(el, 'aria-valuemax', String(node.max));
      set(el, 'aria-valuenow', String(node.now));
      set(el, 'aria-valuetext', node.role === 'progressbar' ? node.value : null);
      set(el, 'aria-orientation', node.role === 'slider' ? (node.vertical ? 'vertical' : 'horizontal') : null);
    }
    if (node.role === 'checkbox' || node.role === 'radio') set(el, 'aria-checked', node.checked ? 'true' : 'false');
    if (node.role === 'textbox') {
      set(el, 'aria-readonly', node.readonly ? 'true' : null);
      if (el.textContent !== node.value) el.textContent = node.value;
    } else if (!node.role) {
      // Static text: its own words, read as text.
      if (node.live) {
        set(el, 'aria-live', 'polite');
        setLive(el, node.id, node.name);
      } else if (el.textContent !== node.name) {
        el.textContent = node.name;
      }
    }
  }

  // The program says when its model changed, up to a hundred times a second while the
  // animations run; the page asks for the model FOLLOW_MS after the first such word, and the
  // program sends it when it next looks at its queue. The program is woken for it only when it
  // would otherwise sleep on: an animation's next tick comes soon enough.
  var FOLLOW_MS = 50;
  var timer = null;
  var stats = {models: 0};  // models received, for the benchmark and the tests

  function askModel() {
    timer = null;
    Module._win32_aria_publish();
    VarnelScreen.wakeUnlessWithin(FOLLOW_MS / 2);
  }

  function apply(model) {
    var seen = new Set();
    var origins = new Map();  // where each element's parent element sits, in screen pixels
    model.nodes.forEach(function (node) {
      var el = elements.get(node.id);
      if (!el) {
        el = make(node);
        elements.set(node.id, el);
      }
      var parentEl = node.parent ? elements.get(node.parent) : layer;
      if (el.parentNode !== parentEl) parentEl.appendChild(el);
      origins.set(node.id, [node.x, node.y]);
      place(el, node, node.parent ? origins.get(node.parent) : [0, 0]);
      seen.add(node.id);
    });
    elements.forEach(function (el, id) {
      if (seen.has(id)) return;
      el.remove();
      elements.delete(id);
      var entry = live.get(id);
      if (entry && entry.timer) clearTimeout(entry.timer);
      live.delete(id);
    });
    // The page's focus follows the program's, within the program's part of the page.
    var focused = elements.get(model.focus);
    if (focused && document.activeElement !== focused) {
      following = true;
      focused.focus({preventScroll: true});
      following = false;
    }
  }

  return {
    changed: function () {
      if (timer === null) timer = setTimeout(askModel, FOLLOW_MS);
    },
    update: function (json) {
      stats.models += 1;
      apply(JSON.parse(json));
    },
    stats: stats,
  };
})();
