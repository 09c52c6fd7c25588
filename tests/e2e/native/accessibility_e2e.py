"""The native Varnel on the desktop's accessibility bus: an AT-SPI client (atspi_client.py,
pyatspi) reads the dialog and drives it as a screen reader would, under a private session bus
with at-spi2-core's bus and registry; and without a bus, or with one that never answers, the
program starts and works as before."""

import contextlib
import json
import os
import socket
import subprocess
import tempfile
import threading
import time
from pathlib import Path

from harness import check, wait_for
from run_e2e import drag_source, fraction_along

HERE = Path(__file__).resolve().parent
BUS_LAUNCHER = '/usr/libexec/at-spi-bus-launcher'
SCENARIOS = []


def scenario(fn):
    fn.starts_program_itself = True
    SCENARIOS.append(fn)
    return fn


@contextlib.contextmanager
def accessibility_bus(s):
    """A session bus of its own with at-spi2-core's accessibility bus on it; the environment
    that reaches both."""
    daemon = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    launcher = None
    try:
        address = daemon.stdout.readline().strip()
        check(address, 'dbus-daemon gave no address')
        env = {'DBUS_SESSION_BUS_ADDRESS': address}
        launcher = subprocess.Popen([BUS_LAUNCHER, '--launch-immediately'], env=dict(s.env, **env),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        yield env
    finally:
        for proc in (launcher, daemon):
            if proc:
                proc.terminate()
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()


class Client:
    """atspi_client.py on Debian's python3 (where pyatspi is), one JSON line each way."""

    def __init__(self, s, env):
        self.log = open(s.artifacts / 'atspi-client.log', 'ab')
        self.proc = subprocess.Popen(['/usr/bin/python3', '-u', str(HERE / 'atspi_client.py')],
                                     env=dict(s.env, **env), stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=self.log, text=True)
        ready = self._read(60)
        check(ready.get('ready'), f'the client found no application named Varnel: {ready}')

    def _read(self, timeout):
        got = []
        reader = threading.Thread(target=lambda: got.append(self.proc.stdout.readline()), daemon=True)
        reader.start()
        reader.join(timeout)
        check(got and got[0], f'the AT-SPI client gave no answer in {timeout} s')
        return json.loads(got[0])

    def ask(self, command, timeout=30):
        self.proc.stdin.write(json.dumps(command) + '\n')
        self.proc.stdin.flush()
        reply = self._read(timeout)
        check('error' not in reply, f'the AT-SPI client failed {command}: {reply.get("error")}')
        return reply

    def dialog(self):
        windows = self.ask({'do': 'tree'})['windows']
        dialogs = [w for w in windows if w['name'] == 'Varnel Demonstration']
        check(dialogs, f'no window "Varnel Demonstration" among {[w["name"] for w in windows]}')
        return dialogs[0]

    def close(self):
        self.proc.stdin.close()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def children(dialog, role):
    return [(i, c) for i, c in enumerate(dialog['children']) if c['role'] == role]


def value_of(dialog, index):
    return dialog['children'][index]['value']


def readout(dialog, label):
    """The text of the readout that follows a label."""
    kids = dialog['children']
    at = next(i for i, c in enumerate(kids) if c['name'] == label)
    return kids[at + 1]['name']


def started_with(s, env):
    """The program started with `env` added; its NativeProgram."""
    s.program_env = env
    try:
        return s.start()
    finally:
        del s.program_env


def near(extents, rect, slack=2):
    x, y, w, h = extents
    return all(abs(a - b) <= slack for a, b in zip((x, y, x + w, y + h), (rect.left, rect.top, rect.right, rect.bottom)))


@scenario
def screen_readers_read_and_drive_the_dialog(_, s):
    with accessibility_bus(s) as env:
        p = started_with(s, env)
        client = None
        try:
            client = Client(s, env)
            dialog = client.dialog()
            check(dialog['role'] == 'dialog', f'the dialog is a {dialog["role"]}')
            sliders = children(dialog, 'slider')
            # The label before each in the dialog's order names it, as Windows names them.
            check([c['name'] for _, c in sliders] == ['', '', 'Progress bar', 'Progress bar'],
                  f'the sliders are named {[c["name"] for _, c in sliders]}')
            check(all(c['value'] == 0 and c['range'] == [0, 1000] for _, c in sliders),
                  f'the sliders read {[(c["value"], c["range"]) for _, c in sliders]}')
            (source, _), (progress_source, _), (horz, _), (vert, _) = sliders
            check('horizontal' in dialog['children'][horz]['states'] and 'vertical' in dialog['children'][vert]['states'],
                  'the shaded sliders do not tell their orientation')
            for index, name in ((source, 'slider_source'), (horz, 'horz'), (vert, 'vert')):
                check(near(dialog['children'][index]['extents'], p.rect(name), 3),
                      f'{name} is at {dialog["children"][index]["extents"]} for the client, {p.rect(name)} on screen')
            step = [c for _, c in children(dialog, 'push button') if c['name'] == 'Step It!']
            check(step and step[0]['actions'] == ['click'], f'"Step It!" offers {step}')
            check(children(dialog, 'progress bar'), 'no progress bar')

            # Dragged with the pointer: both shaded sliders follow, and the client hears it.
            client.ask({'do': 'events'})
            drag_source(p, s, 'slider_source', 0.5)
            wait_for('the shaded sliders to read about 500', lambda: (lambda d: all(
                abs(value_of(d, i) - 500) <= 40 for i in (source, horz, vert)))(client.dialog()))
            heard = client.ask({'do': 'events'})['events']
            check(any(e['type'].startswith('object:value-changed') or 'accessible-value' in e['type'] for e in heard
                      if e.get('role') == 'slider'), f'no value change heard on a drag: {heard[:5]}')

            # The animation moves them on its own.
            p.click_control('slider_start')
            first = value_of(client.dialog(), horz)
            wait_for('the animation to move the shaded slider', lambda: value_of(client.dialog(), horz) != first)
            p.click_control('slider_stop')

            # A value set through Value moves the slider as the keyboard would: the readout and
            # both shaded sliders follow, and so do their thumbs on the screen.
            client.ask({'do': 'set', 'path': [0, source], 'value': 250})

            def followed():
                d = client.dialog()
                return all(value_of(d, i) == 250 for i in (source, horz, vert)) and \
                    readout(d, 'Slider Control Bar Pos') == '250'
            wait_for('the dialog to follow a value set through Value', followed)
            thumb = wait_for('the shaded thumb', lambda: p.thumb(s.shot(), 'horz'))
            along = fraction_along(p.rect('horz'), thumb)
            check(0.15 < along < 0.35, f'the shaded thumb is {along:.2f} along after 250 of 1000')

            # "Step It!" pressed through Action steps the standard progress bar.
            bar = p.rect('progress').inset(3, 3)
            before = s.shot().crop(bar)
            for _ in range(8):
                check(client.ask({'do': 'press', 'name': 'Step It!'})['ok'], 'Action refused to press "Step It!"')
            wait_for('the progress bar to step', lambda: s.shot().crop(bar) != before)

            # Tab moves the focus, and the client hears where to.
            client.ask({'do': 'focus', 'path': [0, source]})
            wait_for('the slider bar to take the focus', lambda: 'focused' in client.dialog()['children'][source]['states'])
            client.ask({'do': 'events'})
            s.key('Tab')
            wait_for('the focus to reach the progress slider', lambda: 'focused' in client.dialog()['children'][progress_source]['states'])
            focus = [e for e in client.ask({'do': 'events'})['events']
                     if e['type'] == 'object:state-changed:focused' and e.get('detail1') == 1]
            check(focus and focus[-1]['role'] == 'slider', f'the focus events heard on Tab: {focus}')

            # The About box is a window of the application too, with its texts and its button.
            s.click(p.frame.centre[0], p.frame.top + 8)
            s.key('alt+space')
            time.sleep(0.3)
            s.key('Up', 'Return')

            def about():
                boxes = [w for w in client.ask({'do': 'tree'})['windows'] if w['name'] == 'About Varnel']
                return boxes[0] if boxes else None
            box = wait_for('"About Varnel" for the client', about)
            texts = [(c['role'], c['name']) for c in box['children'] if c['name']]
            check(('label', 'Varnel Version 1.0') in texts and ('push button', 'OK') in texts
                  and ('grouping', 'Copyright (C) 2026 The Varnel Team') in texts,
                  f'the About box tells {texts}')
            s.key('Escape')
            wait_for('the About box to leave the tree', lambda: about() is None)
        finally:
            if client:
                client.close()
            p.stop()
        wait_for('the window to close', lambda: not s.windows('Varnel Demonstration'), timeout=20)


@contextlib.contextmanager
def silent_bus():
    """A bus that takes the connection and never says a word: a hung desktop bus."""
    folder = tempfile.mkdtemp(prefix='varnel-hung-bus-')
    path = os.path.join(folder, 'bus')
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(8)
    held = []
    stop = threading.Event()

    def take():
        server.settimeout(0.2)
        while not stop.is_set():
            try:
                held.append(server.accept()[0])
            except OSError:
                pass
    taker = threading.Thread(target=take, daemon=True)
    taker.start()
    try:
        yield f'unix:path={path}'
    finally:
        stop.set()
        taker.join()
        for conn in held:
            conn.close()
        server.close()
        os.unlink(path)
        os.rmdir(folder)


@scenario
def without_an_answering_bus_the_program_works_as_before(_, s):
    with silent_bus() as hung:
        cases = (('no bus', {'DBUS_SESSION_BUS_ADDRESS': '', 'AT_SPI_BUS_ADDRESS': ''}),
                 ('a bus that is not there', {'DBUS_SESSION_BUS_ADDRESS': 'unix:path=/nonexistent/varnel-bus'}),
                 ('a bus that never answers', {'DBUS_SESSION_BUS_ADDRESS': hung, 'AT_SPI_BUS_ADDRESS': hung}))
        for name, env in cases:
            p = started_with(s, env)
            try:
                s.key('End')
                wait_for(f'{name}: End to move the shaded thumb', lambda: (lambda t: t and fraction_along(
                    p.rect('horz'), t) > 0.85)(p.thumb(s.shot(), 'horz')), timeout=10)
            finally:
                p.stop()
            wait_for(f'{name}: the window to close', lambda: not s.windows('Varnel Demonstration'), timeout=20)


def focused_names(client):
    d = client.dialog()
    return [(i, c['role'], c['name']) for i, c in enumerate(d['children']) if 'focused' in c['states']]


@scenario
def the_keyboard_reaches_every_control(_, s):
    from native_harness import window_manager  # noqa: E402  (the window manager only here)
    with accessibility_bus(s) as env:
        p = started_with(s, env)
        client = None
        try:
            client = Client(s, env)
            s.click(p.frame.centre[0], p.frame.top + 8)  # the window has the keyboard, as after a click
            dialog = client.dialog()
            # Every control that takes the keyboard and is enabled, in the dialog's order.
            wanted = [(i, c['role'], c['name']) for i, c in enumerate(dialog['children'])
                      if 'focusable' in c['states'] and 'enabled' in c['states']
                      and c['role'] in ('push button', 'slider', 'entry')]
            seen = []
            for _ in range(len(wanted) + 1):
                now = wait_for('a focused control', lambda: focused_names(client))
                seen.append(now[0])
                before = now
                s.key('Tab')
                wait_for(f'Tab to move the focus on from {before} (so far {seen})', lambda: focused_names(client) != before)
            check(sorted(set(seen)) == sorted(set(wanted)), f'Tab reached {seen}, the controls are {wanted}')
            check(seen[0] == seen[-1], f'Tab did not come round to where it began: {seen}')
            # Space on a focused button presses it: "Step It!" steps the progress bar.
            bar = p.rect('progress').inset(3, 3)
            before = s.shot().crop(bar)
            for _ in range(len(wanted)):
                if focused_names(client)[0][1:] == ('push button', 'Step It!'):
                    break
                s.key('Tab')
                time.sleep(0.05)
            check(focused_names(client)[0][1:] == ('push button', 'Step It!'), 'Tab never reached "Step It!"')
            for _ in range(8):
                s.key('space')
            wait_for('Space on "Step It!" to step the progress bar', lambda: s.shot().crop(bar) != before)
        finally:
            if client:
                client.close()
            p.stop()
        wait_for('the window to close', lambda: not s.windows('Varnel Demonstration'), timeout=20)
    # Where a window manager takes Alt+Space for its own menu (openbox does), the caption's
    # right button still opens the program's system menu, and "About Varnel" from it.
    with window_manager(s):
        p = s.start()
        try:
            before = s.shot()
            s.xdotool('mousemove', p.frame.centre[0], p.frame.top + 10)
            s.xdotool('click', 3)
            wait_for('the system menu from the caption\'s right button',
                     lambda: s.shot().crop(p.frame) != before.crop(p.frame), timeout=10)
            s.key('Up', 'Return')
            wait_for('"About Varnel" from the caption\'s menu', lambda: s.windows('About Varnel'))
            s.key('Escape')
            wait_for('Escape to close the About box', lambda: not s.windows('About Varnel'))
        finally:
            p.stop()
        wait_for('the window to close', lambda: not s.windows('Varnel Demonstration'), timeout=20)


@scenario
def a_scaled_desktop_is_told_the_window_systems_pixels(_, s):
    with accessibility_bus(s) as env:
        s.measured = False  # smooth enlarging blends the colours the controls are found by
        try:
            p = started_with(s, dict(env, WIN32RT_SCALE='2'))
        finally:
            del s.measured
        client = None
        try:
            client = Client(s, env)
            frame = s.geometry(p.window)
            x, y, w, h = client.dialog()['extents']
            # The client area (480 of USER's pixels wide, 4 in from the window's left, 23 below
            # its top, 4 above its bottom) at twice that on the screen, wherever the screen's
            # height has let the window be.
            check(w == 960 and (x - frame.left, y - frame.top) == (8, 46) and y + h == frame.bottom - 8,
                  f'the dialog is at {(x, y, w, h)} for the client, in a window at {frame}')
        finally:
            if client:
                client.close()
            p.stop()
        wait_for('the window to close', lambda: not s.windows('Varnel Demonstration'), timeout=20)
