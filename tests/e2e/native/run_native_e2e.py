#!/usr/bin/env python3
"""End-to-end scenarios against the native Varnel in a real (SDL) window under Xvfb: every
scenario of the Wine suite, then those that only a native window needs checked. Each scenario
starts the program afresh.

    python3 tests/e2e/native/run_native_e2e.py --exe build/linux/Varnel [scenario ...]
"""

import sys
sys.dont_write_bytecode = True  # keep the source tree clean

import argparse
import subprocess
import time
from pathlib import Path

from native_harness import THUMB_PRESSED, NativeSession

import run_e2e
from harness import PANEL_RIM, ROOT, THUMB, THUMB_HOT, check, wait_for
from run_e2e import fraction_along

SCENARIOS = []


def scenario(fn):
    SCENARIOS.append(fn)
    return fn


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--exe', default=str(ROOT / 'build' / 'linux' / 'Varnel'))
    parser.add_argument('--artifacts', default=str(ROOT / 'build' / 'e2e-native'))
    parser.add_argument('names', nargs='*', help='scenarios to run (default: all)')
    args = parser.parse_args()
    every = run_e2e.SCENARIOS + SCENARIOS
    chosen = [f for f in every if not args.names or f.__name__ in args.names]
    artifacts = Path(args.artifacts)

    return run_e2e.run_scenarios(NativeSession(args.exe, artifacts), chosen, artifacts, 'native e2e')


if __name__ == '__main__':
    sys.exit(main())
