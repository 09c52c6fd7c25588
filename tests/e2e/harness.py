"""Runs the real Varnel.exe on Wine under a private Xvfb screen and drives it as a person would:
real pointer and key events through xdotool, and screenshots read back pixel by pixel.

Where the controls are is measured, not assumed: the two shaded controls paint a dark rim of a
colour nothing else on the dialog uses, and from their two rectangles, whose dialog-unit
positions the template fixes, follow the pixel position of every other control.
"""

import contextlib
import os
import subprocess
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
WINE_RUN = ROOT / 'cmake' / 'wine-run.sh'

SCREEN_W, SCREEN_H = 1024, 768

# Default colours of the shaded control, as the screen shows them (red, green, blue).
PANEL_RIM = (51, 51, 51)
CHANNEL = (102, 102, 204)
THUMB = (0, 204, 0)
THUMB_HOT = (255, 102, 0)
BLINK_GREY = (204, 204, 204)
BLINK_BLUE = (102, 102, 204)

# Dialog-unit rectangles (x, y, width, height) of template 102.
DLU = {
    'slider_source': (60, 21, 246, 15),
    'progress_source': (60, 42, 246, 15),
    'horz': (65, 134, 246, 17),
    'vert': (17, 72, 17, 173),
    'slider_pos': (141, 76, 18, 8),
    'progress_pos': (240, 77, 18, 8),
    'progress': (65, 92, 238, 13),
    'slider_start': (104, 201, 50, 14),
    'slider_stop': (158, 201, 50, 14),
    'progress_start': (104, 219, 50, 14),
    'progress_stop': (158, 219, 50, 14),
    'slider_interval': (216, 216, 40, 14),
    'progress_interval': (262, 216, 40, 14),
    'borders': (68, 173, 47, 14),
    'freeze': (122, 173, 50, 14),
    'stepit': (180, 173, 50, 14),
    'random_colors': (237, 173, 56, 14),
    'ok': (263, 239, 50, 16),
}


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, predicate, timeout=20.0, interval=0.1):
    """Polls until predicate() gives a true value and returns it; fails after timeout. The
    timeout only bounds a hang: how long the condition took never decides a result."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure('timed out waiting for ' + what)
        time.sleep(interval)


class Rect:
    def __init__(self, left, top, right, bottom):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom

    @property
    def width(self):
        return self.right - self.left

    @property
    def height(self):
        return self.bottom - self.top

    @property
    def centre(self):
        return ((self.left + self.right) // 2, (self.top + self.bottom) // 2)

    def inset(self, dx, dy):
        return Rect(self.left + dx, self.top + dy, self.right - dx, self.bottom - dy)

    def __repr__(self):
        return f'Rect({self.left}, {self.top}, {self.right}, {self.bottom})'


class Shot:
    """One screenshot of the whole screen, as rows of (r, g, b)."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def pixels(self, rect):
        for y in range(max(rect.top, 0), min(rect.bottom, self.height)):
            row = self.data[(y * self.width) * 3:(y * self.width + self.width) * 3]
            for x in range(max(rect.left, 0), min(rect.right, self.width)):
                yield x, y, tuple(row[x * 3:x * 3 + 3])

    def find(self, rect, colour):
        """Bounding box of the pixels of exactly this colour inside rect, or None."""
        xs, ys = [], []
        for x, y, c in self.pixels(rect):
            if c == colour:
                xs.append(x)
                ys.append(y)
        if not xs:
            return None
        return Rect(min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def runs(self, rect, colour, length):
        """The pixels of this colour that lie in a horizontal run of at least length."""
        found, run = [], []
        for x, y, c in self.pixels(rect):
            if c == colour and run and (run[-1][1] != y or run[-1][0] != x - 1):
                found += run if len(run) >= length else []
                run = []
            if c == colour:
                run.append((x, y))
            elif run:
                found += run if len(run) >= length else []
                run = []
        return found + (run if len(run) >= length else [])

    def count(self, rect, colour):
        return sum(1 for _, _, c in self.pixels(rect) if c == colour)

    def count_dark(self, rect, limit=80):
        return sum(1 for _, _, c in self.pixels(rect) if max(c) < limit)

    def crop(self, rect):
        return bytes(b for _, _, c in self.pixels(rect) for b in c)

    def save(self, path):
        subprocess.run(['convert', '-size', f'{self.width}x{self.height}', '-depth', '8',
                        'rgb:-', str(path)], input=self.data, check=True)


def start_xvfb(geometry, *options):
    """A private X screen on a display number the server picks itself, so that two runs at
    once never race for one number. Returns the server's process and its display number."""
    read, write = os.pipe()
    try:
        xvfb = subprocess.Popen(
            # -noreset: a program that connects while the last one is leaving would otherwise
            # meet a server in the middle of its reset, and fail to open the display.
            ['Xvfb', '-displayfd', str(write), '-screen', '0', geometry, '-nolisten', 'tcp',
             '-noreset', *options],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL,
            pass_fds=(write,))
    finally:
        os.close(write)
    with os.fdopen(read) as numbers:
        number = numbers.readline().strip()
    if not number:
        xvfb.kill()
        xvfb.wait()
        raise RuntimeError('Xvfb did not start')
    return xvfb, int(number)


class Session:
    """A private X screen and Wine prefix; one program at a time runs on it."""

    def __init__(self, exe, artifacts, screen=(SCREEN_W, SCREEN_H), dpi=None, xvfb_options=()):
        self.exe = Path(exe).resolve()
        self.artifacts = Path(artifacts)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        self.width, self.height = screen
        self.xvfb, self.display = start_xvfb(f'{self.width}x{self.height}x24',
                                             *(['-dpi', str(dpi)] if dpi else []), *xvfb_options)
        self.env = dict(os.environ,
                        DISPLAY=f':{self.display}',
                        VARNEL_WINEPREFIX=str(ROOT / 'build' / 'wine' / 'wineprefix-e2e'),
                        VARNEL_WINE_UNMANAGED='1')

    def close(self):
        # The prefix's server would otherwise outlive this screen by a minute, bound to it.
        subprocess.run(['wineserver', '-k'], env=dict(self.env, WINEPREFIX=self.env['VARNEL_WINEPREFIX']),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.xvfb.terminate()
        self.xvfb.wait()

    def xdotool(self, *args):
        return subprocess.run(['xdotool', *map(str, args)], env=self.env, capture_output=True,
                              text=True).stdout

    def windows(self, name):
        out = self.xdotool('search', '--onlyvisible', '--name', f'^{name}$')
        return [int(w) for w in out.split()]

    def geometry(self, window):
        values = {}
        for line in self.xdotool('getwindowgeometry', '--shell', window).splitlines():
            key, _, value = line.partition('=')
            values[key] = int(value)
        return Rect(values['X'], values['Y'], values['X'] + values['WIDTH'],
                    values['Y'] + values['HEIGHT'])

    def shot(self):
        data = subprocess.run(['import', '-window', 'root', '-depth', '8', 'rgb:-'],
                              env=self.env, capture_output=True, check=True).stdout
        check(len(data) == self.width * self.height * 3, 'screenshot has an unexpected size')
        return Shot(data, self.width, self.height)

    # Input, as a person gives it.
    def move(self, x, y):
        self.xdotool('mousemove', x, y)

    def click(self, x, y):
        self.xdotool('mousemove', x, y, 'click', 1)

    def drag(self, start, end, steps=8):
        self.xdotool('mousemove', *start, 'mousedown', 1)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdotool('mousemove', x, y)
            time.sleep(0.03)
        self.xdotool('mouseup', 1)

    def key(self, *keys):
        self.xdotool('key', *keys)

    def type(self, text):
        self.xdotool('type', '--delay', 30, text)

    def start(self):
        # Park the pointer away from where the window opens: a thumb under it would start hot.
        self.move(self.width - 2, self.height - 2)
        return Program(self)


class Program:
    """One run of Varnel.exe: waits for its window and measures where its controls are."""

    TITLE = 'Varnel Demonstration'

    def __init__(self, session):
        self.session = session
        self.log = open(session.artifacts / 'wine.log', 'ab')
        self.process = subprocess.Popen(['bash', str(WINE_RUN), str(session.exe)],
                                        env=session.env, stdout=self.log, stderr=self.log,
                                        stdin=subprocess.DEVNULL)
        # The first run on a machine also creates the Wine prefix.
        with self.stopped_on_failure():
            self.window = wait_for('the main window', self._window, timeout=240, interval=0.2)[0]
            self.frame = self.session.geometry(self.window)
            self.layout = wait_for('both shaded controls to be painted', self._measure, timeout=30)

    @contextlib.contextmanager
    def stopped_on_failure(self):
        """A program whose window never came is ended here: nobody else holds it to stop."""
        try:
            yield
        except BaseException:
            self.stop()
            raise

    def _window(self):
        if self.process.poll() is not None:
            raise Failure(f'Varnel.exe ended early with exit code {self.process.returncode}')
        return self.session.windows(self.TITLE)

    def _measure(self):
        """Finds the two shaded controls by their dark rims and derives the dialog-unit scale
        from them: the vertical control starts at 17,72 and the horizontal one at 65,134."""
        shot = self.session.shot()
        # Long runs only: neither text nor the 16-pixel caption icon (which shows a panel too)
        # has them.
        rims = shot.runs(self.frame, PANEL_RIM, 20)
        if not rims:
            return None
        split = self.frame.left + (self.frame.width * 45) // 320  # between the two controls
        left = [p for p in rims if p[0] < split]
        right = [p for p in rims if p[0] >= split]
        if not left or not right:
            return None

        def box(points):
            return Rect(min(p[0] for p in points), min(p[1] for p in points),
                        max(p[0] for p in points) + 1, max(p[1] for p in points) + 1)

        vert, horz = box(left), box(right)
        if vert.height < 3 * vert.width or horz.width < 3 * horz.height:
            return None  # still painting
        sx = (horz.left - vert.left) / (65 - 17)
        sy = (horz.top - vert.top) / (134 - 72)
        ox, oy = vert.left - 17 * sx, vert.top - 72 * sy
        layout = {'horz': horz, 'vert': vert}
        for name, (x, y, w, h) in DLU.items():
            layout.setdefault(name, Rect(round(ox + x * sx), round(oy + y * sy),
                                         round(ox + (x + w) * sx), round(oy + (y + h) * sy)))
        layout['client_origin'] = (ox, oy)
        return layout

    def rect(self, name):
        return self.layout[name]

    def click_control(self, name):
        self.session.click(*self.rect(name).centre)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.running():
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    # What the screen shows, read from one screenshot.
    def thumb(self, shot, control, colour=THUMB):
        """Bounding box of the thumb's rim colour inside a shaded control."""
        return shot.find(self.rect(control), colour)

    def source_thumb(self, shot, name):
        """The thumb of a plain trackbar: in a row a quarter down from its top, away from the
        focus rectangle at its border, only the thumb differs from the face colour around it."""
        track = self.rect(name)
        y = track.top + track.height // 4
        row = [(x, shot.pixel(x, y)) for x in range(track.left + 3, track.right - 3)]
        colours = [c for _, c in row]
        face = max(set(colours), key=colours.count)
        xs = [x for x, c in row if c != face]
        if not xs or max(xs) - min(xs) > track.width // 5:
            return None
        return Rect(min(xs), track.top, max(xs) + 1, track.bottom)

    def button_enabled(self, shot, name):
        """An enabled push button writes its caption in black, a disabled one in grey; only
        the middle of the button is looked at, away from a focus rectangle."""
        r = self.rect(name)
        middle = Rect(r.left + r.width // 5, r.top + r.height // 4,
                      r.right - r.width // 5, r.bottom - r.height // 4)
        return shot.count_dark(middle) > 5
