#!/usr/bin/env python3
"""Writes Varnel.data, the fonts the page hands the program as it starts: "VFNT", then each
file as its length (4 bytes, little-endian) and its bytes, in the order given (gdi/FontTable.cpp
reads them so; the page's loader checks the lengths add up).

    pack_fonts.py <output> <font file>...
"""
import struct
import sys

out = bytearray(b'VFNT')
for name in sys.argv[2:]:
    data = open(name, 'rb').read()
    out += struct.pack('<I', len(data)) + data
open(sys.argv[1], 'wb').write(out)
