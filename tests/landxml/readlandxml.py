#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a LandXML file with Python's own XML reader and prints what its
cross sections hold as one JSON object: the root's tag, version and
namespace, the Units, the Project, and per Alignment its CrossSects
calcMethod and every CrossSect with its attributes and the points of its
surfaces (PntList2D pairs and CrossSectPnt points, in document order)."""
import json
import sys
import xml.etree.ElementTree as ET


def local(tag):
    return tag.rsplit('}', 1)[-1]


def namespace(tag):
    return tag[1:].split('}', 1)[0] if tag.startswith('{') else ''


def children(element, name):
    return [c for c in element if local(c.tag) == name]


def points(surface):
    out = []
    for c in surface:
        if local(c.tag) == 'PntList2D':
            values = [float(v) for v in (c.text or '').split()]
            if len(values) % 2:
                raise ValueError('odd PntList2D')
            out += [values[i:i + 2] for i in range(0, len(values), 2)]
        elif local(c.tag) == 'CrossSectPnt':
            values = [float(v) for v in (c.text or '').split()]
            if len(values) != 2:
                raise ValueError('CrossSectPnt of %d values' % len(values))
            out.append(values)
    return out


def main():
    root = ET.parse(sys.argv[1]).getroot()
    result = {
        'root': local(root.tag),
        'namespace': namespace(root.tag),
        'version': root.get('version'),
        'date': root.get('date'),
        'time': root.get('time'),
        'units': {},
        'project': None,
        'crossSectCount': sum(1 for e in root.iter() if local(e.tag) == 'CrossSect'),
        'alignments': [],
    }
    for units in children(root, 'Units'):
        for system in units:
            result['units'] = dict(system.attrib, system=local(system.tag))
    for project in children(root, 'Project'):
        result['project'] = dict(project.attrib)
    for group in children(root, 'Alignments'):
        for alignment in children(group, 'Alignment'):
            entry = {'attributes': dict(alignment.attrib), 'crossSects': []}
            for sects in children(alignment, 'CrossSects'):
                entry['calcMethod'] = sects.get('calcMethod')
                for cs in children(sects, 'CrossSect'):
                    section = {'attributes': dict(cs.attrib), 'surfaces': [], 'features': []}
                    for s in cs:
                        if local(s.tag) in ('CrossSectSurf', 'DesignCrossSectSurf'):
                            section['surfaces'].append({'kind': local(s.tag), 'name': s.get('name'),
                                                        'points': points(s)})
                        elif local(s.tag) == 'Feature':
                            section['features'].append({'code': s.get('code'), 'properties': {
                                p.get('label'): float(p.get('value')) for p in children(s, 'Property')}})
                    entry['crossSects'].append(section)
            result['alignments'].append(entry)
    print(json.dumps(result))


if __name__ == '__main__':
    main()
