"""The page's accessibility tree, as a screen reader in the browser reads it (Chromium's
DevTools Accessibility domain): the dialog's controls with their roles, names and values,
values that follow the program, focus that moves both ways, a slider element moved from the
keyboard, the readouts announced politely, and elements that lie over their controls' pixels."""

import time

from harness import check, wait_for
from run_e2e import drag_source

SCENARIOS = []


def scenario(fn):
    SCENARIOS.append(fn)
    return fn


def ax_nodes(s):
    """The page's accessibility tree: the nodes of the program's layer, in document order, as
    dicts of role, name, value, properties."""
    s.cdp('Accessibility.enable')
    nodes = s.cdp('Accessibility.getFullAXTree')['nodes']
    out = []
    for n in nodes:
        if n.get('ignored'):
            continue
        props = {p['name']: p['value'].get('value') for p in n.get('properties', [])}
        out.append({'role': n.get('role', {}).get('value'), 'name': n.get('name', {}).get('value', ''),
                    'value': n.get('value', {}).get('value'), 'props': props,
                    'node': n.get('backendDOMNodeId')})
    return out


def of_role(nodes, role):
    return [n for n in nodes if n['role'] == role]


def number(v):
    return float(v) if v not in (None, '') else None


def element_rects(s, selector):
    """Where the elements lie, in the screen's pixels."""
    return s.script('''
        var screen = document.getElementById('win32-screen').getBoundingClientRect();
        var k = VarnelScreen.scale();
        return Array.from(document.querySelectorAll(arguments[0])).map(function (el) {
            var r = el.getBoundingClientRect();
            return [Math.round((r.left - screen.left) / k), Math.round((r.top - screen.top) / k),
                    Math.round((r.right - screen.left) / k), Math.round((r.bottom - screen.top) / k)];
        });'''.replace('arguments[0]', repr(selector)))


@scenario
def screen_readers_read_and_drive_the_page(p, s):
    nodes = wait_for('the dialog in the accessibility tree', lambda: (
        lambda n: n if [d for d in of_role(n, 'dialog') if d['name'] == 'Varnel Demonstration'] else None)(ax_nodes(s)))
    sliders = of_role(nodes, 'slider')
    check([n['name'] for n in sliders] == ['', '', 'Progress bar', 'Progress bar'],
          f'the sliders are named {[n["name"] for n in sliders]}')
    check(all(number(n['value']) == 0 and n['props'].get('valuemin') == 0 and n['props'].get('valuemax') == 1000
              for n in sliders), f'the sliders read {[(n["value"], n["props"]) for n in sliders]}')
    check(sliders[3]['props'].get('orientation') == 'vertical', f'the vertical slider says {sliders[3]["props"]}')
    buttons = [n['name'] for n in of_role(nodes, 'button')]
    check('Step It!' in buttons and 'Random Colors' in buttons, f'the buttons are {buttons}')
    stops = [n for n in of_role(nodes, 'button') if n['name'] == 'Stop']
    check(stops and all(n['props'].get('disabled') for n in stops), f'"Stop" is not unavailable: {stops}')
    check([n['name'] for n in of_role(nodes, 'group')][:2] == ['Controls', 'Debug screen'],
          f'the groups are {[n["name"] for n in of_role(nodes, "group")]}')
    check(of_role(nodes, 'progressbar') and of_role(nodes, 'textbox'), 'no progress bar or no edit')
    live = [n for n in nodes if n['props'].get('live') == 'polite']
    check(len(live) >= 2, f'the readouts are not announced politely: {live}')

    # Laid over the controls' pixels.
    rects = element_rects(s, '#win32-accessible [role=slider]')
    for got, name in zip((rects[0], rects[2], rects[3]), ('slider_source', 'horz', 'vert')):
        want = p.rect(name)
        check(all(abs(a - b) <= 3 for a, b in zip(got, (want.left, want.top, want.right, want.bottom))),
              f'the element of {name} lies at {got}, its pixels at {want}')

    # The page's focus follows the program's: the slider bar has it first, Tab moves both.
    def focused_slider():
        return [i for i, n in enumerate(of_role(ax_nodes(s), 'slider')) if n['props'].get('focused')]
    wait_for('the slider bar element to have the focus', lambda: focused_slider() == [0])
    s.key('Tab')
    wait_for('Tab to move the page\'s focus to the progress slider', lambda: focused_slider() == [1])

    # A screen reader moving to a slider gives it the program's focus: End then moves it.
    s.script("document.querySelectorAll('#win32-accessible [role=slider]')[2].focus()")
    s.key('End')
    wait_for('End on the shaded slider the page focused', lambda: number(of_role(ax_nodes(s), 'slider')[2]['value']) == 1000)

    # An increment from the slider element moves the program's slider as the keyboard does,
    # and the shaded sliders follow it.
    s.script("document.querySelectorAll('#win32-accessible [role=slider]')[0].focus()")
    wait_for('the slider bar to take the focus back', lambda: focused_slider() == [0])
    s.key('Right')
    wait_for('the increment to reach the sliders', lambda: (lambda v: number(v[0]['value']) == 1 and
             number(v[2]['value']) == 1)(of_role(ax_nodes(s), 'slider')))

    # Dragged with the pointer: the values follow.
    drag_source(p, s, 'slider_source', 0.5)
    wait_for('the sliders to read about 500', lambda: all(
        abs(number(n['value']) - 500) <= 40 for n in of_role(ax_nodes(s), 'slider')[0:4:2]))

    # While the animation runs, the slider's value follows every tick but the readout's live
    # region holds still (nothing is announced tick by tick); once it stops, the last value is.
    def readout():
        return s.script("return document.querySelectorAll('#win32-accessible [aria-live=polite]')[0].textContent")
    p.click_control('slider_start')
    p.click_control('progress_start')
    held, values = set(), set()
    # The model reaches the page at most every 50 ms, however often the animations tick (75
    # times a second together, each tick a burst of events).
    models = s.script('return [VarnelAria.stats.models, performance.now()]')
    for _ in range(8):
        held.add(readout())
        values.add(number(of_role(ax_nodes(s), 'slider')[0]['value']))
        time.sleep(0.1)
    sent = s.script('return [VarnelAria.stats.models, performance.now()]')
    p.click_control('slider_stop')
    p.click_control('progress_stop')
    check(len(values) > 2, f'the slider element did not follow the animation: {values}')
    check(len(held) == 1, f'the readout was announced on the ticks: {held}')
    check(sent[0] - models[0] <= 2 + (sent[1] - models[1]) / 50,
          f'{sent[0] - models[0]} models in {sent[1] - models[1]:.0f} ms')

    def settled():
        first = number(of_role(ax_nodes(s), 'slider')[0]['value'])
        time.sleep(0.3)
        return str(int(first)) if number(of_role(ax_nodes(s), 'slider')[0]['value']) == first else None
    final = wait_for('the slider to hold still', settled)
    wait_for('the readout to announce where the animation stopped', lambda: readout() == final, timeout=5)

    # The About box is in the page's tree too, and leaves it when it closes.
    s.key('alt+space')
    wait_for('the system menu', lambda: len(s.window_list()) > 1)
    s.key('Up', 'Return')

    def about():
        nodes = ax_nodes(s)
        return nodes if [d for d in of_role(nodes, 'dialog') if d['name'] == 'About Varnel'] else None
    nodes = wait_for('"About Varnel" in the accessibility tree', about)
    check('OK' in [n['name'] for n in of_role(nodes, 'button')], 'the About box has no "OK" button')
    s.key('Escape')
    wait_for('the About box to leave the tree', lambda: about() is None)
