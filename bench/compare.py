#!/usr/bin/env python3
"""The native Varnel in its SDL window and Varnel.exe on Wine, side by side on one private Xvfb
screen, with the floor program (bench/Floor.cpp) beside them, in interleaved rounds; prints for
every figure the median of the rounds with its spread (min-max), and the ratios. Run through
compare.sh, which builds what is needed first.

Wine's figures come twice: for the program's own process, and for every process of its prefix
(wineserver, services, explorer and the rest that a Wine program needs running). Wine's start
is timed both ways the project starts it: `wine` itself and cmake/wine-run.sh.

Whole-process figures come from outside: CPU time and resident memory from /proc, start-up and
input latency from the screen itself (varnel_xprobe reads it through X shared memory and moves
the pointer with XTest). Repaint figures come from varnel_timing, the same program natively
and on Wine (natively headless, on Wine in a window; both on a screen large enough for every
size of the sweep, 3200 x 1400).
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

BIG_SCREEN = '3200x1400'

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


def prefix_processes(prefix):
    """Every process that runs in the Wine prefix: the program, wineserver and Wine's own."""
    pids = []
    for proc in Path('/proc').iterdir():
        if not proc.name.isdigit():
            continue
        try:
            env = (proc / 'environ').read_bytes().split(b'\0')
        except OSError:
            continue
        if f'WINEPREFIX={prefix}'.encode() in env:
            pids.append(int(proc.name))
    return pids


def prefix_cpu(pids):
    """CPU seconds of each process by pid (those gone in the meantime count nothing)."""
    out = {}
    for pid in pids:
        try:
            out[pid] = cpu_seconds(pid)
        except OSError:
            pass
    return out


def prefix_delta(before, after):
    return sum(after[p] - before[p] for p in after if p in before)


