#!/usr/bin/env python3
"""The packages as users get them (bash tools/package.sh writes them to build/packages/):

- the Windows installer on Wine, silently, once per user and once per machine: the installed
  Varnel.exe opens its dialog, the Start-menu shortcut points at it with its icon, "Apps &
  features" has the version block's name, version and publisher, and the uninstaller takes
  away every file and registry key the installation added;
- the ZIP holds the stripped Varnel.exe with README and copyright note;
- the Debian package, installed with dpkg into a throwaway root: `varnel` paints the dialog
  headless from its installed path, the desktop entry, icons and metainfo are valid, lintian
  finds no error, and dpkg -r leaves nothing behind;
- the library packages (CVarnelCtrl, our MFC and Win32 layers), unpacked: examples/ builds
  against each and its dialog paints its shaded control, natively and on Wine.

    python3 tests/packaging/run_packaging.py [--packages DIR] [case ...]
"""

import sys
sys.dont_write_bytecode = True  # keep the source tree clean

import argparse
import os
import re
import shutil
import struct
import subprocess
import tarfile
import tempfile
import time
import traceback
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / 'e2e'))

from harness import CHANNEL, PANEL_RIM, ROOT, THUMB, WINE_RUN, Failure, Session, check, wait_for  # noqa: E402

CASES = []


def case(fn):
    CASES.append(fn)
    return fn


def version():
    """The version block's version, which every package must carry."""
    rc = (ROOT / 'res' / 'Varnel.rc').read_text(encoding='cp1252')
    return re.search(r'VALUE "ProductVersion", "([^"]+)"', rc).group(1)


def rc_string(key):
    rc = (ROOT / 'res' / 'Varnel.rc').read_text(encoding='cp1252')
    return re.search(rf'VALUE "{key}", "([^"]*)"', rc).group(1)


def run(*args, **kwargs):
    kwargs.setdefault('capture_output', True)
    kwargs.setdefault('text', True)
    return subprocess.run([str(a) for a in args], **kwargs)


def png_size(path):
    data = Path(path).read_bytes()[:24]
    check(data[:8] == b'\x89PNG\r\n\x1a\n', f'{path} is no PNG')
    return struct.unpack('>II', data[16:24])


def few(items, limit=12):
    items = sorted(items)
    return str(items[:limit]) + (f' and {len(items) - limit} more' if len(items) > limit else '')


def rgb_pixels(png):
    """The picture as raw red, green, blue bytes."""
    return subprocess.run(['convert', str(png), '-depth', '8', 'rgb:-'], capture_output=True,
                          check=True).stdout


def contains_colour(data, colour):
    pattern = bytes(colour)
    return any(data[i:i + 3] == pattern for i in range(0, len(data), 3))


# --- the Windows installer on Wine -----------------------------------------------------------

UNINSTALL_KEY = r'Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnel'
SHORTCUT = 'Varnel Demonstration.lnk'


class Prefix:
    """The e2e tests' Wine prefix on a screen of its own, seen from outside: its files and its
    registry, exported with regedit."""

    def __init__(self, artifacts):
        # Wine must not mirror the Start menu into this machine's desktop menus.
        os.environ['WINEDLLOVERRIDES'] = 'mscoree,mshtml,winemenubuilder.exe='
        self.session = Session(ROOT / 'README.md', artifacts)
        self.root = Path(self.session.env['VARNEL_WINEPREFIX'])
        self.env = dict(self.session.env, WINEPREFIX=str(self.root))
        self.scratch = Path(tempfile.mkdtemp(prefix='varnel-reg-'))
        # The first run creates the prefix; that must not count as the installer's doing.
        self.wine('cmd', '/c', 'exit')

    def close(self):
        self.session.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def wine(self, *args, check_rc=True):
        result = run('bash', WINE_RUN, *args, env=self.session.env)
        if check_rc:
            check(result.returncode == 0, f'wine {" ".join(map(str, args))}: exit code '
                  f'{result.returncode}\n{result.stdout}{result.stderr}')
        return result

    def unix_path(self, windows_path):
        return Path(run('winepath', '-u', windows_path, env=self.env, check=True).stdout.strip()).resolve()

    def files(self):
        drive = self.root / 'drive_c'
        return {str(p.relative_to(drive)) for p in drive.rglob('*')}

    # Wine's volatile record of the running session's display settings, made by whichever
    # program first opens a window on the screen.
    SESSION_STATE = 'HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters'
    # Wine's console settings, written the first time a console program (reg.exe, which the
    # test itself runs) starts in the prefix: Windows has that key from the start.
    CONSOLE_STATE = 'HKEY_CURRENT_USER\\Console'

    def registry(self):
        """Every key of the current user's and the machine's software hives, with its values."""
        keys = {}
        for hive in ('HKEY_CURRENT_USER', r'HKEY_LOCAL_MACHINE\Software'):
            out = self.scratch / 'export.reg'
            self.wine('regedit', '/E', f'Z:{out}'.replace('/', '\\'), hive)
            key = None
            for line in out.read_text(encoding='utf-16').splitlines():
                if line.startswith('[') and line.endswith(']'):
                    name = line[1:-1]
                    wine_own = name.startswith(self.SESSION_STATE) or name == self.CONSOLE_STATE or \
                        name.startswith(self.CONSOLE_STATE + '\\')
                    key = None if wine_own else name
                    if key:
                        keys[key] = []
                elif key and line:
                    keys[key].append(line)
        return keys

    def uninstall_entry(self, hive):
        """The values of the uninstall key in one hive, or None without one."""
        result = run('wine', 'reg', 'query', f'{hive}\\{UNINSTALL_KEY}', env=self.env)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) == 3 and parts[1].startswith('REG_'):
                values[parts[0]] = parts[2]
            elif len(parts) == 2 and parts[1].startswith('REG_'):
                values[parts[0]] = ''
        return values

    def remove_leftovers(self):
        """A run that failed half-way may have left an installation behind."""
        for hive in ('HKCU', 'HKLM'):
            entry = self.uninstall_entry(hive)
            if entry is not None:
                shutil.rmtree(self.unix_path(entry['InstallLocation']), ignore_errors=True)
                run('wine', 'reg', 'delete', f'{hive}\\{UNINSTALL_KEY}', '/f', env=self.env)
        for p in (self.root / 'drive_c').rglob(SHORTCUT):
            p.unlink()


