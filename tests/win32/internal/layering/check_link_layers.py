#!/usr/bin/env python3
"""Link-level layering of platform/win32: reads, with nm, the symbols each win32_* static
library needs and defines, and fails when a library takes a symbol from a library above it
or from one its CMake target does not name.

    check_link_layers.py <libraries file> [<nm>]

The libraries file has one line per library: <name> <archive> [<named library>...], in the
order of the layers from the bottom up (CMake writes it at configure time)."""
import subprocess
import sys


def symbols(nm, archive):
    """(defined, undefined) symbol names of one archive."""
    out = subprocess.run([nm, '--format=posix', archive], check=True, capture_output=True, text=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2 or line.endswith(':'):
            continue  # an archive member's heading
        name, kind = parts[0], parts[1]
        if kind == 'U':
            undefined.add(name)
        elif kind not in ('w', 'v'):
            defined.add(name)
    return defined, undefined


def main():
    nm = sys.argv[2] if len(sys.argv) > 2 else 'nm'
    libraries = []
    with open(sys.argv[1]) as f:
        for line in f:
            fields = line.split()
            if fields:
                libraries.append((fields[0], fields[1], set(fields[2:])))
    rank = {name: i for i, (name, _, _) in enumerate(libraries)}
    defined_in = {}
    needs = {}
    for name, archive, _ in libraries:
        defined, undefined = symbols(nm, archive)
        for s in defined:
            defined_in.setdefault(s, set()).add(name)
        needs[name] = undefined - defined
    faults = []
    for name, _, named in libraries:
        taken = {}
        for s in needs[name]:
            owners = defined_in.get(s, set()) - {name}
            if owners and not owners & named:
                taken.setdefault(min(owners, key=rank.get), []).append(s)
        for owner, syms in sorted(taken.items()):
            why = 'a library above it' if rank[owner] > rank[name] else 'a library it does not name in CMake'
            shown = ', '.join(sorted(syms)[:4]) + (' ...' if len(syms) > 4 else '')
            faults.append(f'{name} takes {len(syms)} symbols from {owner}, {why}: {shown}')
        for other in named:
            if other in rank and rank[other] > rank[name]:
                faults.append(f'{name} names {other} in CMake, a library above it')
    for fault in faults:
        print(fault)
    print(f'link layering: {len(libraries)} libraries, {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
