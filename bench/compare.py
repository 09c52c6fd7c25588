#!/usr/bin/env python3
"""The native Varnel in its SDL window and Varnel.exe on Wine, side by side on one private Xvfb
screen, in interleaved rounds; prints for every figure both values (medians of the rounds) and
their ratio. Run through compare.sh, which builds what is needed first.

Whole-process figures come from outside: CPU time and resident memory from /proc, start-up and
input latency from the screen itself (varnel_xprobe reads it through X shared memory and moves
the pointer with XTest). Repaint figures come from varnel_timing, the same program natively
and on Wine (natively headless, on Wine in a window on a screen large enough for the sweep).
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))

from harness import Program, Session, start_xvfb, wait_for  # noqa: E402

def cpu_seconds(pid):
    """CPU time of all the process's threads, to the nanosecond (the scheduler's own count;
    /proc/<pid>/stat counts in ticks of 10 ms, too coarse for one pointer move)."""
    total = 0
    for task in Path(f'/proc/{pid}/task').iterdir():
        try:
            total += int((task / 'schedstat').read_text().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return total / 1e9


def rss_mb(pid):
    for line in Path(f'/proc/{pid}/status').read_text().splitlines():
        if line.startswith('VmRSS:'):
            return int(line.split()[1]) / 1024
    return float('nan')


def pss_mb(pid):
    """Resident memory with each shared page counted once per process that maps it."""
    for line in Path(f'/proc/{pid}/smaps_rollup').read_text().splitlines():
        if line.startswith('Pss:'):
            return int(line.split()[1]) / 1024
    return float('nan')


def wine_env(session):
    return dict(session.env, WINEPREFIX=session.env['VARNEL_WINEPREFIX'], WINEDEBUG='-all',
                WINEARCH='win32', WINEDLLOVERRIDES='mscoree,mshtml=')


def find_wine_process(display):
    """The process that runs Varnel.exe on our screen (Wine names it after the executable)."""
    for proc in Path('/proc').iterdir():
        if not proc.name.isdigit():
            continue
        try:
            if (proc / 'comm').read_text().strip() != 'Varnel.exe':
                continue
            env = (proc / 'environ').read_bytes().split(b'\0')
        except OSError:
            continue
        if f'DISPLAY=:{display}'.encode() in env:
            return int(proc.name)
    return None


class Running(Program):
    """A program started by this script (so that its start can be timed): where its window
    and controls are, measured as the e2e tests measure them."""

    def __init__(self, session, process, pid):
        self.session, self.process, self.pid = session, process, pid
        self.log = open(os.devnull, 'wb')
        with self.stopped_on_failure():
            self.window = wait_for('the main window', self._window, timeout=60, interval=0.05)[0]
            self.frame = self.session.geometry(self.window)
            self.layout = wait_for('both shaded controls to be painted', self._measure, timeout=30)


class Kind:
    def __init__(self, name, args):
        self.name, self.args = name, args
        self.reference = None

    def spawn(self, session):
        if self.name == 'native':
            env = dict(session.env, WIN32RT_BACKEND='sdl', SDL_VIDEODRIVER='x11')
            return subprocess.Popen([str(self.args.native)], env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return subprocess.Popen(['wine', str(self.args.wine)], env=wine_env(session), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def pid_of(self, session, process):
        if self.name == 'native':
            return process.pid
        return wait_for('the Wine process of Varnel.exe', lambda: find_wine_process(session.display), timeout=60,
                        interval=0.01)


def xprobe(args, *words, timeout=60):
    return subprocess.run([str(args.xprobe), *map(str, words)], env=args.env, capture_output=True, text=True,
                          timeout=timeout)


def park_pointer(session):
    session.move(1020, 760)


def stop(program):
    program.stop()
    # Wine's process may outlive the launcher for a moment; wait until it has gone.
    wait_for('the program to end', lambda: program.process.poll() is not None, timeout=20)


def one_round(args, session, kind, out):
    park_pointer(session)
    time.sleep(0.3)
    if kind.reference is None:
        # What the screen shows once the dialog is completely painted, taken once per kind.
        process = kind.spawn(session)
        p = Running(session, process, kind.pid_of(session, process))
        time.sleep(2.0)
        kind.reference = Path(args.work) / f'{kind.name}.screen'
        xprobe(args, 'capture', kind.reference)
        stop(p)
        time.sleep(0.5)

    t0 = time.monotonic()
    process = kind.spawn(session)
    done = xprobe(args, 'wait', kind.reference, 30000)
    if done.returncode == 0:
        out['start_ms'].append((float(done.stdout) - t0) * 1000)
    p = Running(session, process, kind.pid_of(session, process))
    try:
        time.sleep(1.0)
        out['rss_mb'].append(rss_mb(p.pid))
        out['pss_mb'].append(pss_mb(p.pid))
        c0 = cpu_seconds(p.pid)
        time.sleep(1.0)
        out['idle_cpu'].append(cpu_seconds(p.pid) - c0)

        # Both animations: CPU seconds per second of wall time.
        p.click_control('slider_start')
        p.click_control('progress_start')
        park_pointer(session)
        time.sleep(0.3)
        c0, w0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(2.0)
        out['anim_cpu'].append((cpu_seconds(p.pid) - c0) / (time.monotonic() - w0))
        p.click_control('slider_stop')
        p.click_control('progress_stop')
        park_pointer(session)
        time.sleep(0.5)

        # A drag of the "Slider bar" thumb: latency of each move to the screen, CPU per move.
        thumb = wait_for('the slider bar thumb', lambda: p.source_thumb(session.shot(), 'slider_source'))
        track = p.rect('slider_source')
        x, y = thumb.centre
        moves = args.moves
        c0 = cpu_seconds(p.pid)
        drag = xprobe(args, 'drag', x, y, 3, moves, track.left, track.top, track.width, track.height, 30)
        cpu = cpu_seconds(p.pid) - c0
        latencies = [float(v) for v in drag.stdout.split() if float(v) >= 0]
        if latencies:
            out['drag_latency_ms'].append(statistics.median(latencies))
        out['drag_cpu_ms'].append(cpu * 1000 / moves)
    finally:
        stop(p)


def timing(args, kind, big_display):
    if kind.name == 'native':
        cmd = [str(args.timing_native)]
        env = dict(os.environ, WIN32RT_BACKEND='headless')
    else:
        cmd = ['wine', str(args.timing_wine)]
        env = dict(args.wine_env, DISPLAY=f':{big_display}')
    run = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=900)
    figures = {}
    for line in run.stdout.splitlines():
        parts = line.split('\t')
        if len(parts) == 3:
            figures[parts[0]] = (float(parts[1]), None if parts[2] == '-' else float(parts[2]))
    return figures


def med(values):
    return statistics.median(values) if values else float('nan')


def ratio(a, b):
    return a / b if b else float('nan')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--native', default=ROOT / 'build' / 'linux' / 'Varnel')
    ap.add_argument('--wine', default=ROOT / 'build' / 'windows' / 'Varnel.exe')
    ap.add_argument('--timing-native', default=ROOT / 'build' / 'linux' / 'bench' / 'varnel_timing')
    ap.add_argument('--timing-wine', default=ROOT / 'build' / 'windows' / 'bench' / 'varnel_timing.exe')
    ap.add_argument('--xprobe', default=ROOT / 'build' / 'linux' / 'bench' / 'varnel_xprobe')
    ap.add_argument('--rounds', type=int, default=5)
    ap.add_argument('--moves', type=int, default=100)
    args = ap.parse_args()

    work = tempfile.TemporaryDirectory(prefix='varnel-compare-')
    args.work = work.name
    session = Session(args.native, Path(args.work) / 'artifacts')
    big, big_display = start_xvfb('3200x1400x24')
    args.env = session.env
    args.wine_env = wine_env(session)
    kinds = [Kind('native', args), Kind('wine', args)]
    results = {k.name: {key: [] for key in ('start_ms', 'rss_mb', 'pss_mb', 'idle_cpu', 'anim_cpu', 'drag_latency_ms',
                                              'drag_cpu_ms')} for k in kinds}
    timings = {k.name: [] for k in kinds}
    try:
        # The Wine prefix and its server exist before anything is timed: Wine's start is warm.
        subprocess.run(['bash', str(ROOT / 'cmake' / 'wine-run.sh'), 'cmd', '/c', 'exit'], env=session.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.Popen(['wineserver', '-p'], env=args.wine_env).wait()
        for r in range(args.rounds):
            order = kinds if r % 2 == 0 else kinds[::-1]
            for kind in order:
                print(f'compare: round {r + 1}/{args.rounds}: {kind.name}', file=sys.stderr, flush=True)
                one_round(args, session, kind, results[kind.name])
                timings[kind.name].append(timing(args, kind, big_display))
    finally:
        subprocess.run(['wineserver', '-k'], env=args.wine_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        session.close()
        big.terminate()
        big.wait()

    def fig(kind, name, per_pixel=False):
        values = [t[name][1 if per_pixel else 0] for t in timings[kind] if name in t]
        return med([v for v in values if v is not None])

    n, w = results['native'], results['wine']
    rows = [
        ('CPU while both animations run (CPU-s per s)', med(n['anim_cpu']), med(w['anim_cpu']), '%.3f', '<= 0.25'),
        ('CPU per pointer move while dragging "Slider bar" (ms)', med(n['drag_cpu_ms']), med(w['drag_cpu_ms']), '%.2f',
         '<= 0.25'),
        ('pointer move -> trackbar redrawn on screen, median (ms)', med(n['drag_latency_ms']),
         med(w['drag_latency_ms']), '%.2f', '<= 0.5'),
        ('resident memory of the program\'s process (MB)', med(n['rss_mb']), med(w['rss_mb']), '%.1f', '<= 0.5'),
        ('the same, shared pages shared out (PSS, MB)', med(n['pss_mb']), med(w['pss_mb']), '%.1f', ''),
        ('start -> dialog completely painted (ms, Wine warm)', med(n['start_ms']), med(w['start_ms']), '%.0f',
         '<= 0.25'),
        ('idle CPU over 1 s (CPU-s)', med(n['idle_cpu']), med(w['idle_cpu']), '%.2f', '0'),
    ]
    for label, name, target in (('repaint of the horizontal shaded control (us)', 'repaint/horz', ''),
                                ('repaint of the vertical shaded control (us)', 'repaint/vert', ''),
                                ('repaint of the dialog, client area (us)', 'repaint/dialog', ''),
                                ('repaint of the whole window with its frame (us)', 'repaint/window', '<= 0.05'),
                                ('the horizontal control, 369x400 (us)', 'sweep/369x400', ''),
                                ('one drag step in-process, paints included (us)', 'drag/step', '')):
        rows.append((label, fig('native', name) / 1000, fig('wine', name) / 1000, '%.1f', target))

    print()
    print(f'Varnel, native (SDL window) against Varnel.exe on Wine: medians of {args.rounds} interleaved rounds')
    print(f'{time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())}, {os.cpu_count()} CPUs, '
          f'{os.uname().machine}, load {os.getloadavg()[0]:.1f}')
    print()
    print('| figure | native | Wine | native / Wine | target |')
    print('|---|---|---|---|---|')
    for label, nv, wv, fmt, target in rows:
        print(f'| {label} | {fmt % nv} | {fmt % wv} | {ratio(nv, wv):.3f} | {target} |')

    print()
    print('Repaints against a memset of the same bytes (native):')
    print()
    print('| repaint | native (us) | memset (us) | repaint / memset | target |')
    print('|---|---|---|---|---|')
    for name in ('horz', 'vert', 'dialog', 'window'):
        r, f = fig('native', 'repaint/' + name) / 1000, fig('native', 'floor/' + name) / 1000
        print(f'| {name} | {r:.1f} | {f:.2f} | {ratio(r, f):.0f} | {"<= 25" if name == "horz" else ""} |')

    print()
    print('Size sweep of the horizontal control: ns per pixel of the control (native / Wine)')
    print()
    sizes = sorted({k for t in timings['native'] for k in t if k.startswith('sweep/')},
                   key=lambda k: (int(k.split('x')[1]), int(k[6:].split('x')[0])))
    print('| size | native (ns/px) | Wine (ns/px) | native / Wine |')
    print('|---|---|---|---|')
    for k in sizes:
        nv, wv = fig('native', k, True), fig('wine', k, True)
        print(f'| {k[6:]} | {nv:.3f} | {wv:.3f} | {ratio(nv, wv):.2f} |')


if __name__ == '__main__':
    main()
