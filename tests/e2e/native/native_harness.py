"""The native Varnel in its own SDL window on a private Xvfb screen, driven and read back the
same way as Varnel.exe on Wine (see ../harness.py): only how the program starts and ends
differs.
"""

import contextlib
import re
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))

from harness import Failure, Program, Rect, Session, wait_for  # noqa: E402

# The thumb while the trackbar draws it pressed (red 153, green 102, blue 204).
THUMB_PRESSED = (153, 102, 204)

# Dialog-unit rectangle of the About box's "OK" (template 100) and the box's client size.
ABOUT_OK = (178, 7, 50, 16)
ABOUT_SIZE = (235, 97)


@contextlib.contextmanager
def window_manager(session):
    """Openbox on the session's screen for as long as the block runs, as a desktop has one."""
    def mark():
        # The window a running window manager names on the root.
        return subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'], env=session.env,
                              capture_output=True, text=True).stdout.partition('#')[2].strip()

    def forget_mark():
        # A window manager that ends leaves its mark behind, which would pass for the next one.
        subprocess.run(['xprop', '-root', '-remove', '_NET_SUPPORTING_WM_CHECK'], env=session.env,
                       capture_output=True)
    forget_mark()
    wm = subprocess.Popen(['openbox', '--sm-disable'], env=session.env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    try:
        wait_for('openbox to run', lambda: wm.poll() is None and mark() != '', timeout=20)
        yield wm
    finally:
        wm.terminate()
        try:
            wm.wait(timeout=10)
        except subprocess.TimeoutExpired:
            wm.kill()
            wm.wait()
        forget_mark()


def xprop(session, window, name):
    return subprocess.run(['xprop', '-id', str(window), name], env=session.env, capture_output=True,
                          text=True).stdout


def frame_extents(session, window):
    """The frame a window manager draws around the window (left, right, top, bottom), or None
    until one has taken the window in (and says so with its WM_STATE)."""
    if 'Normal' not in xprop(session, window, 'WM_STATE'):
        return None
    m = re.search(r'= (\d+), (\d+), (\d+), (\d+)', xprop(session, window, '_NET_FRAME_EXTENTS'))
    return tuple(int(v) for v in m.groups()) if m else None


def minimum_size(session, window):
    """The smallest size the window tells the window manager it may be given, or None."""
    m = re.search(r'minimum size: (\d+) by (\d+)', xprop(session, window, 'WM_NORMAL_HINTS'))
    return (int(m.group(1)), int(m.group(2))) if m else None


class NativeSession(Session):
    """A private X screen without a window manager, as a bare CI machine has. `program_env`
    is added to the program's environment; `measured` says whether the controls are found on
    the screen (by colours that a smoothly enlarged window no longer shows exactly)."""

    program_env = {}
    measured = True

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait()

    def start(self):
        return NativeProgram(self)


class NativeProgram(Program):
    """One run of the native Varnel with the SDL backend."""

    def __init__(self, session):
        self.session = session
        self.log = open(session.artifacts / 'native.log', 'ab')
        env = dict(session.env, WIN32RT_BACKEND='sdl', SDL_VIDEODRIVER='x11', **session.program_env)
        self.process = subprocess.Popen([str(session.exe)], env=env, stdout=self.log,
                                        stderr=self.log, stdin=subprocess.DEVNULL)
        with self.stopped_on_failure():
            self.window = wait_for('the main window', self._window, timeout=30, interval=0.1)[0]
            self.frame = self.session.geometry(self.window)
            if session.measured:
                self.layout = wait_for('both shaded controls to be painted', self._measure, timeout=30)

    def _window(self):
        if self.process.poll() is not None:
            raise Failure(f'Varnel ended early with exit code {self.process.returncode}')
        return self.session.windows(self.TITLE)

    def scale(self):
        """Pixels per dialog unit, as measured from the shaded controls."""
        vert, horz = self.rect('vert'), self.rect('horz')
        return (horz.left - vert.left) / (65 - 17), (horz.top - vert.top) / (134 - 72)

    def about_ok(self, about):
        """Where "OK" of the About box is, from the box's frame: the same font gives the same
        scale, and the frame is as wide on the left, the right and the bottom."""
        sx, sy = self.scale()
        border = (about.width - ABOUT_SIZE[0] * sx) / 2
        top = about.height - ABOUT_SIZE[1] * sy - border
        x, y, w, h = ABOUT_OK
        left, upper = about.left + border + x * sx, about.top + top + y * sy
        return Rect(round(left), round(upper), round(left + w * sx), round(upper + h * sy))
