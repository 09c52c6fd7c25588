#!/usr/bin/env python3
"""Lists the processes that carry a mark in their environment (NAME=VALUE), other than the
given process ids: what a run started and left behind, whatever process group or session it
moved to. One line per process (pid and command line), or only the ids with --pids.
  leftovers.py NAME=VALUE [PID...] [--pids]"""

import os
import sys


def marked(mark, exclude):
    # Ourselves and the shell that asked (a subshell of the run, so it carries the mark too).
    exclude = exclude | {os.getpid(), os.getppid()}
    for entry in os.listdir('/proc'):
        if not entry.isdigit() or int(entry) in exclude:
            continue
        try:
            with open(f'/proc/{entry}/environ', 'rb') as f:
                env = f.read().split(b'\0')
            if mark not in env:
                continue
            with open(f'/proc/{entry}/cmdline', 'rb') as f:
                cmdline = f.read().replace(b'\0', b' ').decode(errors='replace').strip()
            with open(f'/proc/{entry}/stat', 'rb') as f:
                state = f.read().rsplit(b')', 1)[-1].split()[0]
        except OSError:
            continue  # ended meanwhile, or not ours to read
        if state == b'Z':
            continue  # already ended, waiting for its parent
        yield int(entry), cmdline


def main(argv):
    ids_only = '--pids' in argv
    args = [a for a in argv if a != '--pids']
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    mark = args[0].encode()
    exclude = {int(a) for a in args[1:]}
    for pid, cmdline in marked(mark, exclude):
        print(pid if ids_only else f'{pid} {cmdline}')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
