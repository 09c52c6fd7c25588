#!/usr/bin/env python3
"""End-to-end scenarios against the native Varnel in a real (SDL) window under Xvfb: every
scenario of the Wine suite, then those that only a native window needs checked. Each scenario
starts the program afresh.

    python3 tests/e2e/native/run_native_e2e.py --exe build/linux/Varnel [scenario ...]
"""

import sys
sys.dont_write_bytecode = True  # keep the source tree clean

import argparse
import os
import subprocess
import tempfile
import time
from pathlib import Path

from native_harness import THUMB_PRESSED, NativeSession, frame_extents, minimum_size, window_manager

import accessibility_e2e

import run_e2e
from harness import PANEL_RIM, ROOT, THUMB, THUMB_HOT, Rect, check, start_xvfb, wait_for
from run_e2e import fraction_along, without_program

SCENARIOS = []


def scenario(fn):
    SCENARIOS.append(fn)
    return fn


NO_DISPLAY = 'cannot open a display: set DISPLAY, or run headless with WIN32RT_BACKEND=headless'


def dead_display():
    """A display name no X server answers to."""
    return next(f':{n}' for n in range(400, 500) if not Path(f'/tmp/.X11-unix/X{n}').exists()
                and not Path(f'/tmp/.X{n}-lock').exists())


def run_alone(s, env_changes, args=(), timeout=60):
    """Runs the program on its own with the session's environment changed (None removes a
    variable) and gives its exit code and what it printed. The timeout only bounds a hang,
    which fails the case."""
    env = {k: v for k, v in s.env.items()
           if not k.startswith('WIN32RT_') and k not in ('SDL_VIDEODRIVER', 'WAYLAND_DISPLAY')}
    for key, value in env_changes.items():
        if value is None:
            env.pop(key, None)
        else:
            env[key] = value
    try:
        done = subprocess.run([str(s.exe), *args], env=env, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f'the program still ran after {timeout} s with {env_changes}: it hangs')
    return done.returncode, done.stdout + done.stderr


@scenario
@without_program
def start_up_failures_are_one_clear_line(p, s):
    # Each of these once ran invisibly for ever (or fell back to SDL's offscreen driver).
    cases = (
        ('no display', {'DISPLAY': None}, [], NO_DISPLAY),
        ('DISPLAY naming a dead server', {'DISPLAY': dead_display()}, [], NO_DISPLAY),
        ("SDL's offscreen driver asked for", {'SDL_VIDEODRIVER': 'offscreen'}, [],
         'cannot open a display: SDL_VIDEODRIVER=offscreen shows no window; unset it, '
         'or run headless with WIN32RT_BACKEND=headless'),
        ('an unknown backend', {'WIN32RT_BACKEND': 'nonsense'}, [],
         'WIN32RT_BACKEND=nonsense is no backend; the backends are: sdl, headless'),
        ('headless with nothing asked of it', {'WIN32RT_BACKEND': 'headless'}, [],
         'win32: running headless with nothing asked of it: ending; set DISPLAY to see the window, '
         'or WIN32RT_SCREENSHOT=<file.png> to save its screen'),
    )
    for name, env, args, line in cases:
        code, output = run_alone(s, env, args)
        check(code != 0, f'{name}: exit code 0')
        check(output == line + '\n', f'{name}: printed {output!r}, expected the one line {line!r}')
    # The backend's name is not case-sensitive: "SDL" is the SDL window.
    code, output = run_alone(s, {'WIN32RT_BACKEND': 'SDL', 'DISPLAY': None})
    check(code != 0 and output == NO_DISPLAY + '\n', f'"SDL" is not the SDL backend: {output!r}')


def screen_has_the_dialog(png):
    data = subprocess.run(['convert', str(png), '-depth', '8', 'rgb:-'], capture_output=True,
                          check=True).stdout
    rim = bytes(PANEL_RIM)
    return any(data[i:i + 3] == rim for i in range(0, len(data), 3))


