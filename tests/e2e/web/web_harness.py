"""The Varnel page in a real browser (Debian's chromium, headless, driven through WebDriver and
the DevTools protocol), driven and read back as the Wine and native suites drive their
programs (see ../harness.py): pointer and key events go in as the browser's own input events,
and the screen is the page's screen element in a browser screenshot.

The page's screen is asked to be as large as the Xvfb screens of the other suites, so the
dialog opens where the native one does and the same scenarios find it there.
"""

import base64
import functools
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / 'native'))

from harness import SCREEN_H, SCREEN_W, Failure, Rect, Shot, check, wait_for  # noqa: E402
from native_harness import NativeProgram  # noqa: E402

CHROMIUM = '/usr/bin/chromium'
CHROMEDRIVER = '/usr/bin/chromedriver'

# xdotool's key names, as the scenarios spell them: DOM key, DOM code, Windows key code.
KEYS = {
    'End': ('End', 'End', 35), 'Home': ('Home', 'Home', 36), 'Left': ('ArrowLeft', 'ArrowLeft', 37),
    'Up': ('ArrowUp', 'ArrowUp', 38), 'Right': ('ArrowRight', 'ArrowRight', 39),
    'Down': ('ArrowDown', 'ArrowDown', 40), 'Return': ('Enter', 'Enter', 13),
    'Escape': ('Escape', 'Escape', 27), 'BackSpace': ('Backspace', 'Backspace', 8),
    'Tab': ('Tab', 'Tab', 9), 'space': (' ', 'Space', 32), 'F4': ('F4', 'F4', 115),
    'F10': ('F10', 'F10', 121), 'Menu': ('ContextMenu', 'ContextMenu', 93),
    'alt': ('Alt', 'AltLeft', 18), 'ctrl': ('Control', 'ControlLeft', 17), 'shift': ('Shift', 'ShiftLeft', 16),
}
KEYS.update({c: (c, 'Key' + c.upper(), ord(c.upper())) for c in 'abcdefghijklmnopqrstuvwxyz'})
KEYS.update({c: (c, 'Digit' + c, ord(c)) for c in '0123456789'})
MODIFIER_BITS = {'alt': 1, 'ctrl': 2, 'shift': 8}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Exited:
    """What the scenarios read of a program's process: its exit code, once it has one."""

    def __init__(self, program):
        self.program = program

    @property
    def returncode(self):
        code = self.program.exit_code()
        return None if code is None else int(code)