def prefix_sum(pids, measure):
    total = 0.0
    for pid in pids:
        try:
            total += measure(pid)
        except OSError:
            pass
    return total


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

    def spawn(self, session, through_script=False):
        if self.name == 'native':
            env = dict(session.env, WIN32RT_BACKEND='sdl', SDL_VIDEODRIVER='x11')
            return subprocess.Popen([str(self.args.native)], env=env, stdin=subprocess.DEVNULL,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Started as a user starts it (`wine`), or as the tests and the run command do.
        cmd = ['bash', str(ROOT / 'cmake' / 'wine-run.sh')] if through_script else ['wine']
        return subprocess.Popen([*cmd, str(self.args.wine)], env=wine_env(session), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def pid_of(self, session, process):
        if self.name == 'native':
            return process.pid
        return wait_for('the Wine process of Varnel.exe', lambda: find_wine_process(session.display), timeout=60,
                        interval=0.01)


def xprobe(args, *words, timeout=120):
    return subprocess.run([str(args.xprobe), *map(str, words)], env=args.env, capture_output=True, text=True,
                          timeout=timeout)


def park_pointer(session):
    session.move(1020, 760)


def stop(program):
    program.stop()
    wait_for('the program to end', lambda: program.process.poll() is not None, timeout=20)
    # Wine's process may outlive its launcher for a moment (or, started through a script, longer):
    # the next round must not find it.
    if program.pid != program.process.pid and Path(f'/proc/{program.pid}').exists():
        try:
            os.kill(program.pid, 15)
        except OSError:
            pass
        wait_for('Wine\'s process to end', lambda: not Path(f'/proc/{program.pid}').exists(), timeout=20)


def one_round(args, session, kind, out, frame_size):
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

    if kind.name == 'wine':
        # The other way Wine is started: only the time to the painted dialog is taken.
        t0 = time.monotonic()
        process = kind.spawn(session, through_script=True)
        done = xprobe(args, 'wait', kind.reference, 30000)
        if done.returncode == 0:
            out['start_script_ms'].append((float(done.stdout) - t0) * 1000)
        stop(Running(session, process, kind.pid_of(session, process)))
        time.sleep(0.5)

    t0 = time.monotonic()
    process = kind.spawn(session)
    done = xprobe(args, 'wait', kind.reference, 30000)
    if done.returncode == 0:
        out['start_ms'].append((float(done.stdout) - t0) * 1000)
    p = Running(session, process, kind.pid_of(session, process))
    prefix = session.env['VARNEL_WINEPREFIX'] if kind.name == 'wine' else None
    try:
        time.sleep(1.0)
        if kind.name == 'native' and not frame_size:
            frame_size.extend([p.frame.width, p.frame.height])
        out['rss_mb'].append(rss_mb(p.pid))
        out['pss_mb'].append(pss_mb(p.pid))
        if prefix:
            pids = prefix_processes(prefix)
            out['prefix_rss_mb'].append(prefix_sum(pids, rss_mb))
            out['prefix_pss_mb'].append(prefix_sum(pids, pss_mb))
        c0 = cpu_seconds(p.pid)
        time.sleep(1.0)
        out['idle_cpu'].append(cpu_seconds(p.pid) - c0)

        # Both animations: CPU seconds per second of wall time.
        p.click_control('slider_start')
        p.click_control('progress_start')
        park_pointer(session)
        time.sleep(0.3)
        pc0 = prefix_cpu(prefix_processes(prefix)) if prefix else {}
        c0, w0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(2.0)
        wall = time.monotonic() - w0
        out['anim_cpu'].append((cpu_seconds(p.pid) - c0) / wall)
        if prefix:
            out['prefix_anim_cpu'].append(prefix_delta(pc0, prefix_cpu(prefix_processes(prefix))) / wall)
        p.click_control('slider_stop')
        p.click_control('progress_stop')
        park_pointer(session)
        time.sleep(0.5)

        # A drag of the "Slider bar" thumb: latency of each move to the screen, CPU per move.
        thumb = wait_for('the slider bar thumb', lambda: p.source_thumb(session.shot(), 'slider_source'))
        track = p.rect('slider_source')
        x, y = thumb.centre
        moves = args.moves
        pc0 = prefix_cpu(prefix_processes(prefix)) if prefix else {}
        c0 = cpu_seconds(p.pid)
        drag = xprobe(args, 'drag', x, y, 3, moves, track.left, track.top, track.width, track.height, 30)
        cpu = cpu_seconds(p.pid) - c0
        latencies = [float(v) for v in drag.stdout.split() if float(v) >= 0]
        if latencies:
            out['drag_latency_ms'].append(statistics.median(latencies))
        out['drag_cpu_ms'].append(cpu * 1000 / moves)
        if prefix:
            out['prefix_drag_cpu_ms'].append(prefix_delta(pc0, prefix_cpu(prefix_processes(prefix))) * 1000 / moves)
    finally:
        stop(p)


def floor_round(args, session, frame_size, out):
    """The floor program in the native window's size: its memory, both animations' updates,
    and a pointer echoed while dragging."""
    width, height = frame_size

    def start(mode):
        process = subprocess.Popen([str(args.floor), str(width), str(height), mode], env=session.env,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for('the floor window', lambda: session.windows('Varnel floor'), timeout=30, interval=0.05)
        return process

    def end(process):
        process.terminate()
        process.wait(timeout=10)

    park_pointer(session)
    process = start('idle')
    try:
        time.sleep(1.0)
        out['rss_mb'].append(rss_mb(process.pid))
        out['pss_mb'].append(pss_mb(process.pid))
        c0 = cpu_seconds(process.pid)
        time.sleep(1.0)
        out['idle_cpu'].append(cpu_seconds(process.pid) - c0)
    finally:
        end(process)
    process = start('animate')
    try:
        time.sleep(0.5)
        c0, w0 = cpu_seconds(process.pid), time.monotonic()
        time.sleep(2.0)
        out['anim_cpu'].append((cpu_seconds(process.pid) - c0) / (time.monotonic() - w0))
    finally:
        end(process)
    process = start('echo')
    try:
        time.sleep(0.5)
        window = session.windows('Varnel floor')[0]
        frame = session.geometry(window)
        x, y = frame.left + 40, frame.top + 100
        c0 = cpu_seconds(process.pid)
        drag = xprobe(args, 'drag', x, y, 3, args.moves, frame.left, y - 10, min(frame.width, 400), 21, 30)
        cpu = cpu_seconds(process.pid) - c0
        latencies = [float(v) for v in drag.stdout.split() if float(v) >= 0]
        if latencies:
            out['drag_latency_ms'].append(statistics.median(latencies))
        out['drag_cpu_ms'].append(cpu * 1000 / args.moves)
    finally:
        end(process)


def timing(args, kind, big_display):
    if kind.name == 'native':
        cmd = [str(args.timing_native)]
        # The headless screen as large as Wine's, so that every size of the sweep is painted whole.
        env = dict(os.environ, WIN32RT_BACKEND='headless', WIN32RT_SCREEN=BIG_SCREEN)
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
    return a / b if b and b == b else float('nan')


def cell(values, fmt):
    """The median of the rounds and, where there were several, their spread."""
    values = [v for v in values if v is not None and v == v]
    if not values:
        return '-'
    if len(values) == 1:
        return fmt % values[0]
    return f'{fmt % med(values)} ({fmt % min(values)}-{fmt % max(values)})'


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--native', default=ROOT / 'build' / 'linux' / 'Varnel')
    ap.add_argument('--wine', default=ROOT / 'build' / 'windows' / 'Varnel.exe')
    ap.add_argument('--timing-native', default=ROOT / 'build' / 'linux' / 'bench' / 'varnel_timing')
    ap.add_argument('--timing-wine', default=ROOT / 'build' / 'windows' / 'bench' / 'varnel_timing.exe')
    ap.add_argument('--xprobe', default=ROOT / 'build' / 'linux' / 'bench' / 'varnel_xprobe')
    ap.add_argument('--floor', default=ROOT / 'build' / 'linux' / 'bench' / 'varnel_floor')
    ap.add_argument('--rounds', type=int, default=5)
    ap.add_argument('--moves', type=int, default=100)
    args = ap.parse_args()

    work = tempfile.TemporaryDirectory(prefix='varnel-compare-')
    args.work = work.name
    session = Session(args.native, Path(args.work) / 'artifacts')
    big, big_display = start_xvfb(f'{BIG_SCREEN}x24')
    args.env = session.env
    args.wine_env = wine_env(session)
    kinds = [Kind('native', args), Kind('wine', args)]
    keys = ('start_ms', 'start_script_ms', 'rss_mb', 'pss_mb', 'prefix_rss_mb', 'prefix_pss_mb', 'idle_cpu',
            'anim_cpu', 'prefix_anim_cpu', 'drag_latency_ms', 'drag_cpu_ms', 'prefix_drag_cpu_ms')
    results = {name: {key: [] for key in keys} for name in ('native', 'wine', 'floor')}
    timings = {k.name: [] for k in kinds}
    frame_size = []
    try:
        # The Wine prefix and its server exist before anything is timed: Wine's start is warm.
        subprocess.run(['bash', str(ROOT / 'cmake' / 'wine-run.sh'), 'cmd', '/c', 'exit'], env=session.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.Popen(['wineserver', '-p'], env=args.wine_env).wait()
        for r in range(args.rounds):
            # Each kind goes first in turn, so that a change of the machine's load is shared out.
            order = [*kinds, 'floor']
            order = order[r % 3:] + order[:r % 3]
            for kind in order:
                name = kind if kind == 'floor' else kind.name
                print(f'compare: round {r + 1}/{args.rounds}: {name}', file=sys.stderr, flush=True)
                if kind == 'floor':
                    if frame_size and Path(args.floor).exists():
                        floor_round(args, session, frame_size, results['floor'])
                    continue
                one_round(args, session, kind, results[kind.name], frame_size)
                timings[kind.name].append(timing(args, kind, big_display))
    finally:
        subprocess.run(['wineserver', '-k'], env=args.wine_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        session.close()
        big.terminate()
        big.wait()

    def runs(kind, name, per_pixel=False, scale=1.0):
        values = [t[name][1 if per_pixel else 0] for t in timings[kind] if name in t]
        return [v * scale for v in values if v is not None]

    n, w, f = results['native'], results['wine'], results['floor']
    # label, native, Wine (program), Wine (prefix), floor, format, target
    rows = [
        ('CPU while both animations run (CPU-s per s)', n['anim_cpu'], w['anim_cpu'], w['prefix_anim_cpu'],
         f['anim_cpu'], '%.4f', '<= 0.25 of Wine; <= 1.5 x floor'),
        ('CPU per pointer move while dragging "Slider bar" (ms)', n['drag_cpu_ms'], w['drag_cpu_ms'],
         w['prefix_drag_cpu_ms'], f['drag_cpu_ms'], '%.3f', '<= 0.25 of Wine'),
        ('pointer move -> redrawn on screen, median (ms)', n['drag_latency_ms'], w['drag_latency_ms'], [],
         f['drag_latency_ms'], '%.2f', '<= 0.5 of Wine'),
        ('resident memory (MB)', n['rss_mb'], w['rss_mb'], w['prefix_rss_mb'], f['rss_mb'], '%.1f',
         '<= 0.5 of Wine; <= floor + 1 MB'),
        ('the same, shared pages shared out (PSS, MB)', n['pss_mb'], w['pss_mb'], w['prefix_pss_mb'], f['pss_mb'],
         '%.1f', ''),
        ('start -> dialog completely painted (ms, Wine warm, `wine`)', n['start_ms'], w['start_ms'], [], [], '%.0f',
         '<= 0.25 of Wine'),
        ('the same, Wine through cmake/wine-run.sh (ms)', n['start_ms'], w['start_script_ms'], [], [], '%.0f', ''),
        ('idle CPU over 1 s (CPU-s)', n['idle_cpu'], w['idle_cpu'], [], f['idle_cpu'], '%.3f', '0'),
    ]
    for label, name, target in (('repaint of the horizontal shaded control (us)', 'repaint/horz', ''),
                                ('repaint of the vertical shaded control (us)', 'repaint/vert', ''),
                                ('repaint of the dialog, client area (us)', 'repaint/dialog', ''),
                                ('repaint of the whole window with its frame (us)', 'repaint/window', '<= 0.05 of Wine'),
                                ('a brush and a pen created, selected, deleted (us)', 'gdi/brush-pen', ''),
                                ('the horizontal control, 369x400 (us)', 'sweep/369x400', ''),
                                ('one drag step in-process, paints included (us)', 'drag/step', '')):
        rows.append((label, runs('native', name, scale=1e-3), runs('wine', name, scale=1e-3), [], [], '%.2f', target))

    print()
    print(f'Varnel, native (SDL window) against Varnel.exe on Wine and the floor program: medians of '
          f'{args.rounds} interleaved rounds, (min-max) beside them')
    print(f'{time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime())}, {os.cpu_count()} CPUs, '
          f'{os.uname().machine}, load {os.getloadavg()[0]:.1f}')
    print()
    print('| figure | native | Wine, the program | Wine, whole prefix | floor | native / Wine | native / floor '
          '| target |')
    print('|---|---|---|---|---|---|---|---|')
    for label, nv, wv, pv, fv, fmt, target in rows:
        print(f'| {label} | {cell(nv, fmt)} | {cell(wv, fmt)} | {cell(pv, fmt)} | {cell(fv, fmt)} | '
              f'{ratio(med(nv), med(wv)):.3f} | {ratio(med(nv), med(fv)):.2f} | {target} |')

    print()
    print('Repaints against the bytes they write (native): a memset of as many bytes, and the shaded')
    print("control's own level writes straight into memory")
    print()
    print('| repaint | native (us) | memset (us) | own level writes (us) | / memset | / own writes | ns per pixel '
          '| target |')
    print('|---|---|---|---|---|---|---|---|')
    for name in ('horz', 'vert', 'dialog', 'window'):
        r = runs('native', 'repaint/' + name, scale=1e-3)
        m = runs('native', 'floor/' + name, scale=1e-3)
        lv = runs('native', 'levels/' + name, scale=1e-3)
        px = runs('native', 'repaint/' + name, per_pixel=True)
        target = '<= 2 x own writes' if lv else ''
        print(f'| {name} | {cell(r, "%.2f")} | {cell(m, "%.2f")} | {cell(lv, "%.2f")} | {ratio(med(r), med(m)):.0f} | '
              f'{ratio(med(r), med(lv)):.2f} | {cell(px, "%.3f")} | {target} |')
    h, v = med(runs('native', 'repaint/horz', True)), med(runs('native', 'repaint/vert', True))
    print()
    print(f'The vertical control per pixel against the horizontal one: {ratio(v, h):.2f} (target <= 1.3)')

    # Every target of the run, with the medians it is judged by.
    rn, rf, rw = med(n['rss_mb']), med(f['rss_mb']), med(w['rss_mb'])
    an, af, aw = med(n['anim_cpu']), med(f['anim_cpu']), med(w['anim_cpu'])
    hz, hl = med(runs('native', 'repaint/horz', scale=1e-3)), med(runs('native', 'levels/horz', scale=1e-3))
    vz, vl = med(runs('native', 'repaint/vert', scale=1e-3)), med(runs('native', 'levels/vert', scale=1e-3))
    wn, ww = med(runs('native', 'repaint/window', scale=1e-3)), med(runs('wine', 'repaint/window', scale=1e-3))
    targets = [
        ('resident memory <= 0.5 of Wine\'s', f'{rn:.1f} MB against {rw:.1f}: {ratio(rn, rw):.3f}', rn <= 0.5 * rw),
        ('resident memory <= floor + 1 MB', f'{rn:.1f} MB against {rf:.1f}: +{rn - rf:.1f} MB', rn <= rf + 1.0),
        ('both animations <= 1.5 x floor', f'{an:.4f} against {af:.4f} CPU-s per s: {ratio(an, af):.2f}',
         an <= 1.5 * af),
        ('both animations <= 0.25 of Wine', f'{an:.4f} against {aw:.4f}: {ratio(an, aw):.3f}', an <= 0.25 * aw),
        ('horizontal control repaint <= 2 x own writes', f'{hz:.2f} us against {hl:.2f}: {ratio(hz, hl):.2f}',
         hz <= 2 * hl),
        ('vertical control repaint <= 2 x own writes', f'{vz:.2f} us against {vl:.2f}: {ratio(vz, vl):.2f}',
         vz <= 2 * vl),
        ('vertical control per pixel <= 1.3 x horizontal', f'{v:.3f} ns against {h:.3f}: {ratio(v, h):.2f}',
         v <= 1.3 * h),
        ('whole window repaint <= 0.05 of Wine', f'{wn:.2f} us against {ww:.2f}: {ratio(wn, ww):.3f}',
         wn <= 0.05 * ww),
    ]
    print()
    print('Targets (medians of this run)')
    print()
    print('| target | measured | met |')
    print('|---|---|---|')
    for label, measured, met in targets:
        print(f'| {label} | {measured} | {"yes" if met else "no"} |')

    print()
    print(f'Size sweep of the horizontal control on a {BIG_SCREEN} screen (both builds): ns per pixel')
    print()
    sizes = sorted({k for t in timings['native'] for k in t if k.startswith('sweep/')},
                   key=lambda k: (int(k.split('x')[1]), int(k[6:].split('x')[0])))
    print('| size | native (ns/px) | Wine (ns/px) | native / Wine |')
    print('|---|---|---|---|')
    for k in sizes:
        nv, wv = runs('native', k, True), runs('wine', k, True)
        print(f'| {k[6:]} | {cell(nv, "%.3f")} | {cell(wv, "%.3f")} | {ratio(med(nv), med(wv)):.2f} |')


if __name__ == '__main__':
    main()