@scenario
@without_program
def a_missing_dialog_font_is_named(p, s):
    fonts = Path('/usr/share/fonts/truetype')
    cases = (
        ('no font at all', [], 'win32: no font found, text will not show: install the font package fonts-liberation'),
        ('DejaVu alone', [fonts / 'dejavu'], 'win32: the font Liberation Sans is missing, text in DejaVu Sans '
         'runs wider than on Windows: install the font package fonts-liberation'),
        ('Liberation', [fonts / 'liberation', fonts / 'dejavu'], None),
    )
    with tempfile.TemporaryDirectory() as tmp:
        for name, dirs, warning in cases:
            conf = Path(tmp) / 'fonts.conf'
            conf.write_text('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                            + ''.join(f'<dir>{d}</dir>' for d in dirs)
                            + f'<cachedir>{tmp}/cache</cachedir></fontconfig>')
            shot = Path(tmp) / 'screen.png'
            code, output = run_alone(s, {'FONTCONFIG_FILE': str(conf), 'WIN32RT_BACKEND': 'headless',
                                         'WIN32RT_SCREENSHOT': str(shot), 'WIN32RT_CLOSE_AFTER_SCREENSHOT': '1'})
            check(code == 0, f'{name}: exit code {code}: {output!r}')
            check(output == (warning + '\n' if warning else ''), f'{name}: printed {output!r}')
            # The program runs on without its font: the dialog is there.
            check(screen_has_the_dialog(shot), f'{name}: no dialog on the headless screen')


@scenario
@without_program
def run_sh_without_a_display_saves_a_screenshot(p, s):
    shot = ROOT / 'build' / 'screenshots' / 'varnel.png'
    shot.unlink(missing_ok=True)
    env = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
    try:
        done = subprocess.run(['bash', str(ROOT / 'tools' / 'run.sh')], env=env, capture_output=True,
                              text=True, stdin=subprocess.DEVNULL, timeout=600, cwd=ROOT)
    except subprocess.TimeoutExpired:
        raise AssertionError('tools/run.sh without a display hangs')
    check(done.returncode == 0, f'tools/run.sh failed ({done.returncode}): {done.stdout[-400:]} {done.stderr[-400:]}')
    lines = done.stdout.strip().splitlines()
    check(lines and lines[-1] == f'run: screenshot of the Varnel screen: {shot}', f'last line {lines[-1:]}')
    check(shot.exists() and screen_has_the_dialog(shot), 'the screenshot does not show the dialog')


def readout(p, shot, name):
    return shot.crop(p.rect(name))