class WebSession:
    """A static file server for the built page and one headless browser showing it."""

    def __init__(self, site, artifacts, display=None):
        """Headless, as the tests run it; with an X display (":N"), a browser window there with
        the flags of a desktop user's browser instead (bench/web measures both)."""
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.site = Path(site).resolve()
        check((self.site / 'index.html').exists(), f'{self.site}/index.html is missing: build the web preset')
        self.artifacts = Path(artifacts)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.env = {}
        handler = functools.partial(QuietHandler, directory=str(self.site))
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/index.html?screen={SCREEN_W}x{SCREEN_H}'
        self.profile = tempfile.TemporaryDirectory(prefix='varnel-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        headless = () if display else ('--headless=new', '--disable-gpu')
        for arg in (*headless, '--disable-quic', '--no-first-run',
                    '--disable-background-networking', '--disable-component-update', '--disable-sync',
                    '--disable-breakpad', '--disable-crash-reporter',
                    '--force-device-scale-factor=1', '--window-size=1280,1100',
                    f'--user-data-dir={self.profile.name}'):
            options.add_argument(arg)
        # Chromium refuses to sandbox itself as root; as any other user it keeps its sandbox.
        if os.geteuid() == 0:
            options.add_argument('--no-sandbox')
        # What the page logs in its console, for the scenarios that look at it.
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        service = Service(CHROMEDRIVER, env=dict(os.environ, DISPLAY=display)) if display else Service(CHROMEDRIVER)
        self.driver = webdriver.Chrome(service=service, options=options)
        self.pointer = (SCREEN_W - 2, SCREEN_H - 2)
        self.buttons = 0  # DOM bitmask of the buttons held
        self.origin = (0, 0)

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.shutdown()
            self.server.server_close()
            self.profile.cleanup()

    def cdp(self, method, **params):
        return self.driver.execute_cdp_cmd(method, params)

    def console_errors(self):
        """The errors the page has logged since the last call."""
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def script(self, source):
        return self.driver.execute_script(source)

    # What the page shows.
    def window_list(self):
        return self.script('return typeof VarnelScreen === "undefined" ? [] : VarnelScreen.windows()') or []

    def windows(self, name):
        return [w['id'] for w in self.window_list() if w['shown'] and w['title'] == name]

    def geometry(self, window):
        for w in self.window_list():
            if w['id'] == window:
                return Rect(w['x'], w['y'], w['x'] + w['width'], w['y'] + w['height'])
        raise Failure(f'no window {window}')

    def shot(self):
        x, y = self.origin
        png = base64.b64decode(self.cdp('Page.captureScreenshot', format='png', clip={
            'x': x, 'y': y, 'width': SCREEN_W, 'height': SCREEN_H, 'scale': 1})['data'])
        data = subprocess.run(['convert', 'png:-', '-depth', '8', 'rgb:-'], input=png,
                              capture_output=True, check=True).stdout
        check(len(data) == SCREEN_W * SCREEN_H * 3, 'screenshot has an unexpected size')
        return Shot(data, SCREEN_W, SCREEN_H)

    # Input, as the browser gets it from a person.
    def _mouse(self, kind, button='none', clicks=0):
        x, y = self.origin
        self.cdp('Input.dispatchMouseEvent', type=kind, x=x + self.pointer[0], y=y + self.pointer[1],
                 button=button, buttons=self.buttons, clickCount=clicks)

    # xdotool's button numbers, as the browser names them and counts them in `buttons`.
    BUTTONS = {1: ('left', 1), 2: ('middle', 4), 3: ('right', 2)}

    def move(self, x, y):
        self.pointer = (int(x), int(y))
        held = [name for name, bit in self.BUTTONS.values() if self.buttons & bit]
        self._mouse('mouseMoved', held[0] if held else 'none')

    def press(self, button=1):
        name, bit = self.BUTTONS[button]
        self.buttons |= bit
        self._mouse('mousePressed', name, 1)

    def release(self, button=1):
        name, bit = self.BUTTONS[button]
        if not self.buttons & bit:
            return
        self.buttons &= ~bit
        self._mouse('mouseReleased', name, 1)

    def click(self, x, y):
        self.move(x, y)
        self.press()
        self.release()

    def drag(self, start, end, steps=8):
        self.move(*start)
        self.press()
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
            time.sleep(0.03)
        self.release()

    def _key(self, kind, name, modifiers):
        key, code, vk = KEYS[name]
        self.cdp('Input.dispatchKeyEvent', type=kind, key=key, code=code, windowsVirtualKeyCode=vk,
                 nativeVirtualKeyCode=vk, modifiers=modifiers)

    def key(self, *keys):
        for combo in keys:
            parts = combo.split('+')
            modifiers = 0
            for m in parts[:-1]:
                self._key('rawKeyDown', m, modifiers)
                modifiers |= MODIFIER_BITS[m]
            self._key('rawKeyDown', parts[-1], modifiers)
            self._key('keyUp', parts[-1], modifiers)
            for m in reversed(parts[:-1]):
                modifiers &= ~MODIFIER_BITS[m]
                self._key('keyUp', m, modifiers)

    def type(self, text):
        for c in text:
            self.key(c)
            time.sleep(0.03)

    def xdotool(self, *args):
        """The few xdotool commands the shared scenarios give, done with the browser's input."""
        args = [str(a) for a in args]
        while args:
            command = args.pop(0)
            if command == 'mousemove':
                self.move(int(args.pop(0)), int(args.pop(0)))
            elif command == 'mousemove_relative':
                if args[0] == '--':
                    args.pop(0)
                self.move(self.pointer[0] + int(args.pop(0)), self.pointer[1] + int(args.pop(0)))
            elif command in ('mousedown', 'mouseup', 'click'):
                button = int(args.pop(0))
                check(button in self.BUTTONS, f'xdotool has no button {button}')
                if command != 'mouseup':
                    self.press(button)
                if command != 'mousedown':
                    self.release(button)
            else:
                raise Failure(f'xdotool {command} has no counterpart in a page')
        return ''

    def find_screen(self):
        """Where the page put its screen, once the program's script has placed it."""
        wait_for('the page to place its screen', lambda: self.script('return typeof VarnelScreen !== "undefined"'),
                 timeout=30, interval=0.05)
        box = self.script('var b = document.getElementById("win32-screen").getBoundingClientRect(); return [b.left, b.top];')
        self.origin = (round(box[0]), round(box[1]))

    def start(self):
        self.buttons = 0
        self.driver.get(self.url)
        self.find_screen()
        return WebProgram(self)


class WebProgram(NativeProgram):
    """One run of the page: loading it starts the program."""

    def __init__(self, session):
        self.session = session
        self.process = Exited(self)
        self.window = wait_for('the main window', self._window, timeout=30, interval=0.1)[0]
        # The pointer starts away from the window (a thumb under it would be hot), and the page,
        # listening now, knows where it is.
        session.move(SCREEN_W - 2, SCREEN_H - 2)
        self.frame = self.session.geometry(self.window)
        self.layout = wait_for('both shaded controls to be painted', self._measure, timeout=30)

    def _window(self):
        if self.exit_code() is not None:
            raise Failure(f'Varnel ended early with exit code {self.exit_code()}')
        return self.session.windows(self.TITLE)

    def exit_code(self):
        return self.session.script('return document.body.dataset.exitCode === undefined ? null : document.body.dataset.exitCode')

    def running(self):
        return self.exit_code() is None

    def stop(self):
        self.session.driver.get('about:blank')
