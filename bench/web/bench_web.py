#!/usr/bin/env python3
"""The page against the native program, in one run: how long the page takes from navigation
to its first complete paint (served from localhost), how much a first visit downloads (as
served and compressed), and how much CPU the browser spends while both animations run, beside the native
build in its SDL window on Xvfb doing the same. Figures only; nothing here passes or fails.

    python3 bench/web/bench_web.py [--site build/web] [--native build/linux/Varnel]

Run it with Debian's python3 (python3-selenium, python3-brotli).
"""

import sys
sys.dont_write_bytecode = True

import argparse
import gzip
import os
import statistics
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))
sys.path.insert(0, str(ROOT / 'tests' / 'e2e' / 'native'))
sys.path.insert(0, str(ROOT / 'tests' / 'e2e' / 'web'))

from harness import wait_for  # noqa: E402
from native_harness import NativeSession  # noqa: E402
from web_harness import WebSession  # noqa: E402

import brotli  # noqa: E402  (python3-brotli)

TICK = os.sysconf('SC_CLK_TCK')

# What the browser spends on any page that changes a canvas every frame: a dialog-sized canvas
# whose pixels are put anew with each animation frame, and nothing else.
FLOOR_PAGE = ('data:text/html,<canvas id=c width=488 height=417></canvas><script>'
              'var c=document.getElementById("c").getContext("2d"),i=c.createImageData(488,417),n=0;'
              '(function f(){i.data[(n++%25488)*4+3]=255;c.putImageData(i,0,0);requestAnimationFrame(f)})()</script>')


def cpu_seconds(pids):
    """User and system time of each of these processes, in seconds."""
    times = {}
    for pid in pids:
        try:
            fields = Path(f'/proc/{pid}/stat').read_text().rsplit(')', 1)[1].split()
        except OSError:
            continue
        times[pid] = (int(fields[11]) + int(fields[12])) / TICK
    return times


def descendants(pid):
    """pid and every process below it."""
    children = {}
    for entry in Path('/proc').iterdir():
        if entry.name.isdigit():
            try:
                ppid = int((entry / 'stat').read_text().rsplit(')', 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(ppid, []).append(int(entry.name))
    found, todo = [], [pid]
    while todo:
        p = todo.pop()
        found.append(p)
        todo += children.get(p, [])
    return found


def cpu_share(pids_of, seconds):
    """CPU used per second of wall time over `seconds`, as a share of one core, by the
    processes there at both ends (one that ends meanwhile takes its time with it)."""
    before, started = cpu_seconds(pids_of()), time.monotonic()
    time.sleep(seconds)
    after = cpu_seconds(pids_of())
    used = sum(after[pid] - before[pid] for pid in after if pid in before)
    return used / (time.monotonic() - started)


def start_both(program):
    program.click_control('slider_start')
    program.click_control('progress_start')
    # The progress run is the shorter one: 200 ticks of 20 ms.
    wait_for('both Stop buttons enabled', lambda: (lambda shot: program.button_enabled(shot, 'slider_stop') and
                                                  program.button_enabled(shot, 'progress_stop'))(program.session.shot()))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', default=str(ROOT / 'build' / 'web'))
    parser.add_argument('--native', default=str(ROOT / 'build' / 'linux' / 'Varnel'))
    parser.add_argument('--runs', type=int, default=5)
    args = parser.parse_args()
    artifacts = ROOT / 'build' / 'bench-web'

    # What a first visit downloads: the page, its loader and the program's three files, as they
    # are, with gzip and with brotli (the copies beside them, which a server may send instead);
    # and what comes later only when asked for (the italic faces).
    def sizes(names):
        total = [0, 0, 0]
        for name in names:
            data = (Path(args.site) / name).read_bytes()
            each = (len(data), len(gzip.compress(data, 9)), len(brotli.compress(data, quality=11)))
            total = [t + e for t, e in zip(total, each)]
            print(f'{name}: {each[0] / 1000:.1f} KB, {each[1] / 1000:.1f} KB with gzip -9, '
                  f'{each[2] / 1000:.1f} KB with brotli')
        return total
    raw, gz, br = sizes(('Varnel.wasm', 'Varnel.js', 'Varnel.data'))
    print(f'the program (.wasm, .js, .data): {raw / 1000:.1f} KB, {gz / 1000:.1f} KB with gzip, '
          f'{br / 1000:.1f} KB with brotli')
    page = sizes(('index.html',))
    print(f'transfer, first visit: {(raw + page[0]) / 1000:.1f} KB, {(gz + page[1]) / 1000:.1f} KB served with gzip, '
          f'{(br + page[2]) / 1000:.1f} KB with brotli')
    later = sizes(('fonts/LiberationSans-Italic.ttf', 'fonts/LiberationSans-BoldItalic.ttf'))
    print(f'fetched when first asked for: {later[0] / 1000:.1f} KB, {later[1] / 1000:.1f} KB with gzip')

    web = WebSession(args.site, artifacts)
    try:
        starts = []
        for _ in range(args.runs):
            program = web.start()
            # The first complete paint is the last present of the first burst: once both shaded
            # controls are found painted, nothing more comes until input does.
            time.sleep(0.5)
            stats = web.script('return VarnelScreen.stats')
            starts.append(stats['lastPresent'])
            program.stop()
        print(f'page, navigation to first complete paint: median {statistics.median(starts):.0f} ms '
              f'(of {args.runs}: {", ".join(f"{s:.0f}" for s in starts)})')
        browser = web.driver.service.process.pid
        # The same browser on an empty page: what it costs before the page does anything.
        web.driver.get('about:blank')
        time.sleep(1)
        idle_blank = cpu_share(lambda: descendants(browser), 10)
        program = web.start()
        time.sleep(2)
        idle_web = cpu_share(lambda: descendants(browser), 10)
        start_both(program)
        stats = web.script('return Object.assign({}, VarnelScreen.stats)')
        busy_web = cpu_share(lambda: descendants(browser), 5)
        after = web.script('return Object.assign({}, VarnelScreen.stats)')
        seconds = (after['lastPresent'] - stats['lastPresent']) / 1000 or 1
        program.stop()
        web.driver.get(FLOOR_PAGE)
        time.sleep(1)
        busy_floor = cpu_share(lambda: descendants(browser), 5)
    finally:
        web.close()

    native = NativeSession(args.native, artifacts)
    try:
        program = native.start()
        pid = program.process.pid
        idle_native = cpu_share(lambda: [pid], 10)
        start_both(program)
        busy_native = cpu_share(lambda: [pid], 5)
        program.stop()
    finally:
        native.close()

    print(f'CPU (share of one core), idle: page {idle_web:.1%} (the whole browser; on about:blank '
          f'{idle_blank:.1%}), native {idle_native:.1%}')
    print(f'page, both animations: {(after.get("frames", 0) - stats.get("frames", 0)) / seconds:.0f} frames/s, '
          f'{(after["presents"] - stats["presents"]) / seconds:.0f} canvas uploads/s, '
          f'{(after["pixels"] - stats["pixels"]) / seconds / 1000:.0f} kpixels/s')
    print(f'CPU (share of one core), both animations: page {busy_web:.1%} (the whole browser), '
          f'native {busy_native:.1%} (ratio {busy_web / busy_native if busy_native else float("inf"):.1f}); '
          f'a page that only redraws a canvas each frame: {busy_floor:.1%}')


if __name__ == '__main__':
    sys.exit(main())
