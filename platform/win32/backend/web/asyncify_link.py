#!/usr/bin/env python3
"""Links the page's program with Asyncify instrumenting only the functions that can be on the
stack when the program waits (GetMessage and the modal loops unwind to the browser there).

Emscripten's Asyncify, by default, takes every call through a pointer as able to reach a wait,
and so instruments nearly every function that makes one and every function above those: a
third of the module. Here the link runs twice. The first produces the module as Asyncify sees
it (optimised, with its names, nothing instrumented); from it this script finds what can wait:

  - a function calling an import that waits (EM_ASYNC_JS's, emscripten_sleep and the others
    Emscripten lets unwind),
  - a function of ours that calls through a pointer or a virtual function (window and dialog
    procedures, timer and hook procedures, MFC's message maps and virtual members, the
    backend's interface): any of those may reach a modal loop,
  - a function that calls one of those directly, and so on up to main.

Calls through pointers in FreeType, the C library and the C++ runtime never reach a wait: they
call their own functions (FreeType's drivers and streams, printf's, the type_info members that
dynamic_cast asks, exit's handlers). Those are named in the never-list given (wildcards '*'),
FreeType's by its archive (the link's libfreetype*.a). The second link, the real one, instruments what was found and
ignores the other indirect calls.

Used as the program's link launcher (RULE_LAUNCH_LINK):
    asyncify_link.py --never <list> --never-archive libfreetype --wasm-dis <wasm-dis> --nm <llvm-nm>
                     -- <link command>
"""
import argparse
import fnmatch
import os
import re
import subprocess
import sys
import tempfile


def unescape(name):
    return re.sub(r'\\([0-9a-f]{2})', lambda m: chr(int(m.group(1), 16)), name)


# The imports Emscripten lets unwind by default (its ASYNCIFY_IMPORTS), EM_ASYNC_JS's among them.
ASYNC_IMPORTS = ['__asyncjs__*', 'emscripten_sleep', 'emscripten_wget*', 'emscripten_idb_*', 'SDL_Delay',
                 'emscripten_scan_registers', 'emscripten_lazy_load_code', 'emscripten_fiber_swap', 'fd_sync',
                 '__wasi_fd_sync', '_emval_await', '_dlopen_js']


def call_graph(wat, async_imports):
    """Direct callees, which call through a pointer, and the imports that wait."""
    calls, indirect, waits = {}, set(), set()
    current = None
    for line in wat.splitlines():
        if line.startswith(' (import '):
            m = re.match(r' \(import "[^"]*" "([^"]*)" \(func (\$\S+)', line)
            if m and any(fnmatch.fnmatchcase(m.group(1), p) for p in async_imports):
                waits.add(unescape(m.group(2)[1:]))
        elif line.startswith(' (func '):
            current = unescape(line.split()[1][1:])
            calls[current] = set()
        elif current is not None:
            if '(call_indirect ' in line:
                indirect.add(current)
            for callee in re.findall(r'\(call (\$\S+)', line):
                calls[current].add(unescape(callee[1:]))
    return calls, indirect, waits


def can_wait(calls, indirect, waits, never):
    found = set(waits) | {f for f in indirect if not never(f)}
    callers = {}
    for f, callees in calls.items():
        for c in callees:
            callers.setdefault(c, set()).add(f)
    todo = list(found)
    while todo:
        for caller in callers.get(todo.pop(), ()):
            if caller not in found:
                found.add(caller)
                todo.append(caller)
    return found - waits


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--never', required=True)
    parser.add_argument('--never-archive', action='append', default=[])
    parser.add_argument('--wasm-dis', required=True)
    parser.add_argument('--nm', required=True)
    parser.add_argument('command', nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ['--'] else args.command
    if not any(a == '-sASYNCIFY' for a in command):
        os.execvp(command[0], command)

    patterns = [line.strip() for line in open(args.never) if line.strip() and not line.startswith('#')]
    never_names = set()
    archives = [a for a in command if a.endswith('.a') and
                any(os.path.basename(a).startswith(n) for n in args.never_archive)]
    for archive in archives:
        listing = subprocess.run([args.nm, '--defined-only', archive], capture_output=True, text=True,
                                 check=True).stdout
        never_names.update(parts[2] for parts in (l.split() for l in listing.splitlines()) if len(parts) == 3)

    def never(name):
        return name in never_names or any(fnmatch.fnmatchcase(name, p) for p in patterns)

    out = command[command.index('-o') + 1]
    with tempfile.TemporaryDirectory(prefix='varnel-asyncify-') as tmp:
        # The module as Asyncify sees it: an only-list naming nothing instruments nothing.
        probe = [a for a in command if not a.startswith('-sASYNCIFY_')]
        probe[probe.index('-o') + 1] = os.path.join(tmp, 'probe.js')
        nothing = os.path.join(tmp, 'nothing')
        open(nothing, 'w').write('varnel_nothing')
        probe += ['--profiling-funcs', f"-sASYNCIFY_ONLY=['@{nothing}']"]
        subprocess.run(probe, check=True, stderr=subprocess.DEVNULL)
        wat = subprocess.run([args.wasm_dis, os.path.join(tmp, 'probe.wasm')], capture_output=True, text=True,
                             check=True).stdout
        async_imports = ASYNC_IMPORTS + [name.split('.')[-1] for a in command if a.startswith('-sASYNCIFY_IMPORTS=')
                                         for name in re.findall(r"[\w$.*]+", a.split('=', 1)[1])]
        calls, indirect, waits = call_graph(wat, async_imports)
        found = can_wait(calls, indirect, waits, never)
        # Emscripten reads '.', '#' and '?' in a list's file name as ' ', '&' and ','; the
        # temporary directory's name has none.
        listed = os.path.join(tmp, 'asyncify_add')
        with open(listed, 'w') as f:
            f.write(','.join(sorted(found)))
        with open(os.path.join(os.path.dirname(os.path.abspath(out)), 'asyncify-add.txt'), 'w') as f:
            f.write('\n'.join(sorted(found)) + '\n')
        # The symbol map beside the program (Varnel.js.symbols) names its functions, which the
        # module served leaves out.
        final = command + ['-sASYNCIFY_IGNORE_INDIRECT', f"-sASYNCIFY_ADD=['@{listed}']", '--emit-symbol-map']
        done = subprocess.run(final, stderr=subprocess.PIPE, text=True)
        sys.stderr.write(done.stderr)
        if done.returncode != 0:
            sys.exit(done.returncode)
        # Both links must have made the same functions: one the first did not see could wait
        # without being able to unwind.
        if 'Asyncify addlist contained a non-' in done.stderr:
            sys.exit('asyncify_link.py: a function the first link found is not in the second')
        served = subprocess.run([args.wasm_dis, os.path.splitext(out)[0] + '.wasm'], capture_output=True, text=True,
                                check=True).stdout
        imported = sum(1 for line in served.splitlines() if line.startswith(' (import ') and ' (func ' in line)
        linked = set()
        with open(out + '.symbols') as f:
            for line in f:
                index, name = line.rstrip('\n').split(':', 1)
                if int(index) >= imported:
                    linked.add(unescape(name))
        unseen = sorted(n for n in linked - set(calls) if not n.startswith('asyncify_'))
        if unseen:
            sys.exit('asyncify_link.py: the second link has functions the first did not: ' + ', '.join(unseen[:10]))


if __name__ == '__main__':
    main()
