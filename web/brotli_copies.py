#!/usr/bin/env python3
"""Writes beside each given file its brotli-compressed copy (<file>.br, at the highest quality),
for servers that send those to browsers that take them (Caddy's precompressed, nginx's
brotli_static): a fifth smaller than gzip's. Run with Debian's python3 (python3-brotli).

    brotli_copies.py <file>...
"""
import sys

import brotli

for name in sys.argv[1:]:
    with open(name, 'rb') as f:
        data = f.read()
    with open(name + '.br', 'wb') as f:
        f.write(brotli.compress(data, quality=11))
