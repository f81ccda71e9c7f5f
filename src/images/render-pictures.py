#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders the pictures of the settings dialogs with ImageMagick: the three
offset/elevation text layouts, the zero-datum prefix and postfix, the top grid
elevation and the paper sizes. Each is drawn at twice the size the dialog
shows it. The PNGs are committed; run this again only to change their look."""
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))


def font(pattern):
    return subprocess.run(["fc-match", "-f", "%{file}", pattern], check=True, capture_output=True,
                          text=True).stdout


SANS = font("DejaVu Sans Condensed")
BOLD = font("DejaVu Sans Condensed:bold")

GRID = "#8c96a0"
GROUND = "#1f5fbf"
TYPICAL = "#c0309a"
CENTRE = "#d03a2a"
TEXT = "#202830"
VALUE = "#8a6d00"  # grid values, as the drawing's dark yellow
HEAD = "#1d3f8a"
MARK = "#d03a2a"


def render(name, width, height, mvg):
    path = os.path.join(HERE, name)
    subprocess.run(["convert", "-size", f"{width}x{height}", "xc:white", "-draw", mvg,
                    "-define", "png:exclude-chunks=date,time", "-strip", path], check=True)


def q(text):
    return "'" + text.replace("'", "\\'") + "'"


def text(x, y, s, size=20, anchor="start", fill=TEXT, bold=False):
    return (f"push graphic-context font {q(BOLD if bold else SANS)} font-size {size} fill {fill} stroke none "
            f"text-anchor {anchor} text {x:.1f},{y:.1f} {q(s)} pop graphic-context\n")


def vtext(x, y, s, size=20, fill=TEXT):
    """Text reading upward whose end touches (x, y): it hangs below that point."""
    return (f"push graphic-context font {q(SANS)} font-size {size} fill {fill} stroke none "
            f"translate {x:.1f},{y:.1f} rotate -90 text-anchor end text 0,0 {q(s)} pop graphic-context\n")


def line(x1, y1, x2, y2, colour=GRID, width=1.5, dash=None):
    d = f"stroke-dasharray {dash} " if dash else ""
    return (f"push graphic-context stroke {colour} stroke-width {width} {d}fill none "
            f"line {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} pop graphic-context\n")


def polyline(points, colour, width=3.0):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f"push graphic-context stroke {colour} stroke-width {width} stroke-linejoin round fill none "
            f"polyline {pts} pop graphic-context\n")


def rect(x1, y1, x2, y2, fill="none", stroke=TEXT, width=2.0):
    return (f"push graphic-context fill {fill} stroke {stroke} stroke-width {width} "
            f"rectangle {x1:.1f},{y1:.1f} {x2:.1f},{y2:.1f} pop graphic-context\n")


class Frame:
    """A section grid: offsets o0..o1 in steps of do, values top down to
    top - rows in steps of 1, drawn in the pixel box (x0, y0)-(x1, y1)."""

    def __init__(self, box, offsets, top, rows):
        self.x0, self.y0, self.x1, self.y1 = box
        self.o0, self.o1, self.do = offsets
        self.top, self.rows = top, rows

    def x(self, o):
        return self.x0 + (o - self.o0) / (self.o1 - self.o0) * (self.x1 - self.x0)

    def y(self, v):
        return self.y0 + (self.top - v) / self.rows * (self.y1 - self.y0)

    def grid(self, left_extend=0.0, ends_extend=0.0):
        out = ""
        for j in range(self.rows + 1):
            y = self.y(self.top - j)
            x = self.x0 - (ends_extend if j in (0, self.rows) else left_extend)
            out += line(x, y, self.x1, y)
        o = self.o0
        while o <= self.o1 + 1e-9:
            if abs(o) < 1e-9:
                out += line(self.x(o), self.y0, self.x(o), self.y1, CENTRE, 2.0, "14 5 4 5")
            else:
                out += line(self.x(o), self.y0, self.x(o), self.y1)
            o += self.do
        return out

    def ground(self, points):
        return polyline([(self.x(o), self.y(v)) for o, v in points], GROUND)

    def typical(self, points):
        return polyline([(self.x(o), self.y(v)) for o, v in points], TYPICAL, 2.5)


POINTS = [(-8.5, 100.85), (-4.25, 101.92), (0.0, 100.36), (4.25, 100.71), (8.5, 101.64)]
DESIGN = [(-10.0, 102.3), (-6.0, 103.2), (6.0, 103.2), (10.0, 102.3)]


def offset_text(o):
    return f"{o:.2f}"


def elev_text(v):
    return f"{v:.3f}"


def oselev_type_a():
    # One text per point under the grid: offset/elevation, reading upward.
    f = Frame((88, 20, 480, 200), (-10.0, 10.0, 5.0), 104.0, 4)
    mvg = f.grid()
    for j in range(f.rows + 1):
        mvg += text(f.x0 - 8, f.y(f.top - j) + 7, f"{f.top - j:.1f}", 20, "end", VALUE)
    mvg += f.typical(DESIGN) + f.ground(POINTS)
    for o, v in POINTS:
        mvg += vtext(f.x(o) + 7, f.y1 + 5, f"{offset_text(o)}/{elev_text(v)}", 20)
    render("oselevtype_a.png", 500, 400, mvg)


def table_frame(bottom):
    return Frame((134, 20, 480, bottom), (-10.0, 10.0, 5.0), 104.0, 4)


def table(f, row_height):
    """The two rows under the grid with their headings; returns the MVG and
    the y of the line between the rows and of the bottom line."""
    label_x = f.x0 - 120
    mid = f.y1 + row_height
    bottom = mid + row_height
    mvg = f.grid(left_extend=8, ends_extend=120)
    mvg += line(label_x, mid, f.x1, mid) + line(label_x, bottom, f.x1, bottom)
    mvg += line(label_x, f.y0, label_x, bottom) + line(f.x0 - 8, f.y0, f.x0 - 8, f.y1)
    mvg += line(f.x0, f.y1, f.x0, bottom) + line(f.x1, f.y1, f.x1, bottom)
    mvg += text(label_x + 56, f.y1 + row_height / 2 + 7, "Elevation", 19, "middle", HEAD, True)
    mvg += text(label_x + 56, mid + row_height / 2 + 7, "Offset", 19, "middle", HEAD, True)
    for j in range(1, f.rows):
        mvg += text(f.x0 - 14, f.y(f.top - j) + 7, f"{f.top - j:.1f}", 20, "end", VALUE)
    return mvg, mid, bottom


def oselev_type_b():
    # Elevation and offset in their own rows, reading upward.
    f = table_frame(190)
    mvg, mid, bottom = table(f, 95)
    mvg += f.typical(DESIGN) + f.ground(POINTS)
    for o, v in POINTS:
        mvg += vtext(f.x(o) + 7, f.y1 + 3, elev_text(v), 19)
        mvg += vtext(f.x(o) + 7, mid + 3, offset_text(o), 19)
    render("oselevtype_b.png", 500, 400, mvg)


def oselev_type_c():
    # Elevation standing on the line between the rows, offset hanging below it.
    f = table_frame(270)
    mvg, mid, bottom = table(f, 50)
    mvg += f.typical(DESIGN) + f.ground(POINTS)
    for o, v in POINTS:
        mvg += text(f.x(o), mid - 8, elev_text(v), 18, "middle")
        mvg += text(f.x(o), mid + 25, offset_text(o), 18, "middle")
    render("oselevtype_c.png", 500, 400, mvg)


def datum_picture(name, label):
    f = Frame((170, 26, 450, 306), (-10.0, 10.0, 5.0), 3.0, 5)
    mvg = f.grid()
    for j in range(f.rows + 1):
        v = f.top - j
        if abs(v) < 1e-9:
            mvg += text(f.x0 - 8, f.y(v) + 8, label, 24, "end", MARK, True)
        else:
            mvg += text(f.x0 - 8, f.y(v) + 8, f"{v:.1f}", 24, "end", VALUE)
    mvg += line(f.x0, f.y(0.0), f.x1, f.y(0.0), MARK, 2.5)
    water = [(-10.0, 1.6), (-6.0, 0.4), (-2.0, -1.1), (2.0, -1.4), (6.0, 0.2), (10.0, 1.8)]
    mvg += f.ground(water)
    render(name, 480, 336, mvg)


def topgrid_picture():
    f = Frame((124, 50, 596, 290), (-20.0, 20.0, 5.0), 300.0, 5)
    mvg = f.grid()
    mvg += line(f.x0, f.y0, f.x1, f.y0, MARK, 4.0)
    for j in range(f.rows + 1):
        v = f.top - j
        if j == 0:
            mvg += rect(f.x0 - 108, f.y0 - 20, f.x0 - 8, f.y0 + 18, "#fde8e4", MARK, 2.0)
            mvg += text(f.x0 - 16, f.y0 + 9, f"{v:.1f}", 26, "end", MARK, True)
        else:
            mvg += text(f.x0 - 16, f.y(v) + 9, f"{v:.1f}", 24, "end", VALUE)
    mvg += text((f.x0 + f.x1) / 2, f.y0 - 12, "STATION 0+000", 24, "middle", TEXT, True)
    ground = [(-20.0, 297.2), (-12.0, 297.9), (-5.0, 296.4), (0.0, 296.0), (6.0, 296.8), (13.0, 298.3),
              (20.0, 298.6)]
    mvg += f.typical([(-20.0, 298.0), (-9.0, 298.9), (9.0, 298.9), (20.0, 298.0)])
    mvg += f.ground(ground)
    render("topgrid_elev.png", 612, 310, mvg)


def papersizes_picture():
    # A0 halved again and again: A1, A2, A3 and A4, to scale.
    x0, y0 = 20.0, 56.0
    w, h = 560.0, 396.0
    mvg = text(300, 38, "A0  841 x 1189 mm.", 28, "middle", TEXT, True)
    parts = [
        ("A1", "594 x 841", (x0, y0, x0 + w / 2, y0 + h), "#d5e6f7"),
        ("A2", "420 x 594", (x0 + w / 2, y0, x0 + w, y0 + h / 2), "#dff1da"),
        ("A3", "297 x 420", (x0 + w / 2, y0 + h / 2, x0 + 3 * w / 4, y0 + h), "#fbf0c8"),
        ("A4", "210 x 297", (x0 + 3 * w / 4, y0 + h / 2, x0 + w, y0 + 3 * h / 4), "#f9dfc8"),
        ("", "", (x0 + 3 * w / 4, y0 + 3 * h / 4, x0 + w, y0 + h), "#f3e3f3"),
    ]
    for label, size, (a, b, c, d), colour in parts:
        mvg += rect(a, b, c, d, colour, "#44546a", 2.0)
        if label:
            cx, cy = (a + c) / 2, (b + d) / 2
            big = 40 if label in ("A1", "A2") else 30
            mvg += text(cx, cy, label, big, "middle", HEAD, True)
            mvg += text(cx, cy + big * 0.8, size, 22 if label != "A4" else 18, "middle", TEXT)
    mvg += rect(x0, y0, x0 + w, y0 + h, "none", "#1d3f8a", 4.0)
    render("papersizes.png", 600, 464, mvg)


if __name__ == "__main__":
    oselev_type_a()
    oselev_type_b()
    oselev_type_c()
    datum_picture("prefix_gridelev.png", "MSL 0.0")
    datum_picture("postfix_gridelev.png", "0.0 MSL")
    topgrid_picture()
    papersizes_picture()
