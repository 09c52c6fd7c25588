#!/usr/bin/env python3
"""The page against the native program, in one run: how long the page takes from navigation
to its first complete paint (served from localhost), how much a first visit downloads (as
served and compressed), and how much CPU the browser spends while both animations run and
while the page is idle, beside the native build in its SDL window on Xvfb doing the same.
Figures only; nothing here passes or fails.

    python3 bench/web/bench_web.py [--site build/web] [--native build/linux/Varnel]
                                   [--browser headless|headful] [--rounds 5] [--seconds 2.5]

--browser headless (the default) is Chromium as the web tests run it: --headless=new
--disable-gpu, software compositing. --browser headful is a browser window on a private Xvfb
screen with a desktop user's flags (no --headless, no --disable-gpu: Chromium picks its own
GPU fallback). The CPU is that of every process of the browser (renderer, GPU/viz, browser,
utilities), per process type as well; an X server's own time is counted for neither side.

Each CPU figure is the median of --rounds rounds of --seconds seconds, with the smallest and
largest. The animations' rounds each start both animations anew (the progress run lasts four
seconds); one round before them warms up, and is shown on its own: the browser compiles the
module's hot code then. The page's counters (canvas updates, rectangles, pixels, wake-ups,
accessible models sent) come from VarnelScreen.stats and VarnelAria.stats.

Run it with Debian's python3 (python3-selenium, python3-brotli).
"""

import sys
sys.dont_write_bytecode = True

import argparse
import gzip
import statistics
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))
sys.path.insert(0, str(ROOT / 'tests' / 'e2e' / 'native'))
sys.path.insert(0, str(ROOT / 'tests' / 'e2e' / 'web'))

from harness import start_xvfb  # noqa: E402
from native_harness import NativeSession  # noqa: E402
from web_harness import WebSession  # noqa: E402

import brotli  # noqa: E402  (python3-brotli)

# What the browser spends on any page that changes a canvas every frame: a dialog-sized canvas
# whose pixels are put anew with each animation frame, and nothing else; by the page's own
# thread, and by a worker the canvas is handed to (as the page does).
FLOOR_LOOP = ('var c=o.getContext("2d",{alpha:false}),i=c.createImageData(488,417),n=0;'
              '(function f(){i.data[(n++%25488)*4+3]=255;c.putImageData(i,0,0);requestAnimationFrame(f)})()')
FLOOR_PAGES = (
    ('by the page\'s thread', 'data:text/html,<canvas id=c width=488 height=417></canvas><script>'
                             'var o=document.getElementById("c");' + FLOOR_LOOP + '</script>'),
    ('by a worker', 'data:text/html,<canvas id=c width=488 height=417></canvas><script>'
                    'var t=document.getElementById("c").transferControlToOffscreen(),'
                    'w=new Worker(URL.createObjectURL(new Blob([\'onmessage=function(e){var o=e.data;' + FLOOR_LOOP + '}\'])));'
                    'w.postMessage(t,[t])</script>'),
)


def process_kind(pid):
    """What a process of the browser is: its --type (renderer, gpu-process, utility...), else
    its own name (the browser process)."""
    try:
        words = Path(f'/proc/{pid}/cmdline').read_bytes().replace(b'\0', b' ').split(b' ')
        for word in words:
            if word.startswith(b'--type='):
                return word[7:].decode()
        name = Path(f'/proc/{pid}/comm').read_text().strip()
    except OSError:
        return '?'
    return 'browser' if name.startswith('chrom') else name


