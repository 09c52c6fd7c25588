#!/usr/bin/python3
"""An assistive technology's side of the accessibility e2e test: a pyatspi client on the
session's accessibility bus that answers one JSON command per line on stdin with one JSON line
on stdout, and listens for the program's events meanwhile.

Commands: {"do": "tree"}, {"do": "events"} (and forget them), {"do": "set", "path": [i, ...],
"value": v}, {"do": "press", "name": "..."}, {"do": "focus", "path": [...]}.
Runs on Debian's own python3, where python3-pyatspi lives."""

import json
import sys
import time

import pyatspi
from gi.repository import GLib

APP = 'Varnel'
events = []


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            return app
    return None


def node(acc):
    out = {'role': acc.getRoleName(), 'name': acc.name,
           'states': sorted(pyatspi.stateToString(s) for s in acc.getState().getStates())}
    try:
        value = acc.queryValue()
        out['value'] = value.currentValue
        out['range'] = [value.minimumValue, value.maximumValue]
    except NotImplementedError:
        pass
    try:
        text = acc.queryText()
        out['text'] = text.getText(0, -1)
    except NotImplementedError:
        pass
    try:
        action = acc.queryAction()
        out['actions'] = [action.getName(i) for i in range(action.nActions)]
    except NotImplementedError:
        pass
    ext = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    out['extents'] = [ext.x, ext.y, ext.width, ext.height]
    out['children'] = [node(c) for c in acc]
    return out


def at(path):
    acc = application()
    for i in path:
        acc = acc[i]
    return acc


def heard(event):
    try:
        source = event.source
        events.append({'type': event.type, 'role': source.getRoleName(), 'name': source.name,
                       'detail1': event.detail1})
    except Exception as e:  # a source gone meanwhile
        events.append({'type': event.type, 'error': str(e)})


def answer(command):
    what = command['do']
    if what == 'tree':
        app = application()
        return {'app': app is not None, 'windows': [node(w) for w in app] if app else []}
    if what == 'events':
        out = list(events)
        events.clear()
        return {'events': out}
    if what == 'set':
        value = at(command['path']).queryValue()
        value.currentValue = float(command['value'])
        return {'ok': True}
    if what == 'press':
        found = []

        def look(acc):
            if acc.getRoleName() == 'push button' and acc.name == command['name']:
                found.append(acc)
            for c in acc:
                look(c)
        look(application())
        if not found:
            return {'ok': False}
        return {'ok': bool(found[0].queryAction().doAction(0))}
    if what == 'focus':
        return {'ok': bool(at(command['path']).queryComponent().grabFocus())}
    return {'error': f'no command {what}'}


def on_line(source, condition):
    line = sys.stdin.readline()
    if not line:
        pyatspi.Registry.stop()
        return False
    try:
        reply = answer(json.loads(line))
    except Exception as e:
        reply = {'error': f'{type(e).__name__}: {e}'}
    print(json.dumps(reply), flush=True)
    return True


def main():
    deadline = time.monotonic() + 30
    while application() is None and time.monotonic() < deadline:
        time.sleep(0.2)
    for kind in ('object:state-changed:focused', 'object:property-change:accessible-value',
                 'object:value-changed', 'object:property-change:accessible-name', 'focus:'):
        pyatspi.Registry.registerEventListener(heard, kind)
    print(json.dumps({'ready': application() is not None}), flush=True)
    GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, on_line)
    pyatspi.Registry.start()


if __name__ == '__main__':
    main()