@scenario
def page_click_moves_by_a_page(p, s):
    before = s.shot()
    thumb = wait_for('the slider bar thumb', lambda: p.source_thumb(s.shot(), 'slider_source'))
    track = p.rect('slider_source')
    s.click(track.left + track.width * 3 // 4, thumb.centre[1])
    after = wait_for('the readout to show the new position', lambda: (
        lambda shot: shot if readout(p, shot, 'slider_pos') != readout(p, before, 'slider_pos') else None)(s.shot()))
    moved = p.source_thumb(after, 'slider_source')
    # One page is 10 of 1000: a few pixels, far from where the click was.
    check(moved and thumb.left < moved.left < thumb.left + track.width // 20,
          f'the thumb went from {thumb} to {moved} for one page')


@scenario
def a_window_resized_from_outside_paints_on(p, s):
    # USER paints straight into the image SDL presents; a new size makes SDL make that image
    # anew and free the old one, so the pixels must have left it first (or the program paints
    # into freed memory and the screen shows garbage).
    before = s.shot()
    frame = p.frame
    for w, h in ((frame.width + 37, frame.height + 23), (frame.width - 11, frame.height - 7),
                 (frame.width, frame.height)):
        s.xdotool('windowsize', p.window, w, h)
        time.sleep(0.3)
    # Out and back at once: USER may see no new size at all, while SDL has made a new image.
    for _ in range(5):
        s.xdotool('windowsize', p.window, frame.width + 50, frame.height + 40,
                  'windowsize', p.window, frame.width, frame.height)
        time.sleep(0.1)
    check(p.running(), 'the program ended when its window was resized')
    def box(r):
        return (r.left, r.top, r.right, r.bottom)

    wait_for('the dialog to be shown whole again', lambda: (
        box(s.geometry(p.window)) == box(frame) and s.shot().crop(frame) == before.crop(frame)), timeout=10)
    # And what changes still reaches the screen.
    thumb = wait_for('the slider bar thumb', lambda: p.source_thumb(s.shot(), 'slider_source'))
    track = p.rect('slider_source')
    s.click(track.left + track.width * 3 // 4, thumb.centre[1])
    wait_for('the readout to show the new position',
             lambda: readout(p, s.shot(), 'slider_pos') != readout(p, before, 'slider_pos'))


@scenario
def keys_move_the_focused_slider_bar(p, s):
    # The first focus is on the slider bar: End and Home move it and both shaded thumbs.
    for key, at_end in (('End', True), ('Home', False)):
        s.key(key)

        def arrived():
            shot = s.shot()
            h, v = p.thumb(shot, 'horz'), p.thumb(shot, 'vert')
            if not h or not v:
                return None
            fh, fv = fraction_along(p.rect('horz'), h), fraction_along(p.rect('vert'), v, True)
            return (fh > 0.85 and fv > 0.85) if at_end else (fh < 0.15 and fv < 0.15)
        wait_for(f'both shaded thumbs to follow {key}', arrived)
    s.key('Right')
    wait_for('Right to move the thumb off 0', lambda: (lambda shot: readout(p, shot, 'slider_pos') != b'')(s.shot()))


@scenario
def pressing_the_thumb_paints_it_pressed(p, s):
    control = p.rect('horz')
    thumb = p.thumb(s.shot(), 'horz')
    s.xdotool('mousemove', *thumb.centre, 'mousedown', 1)
    try:
        wait_for('the pressed thumb', lambda: s.shot().find(control, THUMB_PRESSED))
    finally:
        s.xdotool('mouseup', 1)
    # The pressed colour lasts until the pointer moves again; then the thumb under it is hot.
    check(s.shot().find(control, THUMB_PRESSED), 'the pressed colour went with the button')
    s.move(thumb.centre[0] + 1, thumb.centre[1])
    wait_for('the hot thumb after a move', lambda: s.shot().find(control, THUMB_HOT))


def text_columns(shot, edit):
    """How many pixel columns inside the edit hold dark (text) pixels: one digit takes a few,
    two digits more; the caret at most one or two."""
    inner = edit.inset(3, 3)
    return sum(1 for x in range(inner.left, inner.right)
               if any(max(shot.pixel(x, y)) < 80 for y in range(inner.top, inner.bottom)))


@scenario
def a_large_text_of_another_program_pastes(p, s):
    # Two megabytes come in increments (INCR), which SDL cannot read: the edit gets the text (as
    # much as it takes) instead of nothing.
    edit = p.rect('slider_interval')
    s.click(edit.right - 4, edit.centre[1])
    s.key('End', 'BackSpace', 'BackSpace', 'BackSpace', 'BackSpace')
    wait_for('the edit to be empty', lambda: text_columns(s.shot(), edit) <= 2)
    owner = subprocess.Popen(['xclip', '-quiet', '-selection', 'clipboard', '-i'], env=s.env, stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        owner.stdin.write(b'7' * (2 << 20))
        owner.stdin.close()
        time.sleep(0.5)
        s.key('ctrl+v')
        wait_for('the pasted text in the edit', lambda: text_columns(s.shot(), edit) > 2, timeout=10)
    finally:
        owner.terminate()
        owner.wait()


@scenario
def typing_an_interval(p, s):
    edit = p.rect('slider_interval')
    s.click(edit.right - 4, edit.centre[1])

    def typed(text):
        s.key('End', 'BackSpace', 'BackSpace', 'BackSpace')
        wait_for('the edit to be empty', lambda: text_columns(s.shot(), edit) <= 2)
        s.type(text)
        return wait_for(f'"{text}" to show', lambda: (lambda n: n if n > 2 else None)(text_columns(s.shot(), edit)))
    # ES_NUMBER: the letter is refused, so "x1" shows what "1" shows (give or take the caret).
    one, x_one = typed('1'), typed('x1')
    check(abs(x_one - one) <= 2, f'"1" takes {one} columns, "x1" {x_one}: the letter went in')
    typed('10')
    # The animation runs at the typed 10 ms to its end.
    p.click_control('slider_start')
    def at_the_end():
        shot = s.shot()
        # Where the thumb is, in whichever colour it shows (None in a shot taken mid-repaint).
        thumb = p.thumb(shot, 'horz') or p.thumb(shot, 'horz', THUMB_HOT)
        return thumb and p.button_enabled(shot, 'slider_start') and fraction_along(p.rect('horz'), thumb) > 0.85
    wait_for('the animation to run to the end', at_the_end, timeout=60, interval=0.3)


@scenario
def about_box_is_modal_and_the_animation_goes_on(p, s):
    p.click_control('slider_start')
    wait_for('Stop to be enabled', lambda: p.button_enabled(s.shot(), 'slider_stop'))
    s.key('alt+space')
    time.sleep(0.3)  # the menu is a window of its own; its mnemonic needs it open
    s.key('a')
    about = wait_for('"About Varnel"', lambda: s.windows('About Varnel'))[0]
    frame = s.geometry(about)
    # The main window takes no input now: No Borders does nothing, while the animation behind
    # the About box goes on.
    p.click_control('borders')
    first = p.thumb(s.shot(), 'horz')
    wait_for('the thumb to go on moving behind the About box', lambda: (
        lambda box: box and box.left != first.left)(p.thumb(s.shot(), 'horz')))
    check(s.shot().count(p.rect('horz'), PANEL_RIM) > 0, 'No Borders worked through the modal About box')
    s.click(*p.about_ok(frame).centre)
    wait_for('the About box to close', lambda: not s.windows('About Varnel'))
    check(p.running(), 'the program ended with the About box')
    # Back in the main window, which takes input again.
    p.click_control('borders')
    wait_for('No Borders to take both panels away', lambda: (lambda shot: all(
        shot.count(p.rect(c), PANEL_RIM) == 0 for c in ('horz', 'vert')))(s.shot()))


@scenario
def minimise_and_restore(p, s):
    # No window manager runs here to keep an icon: a minimised window leaves the screen, and
    # mapping it again (what a task bar does) restores it.
    ways = (('the minimise box', lambda: s.click(p.frame.right - 49, p.frame.top + 13)),
            ('the system menu', lambda: (s.key('alt+space'), time.sleep(0.3), s.key('n'))))
    for (name, minimise), key in zip(ways, ('End', 'Home')):
        minimise()
        wait_for(f'the window to go ({name})', lambda: not s.windows(p.TITLE))
        check(p.running(), f'the program ended when minimised by {name}')
        s.xdotool('windowmap', p.window)
        wait_for(f'the window to come back painted ({name})', lambda: s.windows(p.TITLE) and all(
            s.shot().count(p.rect(c), PANEL_RIM) > 0 for c in ('horz', 'vert')))
        # The slider bar has the keyboard again.
        s.key(key)
        wait_for(f'{key} to move the shaded thumb after restoring ({name})', lambda: (
            lambda h: h and (fraction_along(p.rect('horz'), h) > 0.85) == (key == 'End'))(p.thumb(s.shot(), 'horz')))


@scenario
def move_and_size_from_the_keyboard(p, s):
    def offset(before):
        now = s.geometry(p.window)
        return (now.left - before.left, now.top - before.top, now.width - before.width, now.height - before.height)

    def from_menu(letter):
        s.key('alt+space')
        time.sleep(0.3)  # the menu is a window of its own; its mnemonic needs it open
        s.key(letter)

    start = s.geometry(p.window)
    # The window itself moves while the keys go down, and Escape puts it back.
    from_menu('m')
    s.key('Right', 'Right')
    wait_for('the window to follow Right twice', lambda: offset(start) == (16, 0, 0, 0))
    s.key('Escape')
    wait_for('Escape to put the window back', lambda: offset(start) == (0, 0, 0, 0))
    from_menu('m')
    s.key('Right', 'Right', 'Right', 'Down', 'Return')
    wait_for('the window to move 24 right and 8 down', lambda: offset(start) == (24, 8, 0, 0))
    # The pointer moves it too, and a click keeps it there.
    moved = s.geometry(p.window)
    from_menu('m')
    for _ in range(4):
        s.xdotool('mousemove_relative', '--', 10, 5)
        time.sleep(0.05)
    wait_for('the window to follow the pointer', lambda: offset(moved) == (40, 20, 0, 0))
    s.xdotool('click', 1)
    # The click ended the move: End goes to the slider bar again, and the window stays.
    s.key('End')
    p.frame = s.geometry(p.window)  # the controls moved with the window
    p.layout = wait_for('the shaded controls where the window is now', p._measure)
    wait_for('End to reach the slider bar', lambda: (
        lambda h: h and fraction_along(p.rect('horz'), h) > 0.85)(p.thumb(s.shot(), 'horz')))
    check(offset(moved) == (40, 20, 0, 0), f'the window moved on after the click: {offset(moved)}')
    # Sizing: the first arrow picks the edge, the next ones move it.
    moved = s.geometry(p.window)
    from_menu('s')
    s.key('Down', 'Down', 'Down', 'Return')
    wait_for('the bottom edge to go down 16', lambda: offset(moved) == (0, 0, 0, 16))
    # Back in the dialog, the keys go to the controls again.
    check(p.running(), 'the program ended after moving')


@scenario
def the_window_system_shows_the_program_icon(p, s):
    # What a task bar shows: the icon the dialog set, handed to the window system as pixels.
    # Numbers, not xprop's picture of the icon.
    out = subprocess.run(['xprop', '-id', str(p.window), '-f', '_NET_WM_ICON', '32c', ' = $0+', '_NET_WM_ICON'],
                         env=s.env, capture_output=True, text=True).stdout
    values = [int(v, 0) for v in out.partition('=')[2].replace(',', ' ').split()]
    check(len(values) >= 2 and values[:2] == [32, 32], f'the icon is not 32 x 32: {out[:80]!r}')
    pixels = values[2:2 + 32 * 32]
    check(len(pixels) == 32 * 32, 'the icon has too few pixels')
    # Light grey rows at the top and the bottom, the green thumb in the middle, all opaque.
    check(pixels[0] == 0xFFD4D0C8 and pixels[-1] == 0xFFD4D0C8, f'corners {pixels[0]:#x} {pixels[-1]:#x}')
    check(0xFF00CC00 in pixels, 'no thumb rim in the icon')
    check(all(v >> 24 == 0xFF for v in pixels), 'the icon is not opaque')


# The smallest window Windows lets the user size a captioned window to (SM_CXMINTRACK,
# SM_CYMINTRACK), which the dialog does not change.
MIN_TRACK = (112, 27)
FACE = (212, 208, 200)


def moved_and_sized_as_a_user_would(p, s):
    """Under a window manager: the caption moves the window, the frame sizes it, never below
    the smallest size and with the new part painted."""
    start = s.geometry(p.window)
    s.drag((start.centre[0], start.top + 10), (start.centre[0] + 60, start.top + 50), steps=10)
    wait_for('the caption drag to move the window by 60, 40', lambda: (
        lambda g: (g.left - start.left, g.top - start.top, g.width, g.height) == (60, 40, start.width, start.height))(
        s.geometry(p.window)))
    moved = s.geometry(p.window)
    # The bottom right corner dragged far up and left: the window stops at its smallest.
    s.drag((moved.right - 2, moved.bottom - 2), (moved.left + 20, moved.top + 10), steps=10)
    wait_for(f'the window to shrink to {MIN_TRACK}', lambda: (
        lambda g: (g.width, g.height) == MIN_TRACK)(s.geometry(p.window)))
    check(minimum_size(s, p.window) == MIN_TRACK, f'the window manager was told {minimum_size(s, p.window)}')
    small = s.geometry(p.window)
    check((small.left, small.top) == (moved.left, moved.top), f'sizing moved the window to {small}')
    # And back out, larger than it began: the part that is new is painted, the controls stay.
    offset = (p.rect('horz').left - start.left, p.rect('horz').top - start.top)
    grow = (start.width - small.width + 40, start.height - small.height + 30)
    s.drag((small.right - 2, small.bottom - 2), (small.right - 2 + grow[0], small.bottom - 2 + grow[1]), steps=10)
    large = wait_for('the window to grow', lambda: (
        lambda g: g if g.width > start.width + 30 and g.height > start.height + 20 else None)(s.geometry(p.window)))
    inside = (large.right - 20, large.bottom - 20)
    wait_for('the new part of the window painted in the dialog colour',
             lambda: s.shot().pixel(*inside) == FACE)
    p.frame = large
    p.layout = wait_for('the shaded controls painted again', p._measure)
    now = (p.rect('horz').left - large.left, p.rect('horz').top - large.top)
    check(now == offset, f'sizing moved the controls within the window from {offset} to {now}')


@scenario
def a_window_manager_started_later_adds_no_frame(p, s):
    with window_manager(s):
        extents = wait_for('openbox to manage the window', lambda: frame_extents(s, p.window))
        check(extents == (0, 0, 0, 0), f'openbox frames the window with {extents}: a second title bar')
        moved_and_sized_as_a_user_would(p, s)


@scenario
@without_program
def under_a_window_manager_the_program_draws_the_only_frame(p, s):
    with window_manager(s):
        program = s.start()
        try:
            extents = wait_for('openbox to manage the window', lambda: frame_extents(s, program.window))
            check(extents == (0, 0, 0, 0), f'openbox frames the window with {extents}: a second title bar')
            moved_and_sized_as_a_user_would(program, s)
        finally:
            program.stop()


def both_controls_painted(p, s):
    return wait_for('both shaded controls painted', lambda: s.windows(p.TITLE) and all(
        s.shot().count(p.rect(c), PANEL_RIM) > 0 for c in ('horz', 'vert')))


@scenario
def a_window_manager_storm_leaves_the_program_alive_and_painting(p, s):
    # Unmapping, mapping and resizing in quick succession makes the window manager destroy frame
    # windows the program is still asking about: the X errors that gives are no reason to end.
    with window_manager(s):
        wait_for('openbox to manage the window', lambda: frame_extents(s, p.window))
        p.click_control('slider_start')
        p.click_control('stepit')
        w, h = p.frame.width, p.frame.height
        for i in range(300):
            s.xdotool('windowunmap', p.window, 'windowmap', p.window,
                      'windowsize', p.window, w + (i % 7) * 9, h + (i % 5) * 7)
            check(i % 50 or p.running(), f'the program ended after {i} rounds of unmap, map and resize')
        for i in range(200):
            s.xdotool('windowminimize', p.window, 'windowmap', p.window)
            check(i % 50 or p.running(), f'the program ended after {i} rounds of minimise and restore')
        check(p.running(), 'the program ended in the storm')
        s.xdotool('windowsize', p.window, w, h, 'windowmap', p.window)
        time.sleep(0.5)
        p.layout = wait_for('the shaded controls found again', p._measure)
        both_controls_painted(p, s)
        check(p.running(), 'the program ended after the storm')


@scenario
@without_program
def the_x_server_ending_ends_the_program_with_one_line(p, s):
    (s.artifacts / 'x-server-ends' / 'native.log').unlink(missing_ok=True)
    own = NativeSession(s.exe, s.artifacts / 'x-server-ends')
    program = own.start()
    try:
        program.click_control('slider_start')
        program.click_control('stepit')
        time.sleep(0.5)
        own.xvfb.kill()
        ended = time.monotonic()
        try:
            code = program.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            raise AssertionError('the program still runs 5 s after its X server was killed')
        took = time.monotonic() - ended
        program.log.close()
        lines = [line for line in (own.artifacts / 'native.log').read_text(errors='replace').splitlines()
                 if line.strip()]
        check(code == 1, f'the program ended with exit code {code}, not 1')
        check(took < 1.0, f'the program took {took:.2f} s to end')
        check(lines == [f'the display :{own.display} closed; ending'], f'the program said {lines}')
    finally:
        program.stop()
        own.xvfb.wait()


@scenario
@without_program
def a_program_holding_windows_ends_cleanly_when_the_x_server_goes(p, s):
    # The little program that holds a static dialog, a global brush and a timer (tests/mfc),
    # under the sanitizers where that build is there: its end after the X server has gone runs
    # its static destructors and atexit handler without reaching the dead display.
    builds = [ROOT / 'build' / b / 'tests' / 'mfc' / 'test_app_teardown' for b in ('linux-asan', 'linux')]
    exe = next((b for b in builds if b.exists()), None)
    check(exe is not None, 'test_app_teardown is not built')
    xvfb, number = start_xvfb('800x600x24')
    env = dict(s.env, DISPLAY=f':{number}', WIN32RT_BACKEND='sdl', SDL_VIDEODRIVER='x11',
               ASAN_OPTIONS='detect_leaks=0:abort_on_error=0', TEARDOWN_WAY='screenshot')
    program = subprocess.Popen([str(exe)], env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               stdin=subprocess.DEVNULL)
    try:
        wait_for('its dialogs', lambda: subprocess.run(
            ['xdotool', 'search', '--onlyvisible', '--name', '^MFC test$'], env=env, capture_output=True,
            text=True).stdout.split(), timeout=30)
        time.sleep(0.3)
        xvfb.kill()
        code = program.wait(timeout=5)
        said = [line for line in program.stdout.read().decode(errors='replace').splitlines() if line.strip()]
        check(code == 1, f'{exe.parent.parent.parent.parent.name}: exit code {code}, saying {said}')
        check(said == [f'the display :{number} closed; ending'], f'the program said {said}')
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        xvfb.kill()
        xvfb.wait()


def window_pixels(s, frame):
    shot = s.shot()
    return [shot.pixel(x, y) for y in range(frame.top, frame.bottom) for x in range(frame.left, frame.right)]


def settled_pixels(s, frame):
    """The window's pixels once two screenshots agree (it has painted)."""
    return wait_for('the window to finish painting', lambda: (
        lambda a, b: a if a == b else None)(window_pixels(s, frame), window_pixels(s, frame)))


@scenario
@without_program
def a_high_dpi_desktop_enlarges_the_window(p, s):
    # The program is not DPI-aware: it draws at 96 dpi whatever the desktop, and the window
    # system enlarges its window, exactly at a whole factor, smoothly at another.
    normal = s.start()
    try:
        base = normal.frame
        s.move(s.width - 2, s.height - 2)
        plain = settled_pixels(s, base)
        borders = normal.rect('borders')
        button = ((borders.centre[0] - base.left), (borders.centre[1] - base.top))
        controls = [normal.rect(c) for c in ('horz', 'vert')]
    finally:
        normal.stop()
    cases = (
        # Xvfb at 192 dpi: the screen's own resolution asks for twice the size.
        ('a 192-dpi screen', {'dpi': 192}, {}, None, 2.0),
        # The desktop's own setting, as xrdb loads it.
        ('Xft.dpi 144', {}, {}, 'Xft.dpi: 144\n', 1.5),
        ('WIN32RT_SCALE=1.5', {}, {'WIN32RT_SCALE': '1.5'}, None, 1.5),
        # An override that is no factor is said to be so and left aside.
        ('WIN32RT_SCALE=huge', {}, {'WIN32RT_SCALE': 'huge'}, None, 1.0),
    )
    (s.artifacts / 'hidpi' / 'native.log').unlink(missing_ok=True)  # what this run says, only
    for name, screen, env, resources, factor in cases:
        hidpi = NativeSession(s.exe, s.artifacts / 'hidpi', screen=(2048, 1536), **screen)
        hidpi.program_env = env
        hidpi.measured = False
        program = None
        try:
            hidpi.move(hidpi.width - 2, hidpi.height - 2)
            if resources:
                subprocess.run(['xrdb', '-merge'], input=resources, env=hidpi.env, text=True, check=True, timeout=10)
            program = hidpi.start()
            frame = program.frame
            expected = (round(base.width * factor), round(base.height * factor))
            check((frame.width, frame.height) == expected,
                  f'{name}: the window is {frame.width} x {frame.height}, expected {expected}')
            shown = settled_pixels(hidpi, frame)
            if factor == int(factor):
                n = int(factor)
                enlarged = [plain[(y // n) * base.width + x // n] for y in range(frame.height) for x in range(frame.width)]
                differ = sum(1 for a, b in zip(shown, enlarged) if a != b)
                check(differ == 0, f'{name}: {differ} pixels are not the 96-dpi ones repeated {n} x {n}')
            # A click on "No Borders" at the scaled coordinates presses it: both panels go.
            scaled = [Rect(frame.left + round((c.left - base.left) * factor), frame.top + round((c.top - base.top) * factor),
                           frame.left + round((c.right - base.left) * factor), frame.top + round((c.bottom - base.top) * factor))
                      for c in controls]
            before = hidpi.shot()
            hidpi.click(frame.left + round(button[0] * factor), frame.top + round(button[1] * factor))
            # Smooth enlarging blends the panel's rim colour away; the panels changing is what shows.
            wait_for(f'{name}: No Borders to take the panels away', lambda: (
                lambda shot: all(shot.crop(c) != before.crop(c) for c in scaled)
                and (factor != int(factor) or all(shot.count(c, PANEL_RIM) == 0 for c in scaled)))(hidpi.shot()))
        finally:
            if program:
                program.stop()
            hidpi.close()
        warned = 'win32: WIN32RT_SCALE=huge is no scale factor (1 to 4); ignored' in (
            hidpi.artifacts / 'native.log').read_text(errors='replace')
        check(warned == (env.get('WIN32RT_SCALE') == 'huge'), f'{name}: the warning about WIN32RT_SCALE is {warned}')


@scenario
@without_program
def a_server_without_shared_memory_shows_the_same_window(p, s):
    # The window's pixels go to the X server from shared memory where it has MIT-SHM, and
    # through the connection itself where it has not: the same window either way, animations
    # included.
    shown = {}
    for name, options in (('with MIT-SHM', ()), ('without MIT-SHM', ('-extension', 'MIT-SHM'))):
        session = NativeSession(s.exe, s.artifacts / 'shm', xvfb_options=options)
        program = None
        try:
            session.move(session.width - 2, session.height - 2)
            program = session.start()
            frame = program.frame
            shown[name] = (frame.width, frame.height, settled_pixels(session, frame))
            horz = program.rect('horz')
            before = session.shot().crop(horz)
            program.click_control('slider_start')
            session.move(session.width - 2, session.height - 2)
            wait_for(f'{name}: the animation to move the horizontal control',
                     lambda: session.shot().crop(horz) != before)
        finally:
            if program:
                program.stop()
            session.close()
    check(shown['with MIT-SHM'] == shown['without MIT-SHM'],
          'the window differs between a server with MIT-SHM and one without')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--exe', default=str(ROOT / 'build' / 'linux' / 'Varnel'))
    parser.add_argument('--artifacts', default=str(ROOT / 'build' / 'e2e-native'))
    parser.add_argument('names', nargs='*', help='scenarios to run (default: all)')
    args = parser.parse_args()
    every = run_e2e.SCENARIOS + SCENARIOS + accessibility_e2e.SCENARIOS
    chosen = [f for f in every if not args.names or f.__name__ in args.names]
    artifacts = Path(args.artifacts)

    return run_e2e.run_scenarios(NativeSession(args.exe, artifacts), chosen, artifacts, 'native e2e')


if __name__ == '__main__':
    sys.exit(main())