def cpu_seconds(pids):
    """Time each of these processes has run on a CPU, in seconds: the sum over its threads of
    the scheduler's own count in nanoseconds (/proc/.../schedstat), where /proc/.../stat counts
    in ticks of 10 ms, too coarse for an idle page. A thread that ends meanwhile takes its time
    with it."""
    times = {}
    for pid in pids:
        try:
            total = 0
            for task in Path(f'/proc/{pid}/task').iterdir():
                try:
                    total += int((task / 'schedstat').read_text().split()[0])
                except (OSError, ValueError, IndexError):
                    pass
        except OSError:
            continue
        times[pid] = total / 1e9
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
    processes there at both ends (one that ends meanwhile takes its time with it): the total,
    and per kind of process."""
    pids = pids_of()
    before, started = cpu_seconds(pids), time.monotonic()
    time.sleep(seconds)
    after = cpu_seconds(pids)
    wall = time.monotonic() - started
    kinds = {}
    for pid in after:
        if pid in before:
            kind = process_kind(pid)
            kinds[kind] = kinds.get(kind, 0) + (after[pid] - before[pid]) / wall
    return sum(kinds.values()), kinds


class Figure:
    """A median of rounds, with its range, and the per-process medians beside it."""

    def __init__(self, rounds):
        self.totals = [total for total, _ in rounds]
        self.kinds = {}
        for _, kinds in rounds:
            for kind, share in kinds.items():
                self.kinds.setdefault(kind, []).append(share)

    @property
    def median(self):
        return statistics.median(self.totals)

    def __str__(self):
        return f'{self.median:.1%} ({min(self.totals):.1%}-{max(self.totals):.1%})'

    def breakdown(self):
        parts = sorted(((statistics.median(v + [0] * (len(self.totals) - len(v))), k) for k, v in self.kinds.items()),
                       reverse=True)
        return ', '.join(f'{k} {share:.1%}' for share, k in parts if share >= 0.001) or 'none above 0.1%'


def stop_both(program):
    # A Stop button that is disabled already takes the click as nothing.
    program.click_control('slider_stop')
    program.click_control('progress_stop')
    time.sleep(0.3)


def start_both(program):
    program.click_control('slider_start')
    program.click_control('progress_start')
    time.sleep(0.2)


def animating(program, pids_of, rounds, seconds, counters=None):
    """The first round (warming up) and the others, each with both animations just started;
    counters() (the page's) is read around each measured round."""
    measured, counted, first = [], [], None
    for k in range(rounds + 1):
        stop_both(program)
        start_both(program)
        before = counters() if counters else None
        share = cpu_share(pids_of, seconds)
        if counters:
            counted.append((before, counters()))
        if k == 0:
            first = share
            counted.clear()
        else:
            measured.append(share)
    stop_both(program)
    return Figure([first]), Figure(measured), counted


def measure(pids_of, rounds, seconds):
    return Figure([cpu_share(pids_of, seconds) for _ in range(rounds)])


PAGE_COUNTERS = ('return Object.assign({now: performance.now(), models: VarnelAria.stats.models},'
                 ' VarnelScreen.stats)')


def rates(counted):
    """The page's counters per second over the measured rounds: canvas updates (one per wake-up
    that drew), rectangles put and their pixels, wake-ups, accessible models."""
    seconds = sum((b['now'] - a['now']) / 1000 for a, b in counted) or 1
    total = {key: sum(b[key] - a[key] for a, b in counted) for key in ('flushes', 'presents', 'pixels', 'sleeps', 'models')}
    return (f'{total["flushes"] / seconds:.0f} canvas updates/s, {total["presents"] / seconds:.0f} rectangles/s '
            f'of {total["pixels"] / max(1, total["presents"]):.0f} pixels each, '
            f'{total["sleeps"] / seconds:.0f} wake-ups/s, {total["models"] / seconds:.0f} accessible models/s')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', default=str(ROOT / 'build' / 'web'))
    parser.add_argument('--native', default=str(ROOT / 'build' / 'linux' / 'Varnel'))
    parser.add_argument('--browser', choices=('headless', 'headful'), default='headless')
    parser.add_argument('--rounds', type=int, default=5)
    parser.add_argument('--seconds', type=float, default=2.5)
    args = parser.parse_args()
    artifacts = ROOT / 'build' / 'bench-web'
    rounds, seconds = max(1, args.rounds), args.seconds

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

    xvfb = None
    if args.browser == 'headful':
        xvfb, number = start_xvfb('1920x1200x24')
        web = WebSession(args.site, artifacts, display=f':{number}')
    else:
        web = WebSession(args.site, artifacts)
    try:
        version = web.driver.capabilities.get('browserVersion', '?')
        how = ('headful, a window on Xvfb with a desktop user\'s flags' if xvfb else
               'headless (--headless=new --disable-gpu, software compositing)')
        print(f'browser: Chromium {version}, {how}')
        browser = web.driver.service.process.pid
        of_browser = lambda: descendants(browser)  # noqa: E731
        # The same browser on an empty page: what it costs before the page does anything.
        web.driver.get('about:blank')
        time.sleep(1)
        idle_blank = measure(of_browser, rounds, seconds)
        program = web.start()
        # Settled: the browser has compiled what the start ran (a second or two after it).
        time.sleep(5)
        before = web.script(PAGE_COUNTERS)
        idle_web = measure(of_browser, rounds, seconds)
        idle_counted = [(before, web.script(PAGE_COUNTERS))]
        first_web, busy_web, counted = animating(program, of_browser, rounds, seconds,
                                                 lambda: web.script(PAGE_COUNTERS))
        program.stop()
        floors = []
        for name, page in FLOOR_PAGES:
            web.driver.get(page)
            time.sleep(1)
            floors.append((name, measure(of_browser, rounds, seconds)))
        # The starts come last: each leaves a renderer behind for a while, whose own work would
        # otherwise count as the idle page's.
        starts = []
        for _ in range(rounds):
            program = web.start()
            # The first complete paint is the last of the first burst on its canvas: once both
            # shaded controls are found painted, nothing more comes until input does.
            time.sleep(0.5)
            stats = web.script('return VarnelScreen.stats')
            starts.append(stats.get('lastShown') or stats['lastPresent'])
            program.stop()
    finally:
        web.close()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()

    native = NativeSession(args.native, artifacts)
    try:
        program = native.start()
        pid = program.process.pid
        time.sleep(2)
        idle_native = measure(lambda: [pid], rounds, seconds)
        _, busy_native, _ = animating(program, lambda: [pid], rounds, seconds)
        program.stop()
    finally:
        native.close()

    print(f'page, navigation to first complete paint: median {statistics.median(starts):.0f} ms '
          f'({min(starts):.0f}-{max(starts):.0f}, {rounds} starts)')
    print(f'CPU, share of one core: median of {rounds} rounds of {seconds:g} s (min-max)')
    print(f'  idle:            page {idle_web} (the whole browser; on about:blank {idle_blank}), native {idle_native}')
    print(f'                   page by process: {idle_web.breakdown()}; page: {rates(idle_counted)}')
    ratio = busy_web.median / busy_native.median if busy_native.median else float('inf')
    print(f'  both animations: page {busy_web}, native {busy_native}: {ratio:.1f} times native')
    print(f'                   page by process: {busy_web.breakdown()}')
    print(f'                   page, first round (warming up): {first_web}')
    print(f'                   page: {rates(counted)}')
    print('  a page that only puts a dialog-sized canvas anew each frame (60 frames/s):')
    for name, floor in floors:
        floor_ratio = busy_web.median / floor.median if floor.median else float('inf')
        print(f'    {name}: {floor} ({floor.breakdown()}); the page costs {floor_ratio:.2f} times that')


if __name__ == '__main__':
    sys.exit(main())
