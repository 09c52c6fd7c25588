"""What the page does as a web application, beside the program: it shows its loading and says
what failed, it fits the dialog to the browser's viewport (a phone's included, by touch), it
opens offline after one visit and can be installed. Run from run_web_e2e.py."""

import base64
import contextlib
import functools
import http.server
import shutil
import tempfile
import threading
import time
from pathlib import Path

import run_e2e
from harness import Shot, check, wait_for
from web_harness import QuietHandler

SCENARIOS = []
# Given by run_web_e2e.py: the native program's screen, and a PNG's pixels after convert's operations.
native_screen = rgb = None
SITE_FILES = ('index.html', 'Varnel.js', 'Varnel.wasm', 'Varnel.data', 'manifest.json',
              'sw.js', 'icon-192.png', 'icon-512.png')


def scenario(fn):
    SCENARIOS.append(fn)
    return fn


class QuietServer(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        pass  # a page that goes away mid-download breaks its connection: nothing to report


@contextlib.contextmanager
def served(directory):
    """A static server of our own for one directory: its own origin, so its own service worker."""
    server = QuietServer(('127.0.0.1', 0), functools.partial(QuietHandler, directory=str(directory)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield f'http://127.0.0.1:{server.server_address[1]}/index.html'
    finally:
        server.shutdown()
        server.server_close()


@contextlib.contextmanager
def site_copy(s, change=None):
    """The site's files in a directory of their own, changed by change(directory) first."""
    with tempfile.TemporaryDirectory(prefix='varnel-site-') as tmp:
        for name in SITE_FILES:
            shutil.copy(s.site / name, tmp)
        if change:
            change(Path(tmp))
        yield Path(tmp)


def page_state(s):
    return s.script('return [document.body.dataset.state || "", document.getElementById("status").innerText,'
                    ' !document.getElementById("status").hidden]')


def wait_state(s, state, timeout=30):
    return wait_for(f'the page to be {state}', lambda: (lambda st: st if st[0] == state else None)(page_state(s)),
                    timeout=timeout)


def truncate(name):
    def change(directory):
        data = (directory / name).read_bytes()
        (directory / name).write_bytes(data[:len(data) // 2])
    return change


def remove(name):
    return lambda directory: (directory / name).unlink()


@scenario
def the_page_shows_its_loading_in_bytes_on_a_slow_network(p, s):
    p.stop()
    s.cdp('Network.enable')
    s.cdp('Network.setCacheDisabled', cacheDisabled=True)
    s.cdp('Network.setBypassServiceWorker', bypass=True)
    try:
        s.cdp('Network.emulateNetworkConditions', offline=False, latency=20, downloadThroughput=150 * 1024,
              uploadThroughput=150 * 1024)
        s.driver.get(s.url)
        loaded = 'Array.from(document.querySelectorAll("#status progress")).map(b => +b.dataset.loaded)'
        reading = ('return [document.body.dataset.state, document.getElementById("status").innerText,'
                   f' !document.getElementById("status").hidden, {loaded}]')
        # One reading of the page: shown, counting, in bytes of a size it knows.
        state, text, shown, first = wait_for('the loading indicator to count', lambda: (
            lambda r: r if r[0] == 'loading' and '%' in r[1] and sum(r[3]) > 0 else None)(s.script(reading)))
        check(shown, 'the indicator is hidden while the page loads')
        check('Varnel.wasm' in text and 'Varnel.data' in text and ' of ' in text, f'the indicator says {text!r}')
        later = wait_for('the counts to grow', lambda: (lambda n: n if sum(n) > sum(first) else None)(
            s.script(f'return {loaded}')))
        check(all(b >= a for a, b in zip(first, later)), f'a count went back: {first} then {later}')
        s.cdp('Network.emulateNetworkConditions', offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)
        wait_state(s, 'running')
        check(not page_state(s)[2], 'the indicator stayed over the dialog')
    finally:
        s.cdp('Network.emulateNetworkConditions', offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)
        s.cdp('Network.setBypassServiceWorker', bypass=False)
        s.cdp('Network.setCacheDisabled', cacheDisabled=False)
        s.cdp('Network.disable')

# What goes wrong, what the page must then say (each part in its message), and how to make it go
# wrong: a site changed, or a script the browser runs first.
FAILURES = (
    ('no Varnel.wasm', remove('Varnel.wasm'), None, ('Varnel.wasm could not be loaded', '404', 'cmake --build')),
    ('no Varnel.data', remove('Varnel.data'), None, ('Varnel.data could not be loaded', '404', 'cmake --build')),
    ('no Varnel.js', remove('Varnel.js'), None, ('Varnel.js could not be loaded', '404')),
    ('a truncated Varnel.wasm', truncate('Varnel.wasm'), None, ('Varnel.wasm is damaged', 'incomplete')),
    ('a truncated Varnel.data', truncate('Varnel.data'), None, ('Varnel.data is damaged',)),
    ('no WebAssembly', None, 'delete window.WebAssembly;', ('cannot run WebAssembly',)),
)


@scenario
def each_failure_says_what_failed_and_what_to_do(p, s):
    p.stop()
    for what, change, script, expected in FAILURES:
        added = s.cdp('Page.addScriptToEvaluateOnNewDocument', source=script)['identifier'] if script else None
        try:
            with site_copy(s, change) as site, served(site) as url:
                s.driver.get(url)
                state = wait_state(s, 'failed')
                for part in expected:
                    check(part in state[1], f'{what}: the page says {state[1]!r}, without {part!r}')
                check(state[2], f'{what}: the message is hidden')
                check(s.script('return !!document.getElementById("start-again")'), f'{what}: no way to start again')
        finally:
            if added:
                s.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=added)
    # Opened from a file, the page says it must be served, and how.
    s.driver.get((s.site / 'index.html').as_uri())
    state = wait_state(s, 'failed')
    check('must be served' in state[1] and 'python3 -m http.server' in state[1], f'from file://: {state[1]!r}')


@scenario
def after_the_end_the_page_keeps_its_message_and_starts_again(p, s):
    p.click_control('ok')
    state = wait_state(s, 'ended')
    check('has ended (exit code 0)' in state[1] and state[2], f'after OK the page says {state[1]!r}')
    box = s.script('var r = document.getElementById("start-again").getBoundingClientRect();'
                   'return [r.left + r.width / 2, r.top + r.height / 2];')
    for kind in ('mousePressed', 'mouseReleased'):
        s.cdp('Input.dispatchMouseEvent', type=kind, x=box[0], y=box[1], button='left', buttons=1 if kind == 'mousePressed' else 0,
              clickCount=1)
    wait_state(s, 'running')
    s.find_screen()
    again = type(p)(s)
    for _ in range(8):
        again.click_control('stepit')
    wait_for('the program started again to answer', lambda: (
        lambda shot: (lambda h: h and h.right > again.thumb(shot, 'horz').right)(
            shot.find(again.rect('horz'), run_e2e.CHANNEL)))(s.shot()))
    again.stop()


@scenario
def a_trap_while_the_program_runs_stops_the_page_with_its_message(p, s):
    # Once the program has waited it runs from the page's events, where a trap reaches no
    # onAbort of Emscripten's; one thrown from a timer (an error event) and one from a promise,
    # each by a script of the page's own (the browser hides the errors of WebDriver's).
    for throw in ('setTimeout(() => { throw new WebAssembly.RuntimeError("unreachable"); })',
                  'Promise.reject(new WebAssembly.RuntimeError("unreachable"))'):
        s.start()
        s.driver.execute_script('var e = document.createElement("script"); e.textContent = arguments[0];'
                                'document.body.appendChild(e);', throw)
        state = wait_state(s, 'failed')
        check('stopped with an error' in state[1] and state[2], f'after {throw}: the page says {state[1]!r}')
        check(s.script('return !!document.getElementById("start-again")'), f'after {throw}: no way to start again')


@scenario
def a_first_visit_downloads_only_what_the_dialog_draws(p, s):
    # The italic faces stay on the server until a font asks for one; the dialog draws none. They
    # are there to fetch, whole TrueType files.
    fetched = s.script('return performance.getEntriesByType("resource").map(e => new URL(e.name).pathname)')
    check(not [f for f in fetched if '/fonts/' in f], f'the first visit fetched {fetched}')
    for face in ('Italic', 'BoldItalic'):
        head = s.driver.execute_async_script(
            'var done = arguments[arguments.length - 1]; fetch(arguments[0]).then(r => r.ok ? r.arrayBuffer() : null)'
            '.then(b => done(b && [b.byteLength].concat(Array.from(new Uint8Array(b, 0, 4)))), () => done(null))',
            f'fonts/LiberationSans-{face}.ttf')
        check(head and head[0] > 1000 and head[1:] == [0, 1, 0, 0], f'fonts/LiberationSans-{face}.ttf: {head}')


# The viewports a page must fit: CSS size, device pixels per CSS pixel, and whether it is touched.
VIEWPORTS = [(390, 844, dsf, True) for dsf in (1, 2, 3)] + \
            [(w, h, dsf, False) for w, h in ((800, 600), (1920, 1080)) for dsf in (1, 2, 3)]


class FittedPage:
    """The page at a viewport: where its screen is, at which scale, and its input."""

    def __init__(self, s, touch):
        self.s, self.touch = s, touch
        box, size, desk = s.script(
            'var b = document.getElementById("win32-screen").getBoundingClientRect();'
            'var d = document.getElementById("desk").getBoundingClientRect();'
            'return [[b.left, b.top, b.width], VarnelScreen.size(), [d.left, d.top, d.right, d.bottom]];')
        self.left, self.top = box[0], box[1]
        self.css = box[2] / size[0]
        self.desk = desk

    def at(self, x, y):
        return self.left + (x + 0.5) * self.css, self.top + (y + 0.5) * self.css

    def _touch(self, kind, point=None):
        points = [{'x': point[0], 'y': point[1]}] if point else []
        self.s.cdp('Input.dispatchTouchEvent', type=kind, touchPoints=points)

    def _mouse(self, kind, point, buttons):
        self.s.cdp('Input.dispatchMouseEvent', type=kind, x=point[0], y=point[1], button='left', buttons=buttons,
                   clickCount=1)

    def tap(self, x, y):
        point = self.at(x, y)
        if self.touch:
            self._touch('touchStart', point)
            self._touch('touchEnd')
        else:
            self._mouse('mouseMoved', point, 0)
            self._mouse('mousePressed', point, 1)
            self._mouse('mouseReleased', point, 0)

    def drag(self, start, end, steps=8):
        for i in range(steps + 1):
            point = self.at(start[0] + (end[0] - start[0]) * i / steps, start[1] + (end[1] - start[1]) * i / steps)
            if self.touch:
                self._touch('touchStart' if i == 0 else 'touchMove', point)
            else:
                self._mouse('mousePressed' if i == 0 else 'mouseMoved', point, 1)
            time.sleep(0.03)
        if self.touch:
            self._touch('touchEnd')
        else:
            self._mouse('mouseReleased', self.at(*end), 0)

    def long_press(self, x, y):
        point = self.at(x, y)
        self._touch('touchStart', point)
        time.sleep(1.0)
        self._touch('touchEnd')

    def window_pixels(self, frame):
        """The dialog's own pixels as a screen shot of its size, read back from its canvas."""
        data = self.s.driver.execute_async_script(
            'var done = arguments[arguments.length - 1];'
            'var w = VarnelScreen.windows().filter(w => w.title === "Varnel Demonstration")[0];'
            'VarnelScreen.canvasPixels(w.id).then(function (d) {'
            '  if (!d) return done(null);'
            '  var s = "";'
            '  for (var i = 0; i < d.length; i += 4) s += String.fromCharCode(d[i], d[i + 1], d[i + 2]);'
            '  done(btoa(s)); });')
        check(data, 'no canvas for the dialog')
        raw = base64.b64decode(data)
        width, height = frame.right, frame.bottom
        rows = bytearray(width * height * 3)
        for y in range(frame.height):
            i = ((frame.top + y) * width + frame.left) * 3
            rows[i:i + frame.width * 3] = raw[y * frame.width * 3:(y + 1) * frame.width * 3]
        return Shot(bytes(rows), width, height)


@scenario
def the_dialog_fits_every_viewport_and_answers_taps_and_drags(p, s):
    native = native_screen()
    frame, layout = p.frame, p.layout
    check(frame.left == 0 and frame.top == 0, f'the dialog opens at {frame}, not where the page expects it')
    page_url = s.url.split('?')[0]
    try:
        for width, height, dsf, touch in VIEWPORTS:
            where = f'{width}x{height} at {dsf}x' + (' (touch)' if touch else '')
            s.cdp('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=dsf, mobile=touch)
            s.cdp('Emulation.setTouchEmulationEnabled', enabled=touch, maxTouchPoints=5 if touch else 1)
            s.driver.get(page_url)
            wait_for(f'{where}: the dialog', lambda: s.windows(p.TITLE))
            wait_state(s, 'running')
            page = FittedPage(s, touch)
            left, top, right, bottom = whole_and_centred(page, frame, where)
            dl, dt, dr, db = page.desk
            # The natural scale when the desk has room for it, else the largest that fits, in
            # whole device pixels unless that would lose more than a quarter of it.
            scale = page.css * dsf
            room = min((dr - dl) / frame.width, (db - dt) / frame.height) * dsf
            expected = dsf if room >= dsf else int(room) if int(room) >= 1 and int(room) / room >= 0.75 else room
            check(abs(scale - expected) < 0.01, f'{where}: {scale:.3f} device pixels per pixel, expected {expected:.3f}')
            if scale == int(scale):
                def same():
                    # The whole viewport in device pixels, the dialog cut out of it at its device pixels.
                    png = base64.b64decode(s.cdp('Page.captureScreenshot', format='png')['data'])
                    box = f'{frame.width * int(scale)}x{frame.height * int(scale)}+{round(left * dsf)}+{round(top * dsf)}'
                    return rgb(png, '-crop', box, '+repage', '-sample', f'{100 / scale}%') == native.crop(frame)
                wait_for(f'{where}: the dialog to be the native one pixel for pixel', same, timeout=10)
            # A tap on "Step It!" moves the progress; a drag on the "Slider" trackbar both shaded thumbs.
            for _ in range(8):
                page.tap(*layout['stepit'].centre)

            def stepped():
                shot = page.window_pixels(frame)
                h = shot.find(layout['horz'], run_e2e.CHANNEL)
                return shot if h and h.right > p.thumb(shot, 'horz').right else None
            wait_for(f'{where}: the progress to move', stepped)
            shot = page.window_pixels(frame)
            thumb = p.source_thumb(shot, 'slider_source')
            check(thumb, f'{where}: no thumb on the Slider trackbar')
            track = layout['slider_source']
            page.drag(thumb.centre, (round(track.left + 0.6 * track.width), thumb.centre[1]))

            def moved():
                shot = page.window_pixels(frame)
                h, v = p.thumb(shot, 'horz'), p.thumb(shot, 'vert')
                return h and v and run_e2e.fraction_along(layout['horz'], h) > 0.3 and \
                    run_e2e.fraction_along(layout['vert'], v, True) > 0.3
            wait_for(f'{where}: both shaded thumbs to follow the drag', moved)
            if touch:
                # A long press on the edit is its context menu, as the right button is.
                edit = layout['progress_interval']
                page.long_press(edit.left + 5, edit.top + 4)
                wait_for(f'{where}: the edit\'s context menu', lambda: any(
                    w['shown'] and w['title'] != p.TITLE for w in s.window_list()))
        # The page made smaller and larger again after it started: the dialog is fitted anew.
        for width, height in ((700, 500), (390, 600), (1280, 900)):
            s.cdp('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1, mobile=False)
            wait_for(f'the page to fit {width}x{height}', lambda: (
                lambda page: whole_and_centred(page, frame, f'resized to {width}x{height}', check_only=True))(
                FittedPage(s, False)))
    finally:
        s.cdp('Emulation.setTouchEmulationEnabled', enabled=False, maxTouchPoints=1)
        s.cdp('Emulation.clearDeviceMetricsOverride')


def whole_and_centred(page, frame, where, check_only=False):
    """The dialog's CSS rectangle, all inside the desk and centred in it."""
    left, top = page.left + frame.left * page.css, page.top + frame.top * page.css
    right, bottom = left + frame.width * page.css, top + frame.height * page.css
    dl, dt, dr, db = page.desk
    inside = dl - 0.5 <= left and right <= dr + 0.5 and dt - 0.5 <= top and bottom <= db + 0.5
    centred = abs((left - dl) - (dr - right)) <= 1 and abs((top - dt) - (db - bottom)) <= 1
    if check_only:
        return inside and centred
    check(inside, f'{where}: the dialog at {left:.1f},{top:.1f}-{right:.1f},{bottom:.1f} is not all in the desk {page.desk}')
    check(centred, f'{where}: the dialog at {left:.1f},{top:.1f}-{right:.1f},{bottom:.1f} is not centred in {page.desk}')
    return left, top, right, bottom


@scenario
def after_one_visit_the_page_opens_offline_and_can_be_installed(p, s):
    p.stop()
    with site_copy(s) as site:
        with served(site) as url:
            s.driver.get(url)
            wait_state(s, 'running')
            s.driver.set_script_timeout(30)
            check(s.driver.execute_async_script(
                'var done = arguments[0]; navigator.serviceWorker.ready.then(function () { done(true); });'),
                'no service worker')
            errors = s.cdp('Page.getInstallabilityErrors')['installabilityErrors']
            check(errors == [], f'not installable: {errors}')
            manifest = s.cdp('Page.getAppManifest')
            check(not manifest['errors'], f'the manifest has errors: {manifest["errors"]}')
        # The server is gone, and the browser is offline too.
        s.cdp('Network.enable')
        s.cdp('Network.emulateNetworkConditions', offline=True, latency=0, downloadThroughput=-1, uploadThroughput=-1)
        try:
            s.driver.get(url)
            wait_for('the dialog offline', lambda: s.windows('Varnel Demonstration'))
            wait_state(s, 'running')
        finally:
            s.cdp('Network.emulateNetworkConditions', offline=False, latency=0, downloadThroughput=-1, uploadThroughput=-1)
            s.cdp('Network.disable')
