#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the build into a scratch prefix and checks what the desktop and a
user get: both programs, the example project where the main window looks for
it, a valid desktop entry naming the installed program and icon, and MIME
types for .gxml and .txml files that the entry opens.

usage: check_install.py CMAKE BUILD_DIR SOURCE_DIR
"""
import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

MIME_NS = '{http://www.freedesktop.org/standards/shared-mime-info}'
problems = []


def check(condition, message):
    if not condition:
        problems.append(message)
    return condition


def exec_words(value):
    """The words of a desktop entry's Exec value: the entry's string escapes
    undone, then split at blanks outside double quotes, where \\" \\` \\$ and
    \\\\ stand for the character itself."""
    text = re.sub(r'\\(.)', lambda m: {'s': ' ', 'n': '\n', 't': '\t', 'r': '\r'}.get(m.group(1), m.group(1)), value)
    words, word, quoted, started, i = [], '', False, False, 0
    while i < len(text):
        c = text[i]
        if quoted and c == '\\' and i + 1 < len(text) and text[i + 1] in '"`$\\':
            word += text[i + 1]
            i += 1
        elif c == '"':
            quoted, started = not quoted, True
        elif c == ' ' and not quoted:
            if word or started:
                words.append(word)
            word, started = '', False
        else:
            word += c
        i += 1
    if word or started:
        words.append(word)
    return [w if w.startswith('%') and len(w) == 2 else w.replace('%%', '%') for w in words]


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def main():
    cmake, build, source = sys.argv[1:4]
    # A prefix with a blank, as "/opt/Road Design" would be.
    with tempfile.TemporaryDirectory(prefix='vg install-') as prefix:
        r = run([cmake, '--install', build, '--prefix', prefix])
        if not check(r.returncode == 0, 'cmake --install failed:\n' + r.stdout + r.stderr):
            return report()
        share = os.path.join(prefix, 'share')

        # The programs, runnable from where they are installed.
        for program in ('vantrelograph', 'vantrelograph-cli'):
            path = os.path.join(prefix, 'bin', program)
            check(os.access(path, os.X_OK), 'bin/%s is not installed as a program' % program)
        examples = os.path.join(share, 'vantrelograph', 'examples data')
        for name in ('README.md', 'road-sections.gxml', 'road-sections.txml'):
            check(os.path.isfile(os.path.join(examples, name)), '"examples data" lacks ' + name)
        with tempfile.TemporaryDirectory() as scratch:
            sheet = os.path.join(scratch, 'road-sections.dxf')
            r = run([os.path.join(prefix, 'bin', 'vantrelograph-cli'), 'export',
                     os.path.join(examples, 'road-sections.gxml'), os.path.join(examples, 'road-sections.txml'),
                     '-o', sheet])
            check(r.returncode == 0 and os.path.getsize(sheet) > 0,
                  'the installed tool does not export the installed example: ' + r.stderr)

        # The MIME types, and the database built from them.
        mime_file = os.path.join(share, 'mime', 'packages', 'vantrelograph.xml')
        types = {}
        if check(os.path.isfile(mime_file), 'share/mime/packages/vantrelograph.xml is not installed'):
            for t in ET.parse(mime_file).getroot().findall(MIME_NS + 'mime-type'):
                types[t.get('type')] = [g.get('pattern') for g in t.findall(MIME_NS + 'glob')]
        check(sorted(p for globs in types.values() for p in globs) == ['*.gxml', '*.txml'],
              'the MIME types give the globs %s' % types)
        if shutil.which('update-mime-database'):
            globs = open(os.path.join(share, 'mime', 'globs2'), encoding='utf-8').read()
            for mime, patterns in types.items():
                for p in patterns:
                    check(':%s:%s' % (mime, p) in globs, 'the MIME database lacks %s for %s' % (p, mime))

        # The desktop entry.
        entry_file = os.path.join(share, 'applications', 'vantrelograph.desktop')
        if check(os.path.isfile(entry_file), 'share/applications/vantrelograph.desktop is not installed'):
            if shutil.which('desktop-file-validate'):
                r = run(['desktop-file-validate', entry_file])
                check(r.returncode == 0 and not r.stdout.strip(), 'desktop-file-validate: ' + r.stdout + r.stderr)
            entry = configparser.ConfigParser(interpolation=None)
            entry.optionxform = str
            entry.read(entry_file, encoding='utf-8')
            e = entry['Desktop Entry']
            program = os.path.join(prefix, 'bin', 'vantrelograph')
            check(exec_words(e.get('Exec', '')) == [program, '%F'], 'Exec is "%s"' % e.get('Exec'))
            check(e.get('TryExec') == program, 'TryExec is "%s"' % e.get('TryExec'))
            check(sorted(filter(None, e.get('MimeType', '').split(';'))) == sorted(types),
                  'the entry opens %s, the MIME types are %s' % (e.get('MimeType'), sorted(types)))
            icon = e.get('Icon')
            for size in (48, 64, 128, 256):
                png = os.path.join(share, 'icons', 'hicolor', '%dx%d' % (size, size), 'apps', icon + '.png')
                if check(os.path.isfile(png), 'no %dx%d icon "%s"' % (size, size, icon)):
                    with open(png, 'rb') as f:
                        head = f.read(24)
                    check(head[:8] == b'\x89PNG\r\n\x1a\n' and
                          int.from_bytes(head[16:20], 'big') == size and int.from_bytes(head[20:24], 'big') == size,
                          'the %dx%d icon is not a PNG of that size' % (size, size))
    return report()


def report():
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
