#!/usr/bin/env python3
"""Writes the Debian changelog of the varnel package from CHANGELOG.md: one entry per released
version (the Unreleased section is not a release), newest first, its items as Debian's
bullets, dated at the release's day.

    python3 tools/deb_changelog.py CHANGELOG.md OUT "Name <address>"
"""
import datetime
import re
import sys
import textwrap


def releases(text):
    """[(version, date, [item, ...])] in the file's order."""
    found = []
    item = None
    for line in text.splitlines():
        heading = re.match(r'^## \[([^\]]+)\](?: - (\d{4}-\d{2}-\d{2}))?\s*$', line)
        if heading:
            found.append((heading.group(1), heading.group(2), []))
            item = None
        elif not found or line.startswith('[') and ']:' in line:
            item = None
        elif line.startswith('- '):
            item = [line[2:].strip()]
            found[-1][2].append(item)
        elif line.startswith('  ') and item is not None:
            item.append(line.strip())
        elif line.startswith('### '):
            item = None
    return [(v, d, [' '.join(i).replace('`', '') for i in items]) for v, d, items in found if d]


def main():
    source, out, maintainer = sys.argv[1:4]
    entries = []
    for version, date, items in releases(open(source, encoding='utf-8').read()):
        day = datetime.datetime.strptime(date, '%Y-%m-%d').replace(tzinfo=datetime.timezone.utc)
        bullets = '\n'.join(textwrap.fill(i, width=78, initial_indent='  * ', subsequent_indent='    ')
                            for i in items)
        # RFC 5322 date, in English whatever the locale.
        stamp = '{}, {:02d} {} {} 00:00:00 +0000'.format(
            ('Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun')[day.weekday()], day.day,
            ('Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec')[day.month - 1],
            day.year)
        entries.append(f'varnel ({version}) unstable; urgency=medium\n\n{bullets}\n\n -- {maintainer}  {stamp}\n')
    if not entries:
        sys.exit(f'{source}: no released version')
    with open(out, 'w', encoding='utf-8') as f:
        f.write('\n'.join(entries))


if __name__ == '__main__':
    main()