def read_shortcut(path):
    """Target, working folder, icon file and icon index of a .lnk shell link."""
    data = Path(path).read_bytes()
    check(len(data) >= 76 and struct.unpack_from('<I', data, 0)[0] == 0x4C, f'{path} is no shell link')
    flags, = struct.unpack_from('<I', data, 20)
    icon_index, = struct.unpack_from('<i', data, 56)
    at = 76
    if flags & 0x01:  # an item id list: skipped, the link info names the target as a path
        at += 2 + struct.unpack_from('<H', data, at)[0]
    target = None
    if flags & 0x02:
        info = at
        size, = struct.unpack_from('<I', data, info)
        base, = struct.unpack_from('<I', data, info + 16)
        if base:
            target = data[info + base:data.index(b'\0', info + base)].decode('cp1252')
        at += size
    strings = {}
    unicode = bool(flags & 0x80)
    for bit, name in ((0x04, 'name'), (0x08, 'relative'), (0x10, 'workdir'), (0x20, 'arguments'),
                      (0x40, 'icon')):
        if flags & bit:
            count, = struct.unpack_from('<H', data, at)
            at += 2
            width = 2 if unicode else 1
            raw = data[at:at + count * width]
            at += count * width
            strings[name] = raw.decode('utf-16-le' if unicode else 'cp1252').rstrip('\0')
    return {'target': target, 'workdir': strings.get('workdir'), 'icon': strings.get('icon'),
            'icon_index': icon_index, 'name': strings.get('name')}


# (command-line switch, hive of its uninstall key, folder the program goes to, where the
# shortcut goes, relative to drive C:, and how the uninstaller is started: by the command that
# "Apps & features" runs, or from its folder without a switch, as Explorer would)
INSTALL_MODES = (
    ('/CurrentUser', 'HKCU', r'users/[^/]+/AppData/Local/Programs/Varnel',
     r'users/[^/]+/AppData/Roaming/Microsoft/Windows/Start Menu/Programs', 'QuietUninstallString'),
    ('/AllUsers', 'HKLM', r'Program Files/Varnel', r'ProgramData/Microsoft/Windows/Start Menu/Programs',
     'QuietUninstallString'),
    ('/AllUsers', 'HKLM', r'Program Files/Varnel', r'ProgramData/Microsoft/Windows/Start Menu/Programs',
     None),
)
WINDOWS_FILES = {'Varnel.exe', 'README.txt', 'LICENSE.txt', 'THIRD-PARTY-NOTICES.txt'}
INSTALLED_FILES = WINDOWS_FILES | {'Uninstall.exe'}
# What Windows, not the installer, owns: the uninstaller runs from a copy in the user's Temp
# folder that the system clears, and the per-user program folder is a known folder the
# installer may be the first to create.
NOT_OURS = re.compile(r'^users/[^/]+/(Temp|AppData/Local/Programs)$')


def system_keys(hive_name):
    """The keys above the uninstall entry: Windows defines them, a fresh profile may lack them,
    and writing the entry creates them; an empty one left behind is no trace of Varnel."""
    parts = UNINSTALL_KEY.split('\\')
    return {'\\'.join([hive_name] + parts[:i]) for i in range(1, len(parts))}


