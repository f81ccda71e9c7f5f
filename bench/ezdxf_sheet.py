#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The sheet of the export benchmarks written by ezdxf, for comparison.

    ezdxf_sheet.py MARKS OUT.dxf TIMES

MARKS holds the sheet's CAD tables and marks as bench/markdump.h writes them
(the same entities our DXF writer gets: lines, polylines, texts with their
justification, ANSI31 hatches). The drawing gets the same linetypes, layers
and text styles, release AC1015 and code page 874, and is saved to OUT.dxf.
TIMES receives "read SECONDS", "build SECONDS" and "save SECONDS" lines: the
marks read from their file, the drawing made in memory, the file written.
"""

import sys
import time

t_start = time.perf_counter()
import ezdxf  # noqa: E402  (its import is part of the whole process)


def main():
    marks_path, out_path, times_path = sys.argv[1:4]
    t0 = time.perf_counter()
    with open(marks_path, encoding="utf-8") as f:
        rows = [line.rstrip("\n").split("\t") for line in f]
    t1 = time.perf_counter()

    doc = ezdxf.new("R2000")
    doc.header["$DWGCODEPAGE"] = "ANSI_874"
    doc.header["$INSUNITS"] = 4
    doc.header["$MEASUREMENT"] = 1
    msp = doc.modelspace()
    for r in rows:
        kind = r[0]
        if kind == "LT":
            elements = [float(v) for v in r[4:]]
            doc.linetypes.add(r[1], [float(r[3])] + elements, description=r[2])
        elif kind == "LA":
            lineweight = int(r[4])
            doc.layers.add(r[1], color=int(r[2]), linetype=r[3], lineweight=lineweight if lineweight >= 0 else -3)
        elif kind == "ST":
            style = doc.styles.add(r[1], font=r[2])
            style.dxf.width = float(r[3])
        elif kind == "L":
            attribs = {"layer": r[1] or "0"}
            if r[2]:
                attribs["linetype"] = r[2]
            msp.add_line((float(r[3]), float(r[4])), (float(r[5]), float(r[6])), dxfattribs=attribs)
        elif kind == "P":
            attribs = {"layer": r[1] or "0"}
            if r[2]:
                attribs["linetype"] = r[2]
            v = [float(x) for x in r[3:]]
            msp.add_lwpolyline(list(zip(v[0::2], v[1::2])), format="xy", dxfattribs=attribs)
        elif kind == "H":
            attribs = {"layer": r[1] or "0"}
            if r[2]:
                attribs["linetype"] = r[2]
            v = [float(x) for x in r[3:]]
            hatch = msp.add_hatch(dxfattribs=attribs)
            hatch.set_pattern_fill("ANSI31", scale=1.0)
            hatch.paths.add_polyline_path(list(zip(v[0::2], v[1::2])), is_closed=True)
        elif kind == "T":
            layer, style, aci, height, width, rotation, h, vert, x, y = r[1:11]
            text = r[11] if len(r) > 11 else ""
            attribs = {
                "layer": layer or "0",
                "height": float(height),
                "width": float(width),
                "rotation": float(rotation),
                "halign": int(h),
                "valign": int(vert),
                "insert": (float(x), float(y)),
                "align_point": (float(x), float(y)),
            }
            if style:
                attribs["style"] = style
            if int(aci) != 256:
                attribs["color"] = int(aci)
            msp.add_text(text, dxfattribs=attribs)
    t2 = time.perf_counter()
    doc.saveas(out_path, encoding="cp874")
    t3 = time.perf_counter()
    with open(times_path, "w") as f:
        f.write("import %.6f\nread %.6f\nbuild %.6f\nsave %.6f\n" % (t0 - t_start, t1 - t0, t2 - t1, t3 - t2))


if __name__ == "__main__":
    main()
