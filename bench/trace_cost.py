#!/usr/bin/env python3
"""What the runtime's trace facility costs while no channel is on.

Times the control and dialog repaints (varnel_timing's repaint/ figures) of the native build as
it ships, the trace points built in and WIN32RT_TRACE unset, against a build made with
-DVARNEL_TRACE=OFF, where every trace point compiles away. The two programs run in interleaved
rounds, one first in one round and the other first in the next, so that a machine that speeds
up or slows down during the run weighs on both alike. Each line gives the median of the rounds
with their range (min-max) in nanoseconds per repaint, and the difference of the medians.

  python3 bench/trace_cost.py [--rounds N] [--jobs N]

Builds what it needs first: build/linux (the linux preset) and build/linux-trace-off.
"""

import argparse
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TRACED = os.path.join(ROOT, "build", "linux")
UNTRACED = os.path.join(ROOT, "build", "linux-trace-off")
FIGURES = "repaint/"


def build(jobs):
    quiet = {"stdout": subprocess.DEVNULL, "cwd": ROOT, "check": True}
    if not os.path.exists(os.path.join(TRACED, "build.ninja")):
        subprocess.run(["cmake", "--preset", "linux"], **quiet)
    if not os.path.exists(os.path.join(UNTRACED, "build.ninja")):
        # The linux preset's build type and generator; only the trace points differ.
        subprocess.run(["cmake", "-S", ROOT, "-B", UNTRACED, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DVARNEL_TRACE=OFF",
                        "-DVARNEL_BUILD_TESTS=OFF"], **quiet)
    for tree in (TRACED, UNTRACED):
        subprocess.run(["cmake", "--build", tree, "-j", str(jobs), "--target", "varnel_timing"], **quiet)


def run(tree, env):
    out = subprocess.run([os.path.join(tree, "bench", "varnel_timing"), FIGURES], env=env,
                         capture_output=True, text=True, check=True).stdout
    figures = {}
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) >= 2 and fields[0].startswith(FIGURES):
            figures[fields[0]] = float(fields[1])
    if not figures:
        sys.exit(f"trace_cost: {tree}/bench/varnel_timing timed no {FIGURES} figure")
    return figures


def spread(values):
    return f"{statistics.median(values):9.0f} ({min(values):.0f}-{max(values):.0f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rounds", type=int, default=7)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    if args.rounds < 1:
        parser.error("--rounds must be at least 1")
    build(args.jobs)

    # Headless, and every channel off: the build as a user runs it.
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WIN32RT_TRACE")}
    env["WIN32RT_BACKEND"] = "headless"
    times = {TRACED: {}, UNTRACED: {}}
    for r in range(args.rounds):
        order = (TRACED, UNTRACED) if r % 2 == 0 else (UNTRACED, TRACED)
        for tree in order:
            for name, ns in run(tree, env).items():
                times[tree].setdefault(name, []).append(ns)

    print(f"trace cost: ns per repaint, median (min-max) of {args.rounds} interleaved rounds")
    print(f"{'figure':<18} {'built in, off':>26} {'compiled out':>26} {'difference':>11}")
    for name in sorted(times[TRACED]):
        on, out = times[TRACED][name], times[UNTRACED].get(name)
        if not out:
            continue
        diff = 100.0 * (statistics.median(on) / statistics.median(out) - 1.0)
        print(f"{name:<18} {spread(on):>26} {spread(out):>26} {diff:>+10.1f}%")


if __name__ == "__main__":
    main()
