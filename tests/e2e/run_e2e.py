#!/usr/bin/env python3
"""End-to-end scenarios: the real Varnel.exe on Wine under Xvfb, driven with real pointer and
key events, checked on the screen. Each scenario starts the program afresh.

    python3 tests/e2e/run_e2e.py --exe build/windows/Varnel.exe [scenario ...]
"""

import sys
sys.dont_write_bytecode = True  # keep the source tree clean

import argparse
import subprocess
import time
import traceback
from pathlib import Path

from harness import (BLINK_BLUE, BLINK_GREY, CHANNEL, PANEL_RIM, ROOT, THUMB, THUMB_HOT,
                     Failure, Rect, Session, check, wait_for)

SCENARIOS = []


def scenario(fn):
    SCENARIOS.append(fn)
    return fn


def on_a_desktop(fn):
    """Marks a scenario that needs what only an X desktop offers: other programs (xclip, xsel)
    and every mouse button. The page in a browser has neither."""
    fn.on_a_desktop = True
    return fn


def without_program(fn):
    """Marks a scenario that starts the program itself (to see how it starts, or fails to):
    the runner gives it None instead of a program already running."""
    fn.starts_program_itself = True
    return fn


def fraction_along(outer, inner, vertical=False):
    """Where the middle of inner lies along outer, from 0 at its start to 1 at its end."""
    if vertical:
        return ((inner.top + inner.bottom) / 2 - outer.top) / outer.height
    return ((inner.left + inner.right) / 2 - outer.left) / outer.width


def drag_source(p, s, name, to_fraction):
    thumb = wait_for(f'the thumb of {name}', lambda: p.source_thumb(s.shot(), name))
    track = p.rect(name)
    target = (round(track.left + to_fraction * track.width), thumb.centre[1])
    s.drag(thumb.centre, target)


@scenario
def start_paints_both_controls(p, s):
    shot = s.shot()
    for control in ('horz', 'vert'):
        check(p.thumb(shot, control), f'{control}: no thumb in the normal colour')
        check(shot.count(p.rect(control), THUMB_HOT) == 0, f'{control}: thumb hot at start')
    # Position 0: the horizontal thumb at the left end, the vertical one at the top.
    check(fraction_along(p.rect('horz'), p.thumb(shot, 'horz')) < 0.15, 'horizontal thumb not at 0')
    check(fraction_along(p.rect('vert'), p.thumb(shot, 'vert'), True) < 0.15, 'vertical thumb not at 0')
    check(p.button_enabled(shot, 'slider_start') and p.button_enabled(shot, 'progress_start'),
          'a Start button is disabled at start')
    check(not p.button_enabled(shot, 'slider_stop') and not p.button_enabled(shot, 'progress_stop'),
          'a Stop button is enabled at start')


@scenario
def dragging_slider_bar_moves_both_thumbs(p, s):
    before = s.shot()
    drag_source(p, s, 'slider_source', 0.6)

    def moved():
        shot = s.shot()
        h, v = p.thumb(shot, 'horz'), p.thumb(shot, 'vert')
        if h and v and fraction_along(p.rect('horz'), h) > 0.3 and \
                fraction_along(p.rect('vert'), v, True) > 0.3:
            return shot
        return None
    after = wait_for('both shaded thumbs to follow the slider bar', moved)
    source = fraction_along(p.rect('slider_source'), p.source_thumb(after, 'slider_source'))
    for control, vertical in (('horz', False), ('vert', True)):
        shown = fraction_along(p.rect(control), p.thumb(after, control), vertical)
        check(abs(shown - source) < 0.1,
              f'{control} thumb at {shown:.2f} of its length, the slider bar at {source:.2f}')
    check(before.crop(p.rect('slider_pos')) != after.crop(p.rect('slider_pos')),
          'the slider readout did not change')
    check(before.crop(p.rect('progress_pos')) == after.crop(p.rect('progress_pos')),
          'the progress readout changed')


