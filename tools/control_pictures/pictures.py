#!/usr/bin/env python3
"""Writes docs/control/<state>.png: CVarnelCtrl in each of its states, as the native build
paints it headless (the same pixels as on Wine).

    cmake --build --preset linux --target varnel_control_pictures
    python3 tools/control_pictures/pictures.py
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def main():
    exe = ROOT / 'build' / 'linux' / 'tools' / 'control_pictures' / 'varnel_control_pictures'
    out = ROOT / 'docs' / 'control'
    out.mkdir(exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        shot = Path(tmp) / 'screen.png'
        env = dict(os.environ, WIN32RT_BACKEND='headless', WIN32RT_SCREENSHOT=str(shot),
                   WIN32RT_CLOSE_AFTER_SCREENSHOT='1')
        env.pop('DISPLAY', None)
        result = subprocess.run([str(exe)], env=env, capture_output=True, text=True, timeout=60)
        if result.returncode != 0 or not shot.is_file():
            sys.exit(f'{exe.name}: exit code {result.returncode}\n{result.stderr}')
        for line in result.stdout.splitlines():
            name, x, y, w, h = line.split()
            subprocess.run(['convert', str(shot), '-crop', f'{w}x{h}+{x}+{y}', '+repage', '-strip',
                            str(out / f'{name}.png')], check=True)
            print(out / f'{name}.png')


if __name__ == '__main__':
    main()
