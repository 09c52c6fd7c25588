#!/usr/bin/env python3
"""Takes the README's screenshots from the running program (Wine, private Xvfb screen):
docs/varnel.png, the window as it starts, and docs/varnel-features.png, the window after a
short tour: progress and slider moved, random colours, the pointer on the horizontal thumb.

    python3 tools/screenshots.py [--exe build/windows/Varnel.exe]
"""

import sys
sys.dont_write_bytecode = True

import argparse
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))

from harness import THUMB, THUMB_HOT, Session, wait_for  # noqa: E402


def save_window(session, program, path):
    shot = session.shot()
    f = program.frame
    subprocess.run(['convert', '-size', f'{shot.width}x{shot.height}', '-depth', '8', 'rgb:-',
                    '-crop', f'{f.width}x{f.height}+{f.left}+{f.top}', '+repage', str(path)],
                   input=shot.data, check=True)
    print(path)


def drag_to(session, program, name, fraction):
    thumb = wait_for(name, lambda: program.source_thumb(session.shot(), name))
    track = program.rect(name)
    session.drag(thumb.centre, (round(track.left + fraction * track.width), thumb.centre[1]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--exe', default=str(ROOT / 'build' / 'windows' / 'Varnel.exe'))
    parser.add_argument('--out', default=str(ROOT / 'docs'))
    args = parser.parse_args()
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)

    session = Session(args.exe, ROOT / 'build' / 'screenshots')
    try:
        program = session.start()
        save_window(session, program, out / 'varnel.png')

        drag_to(session, program, 'progress_source', 0.62)
        drag_to(session, program, 'slider_source', 0.35)
        thumb = wait_for('the horizontal thumb', lambda: program.thumb(session.shot(), 'horz'))
        program.click_control('random_colors')
        wait_for('the new colours', lambda: session.shot().count(program.rect('horz'), THUMB) == 0)
        session.move(*thumb.centre)
        wait_for('the hot thumb', lambda: program.thumb(session.shot(), 'horz', THUMB_HOT))
        save_window(session, program, out / 'varnel-features.png')
        program.stop()
    finally:
        session.close()


if __name__ == '__main__':
    main()
