#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora in tests/fixtures/fuzz/<target>/seeds from the
program's own compiled resources (build/<preset>/res/Varnel.res), and the hand-made
regression cases of the faults the fuzzers found, in tests/fixtures/fuzz/<target>/regressions.

    python3 tools/fuzz_seeds.py build/linux/res/Varnel.res
"""

import random
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / 'tests' / 'fixtures' / 'fuzz'
RT_ICON, RT_DIALOG, RT_STRING, RT_GROUP_ICON = 3, 5, 6, 14


def read_res(path):
    """(type, name) -> data for every record with ordinal type and name."""
    data = Path(path).read_bytes()
    out, pos = {}, 0
    while pos + 8 <= len(data):
        size, header = struct.unpack_from('<II', data, pos)
        fields = data[pos + 8:pos + header]
        if fields[:2] == b'\xff\xff' and fields[4:6] == b'\xff\xff':
            kind, name = struct.unpack_from('<H', fields, 2)[0], struct.unpack_from('<H', fields, 6)[0]
            out[(kind, name)] = data[pos + header:pos + header + size]
        pos = (pos + header + size + 3) & ~3
    return data, out


def write(target, kind, name, data):
    d = OUT / target / kind
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)


def icon_input(group, image):
    return struct.pack('<H', len(group)) + group + image


def dialogex(cx, cy, style=0x90C80048):  # WS_POPUP|WS_VISIBLE|WS_CAPTION|WS_SYSMENU|DS_SETFONT|DS_MODALFRAME
    t = struct.pack('<HHIII', 1, 0xFFFF, 0, 0, style)
    t += struct.pack('<Hhhhh', 1, 0, 0, cx, cy)
    t += b'\0\0\0\0' + 'Huge\0'.encode('utf-16-le')
    t += struct.pack('<HHBB', 8, 400, 0, 1) + 'MS Shell Dlg\0'.encode('utf-16-le')
    while len(t) % 4:
        t += b'\0'
    # One static control as large as the dialog.
    t += struct.pack('<IIIhhhhI', 0, 0, 0x50000000, 0, 0, cx, cy, 0xFFFF)
    t += struct.pack('<HH', 0xFFFF, 0x0082) + 'x\0'.encode('utf-16-le') + b'\0\0'
    return t


def with_point_size(template, points):
    """A DIALOGEX template with its font's point size (and weight) replaced: the fuzzer's
    slowest find, the program's own dialog in a 65528-point font."""
    t = bytearray(template)
    p = 26
    for _ in range(3):  # menu, class, title
        if t[p:p + 2] == b'\xff\xff':
            p += 4
        else:
            while t[p:p + 2] != b'\0\0':
                p += 2
            p += 2
    struct.pack_into('<HH', t, p, points, 0xFFFF)
    return bytes(t)


def main():
    image, res = read_res(sys.argv[1] if len(sys.argv) > 1 else ROOT / 'build/linux/res/Varnel.res')
    write('res_image', 'seeds', 'varnel.res', image)
    write('dialog_template', 'seeds', 'about-100.bin', res[(RT_DIALOG, 100)])
    write('dialog_template', 'seeds', 'main-102.bin', res[(RT_DIALOG, 102)])
    write('string_table', 'seeds', 'block-7.bin', res[(RT_STRING, 7)])
    group = res[(RT_GROUP_ICON, 128)]
    count = struct.unpack_from('<H', group, 4)[0]
    for i in range(count):
        entry = group[6 + 14 * i:20 + 14 * i]
        w, h, bits, ident = entry[0], entry[1], struct.unpack_from('<H', entry, 6)[0], struct.unpack_from('<H', entry, 12)[0]
        write('icon', 'seeds', f'group-128-image-{ident}-{w}x{h}x{bits}.bin', icon_input(group, res[(RT_ICON, ident)]))
    write('png_writer', 'seeds', 'screen-dialog.bin', b'1280x1024\n' + struct.pack('<iiii', 10, 20, 486, 458))
    write('png_writer', 'seeds', 'small.bin', b'96x64\n' + struct.pack('<iiii', -5, 3, 50, 40))
    rng = random.Random(9)
    for n in range(4):
        write('input_events', 'seeds', f'random-{n}.bin', bytes(rng.randrange(256) for _ in range(600)))
    # Straight to the About box, then around it; and Freeze with both animations started.
    write('input_events', 'seeds', 'about.bin', bytes([18, 0, 2, 3, 1, 0, 4, 200, 7]))
    write('input_events', 'seeds', 'freeze-animate.bin', bytes([15, 0, 0, 0, 15, 2, 0, 0, 15, 5, 0, 0, 13, 5, 220, 14, 2, 100]))

    # Regression cases.
    write('icon', 'regressions', 'group-count-without-entries.bin', icon_input(b'\0\0\1\0\1\0', res[(RT_ICON, 1)]))
    header = struct.pack('<IiiHHIIiiII', 40, 1, 1, 1, 32, 0, 0, 0, 0, 0, 0)
    write('icon', 'regressions', 'image-height-1.bin', icon_input(group, header))
    write('dialog_template', 'regressions', 'dialog-32767-dlu.bin', dialogex(32767, 32767))
    write('dialog_template', 'regressions', 'dialog-negative-size.bin', dialogex(-32768, -1))
    write('dialog_template', 'regressions', 'main-dialog-in-65528-point.bin', with_point_size(res[(RT_DIALOG, 102)], 65528))
    write('png_writer', 'regressions', 'screen-size-overflow.bin',
          b'99999999999x4294967297\n' + struct.pack('<iiii', -2**31, 2**31 - 1, 2**31 - 1, -2**31))
    write('string_table', 'regressions', 'length-past-end.bin', b'\xff\xff' + 'a'.encode('utf-16-le'))
    write('res_image', 'regressions', 'header-past-end.bin', struct.pack('<II', 0, 32) + b'\0' * 24 + struct.pack('<II', 16, 0x7FFFFFF0))
    write('png_writer', 'regressions', 'window-far-off.bin', b'96x64\n' + struct.pack('<iiii', 2**31 - 1, 2**31 - 1, 2**31 - 1, 2**31 - 1))


if __name__ == '__main__':
    main()
