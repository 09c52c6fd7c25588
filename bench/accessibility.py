#!/usr/bin/env python3
"""What the accessibility bridge costs the native Varnel: start-up (to the dialog completely
painted) and CPU while both animations run, with no bus (the bridge does nothing), with
at-spi2-core's bus running and nobody listening, and with an AT-SPI client listening to every
event, in interleaved rounds; medians. Run through accessibility.sh, which builds first.

    python3 bench/accessibility.py [--rounds N]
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
sys.path.insert(0, str(ROOT / 'bench'))
sys.path.insert(0, str(ROOT / 'tests' / 'e2e'))

from compare import Running, cpu_seconds, park_pointer, stop, xprobe  # noqa: E402
from harness import Session  # noqa: E402

LISTENER = '''
import pyatspi
def heard(event):
    pass
for kind in ('object:', 'focus:', 'window:'):
    pyatspi.Registry.registerEventListener(heard, kind)
pyatspi.Registry.start()
'''


class Bus:
    """A session bus of its own with at-spi2-core's accessibility bus, and optionally a client
    listening to everything."""

    def __init__(self, session, listening):
        self.daemon = subprocess.Popen(['dbus-daemon', '--session', '--nofork', '--print-address=1'],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.env = {'DBUS_SESSION_BUS_ADDRESS': self.daemon.stdout.readline().strip()}
        env = dict(session.env, **self.env)
        self.launcher = subprocess.Popen(['/usr/libexec/at-spi-bus-launcher', '--launch-immediately'], env=env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.client = subprocess.Popen(['/usr/bin/python3', '-c', LISTENER], env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL) if listening else None
        time.sleep(1.0)

    def close(self):
        for proc in (self.client, self.launcher, self.daemon):
            if proc:
                proc.terminate()
                proc.wait()


def one_round(args, session, env, reference, out):
    park_pointer(session)
    time.sleep(0.3)
    run_env = dict(session.env, WIN32RT_BACKEND='sdl', SDL_VIDEODRIVER='x11', **env)
    t0 = time.monotonic()
    process = subprocess.Popen([str(args.native)], env=run_env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    done = xprobe(args, 'wait', reference, 30000)
    if done.returncode == 0:
        out['start_ms'].append((float(done.stdout) - t0) * 1000)
    p = Running(session, process, process.pid)
    try:
        time.sleep(1.0)
        c0 = cpu_seconds(p.pid)
        time.sleep(1.0)
        out['idle_cpu'].append(cpu_seconds(p.pid) - c0)
        p.click_control('slider_start')
        p.click_control('progress_start')
        park_pointer(session)
        time.sleep(0.3)
        c0, w0 = cpu_seconds(p.pid), time.monotonic()
        time.sleep(2.0)
        out['anim_cpu'].append((cpu_seconds(p.pid) - c0) / (time.monotonic() - w0))
    finally:
        stop(p)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--native', default=ROOT / 'build' / 'linux' / 'Varnel')
    ap.add_argument('--xprobe', default=ROOT / 'build' / 'linux' / 'bench' / 'varnel_xprobe')
    ap.add_argument('--rounds', type=int, default=5)
    args = ap.parse_args()
    work = tempfile.TemporaryDirectory(prefix='varnel-a11y-bench-')
    session = Session(args.native, Path(work.name) / 'artifacts')
    args.env = session.env
    cases = (('bridge off (no bus)', None), ('bridge on, nobody listening', False),
             ('bridge on, a client listening', True))
    results = {name: {'start_ms': [], 'idle_cpu': [], 'anim_cpu': []} for name, _ in cases}
    reference = Path(work.name) / 'native.screen'
    try:
        # What the screen shows once the dialog is completely painted, taken once.
        process = subprocess.Popen([str(args.native)], env=dict(session.env, WIN32RT_BACKEND='sdl'),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        p = Running(session, process, process.pid)
        time.sleep(2.0)
        xprobe(args, 'capture', reference)
        stop(p)
        for r in range(args.rounds):
            for name, listening in (cases if r % 2 == 0 else cases[::-1]):
                print(f'accessibility bench: round {r + 1}/{args.rounds}: {name}', file=sys.stderr, flush=True)
                bus = Bus(session, listening) if listening is not None else None
                env = bus.env if bus else {'DBUS_SESSION_BUS_ADDRESS': '', 'AT_SPI_BUS_ADDRESS': ''}
                try:
                    one_round(args, session, env, reference, results[name])
                finally:
                    if bus:
                        bus.close()
    finally:
        session.close()

    def med(values):
        return statistics.median(values) if values else float('nan')
    print('| native Varnel | start -> dialog painted (ms) | idle CPU (CPU-s per s) | CPU while both animations run (CPU-s per s) |')
    print('|---|---|---|---|')
    for name, _ in cases:
        r = results[name]
        print(f'| {name} | {med(r["start_ms"]):.0f} | {med(r["idle_cpu"]):.4f} | {med(r["anim_cpu"]):.3f} |')


if __name__ == '__main__':
    main()
