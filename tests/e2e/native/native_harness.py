"""The native Varnel in its own SDL window on a private Xvfb screen, driven and read back the
same way as Varnel.exe on Wine (see ../harness.py): only how the program starts and ends
differs.
"""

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


class NativeSession(Session):
    """A private X screen without a window manager, as a bare CI machine has."""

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
        env = dict(session.env, WIN32RT_BACKEND='sdl', SDL_VIDEODRIVER='x11')
        self.process = subprocess.Popen([str(session.exe)], env=env, stdout=self.log,
                                        stderr=self.log, stdin=subprocess.DEVNULL)
        with self.stopped_on_failure():
            self.window = wait_for('the main window', self._window, timeout=30, interval=0.1)[0]
            self.frame = self.session.geometry(self.window)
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
