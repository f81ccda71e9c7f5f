#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a DXF file with ezdxf, an independent reader, and prints what a CAD
program sees in it as one JSON document: header, tables, entities, audit.
Texts are given as displayed, with "\\U+XXXX" escapes decoded."""
import json
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def xy(v):
    return [round(float(v[0]), 6), round(float(v[1]), 6)]


def entity(e):
    d = {
        "type": e.dxftype(),
        "layer": e.dxf.layer,
        "linetype": e.dxf.get("linetype"),
        "color": e.dxf.get("color", 256),
    }
    t = e.dxftype()
    if t == "LINE":
        d["start"] = xy(e.dxf.start)
        d["end"] = xy(e.dxf.end)
    elif t == "LWPOLYLINE":
        d["points"] = [xy(p) for p in e.get_points("xy")]
        d["closed"] = bool(e.closed)
    elif t == "TEXT":
        d.update(text=decode_dxf_unicode(e.dxf.text), insert=xy(e.dxf.insert), align=xy(e.dxf.get("align_point", (0, 0))),
                 rotation=e.dxf.get("rotation", 0.0), halign=e.dxf.get("halign", 0),
                 valign=e.dxf.get("valign", 0), style=e.dxf.get("style", "Standard"),
                 height=e.dxf.height, width=e.dxf.get("width", 1.0))
    elif t == "HATCH":
        paths = []
        for p in e.paths:
            paths.append({"flags": int(p.path_type_flags), "closed": bool(getattr(p, "is_closed", False)),
                          "vertices": [xy(v) for v in getattr(p, "vertices", [])]})
        lines = [[round(float(l.angle), 6), round(float(l.offset[0]), 6), round(float(l.offset[1]), 6)]
                 for l in (e.pattern.lines if e.pattern else [])]
        d.update(pattern=e.dxf.pattern_name, solid=int(e.dxf.solid_fill), pattern_type=e.dxf.get("pattern_type"),
                 pattern_angle=round(float(e.dxf.get("pattern_angle", 0.0)), 6), pattern_lines=lines, paths=paths)
    return d


def linetype(lt):
    tags = list(lt.pattern_tags.tags) if lt.pattern_tags else []
    return {"name": lt.dxf.name, "description": lt.dxf.get("description", ""),
            "length": next((t.value for t in tags if t.code == 40), 0.0),
            "pattern": [round(float(t.value), 6) for t in tags if t.code == 49]}


def layout(lay):
    d = lay.dxf_layout.dxf
    return {"name": lay.name, "block": lay.block_record.dxf.name,
            "paper": [round(float(d.paper_width), 6), round(float(d.paper_height), 6)],
            "origin": [round(float(d.plot_origin_x_offset), 6), round(float(d.plot_origin_y_offset), 6)],
            "limits": xy(d.limmin) + xy(d.limmax), "units": d.plot_paper_units,
            "entities": [entity(e) for e in lay]}


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    out = {
        "version": doc.dxfversion,
        "codepage": doc.header.get("$DWGCODEPAGE", ""),
        "encoding": doc.encoding,
        "handseed": doc.header.get("$HANDSEED", ""),
        "audit_errors": [str(err.message) for err in auditor.errors],
        "audit_fixes": [str(fix.message) for fix in auditor.fixes],
        "layers": [{"name": l.dxf.name, "color": l.dxf.color, "linetype": l.dxf.linetype,
                    "lineweight": l.dxf.lineweight} for l in doc.layers],
        "linetypes": [linetype(lt) for lt in doc.linetypes],
        "styles": [{"name": s.dxf.name, "font": s.dxf.font, "width": s.dxf.width, "height": s.dxf.height}
                   for s in doc.styles],
        "entities": [entity(e) for e in doc.modelspace()],
        "active_layout": doc.layouts.active_layout().name,
        "layouts": [layout(doc.layouts.get(name)) for name in doc.layout_names_in_taborder() if name != "Model"],
    }
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
