// Starts Varnel in the page: downloads Varnel.wasm, Varnel.data (the fonts) and Varnel.js side
// by side, showing how far each has come, then runs the program. What fails is said in words,
// with what to do about it; the program's own end keeps its message and offers to start again.
(function () {
  'use strict';
  var FILES = ['Varnel.wasm', 'Varnel.data', 'Varnel.js'];
  var body = document.body;
  var status = document.getElementById('status');
  var about = document.getElementById('about');

  function element(tag, text, className) {
    var e = document.createElement(tag);
    if (text !== undefined) e.textContent = text;
    if (className) e.className = className;
    return e;
  }

  // The panel over the desk: a heading, lines of text (a line {code: ...} is a command to copy)
  // and, at the end, a button to start again when asked.
  function panel(state, heading, lines, again) {
    body.dataset.state = state;
    var box = element('div', undefined, 'panel');
    box.appendChild(element('h2', heading));
    lines.forEach(function (line) {
      box.appendChild(typeof line === 'string' ? element('p', line) : element('code', line.code));
    });
    if (again) {
      var button = element('button', 'Start again');
      button.id = 'start-again';
      button.addEventListener('click', function () { location.reload(); });
      box.appendChild(button);
    }
    status.textContent = '';
    status.appendChild(box);
    status.hidden = false;
    return box;
  }

  function fail(heading, lines) {
    panel('failed', heading, lines, true);
    about.textContent = heading;
  }

  var SERVE = 'python3 -m http.server 8000';
  if (location.protocol === 'file:') {
    fail('This page must be served, not opened as a file', [
      'Browsers do not let a page opened from a file load the program\'s WebAssembly. Serve the folder that holds ' +
      'index.html with any static web server, for example by running, in that folder:', {code: SERVE},
      'then open http://localhost:8000/ in the browser.']);
    return;
  }
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly', [
      'Varnel Demonstration is a program compiled to WebAssembly, which this browser lacks or has turned off. ' +
      'Open the page in a current Chrome, Edge, Firefox or Safari, or turn WebAssembly back on in this browser\'s ' +
      'settings, and reload.']);
    return;
  }

  function kilobytes(n) { return Math.round(n / 1024) + ' KB'; }

  // The progress panel: one bar per file, in bytes. A server that compresses a file does not
  // say how large it is unpacked, so that file's bar only counts.
  var progress = panel('loading', 'Loading Varnel Demonstration\u2026', []);
  // A quick start shows no indicator at all (it would only flash): it comes after a moment.
  var revealed = false;
  status.hidden = true;
  setTimeout(function () {
    if (body.dataset.state !== 'loading') return;
    revealed = true;
    redraw();
    status.hidden = false;
  }, 250);
  var rows = {};
  FILES.forEach(function (name) {
    var row = element('p');
    var bar = element('progress');
    bar.dataset.file = name;
    progress.appendChild(row);
    progress.appendChild(bar);
    rows[name] = {text: row, bar: bar, loaded: 0, total: 0};
  });
  // The counts reach the page once per frame, however many pieces arrive meanwhile.
  var shown = 0;
  function show(name, loaded, total) {
    rows[name].loaded = loaded;
    rows[name].total = total;
    if (!shown && revealed) shown = requestAnimationFrame(redraw);
  }
  function redraw() {
    shown = 0;
    if (body.dataset.state !== 'loading') return;
    FILES.forEach(function (name) {
      var row = rows[name], loaded = row.loaded, total = row.total;
      if (total) {
        var percent = Math.min(100, Math.floor(loaded * 100 / total));
        row.text.textContent = name + ': ' + kilobytes(loaded) + ' of ' + kilobytes(total) + ' (' + percent + ' %)';
        row.bar.max = total;
        row.bar.value = Math.min(loaded, total);
      } else {
        row.text.textContent = name + ': ' + kilobytes(loaded);
        row.bar.removeAttribute('value');
      }
      row.bar.dataset.loaded = String(loaded);
    });
  }
  FILES.forEach(function (name) { show(name, 0, 0); });

  var WHAT = {
    'Varnel.wasm': 'the program itself',
    'Varnel.data': 'the program\'s fonts',
    'Varnel.js': 'what starts the program',
  };
  var REBUILD = ['The page\'s files are built together: build the web preset again and serve the whole build ' +
    'folder, for example:', {code: 'cmake --build --preset web && cd build/web && ' + SERVE}];

  function missing(name, why) {
    fail(name + ' could not be loaded', [name + ' (' + WHAT[name] + ') ' + why + '.'].concat(
      why.indexOf('network') >= 0 ? ['Check the connection and reload the page.'] : REBUILD));
  }

  var compiling = null;  // Varnel.wasm's module, compiled while it downloads

  function download(name) {
    return fetch(name).catch(function () {
      throw new LoadError(name, 'did not arrive: the network failed');
    }).then(function (response) {
      if (!response.ok) throw new LoadError(name, 'is not there: the server answered ' + response.status + ' ' + response.statusText);
      var length = +response.headers.get('Content-Length') || 0;
      var total = response.headers.get('Content-Encoding') ? 0 : length;
      show(name, 0, total);
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (buffer) {
          show(name, buffer.byteLength, total);
          return check(name, new Uint8Array(buffer), total);
        });
      }
      var body = response.body;
      if (name === 'Varnel.wasm' && WebAssembly.compileStreaming) {
        // Compiled as it arrives, while the bytes are counted.
        var parts = body.tee();
        body = parts[0];
        compiling = WebAssembly.compileStreaming(new Response(parts[1], {headers: {'Content-Type': 'application/wasm'}}));
        compiling.catch(function () {});  // reported when it is used
      }
      var reader = body.getReader();
      var chunks = [];
      var loaded = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) {
            var bytes = new Uint8Array(loaded);
            var at = 0;
            chunks.forEach(function (c) { bytes.set(c, at); at += c.length; });
            return check(name, bytes, total);
          }
          chunks.push(part.value);
          loaded += part.value.length;
          show(name, loaded, total);
          return next();
        }, function () {
          throw new LoadError(name, 'stopped arriving part way: the network failed');
        });
      }
      return next();
    });
  }

  function check(name, bytes, total) {
    if (total && bytes.length !== total) {
      throw new LoadError(name, 'arrived incomplete (' + bytes.length + ' of ' + total + ' bytes)');
    }
    return bytes;
  }

  function LoadError(name, why) { this.file = name; this.why = why; }

  function damaged(name, detail) {
    fail(name + ' is damaged', [name + ' (' + WHAT[name] + ') arrived but cannot be used: ' + detail + '. It is ' +
      'probably incomplete, cut short when it was copied or served.'].concat(REBUILD));
  }

  function started() {
    if (body.dataset.state !== 'loading') return;
    mark('painted');
    body.dataset.state = 'running';
    status.hidden = true;
    status.textContent = '';
  }

  // The phases of a start, for the browser's performance tools and bench/web/bench_web.py.
  function mark(name) {
    if (window.performance && performance.mark) performance.mark('varnel-' + name);
  }

  function run(wasm, data, js) {
    mark('downloaded');
    window.Module = {
      locateFile: function (path) { return path; },
      instantiateWasm: function (imports, receive) {
        wasm.then(function (bytes) {
          return compiling || WebAssembly.compile(bytes);
        }, function () {
          return new Promise(function () {});  // said already: the download failed
        }).then(function (compiled) {
          mark('compiled');
          return WebAssembly.instantiate(compiled, imports).then(function (instance) {
            mark('instantiated');
            receive(instance, compiled);
          });
        }).catch(function (error) {
          damaged('Varnel.wasm', String(error && error.message || error));
        });
        return {};
      },
      // The fonts, downloaded above: the program reads them from its files, as natively.
      getPreloadedPackage: function (remoteName, size) {
        if (data.byteLength !== size) {
          damaged('Varnel.data', 'it holds ' + data.byteLength + ' bytes where the program expects ' + size);
          throw new Error('Varnel.data has the wrong size');
        }
        return data.buffer;
      },
      // The dialog's OK, Escape or Close end the program, as they end Varnel.exe.
      onExit: function (code) {
        body.dataset.exitCode = String(code);
        var text = 'Varnel Demonstration has ended (exit code ' + code + ').';
        about.textContent = text;
        panel('ended', text, ['The program ended as it ends on a desktop. Start it again to carry on.'], true);
      },
      onAbort: function () {
        if (body.dataset.state === 'failed') return;
        fail('Varnel Demonstration stopped with an error.', ['Start it again; if it stops again, the browser\'s ' +
          'console says more.']);
      },
    };
    var screen = document.getElementById('win32-screen');
    screen.addEventListener('win32-firstpaint', started);
    // Run at once, as the page's own script (a global eval): no further request or task.
    var source;
    try {
      source = new TextDecoder().decode(js);
    } catch (error) {
      damaged('Varnel.js', 'it is not text');
      return;
    }
    try {
      (0, eval)(source);
    } catch (error) {
      if (body.dataset.state !== 'failed') damaged('Varnel.js', String(error && error.message || error));
    }
  }

  // The program's script runs once it and the fonts are in: Varnel.wasm, the largest, goes on
  // arriving and compiling meanwhile, and the program starts when it is ready.
  var downloads = FILES.map(download);
  function failed(error) {
    if (error instanceof LoadError) missing(error.file, error.why);
    else fail('Varnel Demonstration could not be loaded', [String(error)]);
  }
  downloads[0].catch(failed);
  Promise.all([downloads[1], downloads[2]]).then(function (files) {
    run(downloads[0], files[0], files[1]);
  }, failed);

  // After the first visit the page opens without the network, and can be installed.
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function () {});
    });
  }
})();