def installer_mode(ctx, switch, hive, folder, menu, uninstall_with):
    prefix = ctx.prefix()
    setup = ctx.packages / f'Varnel-{ctx.version}-setup.exe'
    check(setup.is_file(), f'{setup} was not built')
    prefix.remove_leftovers()
    files_before, registry_before = prefix.files(), prefix.registry()

    prefix.wine(setup, '/S', switch)
    added = sorted(prefix.files() - files_before)
    added_files = [p for p in added if (prefix.root / 'drive_c' / p).is_file()]
    installed = [p for p in added_files if re.fullmatch(folder + r'/[^/]+', p)]
    check({p.rsplit('/', 1)[1] for p in installed} == INSTALLED_FILES,
          f'{switch}: installed {installed}, expected {sorted(INSTALLED_FILES)} in {folder}')
    shortcuts = [p for p in added_files if re.fullmatch(menu + '/' + re.escape(SHORTCUT), p)]
    check(len(shortcuts) == 1, f'{switch}: no Start-menu shortcut in {menu}; added: {few(added_files)}')
    check(set(added_files) == set(installed) | set(shortcuts),
          f'{switch}: files beyond the program and its shortcut: '
          f'{few(set(added_files) - set(installed) - set(shortcuts))}')

    entry = prefix.uninstall_entry(hive)
    check(entry is not None, f'{switch}: no uninstall entry in {hive}')
    other = prefix.uninstall_entry('HKLM' if hive == 'HKCU' else 'HKCU')
    check(other is None, f'{switch}: an uninstall entry in the other hive as well')
    expected = {'DisplayName': rc_string('ProductName'), 'DisplayVersion': ctx.version,
                'Publisher': 'The Varnel Team', 'URLInfoAbout': rc_string('CompanyName')}
    for name, value in expected.items():
        check(entry.get(name) == value, f'{switch}: {name} is {entry.get(name)!r}, expected {value!r}')
    install_dir = prefix.unix_path(entry['InstallLocation'])
    check(install_dir == (prefix.root / 'drive_c' / installed[0]).parent.resolve(),
          f'{switch}: InstallLocation {entry["InstallLocation"]} is not where the files went')
    exe_dos = entry['InstallLocation'] + '\\Varnel.exe'
    check(entry.get('DisplayIcon') == exe_dos + ',0', f'{switch}: DisplayIcon {entry.get("DisplayIcon")}')
    check(switch in entry.get('UninstallString', '') and '/S' in entry.get('QuietUninstallString', ''),
          f'{switch}: uninstall commands {entry.get("UninstallString")!r}, {entry.get("QuietUninstallString")!r}')

    link = read_shortcut(prefix.root / 'drive_c' / shortcuts[0])
    check(link['target'] and link['target'].lower() == exe_dos.lower(),
          f'{switch}: the shortcut points at {link["target"]}, not {exe_dos}')
    check(link['icon'] and link['icon'].lower() == exe_dos.lower() and link['icon_index'] == 0,
          f'{switch}: the shortcut shows icon {link["icon"]},{link["icon_index"]}, not {exe_dos},0')

    registry_installed = prefix.registry()
    added_keys = sorted(set(registry_installed) - set(registry_before))
    changed = sorted(k for k in registry_before if k in registry_installed and
                     registry_before[k] != registry_installed[k])
    hive_name = {'HKCU': 'HKEY_CURRENT_USER', 'HKLM': 'HKEY_LOCAL_MACHINE'}[hive]
    ours = f'{hive_name}\\{UNINSTALL_KEY}'
    check(set(added_keys) - system_keys(hive_name) == {ours} and not changed,
          f'{switch}: the registry gained {few(added_keys)} and changed {few(changed)}')

    # The installed program, started from where the installer put it.
    prefix.session.exe = install_dir / 'Varnel.exe'
    program = prefix.session.start()
    try:
        shot = prefix.session.shot()
        check(program.thumb(shot, 'horz') and program.thumb(shot, 'vert'),
              f'{switch}: the installed Varnel.exe shows no shaded thumbs')
        prefix.session.click(program.frame.centre[0], program.frame.top + 8)
        prefix.session.key('Escape')
        wait_for('the installed program to end by Escape', lambda: not program.running())
        check(program.process.returncode == 0, f'{switch}: exit code {program.process.returncode}')
    finally:
        program.stop()

    uninstaller = entry['InstallLocation'] + '\\Uninstall.exe'
    if uninstall_with:
        command = entry[uninstall_with]
        check(command.startswith(f'"{uninstaller}" '), f'{switch}: {uninstall_with} is {command!r}')
        prefix.wine(uninstaller, *command[len(uninstaller) + 3:].split())
    else:
        prefix.wine(uninstaller, '/S')
    # The uninstaller hands over to a copy of itself and returns at once; the key goes last.
    try:
        wait_for('the uninstaller to finish', lambda: prefix.uninstall_entry(hive) is None and
                 not install_dir.exists(), timeout=60, interval=0.3)
    except Failure:
        check(not install_dir.exists(), f'{switch}: the uninstaller left {install_dir}')
        check(False, f'{switch}: the uninstaller left the uninstall entry in {hive}')
    # Its copy in Temp goes once it has ended.
    def left():
        return sorted(p for p in prefix.files() - files_before if not NOT_OURS.match(p))
    try:
        wait_for('the uninstaller\'s copy in Temp to go', lambda: not left(), timeout=60, interval=0.5)
    except Failure:
        check(False, f'{switch}: the uninstaller left {few(left())}')
    registry_after = prefix.registry()
    for key in system_keys(hive_name):
        if key not in registry_before and registry_after.get(key) == []:
            del registry_after[key]
    check(registry_after == registry_before,
          f'{switch}: the registry differs after uninstalling: '
          f'{few(k for k in set(registry_after) | set(registry_before) if registry_after.get(k) != registry_before.get(k))}')


@case
def installer_per_user(ctx):
    installer_mode(ctx, *INSTALL_MODES[0])


@case
def installer_per_machine(ctx):
    installer_mode(ctx, *INSTALL_MODES[1])


@case
def installer_per_machine_uninstalled_from_its_folder(ctx):
    installer_mode(ctx, *INSTALL_MODES[2])


