#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the volumes table and the drawing sheet with independent readers and
prints what they hold as JSON: "csv PATH" gives the rows as the csv module
reads them; "dxf PATH" gives the cut/fill area texts of the sheet in order."""
import csv
import json
import sys

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode


def main():
    kind, path = sys.argv[1], sys.argv[2]
    if kind == "csv":
        with open(path, newline="", encoding="utf-8") as f:
            rows = list(csv.reader(f, strict=True))
        print(json.dumps(rows))
    else:
        doc = ezdxf.readfile(path)
        texts = [decode_dxf_unicode(e.dxf.text) for e in doc.modelspace()
                 if e.dxftype() == "TEXT" and e.dxf.layer == "CutFillAreaText"]
        print(json.dumps(texts))


if __name__ == "__main__":
    main()
