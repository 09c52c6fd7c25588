#!/usr/bin/env python3
"""docs/architecture.md names every library of platform/win32 and what it holds: each folder has
a row in the table of libraries, and the row names each of the folder's source files (by its
name, with or without .cpp) or the subfolder it sits in. Fails, listing what a row leaves out.

    check_architecture_doc.py <source dir>"""
import pathlib
import re
import sys


def main():
    root = pathlib.Path(sys.argv[1])
    win32 = root / 'platform' / 'win32'
    rows = {}
    for line in (root / 'docs' / 'architecture.md').read_text().splitlines():
        cells = [c.strip() for c in line.split('|')]
        if len(cells) > 3 and cells[1].startswith('`win32'):
            folder = cells[2].strip('`').rstrip('/')
            rows[folder] = ' '.join(cells[3:])
    faults = []
    folders = sorted(p.name for p in win32.iterdir() if p.is_dir())
    for folder in folders:
        row = rows.get(folder)
        if row is None:
            faults.append(f'{folder}/ has no row')
            continue
        words = set(re.findall(r'[A-Za-z0-9_]+', row))
        for source in sorted((win32 / folder).rglob('*.cpp')):
            relative = source.relative_to(win32 / folder)
            sub = relative.parts[0] if len(relative.parts) > 1 else None
            if source.stem in words or (sub and sub in words):
                continue
            faults.append(f'the row of {folder}/ does not name {relative}')
    for folder in sorted(set(rows) - set(folders)):
        faults.append(f'the row of {folder}/ names a folder that is not there')
    for fault in faults:
        print(fault)
    print(f'architecture doc: {len(folders)} folders, {len(faults)} faults')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
