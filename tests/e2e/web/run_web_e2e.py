#!/usr/bin/env python3
"""End-to-end scenarios against the Varnel page in a headless browser: every scenario of the
Wine suite, those of the native suite that a page can have (not the window system's icon or
its minimising, which a page has no task bar for), then what only the page needs checked:
its dialog is the native program's pixel for pixel, the caption moves the window inside the
page, and the program's end shows on the page.

    python3 tests/e2e/web/run_web_e2e.py --site build/web --native build/linux/Varnel [scenario ...]

Needs Debian's chromium, chromium-driver and python3-selenium (tools/setup.sh installs them);
run it with the system's python3, which has selenium.
"""

import sys
sys.dont_write_bytecode = True  # keep the source tree clean

import argparse
import base64
import os
import subprocess
import tempfile
import time
from pathlib import Path

from web_harness import WebSession
import page_app

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / 'native'))
import run_e2e  # noqa: E402
import run_native_e2e  # noqa: E402
import accessibility_web_e2e  # noqa: E402
from harness import ROOT, SCREEN_H, SCREEN_W, Rect, Shot, check, wait_for  # noqa: E402

SCENARIOS = []
NATIVE_EXE = None


def scenario(fn):
    SCENARIOS.append(fn)
    return fn


def native_headless_screen():
    """The native program's first complete screen, composed by its headless backend."""
    with tempfile.TemporaryDirectory() as tmp:
        png = Path(tmp) / 'screen.png'
        env = dict(os.environ, WIN32RT_BACKEND='headless', WIN32RT_SCREEN=f'{SCREEN_W}x{SCREEN_H}',
                   WIN32RT_SCREENSHOT=str(png), WIN32RT_CLOSE_AFTER_SCREENSHOT='1')
        env.pop('DISPLAY', None)
        subprocess.run([str(NATIVE_EXE)], env=env, check=True, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        data = subprocess.run(['convert', str(png), '-depth', '8', 'rgb:-'], capture_output=True, check=True).stdout
    check(len(data) == SCREEN_W * SCREEN_H * 3, 'the native screenshot has an unexpected size')
    return Shot(data, SCREEN_W, SCREEN_H)


@scenario
def the_dialog_is_the_native_one_pixel_for_pixel(p, s):
    native = native_headless_screen()
    frame = p.frame
    page = wait_for('the page to show the whole dialog as natively', lambda: (
        lambda shot: shot if shot.crop(frame) == native.crop(frame) else None)(s.shot()), timeout=10)
    check(frame.width > 300 and frame.height > 300, f'the dialog is {frame}')
    # The About box as well: a second top-level window over the first, with its own frame.
    s.key('alt+space')
    wait_for('the system menu', lambda: len(s.window_list()) > 1)
    s.key('Up', 'Return')
    about = s.geometry(wait_for('"About Varnel"', lambda: s.windows('About Varnel'))[0])
    shot = wait_for('the About box painted', lambda: (lambda shot: shot if shot.count_dark(about) > 50 else None)(s.shot()))
    check(about.left >= frame.left and about.bottom <= frame.bottom, f'the About box at {about} is not over the dialog')
    path = s.artifacts / 'the_dialog_is_the_native_one_pixel_for_pixel.png'
    page.save(path)
    shot.save(s.artifacts / 'about_box.png')


def rgb(png, *operations):
    return subprocess.run(['convert', 'png:-', *operations, '-depth', '8', 'rgb:-'], input=png,
                          capture_output=True, check=True).stdout


@scenario
def on_a_hidpi_screen_each_pixel_is_two_by_two_device_pixels(p, s):
    native = native_headless_screen()
    frame = p.frame
    s.cdp('Emulation.setDeviceMetricsOverride', width=1280, height=1100, deviceScaleFactor=2, mobile=False)
    try:
        s.driver.get(s.url)  # the page picks its scale when it loads
        wait_for('the main window', lambda: s.windows(p.TITLE))
        x, y = s.script('var b = document.getElementById("win32-screen").getBoundingClientRect(); return [b.left, b.top];')
        s.find_screen()

        def shot():
            # At scale 1 the clip is in CSS pixels and the picture in device pixels: twice as large.
            return base64.b64decode(s.cdp('Page.captureScreenshot', format='png', clip={
                'x': x + frame.left, 'y': y + frame.top, 'width': frame.width, 'height': frame.height,
                'scale': 1})['data'])
        expected = native.crop(frame)
        png = wait_for('the dialog painted at twice the size', lambda: (
            lambda png: png if rgb(png, '-sample', '50%') == expected else None)(shot()), timeout=10)
        # Nearest-neighbour: every screen pixel fills its 2 x 2 device pixels with one colour.
        check(rgb(png, '-sample', '50%', '-sample', '200%') == rgb(png), 'the enlarged dialog is smoothed')
        check(len(rgb(png)) == len(expected) * 4, 'the dialog is not twice as large in device pixels')
    finally:
        s.cdp('Emulation.clearDeviceMetricsOverride')


@scenario
def an_idle_page_copies_nothing(p, s):
    # Nothing moves and no timer runs: the program sleeps in GetMessage and the page neither
    # presents nor polls. A hover repaints one thumb, and only about that much is copied.
    before = s.script('return Object.assign({}, VarnelScreen.stats)')
    time.sleep(1)
    after = s.script('return Object.assign({}, VarnelScreen.stats)')
    check(after['presents'] == before['presents'], f'{after["presents"] - before["presents"]} presents while idle')
    thumb = p.thumb(s.shot(), 'horz')
    s.move(*thumb.centre)
    wait_for('the hot thumb', lambda: s.shot().find(p.rect('horz'), run_e2e.THUMB_HOT))
    copied = s.script('return VarnelScreen.stats.pixels') - after['pixels']
    control = p.rect('horz')
    check(0 < copied <= 2 * control.width * control.height,
          f'{copied} pixels copied for a hot thumb in a control of {control.width * control.height}')


def program_pixels(s, window):
    """What the program drew in the window, as the screen's RGB rows of its frame."""
    data = s.script(
        'var d = VarnelScreen.programPixels(arguments[0]), t = "";'
        'for (var i = 0; i < d.length; i += 4) t += String.fromCharCode(d[i], d[i + 1], d[i + 2]);'
        'return btoa(t);'.replace('arguments[0]', repr(window)))
    return base64.b64decode(data)


@scenario
def while_it_animates_the_screen_shows_what_the_program_drew(p, s):
    # The canvas of a window that keeps changing is handed to a worker where the browser allows
    # it; a browser without offscreen canvases has the page's thread paint it throughout.
    # Either way the dialog starts as the native one, and after both animations the screen holds
    # exactly what the program drew.
    native = native_headless_screen()
    for offscreen in (True, False):
        where = 'with offscreen canvases' if offscreen else 'without offscreen canvases'
        script = None if offscreen else s.cdp(
            'Page.addScriptToEvaluateOnNewDocument',
            source='delete HTMLCanvasElement.prototype.transferControlToOffscreen;')['identifier']
        try:
            p = s.start()
            frame = p.frame
            wait_for(f'{where}: the dialog as natively', lambda: s.shot().crop(frame) == native.crop(frame), timeout=10)
            p.click_control('slider_start')
            p.click_control('progress_start')
            wait_for(f'{where}: the progress on the screen', lambda: (lambda shot: (lambda h: h and h.right > p.thumb(
                shot, 'horz').right + 20)(shot.find(p.rect('horz'), run_e2e.CHANNEL)))(s.shot()))
            painter = [w['painter'] for w in s.window_list() if w['id'] == p.window][0]
            check(painter == ('worker' if offscreen else 'page'), f'{where}: the dialog is painted by the {painter}')
            p.click_control('slider_stop')
            p.click_control('progress_stop')
            wait_for(f'{where}: the screen to show what the program drew',
                     lambda: s.shot().crop(frame) == program_pixels(s, p.window), timeout=10)
        finally:
            if script:
                s.cdp('Page.removeScriptToEvaluateOnNewDocument', identifier=script)


@scenario
def dragging_the_caption_moves_the_window_inside_the_page(p, s):
    before = s.geometry(p.window)
    caption = (p.frame.centre[0], p.frame.top + 10)
    s.drag(caption, (caption[0] + 60, caption[1] + 40))
    wait_for('the window to follow the caption', lambda: (
        lambda now: (now.left - before.left, now.top - before.top) == (60, 40))(s.geometry(p.window)))
    # The canvas went with it: the controls are found again where the window now is.
    p.frame = s.geometry(p.window)
    p.layout = wait_for('the shaded controls where the window is now', p._measure)
    p.click_control('borders')
    wait_for('No Borders to work in the moved window', lambda: (lambda shot: all(
        shot.count(p.rect(c), run_e2e.PANEL_RIM) == 0 for c in ('horz', 'vert')))(s.shot()))


@scenario
def minimise_and_restore_from_the_page(p, s):
    # No task bar: a minimised window leaves the page's screen, and a button named as the
    # window takes its place until it is clicked.
    s.click(p.frame.right - 49, p.frame.top + 13)
    wait_for('the window to go', lambda: not s.windows(p.TITLE))
    check(p.running(), 'the program ended when minimised')
    button = wait_for('the button for it', lambda: s.script(
        'var b = document.querySelector(".win32-minimized");'
        'if (!b) return null; var r = b.getBoundingClientRect();'
        'return [b.textContent, r.left + r.width / 2, r.top + r.height / 2];'))
    check(button[0] == p.TITLE, f'the button says {button[0]!r}')
    s.click(round(button[1]) - s.origin[0], round(button[2]) - s.origin[1])
    wait_for('the window to come back painted', lambda: s.windows(p.TITLE) and all(
        s.shot().count(p.rect(c), run_e2e.PANEL_RIM) > 0 for c in ('horz', 'vert')))
    check(not s.script('return document.querySelector(".win32-minimized")'), 'the button stayed')
    s.key('End')
    wait_for('End to move the shaded thumb after restoring', lambda: (
        lambda h: h and run_e2e.fraction_along(p.rect('horz'), h) > 0.85)(p.thumb(s.shot(), 'horz')))


@scenario
def the_caption_shows_whether_the_page_has_the_keyboard(p, s):
    caption = Rect(p.frame.left + 24, p.frame.top + 4, p.frame.right - 60, p.frame.top + 20)
    active = s.shot().crop(caption)
    s.script('window.dispatchEvent(new Event("blur"))')
    wait_for('an inactive caption when the page loses the keyboard',
             lambda: s.shot().crop(caption) != active)
    s.script('window.dispatchEvent(new Event("focus"))')
    wait_for('the active caption again', lambda: s.shot().crop(caption) == active)
    s.key('End')
    wait_for('the keyboard back on the slider bar', lambda: (
        lambda h: h and run_e2e.fraction_along(p.rect('horz'), h) > 0.85)(p.thumb(s.shot(), 'horz')))


@scenario
def the_page_shows_the_program_icon(p, s):
    # What a browser tab shows, as a task bar shows it natively: the icon the dialog set.
    href = wait_for('the program\'s icon on the page', lambda: (
        lambda h: h if h and h.startswith('data:image/png;base64,') else None)(
        s.script('var l = document.querySelector("link[rel=icon]"); return l && l.href;')))
    png = base64.b64decode(href.partition(',')[2])
    size = subprocess.run(['identify', '-format', '%wx%h', 'png:-'], input=png, capture_output=True,
                          check=True).stdout.decode()
    check(size == '32x32', f'the icon is {size}')
    rgba = subprocess.run(['convert', 'png:-', '-depth', '8', 'rgba:-'], input=png, capture_output=True,
                          check=True).stdout
    pixels = [tuple(rgba[i:i + 4]) for i in range(0, len(rgba), 4)]
    # Light grey rows at the top and the bottom, the green thumb in the middle, all opaque.
    check(pixels[0] == (0xD4, 0xD0, 0xC8, 255) and pixels[-1] == (0xD4, 0xD0, 0xC8, 255),
          f'corners {pixels[0]} {pixels[-1]}')
    check((0x00, 0xCC, 0x00, 255) in pixels, 'no thumb rim in the icon')
    check(all(a == 255 for _, _, _, a in pixels), 'the icon is not opaque')


@scenario
def escape_ends_the_program_and_the_page_says_so(p, s):
    s.click(p.frame.centre[0], p.frame.top + 8)
    s.key('Escape')
    wait_for('the program to end', lambda: not p.running())
    check(p.process.returncode == 0, f'exit code {p.process.returncode}')
    wait_for('its window to go', lambda: not s.window_list())
    text = s.script('return document.getElementById("about").textContent')
    check('has ended' in text, f'the page does not say that the program ended: {text!r}')


@scenario
def every_way_out_a_page_has_ends_the_program(p, s):
    # Alt+F4 is the browser's own (it closes the tab before the page sees it); the other ways
    # out are the program's.
    for i, (name, close) in enumerate(w for w in run_e2e.WAYS_OUT if w[0] != 'Alt+F4'):
        program = p if i == 0 else s.start()
        close(program, s)
        wait_for(f'the program to end by {name}', lambda: not program.running(), timeout=20)
        check(program.process.returncode == 0, f'{name}: exit code {program.process.returncode}')
        wait_for('its window to go', lambda: not s.windows(program.TITLE))


@scenario
def a_normal_end_logs_no_error(p, s):
    # The end throws Emscripten's ExitStatus up through the browser's event loop; it is the
    # program ending, not a fault of the page.
    s.console_errors()
    for i, (name, close) in enumerate(w for w in run_e2e.WAYS_OUT if w[0] in ('OK', 'Escape')):
        program = p if i == 0 else s.start()
        close(program, s)
        wait_for(f'the program to end by {name}', lambda: not program.running(), timeout=20)
        time.sleep(0.3)
        errors = s.console_errors()
        check(not errors, f'{name}: the page logged {errors}')


@scenario
def the_edit_has_its_context_menu_in_the_page(p, s):
    # As on Wine, pixel for pixel, from the right button and from Shift+F10; the browser's own
    # menu stays away. (The Wine suite's version goes on to the desktop's clipboard, which a
    # page does not share.)
    edit = p.rect('progress_interval')
    pointer = (edit.left + 5, edit.top + 4)
    s.xdotool('mousemove', *pointer, 'click', 3)
    shot, menu = wait_for('the context menu at the pointer', lambda: run_e2e.popup_menu_at(s, *pointer))
    items = run_e2e.menu_items(shot, menu)
    expected = [False, run_e2e.SEP, False, False, False, False, run_e2e.SEP, True]
    check(items == expected, f'the items are {items}, expected {expected}')
    run_e2e.same_as_on_wine(s, 'context-menu-0', menu, run_e2e.image_of(shot, menu))
    s.key('Escape')
    wait_for('the menu to close', lambda: not run_e2e.popup_menu_at(s, *pointer))
    s.move(p.frame.right + 40, p.frame.top + 40)
    s.key('End')
    s.type('7')
    s.key('shift+F10')
    shot, menu = wait_for('the context menu in the middle of the edit',
                          lambda: run_e2e.popup_menu_at(s, *edit.centre, 1))
    items = run_e2e.menu_items(shot, menu)
    expected = [True, run_e2e.SEP, False, False, False, False, run_e2e.SEP, True]
    check(items == expected, f'the items after typing are {items}, expected {expected}')
    run_e2e.same_as_on_wine(s, 'context-menu-1', menu, run_e2e.image_of(shot, menu))
    s.key('Escape')


page_app.native_screen, page_app.rgb = native_headless_screen, rgb

# What only a desktop has: its ways out of a program's window, and a clipboard that other
# programs (xclip, xsel) share, which the edit's context menu is checked against too; the page
# has versions of its own (every_way_out_a_page_has_ends_the_program,
# the_edit_has_its_context_menu_in_the_page).
DESKTOP_ONES = (run_e2e.every_way_out_ends_the_program, run_e2e.the_clipboard_is_shared_with_other_programs,
                run_e2e.the_edit_has_its_context_menu)

NATIVE_ONES = ('page_click_moves_by_a_page', 'keys_move_the_focused_slider_bar',
               'pressing_the_thumb_paints_it_pressed', 'typing_an_interval',
               'about_box_is_modal_and_the_animation_goes_on', 'move_and_size_from_the_keyboard')


def main():
    global NATIVE_EXE
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', default=str(ROOT / 'build' / 'web'))
    parser.add_argument('--native', default=str(ROOT / 'build' / 'linux' / 'Varnel'),
                        help='the native build, whose headless screen the page must equal')
    parser.add_argument('--artifacts', default=str(ROOT / 'build' / 'e2e-web'))
    parser.add_argument('names', nargs='*', help='scenarios to run (default: all)')
    args = parser.parse_args()
    NATIVE_EXE = Path(args.native).resolve()
    every = [f for f in run_e2e.SCENARIOS if f not in DESKTOP_ONES and not getattr(f, 'on_a_desktop', False)] \
        + [f for f in run_native_e2e.SCENARIOS if f.__name__ in NATIVE_ONES] + SCENARIOS + page_app.SCENARIOS \
        + accessibility_web_e2e.SCENARIOS
    chosen = [f for f in every if not args.names or f.__name__ in args.names]
    artifacts = Path(args.artifacts)
    return run_e2e.run_scenarios(WebSession(args.site, artifacts), chosen, artifacts, 'web e2e')


if __name__ == '__main__':
    sys.exit(main())