@scenario
def progress_bar_moves_the_fills(p, s):
    before = s.shot()
    check(before.count(p.rect('horz'), CHANNEL) == 0, 'a progress fill shows at start')
    drag_source(p, s, 'progress_source', 0.5)

    def filled():
        shot = s.shot()
        h, v = shot.find(p.rect('horz'), CHANNEL), shot.find(p.rect('vert'), CHANNEL)
        if h and v and h.width > p.rect('horz').width // 4 and v.height > p.rect('vert').height // 4:
            return shot
        return None
    after = wait_for('the progress fills to grow', filled)
    # The standard progress bar: the share of its columns that changed follows the source.
    bar = p.rect('progress').inset(3, 3)
    changed = sum(1 for x in range(bar.left, bar.right)
                  if any(before.pixel(x, y) != after.pixel(x, y) for y in range(bar.top, bar.bottom)))
    share = changed / bar.width
    check(0.3 < share < 0.7, f'the progress bar shows {share:.2f} of its length, expected about half')
    check(p.thumb(before, 'horz').left == p.thumb(after, 'horz').left,
          'the horizontal thumb moved with the progress')
    check(before.crop(p.rect('progress_pos')) != after.crop(p.rect('progress_pos')),
          'the progress readout did not change')


@scenario
def slider_animation_runs_to_the_end(p, s):
    p.click_control('slider_start')
    wait_for('Start to be disabled and Stop enabled', lambda: (
        lambda shot: not p.button_enabled(shot, 'slider_start') and p.button_enabled(shot, 'slider_stop')
    )(s.shot()))
    # A run is 201 ticks of 40 ms; the timeout only guards against a run that never ends.
    shot = wait_for('the animation to end with Start enabled again', lambda: (
        lambda shot: shot if p.button_enabled(shot, 'slider_start') else None)(s.shot()),
        timeout=180, interval=0.5)
    check(not p.button_enabled(shot, 'slider_stop'), 'Stop still enabled after the run')
    check(fraction_along(p.rect('horz'), p.thumb(shot, 'horz')) > 0.85,
          'the horizontal thumb did not reach the end')
    check(fraction_along(p.rect('vert'), p.thumb(shot, 'vert'), True) > 0.85,
          'the vertical thumb did not reach the end')


@scenario
def slider_animation_stops_and_restarts_from_the_beginning(p, s):
    p.click_control('slider_start')
    wait_for('the thumb to pass a quarter', lambda: (lambda box: box and fraction_along(
        p.rect('horz'), box) > 0.25)(p.thumb(s.shot(), 'horz')), timeout=60)
    p.click_control('slider_stop')
    stopped = wait_for('Start enabled and Stop disabled', lambda: (
        lambda shot: shot if p.button_enabled(shot, 'slider_start')
        and not p.button_enabled(shot, 'slider_stop') else None)(s.shot()))
    time.sleep(0.5)  # a dozen ticks, had the timer been left running
    check(p.thumb(s.shot(), 'horz').left == p.thumb(stopped, 'horz').left,
          'the thumb went on moving after Stop')
    p.click_control('slider_start')
    wait_for('the next run to begin again near 0', lambda: (lambda box: box and fraction_along(
        p.rect('horz'), box) < 0.15)(p.thumb(s.shot(), 'horz')))
    p.click_control('slider_stop')