@case
def zip_holds_the_stripped_program(ctx):
    path = ctx.packages / f'Varnel-{ctx.version}-win32.zip'
    check(path.is_file(), f'{path} was not built')
    top = f'Varnel-{ctx.version}-win32/'
    with zipfile.ZipFile(path) as z:
        names = set(z.namelist())
        check(names == {top + n for n in WINDOWS_FILES}, f'the ZIP holds {sorted(names)}')
        readme = z.read(top + 'README.txt').decode('ascii')
        check('Varnel.exe' in readme and 'apt' not in readme and '.png' not in readme,
              'README.txt in the ZIP is not the Windows user\'s')
        exe = z.read(top + 'Varnel.exe')
    check(exe[:2] == b'MZ', 'Varnel.exe in the ZIP is no Windows program')
    with tempfile.TemporaryDirectory() as tmp:
        exe_path = Path(tmp) / 'Varnel.exe'
        exe_path.write_bytes(exe)
        sections = run('i686-w64-mingw32-objdump', '-h', exe_path).stdout
    check('.debug_' not in sections, 'Varnel.exe in the ZIP carries debug information')
    check(ctx.version.encode('utf-16-le') in exe, 'Varnel.exe in the ZIP has no version block of this version')


# --- the licence in every archive ------------------------------------------------------------

def archive_members(path):
    """Name -> bytes of every file of a ZIP, tarball or Debian package."""
    if path.suffix == '.zip':
        with zipfile.ZipFile(path) as z:
            return {n: z.read(n) for n in z.namelist() if not n.endswith('/')}
    if path.suffix == '.deb':
        with tempfile.TemporaryDirectory() as tmp:
            run('dpkg-deb', '-x', path, tmp, check=True)
            return {str(p.relative_to(tmp)): p.read_bytes() for p in Path(tmp).rglob('*') if p.is_file()}
    with tarfile.open(path) as t:
        return {m.name: t.extractfile(m).read() for m in t.getmembers() if m.isfile()}


def text_of(name, data):
    if name.endswith('.gz'):
        import gzip
        data = gzip.decompress(data)
    return data.decode('utf-8').replace('\r\n', '\n')


# (archive, where its licence is, where its notices are); the .deb states the licence in its
# DEP-5 copyright file. The installer's own files are checked where it installs them.
LICENSED_ARCHIVES = (
    ('Varnel-{v}-win32.zip', 'Varnel-{v}-win32/LICENSE.txt', 'Varnel-{v}-win32/THIRD-PARTY-NOTICES.txt'),
    ('Varnel-{v}-sdk-win32.zip', 'Varnel-{v}-sdk-win32/LICENSE', 'Varnel-{v}-sdk-win32/THIRD-PARTY-NOTICES'),
    ('Varnel-{v}-sdk-linux-x86_64.tar.gz', 'Varnel-{v}-sdk-linux-x86_64/LICENSE',
     'Varnel-{v}-sdk-linux-x86_64/THIRD-PARTY-NOTICES'),
    ('varnel_{v}_amd64.deb', 'usr/share/doc/varnel/copyright', 'usr/share/doc/varnel/THIRD-PARTY-NOTICES.gz'),
)


@case
def every_archive_carries_the_licence(ctx):
    licence = (ROOT / 'LICENSE').read_text()
    terms = licence[licence.index('Permission'):].split()
    notices = (ROOT / 'THIRD-PARTY-NOTICES').read_text()
    for archive, licence_at, notices_at in LICENSED_ARCHIVES:
        path = ctx.packages / archive.format(v=ctx.version)
        check(path.is_file(), f'{path} was not built')
        members = archive_members(path)
        for want in (licence_at, notices_at):
            check(want.format(v=ctx.version) in members, f'{path.name} lacks {want.format(v=ctx.version)}')
        text = text_of(licence_at, members[licence_at.format(v=ctx.version)])
        # A DEP-5 file indents the text and marks empty lines with a dot.
        words = [w for w in text.split() if w != '.']
        check('Copyright (c) 2026 The Varnel developers' in text or
              'Copyright: 2026 The Varnel developers' in text, f'{path.name}: no copyright line in {licence_at}')
        check(' '.join(terms) in ' '.join(words), f'{path.name}: {licence_at} is not the MIT licence')
        check(text_of(notices_at, members[notices_at.format(v=ctx.version)]) == notices,
              f'{path.name}: {notices_at} is not THIRD-PARTY-NOTICES')
    web = ROOT / 'build' / 'web'
    if (web / 'index.html').is_file():
        page = (web / 'index.html').read_text()
        for name in ('LICENSE.txt', 'THIRD-PARTY-NOTICES.txt'):
            check(f'href="{name}"' in page and (web / name).is_file(), f'the page does not link {name}')


# --- the Debian package ----------------------------------------------------------------------

APP_ID = 'org.example.varnel.Varnel'
ICON_SIZES = (16, 32)


def dpkg(root, *args):
    return run('dpkg', f'--root={root}', '--log=/dev/null', *args)


