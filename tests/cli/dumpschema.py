#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a dump of vantrelograph-cli against the schema the README writes down.

usage: dumpschema.py README.md DUMP.json

Every key must come in the README's order with the README's type; a ground
document has every top-level key, the other kinds kind, header and sections.
Prints each difference and exits 1 when there is one.
"""
import json
import re
import sys

LINE = re.compile(r'^( *)- `([^`]+)`: ([^:]+)(?::|$)')


def read_schema(path):
    text = open(path, encoding='utf-8').read()
    begin = text.index('<!-- dump schema: begin -->')
    end = text.index('<!-- dump schema: end -->')
    root = []
    stack = [(-1, root)]
    for line in text[begin:end].splitlines()[1:]:
        m = LINE.match(line)
        if not m:
            continue
        indent, key, kind = len(m.group(1)), m.group(2), m.group(3).strip()
        while stack[-1][0] >= indent:
            stack.pop()
        entry = {'key': key, 'type': kind, 'children': []}
        stack[-1][1].append(entry)
        stack.append((indent, entry['children']))
    return root


def is_real(v):
    return isinstance(v, float)


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


SCALARS = {
    'text': lambda v: isinstance(v, str),
    'integer': is_int,
    'flag': lambda v: is_int(v) and v in (-1, 0),
    'real': is_real,
    'real or null': lambda v: v is None or is_real(v),
    'null': lambda v: v is None,
}


def check(value, entry, where, problems):
    kind = entry['type']
    if kind in SCALARS:
        if not SCALARS[kind](value):
            problems.append('%s: %r is not %s' % (where, value, kind))
    elif kind == 'object':
        check_object(value, entry['children'], where, problems)
    elif kind == 'array of objects':
        if not isinstance(value, list):
            problems.append('%s: not an array' % where)
            return
        for i, item in enumerate(value):
            check_object(item, entry['children'], '%s[%d]' % (where, i), problems)
    elif kind.startswith('array of [') or kind.startswith('array of 3 '):
        inner = kind[len('array of '):]
        if inner.startswith('3 '):
            rows, types = [value], ['real'] * 3
        else:
            rows, types = value, [t.strip() for t in inner.strip('[]').split(',')]
        if not isinstance(rows, list):
            problems.append('%s: not an array' % where)
            return
        for i, row in enumerate(rows):
            if not isinstance(row, list) or len(row) != len(types):
                problems.append('%s[%d]: %r is not %s' % (where, i, row, inner))
                continue
            for k, (v, t) in enumerate(zip(row, types)):
                if not SCALARS[t](v):
                    problems.append('%s[%d][%d]: %r is not %s' % (where, i, k, v, t))
    else:
        problems.append('%s: the README gives an unknown type "%s"' % (where, kind))


def check_object(value, children, where, problems, keys=None):
    if not isinstance(value, dict):
        problems.append('%s: not an object' % where)
        return
    wanted = [c['key'] for c in children if keys is None or c['key'] in keys]
    if list(value.keys()) != wanted:
        problems.append('%s: keys %s, the README gives %s' % (where, list(value.keys()), wanted))
        return
    for c in children:
        if c['key'] in value:
            check(value[c['key']], c, (where + '.' if where else '') + c['key'], problems)


def main():
    schema = read_schema(sys.argv[1])
    raw = open(sys.argv[2], 'rb').read()
    problems = []
    if not raw.endswith(b'\n') or raw.count(b'\n') != 1:
        problems.append('the dump is not one line ending in a line feed')
    doc = json.loads(raw.decode('utf-8'))
    kind = doc.get('kind')
    keys = None if kind == 'ground' else {'kind', 'header', 'sections'}
    check_object(doc, schema, '', problems, keys)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
