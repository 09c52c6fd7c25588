#!/usr/bin/env python3
"""Takes the README's picture of the page: docs/varnel-web.png, the whole browser viewport
(headless chromium, 1:1 device pixels) showing the page with the program running in it, the
slider bar moved so the shaded controls show a position and a fill.

    /usr/bin/python3 tools/web_screenshot.py [--site build/web]
"""

import sys
sys.dont_write_bytecode = True

import argparse
import base64
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / 'tests' / 'e2e' / 'web'))

import web_harness  # noqa: E402
from harness import wait_for  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', default=str(ROOT / 'build' / 'web'))
    parser.add_argument('--out', default=str(ROOT / 'docs' / 'varnel-web.png'))
    args = parser.parse_args()
    # A screen that fits the dialog with some room, as a small browser window would offer.
    web_harness.SCREEN_W, web_harness.SCREEN_H = 620, 520
    session = web_harness.WebSession(args.site, ROOT / 'build' / 'screenshots')
    try:
        session.driver.set_window_size(700, 760)
        program = session.start()
        # The dialog a little way into the page, as a person would have put it.
        caption = (program.frame.centre[0], program.frame.top + 10)
        session.drag(caption, (caption[0] + 60, caption[1] + 30))
        program.frame = session.geometry(program.window)
        program.layout = wait_for('the controls where the window is now', program._measure)
        for name, fraction in (('progress_source', 0.55), ('slider_source', 0.3)):
            thumb = wait_for(name, lambda: program.source_thumb(session.shot(), name))
            track = program.rect(name)
            session.drag(thumb.centre, (round(track.left + fraction * track.width), thumb.centre[1]))
        session.move(program.frame.right + 40, program.frame.bottom + 40)
        png = base64.b64decode(session.cdp('Page.captureScreenshot', format='png')['data'])
        Path(args.out).write_bytes(png)
        print(args.out)
    finally:
        session.close()


if __name__ == '__main__':
    sys.exit(main())