@case
def deb_installs_runs_and_removes(ctx):
    deb = ctx.packages / f'varnel_{ctx.version}_amd64.deb'
    check(deb.is_file(), f'{deb} was not built')

    fields = run('dpkg-deb', '-f', deb, 'Package', 'Version', 'Architecture', 'Depends').stdout
    info = dict(line.split(': ', 1) for line in fields.splitlines())
    check(info.get('Package') == 'varnel' and info.get('Version') == ctx.version and
          info.get('Architecture') == 'amd64', f'control fields: {info}')
    depends = [d.strip() for d in info.get('Depends', '').split(',')]
    names = {re.split(r'[ (]', d)[0] for d in depends}
    # dpkg-shlibdeps found the libraries; the font is named by hand.
    for needed in ('fonts-liberation', 'libsdl2-2.0-0', 'libfreetype6', 'libfontconfig1', 'libpng16-16', 'libc6'):
        check(needed in names, f'Depends lacks {needed}: {info.get("Depends")}')
    # This machine runs the program, so every dependency must be installed here as stated.
    for dep in depends:
        m = re.fullmatch(r'(\S+)(?: \((\S+) (\S+)\))?', dep)
        check(m, f'unexpected dependency {dep!r}')
        have = run('dpkg-query', '-W', '-f=${Version}', m.group(1)).stdout
        check(have, f'{m.group(1)} is not installed')
        if m.group(2):
            check(run('dpkg', '--compare-versions', have, m.group(2), m.group(3)).returncode == 0,
                  f'{m.group(1)} {have} does not satisfy {dep}')

    lint = run('lintian', '--fail-on', 'error', deb)
    check(lint.returncode == 0, f'lintian:\n{lint.stdout}{lint.stderr}')

    with tempfile.TemporaryDirectory(prefix='varnel-root-') as tmp:
        root = Path(tmp)
        admin = root / 'var' / 'lib' / 'dpkg'
        for d in ('info', 'updates', 'triggers'):
            (admin / d).mkdir(parents=True)
        (admin / 'status').touch()
        # The throwaway root has none of the libraries; they are this machine's (checked above).
        result = dpkg(root, '--force-depends', '-i', deb)
        check(result.returncode == 0, f'dpkg -i: {result.stdout}{result.stderr}')
        installed = [line for line in dpkg(root, '-L', 'varnel').stdout.splitlines()
                     if (root / line.lstrip('/')).is_file()]

        exe = root / 'usr' / 'bin' / 'varnel'
        check(exe.is_file() and os.access(exe, os.X_OK), 'no /usr/bin/varnel')
        # The command line as Linux programs take it, answered without opening a display.
        no_display = {k: v for k, v in os.environ.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
        for args, code, out, text in ((['--version'], 0, 'stdout', f'Varnel Demonstration {ctx.version}'),
                                      (['--help'], 0, 'stdout', 'WIN32RT_BACKEND'),
                                      (['--frobnicate'], 2, 'stderr', "unrecognised argument '--frobnicate'")):
            answered = run(exe, *args, env=no_display, timeout=30)
            check(answered.returncode == code and text in getattr(answered, out),
                  f'varnel {" ".join(args)}: exit code {answered.returncode}\n{answered.stdout}{answered.stderr}')
        man = run('man', '--warnings', '-l', '-Tutf8', root / 'usr' / 'share' / 'man' / 'man1' / 'varnel.1.gz')
        page = re.sub('.\b', '', man.stdout)  # without the overstrike of bold type
        for section in ('ENVIRONMENT', 'EXIT STATUS', 'OPTIONS'):
            check(section in page, f'the manual page has no {section}')
        shot = root / 'varnel.png'
        env = dict(os.environ, WIN32RT_BACKEND='headless', WIN32RT_SCREENSHOT=str(shot),
                   WIN32RT_CLOSE_AFTER_SCREENSHOT='1')
        env.pop('DISPLAY', None)
        started = run(exe, env=env, timeout=60)
        check(started.returncode == 0, f'varnel: exit code {started.returncode}\n{started.stderr}')
        check(shot.is_file(), 'varnel saved no screenshot')
        pixels = rgb_pixels(shot)
        check(contains_colour(pixels, THUMB) and contains_colour(pixels, PANEL_RIM),
              'the installed varnel painted no shaded control')
        # It is the build's program, stripped: the same screen to the pixel.
        reference = ctx.scratch / 'build-varnel.png'
        run(ROOT / 'build' / 'linux' / 'Varnel', env=dict(env, WIN32RT_SCREENSHOT=str(reference)), timeout=60)
        if reference.is_file():
            check(rgb_pixels(reference) == pixels, 'the installed varnel paints differently from the build')
        shot.unlink()

        desktop = root / 'usr' / 'share' / 'applications' / f'{APP_ID}.desktop'
        check(desktop.is_file(), f'no {desktop.name}')
        validate = run('desktop-file-validate', desktop)
        check(validate.returncode == 0 and not validate.stdout.strip(),
              f'desktop-file-validate: {validate.stdout}{validate.stderr}')
        entry = dict(line.split('=', 1) for line in desktop.read_text().splitlines() if '=' in line)
        check(entry.get('Name') == 'Varnel Demonstration', f'Name={entry.get("Name")}')
        check(entry.get('Exec') == 'varnel' and entry.get('Categories'), f'desktop entry: {entry}')
        icon = entry.get('Icon')
        for size in ICON_SIZES:
            png = root / 'usr' / 'share' / 'icons' / 'hicolor' / f'{size}x{size}' / 'apps' / f'{icon}.png'
            check(png.is_file(), f'no {size}x{size} icon {icon}.png')
            check(png_size(png) == (size, size), f'{png.name} at {size}x{size} is {png_size(png)}')
            # The icon's own image with its transparency: red, green, blue and alpha.
            check(png.read_bytes()[25] == 6, f'the {size}x{size} icon has no alpha channel')
            picture = rgb_pixels(png)
            check(contains_colour(picture, THUMB) and contains_colour(picture, (212, 208, 200)),
                  f'the {size}x{size} icon is not the program icon')
        metainfo = root / 'usr' / 'share' / 'metainfo' / f'{APP_ID}.metainfo.xml'
        check(metainfo.is_file(), f'no {metainfo.name}')
        valid = run('appstreamcli', 'validate', '--no-net', '--explain', metainfo)
        check(valid.returncode == 0, f'appstreamcli validate:\n{valid.stdout}{valid.stderr}')
        check(f'<release version="{ctx.version}"' in metainfo.read_text(), 'metainfo names another release')

        result = dpkg(root, '-r', 'varnel')
        check(result.returncode == 0, f'dpkg -r: {result.stdout}{result.stderr}')
        left = [f for f in installed if (root / f.lstrip('/')).exists()]
        # dpkg -r keeps conffiles only; the package has none, so nothing of it may stay.
        check(not left, f'dpkg -r left {left}')
        check(not any(p.is_file() for p in (root / 'usr').rglob('*')), 'files remain under /usr')


# --- CVarnelCtrl as a library: examples/ built against the installed package ---------------

EXAMPLE_TITLE = 'CVarnelCtrl Example'


SDK_ARCHIVES = {'linux': 'Varnel-{}-sdk-linux-x86_64.tar.gz', 'windows': 'Varnel-{}-sdk-win32.zip'}


def install_package(ctx, preset):
    """Unpacks the preset's library package where nothing of the build is: what is built
    against it afterwards can only have found it through the package's own relative paths."""
    archive = ctx.packages / SDK_ARCHIVES[preset].format(ctx.version)
    check(archive.is_file(), f'{archive} was not built')
    into = ctx.scratch / f'{preset}-sdk'
    if into.exists():
        return next(into.iterdir())
    if archive.suffix == '.zip':
        with zipfile.ZipFile(archive) as z:
            z.extractall(into)
    else:
        with tarfile.open(archive) as t:
            t.extractall(into, filter='data')
    tops = list(into.iterdir())
    check(len(tops) == 1 and tops[0].name == archive.name.removesuffix('.tar.gz').removesuffix('.zip'),
          f'{archive.name} does not hold one folder of its own name: {[p.name for p in tops]}')
    package = tops[0]
    for path in package.rglob('*.cmake'):
        check(str(ROOT) not in path.read_text(),
              f'{path.relative_to(package)} names the source or build tree')
    readme = (package / 'README.md').read_text()
    check('## The smallest complete program' in readme and 'CVarnelCtrl m_horz' in readme,
          f'{archive.name}: its README has no complete program')
    check((package / 'share' / 'doc' / 'Varnel' / 'control.md').is_file(), f'{archive.name} lacks control.md')
    objdump = 'objdump' if preset == 'linux' else 'i686-w64-mingw32-objdump'
    libraries = sorted((package / 'lib' / 'varnel').glob('*.a'))
    check(libraries, f'{archive.name} has no libraries')
    for library in libraries:
        check('.debug_' not in run(objdump, '-h', library).stdout,
              f'{archive.name}: {library.name} carries debug information')
    for header in ('control/VarnelCtrl.h', 'mfc/afxwin.h') + (('win32/windows.h',) if preset == 'linux' else ()):
        check((package / 'include' / 'varnel' / header).is_file(), f'{archive.name} lacks {header}')
    return package


def build_example(ctx, preset, package, *configure_args):
    build = ctx.scratch / f'example-{preset}'
    result = run('cmake', '-S', ROOT / 'examples', '-B', build, '-G', 'Ninja',
                 f'-DCMAKE_PREFIX_PATH={package}', *configure_args)
    check(result.returncode == 0, f'configuring the example ({preset}):\n{result.stdout}{result.stderr}')
    cache = (build / 'CMakeCache.txt').read_text()
    found = re.search(r'^Varnel_DIR:PATH=(.*)$', cache, re.M)
    check(found and Path(found.group(1)).resolve() == (package / 'lib' / 'cmake' / 'Varnel').resolve(),
          f'the example found Varnel at {found and found.group(1)}, not in the installed package')
    result = run('cmake', '--build', build)
    check(result.returncode == 0, f'building the example ({preset}):\n{result.stdout}{result.stderr}')
    check('warning' not in result.stdout, f'the example builds with warnings:\n{result.stdout}')
    return build


@case
def example_against_the_installed_package(ctx):
    package = install_package(ctx, 'linux')
    build = build_example(ctx, 'linux', package)
    shot = ctx.scratch / 'example.png'
    env = dict(os.environ, WIN32RT_BACKEND='headless', WIN32RT_SCREENSHOT=str(shot),
               WIN32RT_CLOSE_AFTER_SCREENSHOT='1')
    env.pop('DISPLAY', None)
    result = run(build / 'VarnelExample', env=env, timeout=60)
    check(result.returncode == 0, f'VarnelExample: exit code {result.returncode}\n{result.stderr}')
    pixels = rgb_pixels(shot)
    for colour, what in ((PANEL_RIM, 'panel'), (THUMB, 'thumb'), (CHANNEL, 'progress fill')):
        check(contains_colour(pixels, colour), f'the example painted no shaded {what}')


def run_on_wine(ctx, exe, title, colours):
    """Starts a Windows program of the SDK's users on Wine: its window must show every colour,
    and Escape must end it with exit code 0."""
    session = ctx.prefix().session
    log = open(ctx.scratch / f'{Path(exe).stem}-wine.log', 'wb')
    process = subprocess.Popen(['bash', str(WINE_RUN), str(exe)],
                               env=session.env, stdout=log, stderr=log, stdin=subprocess.DEVNULL)
    try:
        def window():
            check(process.poll() is None, f'{Path(exe).name} ended early with exit code {process.returncode}')
            return session.windows(title)
        frame = session.geometry(wait_for(f'the window "{title}"', window, timeout=60)[0])

        def painted():
            shot = session.shot()
            return all(shot.find(frame, c) for c in colours)
        wait_for(f'{Path(exe).name} to paint its shaded controls', painted)
        session.click(frame.centre[0], frame.top + 8)
        session.key('Escape')
        wait_for(f'{Path(exe).name} to end by Escape', lambda: process.poll() is not None)
        check(process.returncode == 0, f'{Path(exe).name}: exit code {process.returncode}')
    finally:
        if process.poll() is None:
            process.terminate()  # wine-run.sh passes it on to the program
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        process.wait()
        log.close()


def run_headless(exe, colours):
    """Runs a native program of the SDK's users headless: its screen must show every colour."""
    shot = Path(exe).with_suffix('.png')
    env = dict(os.environ, WIN32RT_BACKEND='headless', WIN32RT_SCREENSHOT=str(shot),
               WIN32RT_CLOSE_AFTER_SCREENSHOT='1')
    env.pop('DISPLAY', None)
    result = run(exe, env=env, timeout=60)
    check(result.returncode == 0, f'{Path(exe).name}: exit code {result.returncode}\n{result.stderr}')
    pixels = rgb_pixels(shot)
    for colour in colours:
        check(contains_colour(pixels, colour), f'{Path(exe).name} painted nothing of colour {colour}')


@case
def example_against_the_installed_windows_package(ctx):
    package = install_package(ctx, 'windows')
    build = build_example(ctx, 'windows', package,
                          f'-DCMAKE_TOOLCHAIN_FILE={package / "toolchain-mingw-i686.cmake"}')
    run_on_wine(ctx, build / 'VarnelExample.exe', EXAMPLE_TITLE, (PANEL_RIM, THUMB, CHANNEL))


# --- programs written from docs/control.md alone, built from the unpacked SDKs only ------------

CONSUMER = Path(__file__).resolve().parent / 'consumer'
CONSUMER_TITLE = 'Two sliders'
# What the consumer sets: the horizontal control's panel and channel, the vertical control's
# thumb; the horizontal thumb and the vertical panel keep the control's own colours.
CONSUMER_COLOURS = ((0, 0, 128), (200, 0, 0), (255, 255, 0), THUMB, PANEL_RIM)


def consumer_sources(ctx, name):
    """The consumers' sources copied where nothing of the checkout is."""
    into = ctx.scratch / f'consumer-{name}'
    if not into.exists():
        shutil.copytree(CONSUMER, into)
    return into


def no_checkout_in(build):
    for path in [build / 'CMakeCache.txt', *build.glob('*.ninja'), *build.glob('*/*.rsp')]:
        if path.is_file():
            check(str(ROOT) not in path.read_text(errors='replace'),
                  f'{path.name} of the consumer names the checkout')


def windows_imports(exe):
    dump = run('i686-w64-mingw32-objdump', '-p', exe).stdout
    return {m.lower() for m in re.findall(r'DLL Name: (\S+)', dump)}


# (name, project folder, platform): each consumer built as its author would, against the SDK.
CONSUMER_BUILDS = (
    ('cmake-3.16-native', 'cmake-3.16', 'linux'),
    ('cmake-newest-native', 'cmake-newest', 'linux'),
    ('cmake-3.16-windows', 'cmake-3.16', 'windows'),
    ('cmake-newest-windows', 'cmake-newest', 'windows'),
)


@case
def consumers_built_with_cmake(ctx):
    for name, project, preset in CONSUMER_BUILDS:
        package = install_package(ctx, preset)
        sources = consumer_sources(ctx, 'cmake')
        build = ctx.scratch / f'build-{name}'
        args = ['-DCMAKE_BUILD_TYPE=Release']
        if preset == 'windows':
            # The SDK's own toolchain file finds the package without a prefix path.
            args.append(f'-DCMAKE_TOOLCHAIN_FILE={package / "toolchain-mingw-i686.cmake"}')
        else:
            args.append(f'-DCMAKE_PREFIX_PATH={package}')
        result = run('cmake', '-S', sources / project, '-B', build, '-G', 'Ninja', *args, cwd=ctx.scratch)
        check(result.returncode == 0, f'{name}: configuring:\n{result.stdout}{result.stderr}')
        result = run('cmake', '--build', build, cwd=ctx.scratch)
        check(result.returncode == 0, f'{name}: building:\n{result.stdout}{result.stderr}')
        check('warning' not in result.stdout, f'{name}: warnings:\n{result.stdout}')
        no_checkout_in(build)
        if preset == 'windows':
            exe = build / 'TwoSliders.exe'
            # Linked statically: a DLL of the compiler's beside it would be needed, and missing.
            imports = windows_imports(exe)
            check(not {d for d in imports if d.startswith(('libgcc', 'libstdc++', 'libwinpthread'))},
                  f'{name}: TwoSliders.exe imports {sorted(imports)}')
            run_on_wine(ctx, exe, CONSUMER_TITLE, CONSUMER_COLOURS)
        else:
            run_headless(build / 'TwoSliders', CONSUMER_COLOURS)


@case
def consumer_built_with_pkg_config(ctx):
    package = install_package(ctx, 'linux')
    sources = consumer_sources(ctx, 'pkg-config')
    env = dict(os.environ, PKG_CONFIG_PATH=str(package / 'lib' / 'pkgconfig'))
    flags = run('pkg-config', '--cflags', '--libs', 'varnel', env=env)
    check(flags.returncode == 0, f'pkg-config: {flags.stderr}')
    check(str(ROOT) not in flags.stdout, f'pkg-config names the checkout: {flags.stdout}')
    exe = ctx.scratch / 'two-sliders-pkg-config'
    result = run('sh', '-c', f'g++ -Wall -Wextra -o "{exe}" TwoSliders.cpp $(pkg-config --cflags --libs varnel)',
                 env=env, cwd=sources)
    check(result.returncode == 0 and 'warning' not in result.stderr, f'g++:\n{result.stdout}{result.stderr}')
    run_headless(exe, CONSUMER_COLOURS)


@case
def consumer_built_for_windows_without_cmake(ctx):
    """The SDK README's command for mingw-w64 alone."""
    package = install_package(ctx, 'windows')
    sources = consumer_sources(ctx, 'mingw')
    exe = ctx.scratch / 'two-sliders-mingw.exe'
    result = run('i686-w64-mingw32-g++-posix', '-o', exe, 'TwoSliders.cpp', '-mwindows', '-static',
                 '-Wl,-u,_WinMain@16', f'-I{package}/include/varnel/control', f'-I{package}/include/varnel/mfc',
                 f'-L{package}/lib/varnel', '-lvarnel_control', '-lmfc', '-lcomctl32', '-lgdi32', '-luser32',
                 cwd=sources)
    check(result.returncode == 0, f'mingw-w64 g++:\n{result.stdout}{result.stderr}')
    check('-Wl,-u,_WinMain@16' in (package / 'README.md').read_text(), 'the SDK README gives another command')
    imports = windows_imports(exe)
    check(not {d for d in imports if d.startswith(('libgcc', 'libstdc++', 'libwinpthread'))},
          f'the program imports {sorted(imports)}')
    run_on_wine(ctx, exe, CONSUMER_TITLE, CONSUMER_COLOURS)


@case
def package_refuses_a_cmake_too_old(ctx):
    """Below 3.24 the package would link a program without the controls; it must say so."""
    package = install_package(ctx, 'linux')
    config = package / 'lib' / 'cmake' / 'Varnel' / 'VarnelConfig.cmake'
    script = ctx.scratch / 'old-cmake.cmake'
    script.write_text(f'set(CMAKE_VERSION 3.20.0)\ninclude("{config}")\n'
                      'message(STATUS "found=${Varnel_FOUND} says=${Varnel_NOT_FOUND_MESSAGE}")\n')
    result = run('cmake', '-P', script)
    check('found=FALSE' in result.stdout + result.stderr and 'CMake 3.24' in result.stdout + result.stderr,
          f'the package takes CMake 3.20:\n{result.stdout}{result.stderr}')


class Context:
    def __init__(self, packages, artifacts):
        self.packages = packages
        self.artifacts = artifacts
        self.version = version()
        self.scratch = Path(tempfile.mkdtemp(prefix='varnel-packaging-'))
        self._prefix = None

    def prefix(self):
        if self._prefix is None:
            self._prefix = Prefix(self.artifacts)
        return self._prefix

    def close(self):
        if self._prefix:
            self._prefix.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--packages', default=str(ROOT / 'build' / 'packages'))
    parser.add_argument('--artifacts', default=str(ROOT / 'build' / 'packaging'))
    parser.add_argument('names', nargs='*', help='cases to run (default: all)')
    args = parser.parse_args()
    chosen = [f for f in CASES if not args.names or f.__name__ in args.names]
    ctx = Context(Path(args.packages).resolve(), Path(args.artifacts))
    passed, failed = [], []
    try:
        for fn in chosen:
            started = time.monotonic()
            try:
                fn(ctx)
                passed.append(fn.__name__)
                print(f'PASS {fn.__name__} ({time.monotonic() - started:.1f} s)', flush=True)
            except Exception as e:  # one case's fault must not hide the others
                failed.append(fn.__name__)
                detail = str(e) if isinstance(e, Failure) else traceback.format_exc()
                print(f'FAIL {fn.__name__}: {detail}', flush=True)
    finally:
        ctx.close()
    print(f'packaging: {len(passed)} passed, {len(failed)} failed'
          + (f' ({", ".join(failed)})' if failed else ''))
    return 1 if failed or not chosen else 0


if __name__ == '__main__':
    sys.exit(main())