@scenario
def hover_turns_the_thumb_hot(p, s):
    control = p.rect('horz')
    thumb = p.thumb(s.shot(), 'horz')
    s.move(*thumb.centre)
    hot = wait_for('the hot thumb', lambda: s.shot().find(control, THUMB_HOT))
    check((hot.left, hot.right) == (thumb.left, thumb.right), f'hot thumb at {hot}, thumb was at {thumb}')
    s.move(control.left + control.width * 3 // 4, control.centre[1])
    wait_for('the thumb to turn normal again', lambda: (
        lambda shot: shot.count(control, THUMB_HOT) == 0 and p.thumb(shot, 'horz'))(s.shot()))


@scenario
def freeze_blinks_and_ignores_a_click(p, s):
    control = p.rect('horz')
    thumb = p.thumb(s.shot(), 'horz')
    p.click_control('freeze')

    def panel(colour):
        return lambda: (lambda box: box and box.width > control.width * 0.9)(
            s.shot().find(control, colour))
    # Grey and blue take turns once a second, from whichever the phase gives first.
    for colour, name in ((BLINK_GREY, 'grey'), (BLINK_BLUE, 'blue'), (BLINK_GREY, 'grey')):
        wait_for(f'the frozen panel to turn {name}', panel(colour), timeout=10)
    check(s.shot().count(p.rect('vert'), PANEL_RIM) > 0, 'the vertical control blinked too')

    spot = (control.left + control.width * 4 // 5, control.centre[1])
    s.click(*spot)
    p.click_control('freeze')  # Defreeze: the saved colours come back
    after = wait_for('the thumb in its normal colour after unfreezing',
                     lambda: p.thumb(s.shot(), 'horz'), timeout=10)
    check((after.left, after.right) == (thumb.left, thumb.right),
          f'the frozen control took the click: thumb moved from {thumb} to {after}')
    # The same click on the unfrozen control does move the thumb.
    s.click(*spot)
    wait_for('the unfrozen control to take the click', lambda: (
        lambda box: box and box.left > thumb.left)(p.thumb(s.shot(), 'horz')))


def open_by_alt_space(p, s):
    s.click(p.frame.centre[0], p.frame.top + 8)  # activate the window by its caption
    s.key('alt+space')


def open_by_caption_icon(p, s):
    s.click(p.frame.left + 12, p.frame.top + 12)


@scenario
def system_menu_opens_about(p, s):
    for opener in (open_by_alt_space, open_by_caption_icon):
        before = s.shot()
        opener(p, s)
        # The menu is a window of its own; wait until something new shows above the caption.
        wait_for(f'the system menu ({opener.__name__})',
                 lambda: s.shot().crop(p.frame) != before.crop(p.frame), timeout=10)
        # Wine's menu has an "About Wine" of its own, so the mnemonic is ambiguous; the
        # program's item is the last one, and Up from the top wraps round to it.
        s.key('Up', 'Return')
        wait_for(f'"About Varnel" ({opener.__name__})', lambda: s.windows('About Varnel'))
        s.key('Escape')
        wait_for('the About box to close', lambda: not s.windows('About Varnel'))
        check(p.running(), 'the program ended with the About box')


# Template 100 puts the About box's client area at 0, 0 of the main window's client area; its
# modal frame (3 px, caption 19 + 3) is 1 px narrower on each side than the main window's sizing
# frame (4 px), so its window starts 1 px right of and below the main window's.
ABOUT_OFFSET = (1, 1)
# The About box's caption text, whose grey edges may differ by a level or two between the two
# builds' renderers; everything else in the box must match to the pixel.
ABOUT_TITLE = Rect(3, 3, 90, 21)


def image_of(shot, rect):
    return bytes(b for y in range(rect.top, rect.bottom)
                 for b in shot.data[(y * shot.width + rect.left) * 3:(y * shot.width + rect.right) * 3])


def same_as_on_wine(s, name, rect, image, ignore=None):
    """Keeps what a part of the screen shows for the other build to compare with: the Wine suite
    (which runs first) writes it, the native suite compares with it pixel for pixel, leaving out
    `ignore` (a Rect relative to `rect`)."""
    mine = s.artifacts / f'{name}.rgb'
    mine.write_bytes(bytes(f'{rect.width} {rect.height}\n', 'ascii') + image)
    recorded = ROOT / 'build' / 'e2e' / f'{name}.rgb'
    if recorded == mine or not recorded.exists():
        return
    header, _, theirs = recorded.read_bytes().partition(b'\n')
    check(header.decode() == f'{rect.width} {rect.height}',
          f'{name}: {rect.width} x {rect.height}, on Wine {header.decode()}')
    differ = [(i // 3 % rect.width, i // 3 // rect.width) for i in range(0, len(image), 3)
              if image[i:i + 3] != theirs[i:i + 3]]
    if ignore:
        differ = [(x, y) for x, y in differ
                  if not (ignore.left <= x < ignore.right and ignore.top <= y < ignore.bottom)]
    check(not differ, f'{name}: {len(differ)} pixels differ from Wine\'s, first at {differ[:5]}')


@scenario
def about_box_opens_over_the_client_area(p, s):
    open_by_alt_space(p, s)
    time.sleep(0.3)  # the menu is a window of its own
    s.key('Up', 'Return')
    about = s.geometry(wait_for('"About Varnel"', lambda: s.windows('About Varnel'))[0])
    main = s.geometry(p.window)
    offset = (about.left - main.left, about.top - main.top)
    check(offset == ABOUT_OFFSET, f'the About box opened at {offset} from the main window, expected {ABOUT_OFFSET}')
    # Once it has painted (two screenshots alike), the box must look as on Wine.
    previous = None
    for _ in range(50):
        image = image_of(s.shot(), about)
        if image == previous:
            break
        previous = image
        time.sleep(0.2)
    same_as_on_wine(s, 'about-box', about, image, ignore=ABOUT_TITLE)


def desktop_clipboard(s):
    """What another program (xclip) reads from the desktop's clipboard."""
    return subprocess.run(['xclip', '-o', '-selection', 'clipboard'], env=s.env, capture_output=True,
                          text=True, timeout=10).stdout


@scenario
@on_a_desktop
def the_clipboard_is_shared_with_other_programs(p, s):
    edit = p.rect('slider_interval')
    s.click(edit.right - 4, edit.centre[1])
    s.key('Home', 'shift+End', 'ctrl+c')
    wait_for('xclip to read the copied "40"', lambda: desktop_clipboard(s) == '40')
    # Another program (xsel) copies; Ctrl+V pastes its text after the 40, and a copy of the
    # whole edit shows what the edit holds now.
    subprocess.run(['xsel', '--input', '--clipboard'], input='1234', env=s.env, text=True, timeout=10,
                   check=True)
    # xsel serves its text from a process of its own, which takes the clipboard a moment later.
    wait_for('xsel to take the clipboard', lambda: desktop_clipboard(s) == '1234')
    s.key('End', 'ctrl+v', 'Home', 'shift+End', 'ctrl+c')
    wait_for('the edit to hold "401234"', lambda: desktop_clipboard(s) == '401234')


MENU_SHADOW = (128, 128, 128)
BLACK = (0, 0, 0)


def popup_menu_at(s, x, y, slack=0):
    """A popup menu whose top-left corner (its one-pixel border in the shadow colour) lies within
    `slack` pixels of x, y: the screenshot and the menu's rectangle, or None."""
    shot = s.shot()
    for cy in range(y - slack, y + slack + 1):
        for cx in range(x - slack, x + slack + 1):
            if shot.pixel(cx, cy) != MENU_SHADOW or shot.pixel(cx - 1, cy) == MENU_SHADOW \
                    or shot.pixel(cx, cy - 1) == MENU_SHADOW:
                continue
            right, bottom = cx, cy
            while right + 1 < shot.width and shot.pixel(right + 1, cy) == MENU_SHADOW:
                right += 1
            while bottom + 1 < shot.height and shot.pixel(cx, bottom + 1) == MENU_SHADOW:
                bottom += 1
            if right - cx > 40 and bottom - cy > 40:
                return shot, Rect(cx, cy, right + 1, bottom + 1)
    return None


def menu_items(shot, menu):
    """The menu's items from the top: 'separator', or whether the item is enabled (black text)
    or greyed (embossed grey text). A mnemonic's underline belongs to the text above it."""
    items, last_ink = [], None
    for y in range(menu.top + 1, menu.bottom - 1):
        row = [shot.pixel(x, y) for x in range(menu.left + 1, menu.right - 1)]
        if row.count(MENU_SHADOW) > len(row) // 2:
            items.append('separator')
            last_ink = None
            continue
        ink = [c for c in row if c in (BLACK, MENU_SHADOW)]
        if not ink:
            continue
        if last_ink is None or y - last_ink > 2:
            items.append(False)
        last_ink = y
        items[-1] = items[-1] or BLACK in ink
    return items


# The edit's context menu: Undo, Cut, Copy, Paste, Delete, Select All, as Windows has it.
SEP = 'separator'


@scenario
@on_a_desktop
def the_edit_has_its_context_menu(p, s):
    subprocess.run(['xsel', '--clear', '--clipboard'], env=s.env, timeout=10)
    edit = p.rect('progress_interval')
    pointer = (edit.left + 5, edit.top + 4)
    middle = edit.centre

    def right_button():
        s.xdotool('mousemove', *pointer, 'click', 3)

    def keyboard(key):
        def press():
            s.move(p.frame.right + 40, p.frame.top + 40)  # away: the menu opens at the edit, not here
            s.key(key)
        return press

    steps = (
        # The right button on the edit that does not have the keyboard: it takes it, and the
        # menu opens where the pointer is.
        ('the right button', right_button, pointer, 0, [False, SEP, False, False, False, False, SEP, True], 'Escape'),
        # Typed into: Undo. Shift+F10 and the menu key open it in the middle of the edit.
        ('Shift+F10 after typing', keyboard('shift+F10'), middle, 1, [True, SEP, False, False, False, False, SEP, True], 'a'),
        ('the menu key with all selected', keyboard('Menu'), middle, 1, [True, SEP, True, True, False, True, SEP, False], 'c'),
        ('the right button with text to paste', right_button, pointer, 0, [True, SEP, True, True, True, True, SEP, False], 'd'),
    )
    for i, (name, opener, (x, y), slack, expected, choice) in enumerate(steps):
        if i == 1:
            s.key('End')
            s.type('7')
        opener()
        shot, menu = wait_for(f'the context menu ({name}) at {x}, {y}', lambda: popup_menu_at(s, x, y, slack))
        items = menu_items(shot, menu)
        check(items == expected, f'{name}: the items are {items}, expected {expected}')
        same_as_on_wine(s, f'context-menu-{i}', menu, image_of(shot, menu))
        s.key(choice)
        wait_for(f'the menu to close ({name})', lambda: not popup_menu_at(s, x, y, slack))
        if choice == 'c':
            wait_for('Copy to put "207" on the clipboard', lambda: desktop_clipboard(s) == '207')
    # Delete took it all; Undo from the menu brings it back, selected as it was.
    inner = edit.inset(3, 3)

    def inked():
        return sum(1 for _, _, c in s.shot().pixels(inner) if c != (255, 255, 255))
    wait_for('Delete to empty the edit', lambda: inked() <= inner.height)  # the caret at most
    keyboard('Menu')()
    wait_for('the context menu after Delete', lambda: popup_menu_at(s, *middle, 1))
    s.key('u')
    wait_for('Undo to bring the text back', lambda: inked() > 3 * inner.height)


@scenario
def borders_button_toggles_the_panels(p, s):
    caption = s.shot().crop(p.rect('borders'))
    p.click_control('borders')
    shot = wait_for('both panels to go', lambda: (lambda shot: shot if all(
        shot.count(p.rect(c), PANEL_RIM) == 0 for c in ('horz', 'vert')) else None)(s.shot()))
    check(shot.crop(p.rect('borders')) != caption, 'the caption did not change')
    check(p.thumb(shot, 'horz') and p.thumb(shot, 'vert'), 'a thumb went with the panel')
    p.click_control('borders')
    wait_for('both panels to come back', lambda: (lambda shot: all(
        shot.count(p.rect(c), PANEL_RIM) > 0 for c in ('horz', 'vert')))(s.shot()))


@scenario
def step_it_steps_the_fills(p, s):
    # One step is 10 of 1000, a few pixels that the thumb at 0 still covers; eight show.
    before = s.shot()
    for _ in range(8):
        p.click_control('stepit')

    def stepped():
        shot = s.shot()
        h, v = shot.find(p.rect('horz'), CHANNEL), shot.find(p.rect('vert'), CHANNEL)
        return shot if h and v and h.right > p.thumb(shot, 'horz').right and \
            v.bottom > p.thumb(shot, 'vert').bottom else None
    after = wait_for('progress fills beyond both thumbs', stepped)
    bar = p.rect('progress').inset(3, 3)
    check(before.crop(bar) != after.crop(bar), 'the standard progress bar did not step')
    check(before.crop(p.rect('progress_pos')) == after.crop(p.rect('progress_pos')),
          'the progress readout changed')


@scenario
def random_colors_before_any_seed(p, s):
    # The generator is unseeded until the About box opens, so the first draws are the same in
    # every run: background, thumb, then (unseen at progress 0) channel of the horizontal
    # control, then the background of the vertical one.
    p.click_control('random_colors')
    expected = (('horz', (163, 146, 168)), ('horz', (187, 136, 54)), ('vert', (38, 189, 74)))
    for control, colour in expected:
        wait_for(f'{colour} in the {control} control',
                 lambda: s.shot().count(p.rect(control), colour) > 0, timeout=10)


def caption_then(*keys):
    def close(p, s):
        s.click(p.frame.centre[0], p.frame.top + 8)
        s.key(*keys)
    return close


WAYS_OUT = (
    ('OK', lambda p, s: p.click_control('ok')),
    ('Escape', caption_then('Escape')),
    ('Alt+F4', caption_then('alt+F4')),
    ('close box', lambda p, s: s.click(p.frame.right - 14, p.frame.top + 12)),
)


@scenario
def every_way_out_ends_the_program(p, s):
    for i, (name, close) in enumerate(WAYS_OUT):
        program = p if i == 0 else s.start()
        try:
            close(program, s)
            wait_for(f'the program to end by {name}', lambda: not program.running(), timeout=20)
            check(program.process.returncode == 0, f'{name}: exit code {program.process.returncode}')
            wait_for('its window to go', lambda: not s.windows(program.TITLE))
        finally:
            if program is not p:
                program.stop()


def run_scenarios(session, chosen, artifacts, label):
    """Runs each scenario against a fresh program, keeps going past failures, prints a line per
    scenario and the closing count, and gives the exit code."""
    passed, failed = [], []
    try:
        for fn in chosen:
            started = time.monotonic()
            program = None
            try:
                if not getattr(fn, 'starts_program_itself', False):
                    program = session.start()
                fn(program, session)
                passed.append(fn.__name__)
                print(f'PASS {fn.__name__} ({time.monotonic() - started:.1f} s)', flush=True)
            except Exception as e:  # one scenario's fault must not stop the others
                failed.append(fn.__name__)
                detail = str(e) if isinstance(e, Failure) else traceback.format_exc()
                print(f'FAIL {fn.__name__}: {detail}', flush=True)
                try:
                    shot_path = artifacts / f'{fn.__name__}.png'
                    session.shot().save(shot_path)
                    print(f'     screen: {shot_path}', flush=True)
                except Exception:
                    pass
            finally:
                session.xdotool('mouseup', 1)  # a scenario that failed mid-drag holds it down
                if program:
                    program.stop()
                    # Let the window go before the next program is looked for.
                    wait_for('the window to close', lambda: not session.windows('Varnel Demonstration'),
                             timeout=20)
    finally:
        session.close()
    print(f'{label}: {len(passed)} passed, {len(failed)} failed'
          + (f' ({", ".join(failed)})' if failed else ''))
    return 1 if failed or not chosen else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--exe', default=str(ROOT / 'build' / 'windows' / 'Varnel.exe'))
    parser.add_argument('--artifacts', default=str(ROOT / 'build' / 'e2e'))
    parser.add_argument('names', nargs='*', help='scenarios to run (default: all)')
    args = parser.parse_args()
    chosen = [f for f in SCENARIOS if not args.names or f.__name__ in args.names]
    artifacts = Path(args.artifacts)

    return run_scenarios(Session(args.exe, artifacts), chosen, artifacts, 'e2e')


if __name__ == '__main__':
    sys.exit(main())
