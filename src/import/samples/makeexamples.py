#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes ../examples.cpp: one sample text per known import format, all of the
# same small canal survey (stations 550 to 750, offsets -50 to 50), and an
# abridged HEC-RAS geometry export; the same survey as points in map
# coordinates; and a short HEC-RAS geometry file. Run it after changing a sample.
import math
import os

STATIONS = [550.0, 600.0, 650.0, 700.0, 750.0]
OFFSETS = [-50.0, -45.0, -40.0, -30.0, -20.0, -10.0, 0.0, 10.0, 20.0, 30.0, 40.0, 45.0, 50.0]


# Bank elevations (left at -50, right at +50) of each station.
BANKS = {550.0: (-1.68835, -1.63021), 600.0: (-1.21933, -1.18047), 650.0: (-1.35112, -1.30468),
         700.0: (-1.42276, -1.47390), 750.0: (-1.55408, -1.52115)}


def elev(sta, off):
    """Ground elevation of the survey: a shallow channel between two banks."""
    left, right = BANKS[sta]
    t = off / 50.0
    z = (left + right) / 2.0 + (right - left) / 2.0 * t - 0.8 * (1.0 - t * t) ** 2
    return round(z, 5)


def survey():
    return [(s, [(o, elev(s, o)) for o in OFFSETS]) for s in STATIONS]


def fixedw(v, width):
    """The number written in exactly width characters, as many decimals as fit."""
    for dec in range(width, -1, -1):
        t = f"{v:.{dec}f}"
        if len(t) == width:
            return t
    raise ValueError(f"{v} does not fit in {width}")


def chunks(seq, n):
    return [seq[i:i + n] for i in range(0, len(seq), n)]


def x100(v):
    return int(round(v * 100.0))


def x10(v):
    return int(round(v * 10.0))


samples = {}

# 0 Arial Services Kork: station, then northing/easting/elevation/offset in fixed widths.
lines = []
for s, pts in survey():
    for o, z in pts:
        north = 465100.0 + s + 0.495190
        east = 337238.382284 + o
        lines.append(f"{s:.10f}     " + fixedw(north, 13) + fixedw(east, 13) + fixedw(z, 9) + fixedw(o, 9))
samples["Arial Services Kork"] = lines

# 1 Adot Serif: three points a line, x100 values in fixed widths.
lines = []
seq = 1
for s, pts in survey():
    for part in chunks(pts, 3):
        t = "SRIF" + f"{'RT40':>7}" + f"{x100(s):9d}" + f"{seq:9d}"
        for o, z in part:
            t += f"{x100(z):10d}" + f"{x100(o):5d}"
        lines.append(t)
        seq += 1
samples["Adot Serif"] = lines

# 2 Civilcad Ascii X-Sec: station, offset, elevation in 10 characters each.
lines = ["CIVILCAD X-SECTION EXPORT"]
for s, pts in survey():
    for o, z in pts:
        lines.append(fixedw(s, 10) + fixedw(o, 10) + fixedw(z, 10))
samples["Civilcad Ascii X-Sec"] = lines

# 3 Cooper Eng: station and count, then one offset/elevation line per point.
lines = []
for s, pts in survey():
    lines.append(f"{s:.2f}, {len(pts)}")
    for o, z in pts:
        lines.append(f"{o:.2f},{z:10.2f}")
lines.append("800.00,  0")
samples["Cooper Eng"] = lines


def diginet(title, od, zd):
    out = [title, "STATION   OFFSET ELEVATION (THREE PAIRS A LINE)"]
    for s, pts in survey():
        groups = chunks(pts, 3)
        for i, g in enumerate(groups):
            head = f"{s:.2f}" if i == 0 else "*"
            out.append(head + "".join(f" {o:.{od}f} {z:.{zd}f}" for o, z in g))
    return out


# 4 Deginetic and 15 North Dakota D.O.T. Diginetic: a station with three pairs,
# then "*" lines of up to three pairs.
samples["Deginetic"] = diginet("DEGINETIC CROSS SECTIONS - CANAL SURVEY", 2, 2)
samples["North Dakota D.O.T. Diginetic"] = diginet("NDDOT DIGINETIC CROSS SECTIONS - CANAL SURVEY", 4, 4)

# 5 Geodimeter: plus station, side and elevation with a description.
lines = []
for s, pts in survey():
    plus = f"{int(s // 100)}+{s % 100:06.3f}"
    for o, z in pts:
        side = "LT" if o < 0 else ("RT" if o > 0 else "CL")
        desc = "CENTRE" if o == 0 else "GROUND"
        lines.append(f"{plus:>12}{plus:>13}{abs(o):10.3f} {side}{z:12.3f}{desc}")
samples["Geodimeter"] = lines

# 6 HydroNav: ten header lines, then a station and all its points on one line.
lines = [
    "HYDRONAV CROSS SECTION EXPORT",
    "PROJECT  : CANAL SURVEY",
    "DATUM    : LOCAL",
    "UNITS    : METRES",
    "SECTIONS : 5",
    "FORMAT   : STATION OFFSET ELEVATION ...",
    "SURVEYED : 2024-03-11",
    "VESSEL   : SOUNDING BOAT 2",
    "NOTE     : OFFSETS LEFT NEGATIVE",
    "--------------------------------------",
]
for s, pts in survey():
    lines.append(f"{s:.2f}" + "".join(f" {o:.3f} {z:.3f}" for o, z in pts))
samples["HydroNav"] = lines

# 7 Illinois D.O.T.: up to ten points a line, offsets and elevations x10.
lines = ["ILLINOIS XSECT"]
for s, pts in survey():
    for part in chunks(pts, 10):
        lines.append(f"{s:.2f}" + "".join(f" {x10(o):6d} {x10(z):5d}" for o, z in part))
samples["Illinois D.O.T."] = lines

# 8 Intra: station, elevation, offset.
lines = ["INTRA CROSS SECTION FILE"]
for s, pts in survey():
    for o, z in pts:
        lines.append(f"{s:.4f} {z:.3f} {o:.2f}")
samples["Intra"] = lines

# 9 Iowa D.O.T.: description, station x100, a sequence number, then
# elevation/offset pairs x100, up to ten a line.
lines = []
seq = 1
for s, pts in survey():
    for part in chunks(pts, 10):
        lines.append(f"XS {x100(s)} {seq}" + "".join(f" {x100(z)} {x100(o)}" for o, z in part))
        seq += 1
samples["Iowa D.O.T."] = lines

# 10 Jones & Demille: station, then elevation/offset pairs in fixed widths.
lines = []
for s, pts in survey():
    t = f"{s:7.1f}"
    for i, (o, z) in enumerate(pts):
        t += (f"{z:9.3f}" if i == 0 else f"{z:10.3f}") + f"{o:6.1f}"
    lines.append(t)
samples["Jones & Demille"] = lines

# 11 Kbm: station, then elevation/offset pairs, eight characters each.
lines = []
for s, pts in survey():
    lines.append(f"{s:8.2f}" + "".join(f"{z:8.3f}{o:8.2f}" for o, z in pts))
samples["Kbm"] = lines

# 12 Markhurd: station in 16 characters, then offset/elevation pairs of six.
lines = []
for s, pts in survey():
    lines.append(f"{s:16.3f}" + "".join(f"{o:6.1f}{z:6.2f}" for o, z in pts))
samples["Markhurd"] = lines

# 13 Moss: station, offset, elevation.
lines = ["MOSS SECTION STRING FILE"]
for s, pts in survey():
    for o, z in pts:
        lines.append(f"{s:.12f} {o:.12f}   {z:.13f}")
samples["Moss"] = lines

# 14 MossGenio: station and point count, then up to four pairs a line.
lines = ["GENIO SECTION FILE"]
for s, pts in survey():
    lines.append(f"{s:.3f} {len(pts)}")
    for part in chunks(pts, 4):
        lines.append(" ".join(f"{o:.3f} {z:.3f}" for o, z in part))
samples["MossGenio"] = lines

# 16 Ragan Smith: station x100 in 16, then up to five offset/elevation pairs
# x10, a description after the fifth.
lines = []
for s, pts in survey():
    for part in chunks(pts, 5):
        t = f"{x100(s):16d}" + "".join(f"{x10(o):6d}{x10(z):5d}" for o, z in part)
        if len(part) == 5:
            t += f"{'EXISTING GROUND':>20}"
        lines.append(t)
samples["Ragan Smith"] = lines

# 17 Rds: code, station x100, side, elevation x100 twice and offset x100.
lines = []
for s, pts in survey():
    for o, z in pts:
        side = "L" if o < 0 else "R"
        lines.append(f"{4:8d}{x100(s):9d}3{side}{x100(z):7d}{x100(z):4d}{x100(abs(o)):5d}")
samples["Rds"] = lines

# 18 Roadcalc.ITF: station and count, then offset, elevation, point code.
lines = []
for s, pts in survey():
    lines.append(f"{s:.2f},{len(pts)}")
    for o, z in pts:
        code = "CL" if o == 0 else "G"
        lines.append(f"{o:.2f},{z:.2f},{code}")
samples["Roadcalc.ITF"] = lines

# 19 Station-Offset(Sta,Offset,Elev)
lines = ["# station, offset, elevation - canal survey"]
for s, pts in survey():
    for o, z in pts:
        lines.append(f"{s:.8f},{o:.4f},{z:.5f}")
samples["Station-Offset(Sta,Offset,Elev)"] = lines

# 20 Wild Cip Grid: point number, offset, station, elevation in fixed widths.
lines = []
pt = 300
for s, pts in survey():
    for o, z in pts:
        lines.append(f"{pt:8d}" + fixedw(o, 16) + fixedw(s, 16) + fixedw(z, 16))
        pt += 1
samples["Wild Cip Grid"] = lines

# 21 WSPro: six title and job lines, then XS records with GR pairs, four a line.
lines = [
    "T1 CANAL SURVEY - EXISTING GROUND",
    "T2 CROSS SECTIONS 550 TO 750",
    "T3 WSPRO INPUT",
    "J1 0 1",
    "J3 3 4 5",
    "Q 12.5",
]
for i, (s, pts) in enumerate(survey()):
    lines.append(f"XS SEC{i + 1:02d} {s:.2f}")
    for part in chunks(pts, 4):
        lines.append("GR " + " ".join(f"{o:.4f},{z:.3f}" for o, z in part))
    lines.append("N 0.035")
lines.append("EX")
samples["WSPro"] = lines


def terramodel(dec):
    out = []
    for s, pts in survey():
        for i, (o, z) in enumerate(pts):
            if i == 0:
                out.append(f" EXIST    {s:.{dec}f}   {o:.{dec}f},{z:.{dec}f}")
            else:
                out.append(f" *                {o:.{dec}f},{z:.{dec}f}")
    return out


# 22, 23 TerraModel Road: an EXIST line with station and first point, then "*" lines.
samples["TerraModel Road(4 decimals)"] = terramodel(4)
samples["TerraModel Road(3 decimals)"] = terramodel(3)

# 24 Dotsoft Mapworks: a station alone, then offset/elevation lines.
lines = []
for s, pts in survey():
    lines.append(f"{int(s)}")
    for o, z in pts:
        lines.append(f" {o:.3f} {z:.4f}")
samples["Dotsoft Mapworks"] = lines


# 25 HEC-RAS: an abridged geometry export of three cross sections.
def hecras():
    down = (308645.408679598, 8037666.88667112)
    up = (309120.0, 8037990.0)
    dx, dy = up[0] - down[0], up[1] - down[1]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    vx, vy = -uy, ux  # across the stream, from the left bank
    out = [
        "#This file is generated by HEC-RAS (abridged sample)",
        "",
        "BEGIN HEADER:",
        "UNITS: METRIC",
        "DTM TYPE: TIN",
        "STREAM LAYER: canal_centreline",
        "NUMBER OF REACHES: 1",
        "CROSS-SECTION LAYER: canal_xs",
        "NUMBER OF CROSS-SECTIONS: 3",
        "NULL VALUE: -9999",
        "END HEADER:",
        "",
        "BEGIN STREAM NETWORK:",
        "ENDPOINT: 308645.41, 8037666.89, -9.95, 1",
        "ENDPOINT: 309120.00, 8037990.00, -8.11, 2",
        "",
        "REACH:",
        "STREAM ID: Canal",
        "REACH ID: Lower",
        "FROM POINT: 2",
        "TO POINT: 1",
        "CENTERLINE:",
        "309120.00, 8037990.00",
        "308882.70, 8037828.45",
        "308645.41, 8037666.89",
        "END:",
        "",
        "END STREAM NETWORK:",
        "",
        "BEGIN CROSS-SECTIONS:",
        "",
    ]
    for station in [100, 50, 0]:
        cx = down[0] + ux * station
        cy = down[1] + uy * station
        if station == 0:
            cx, cy = down
        pts = []
        for o in OFFSETS:
            x = cx + vx * o
            y = cy + vy * o
            z = -9.9498836035373 + 0.0014 * o * o / 2.5 + 0.0186 * station + 0.0009 * o
            if o == 0:
                x, y = cx, cy
                if station == 0:
                    z = -9.9498836035373
            pts.append((repr(x), repr(y), repr(round(z, 13))))
        cut = [pts[0], pts[OFFSETS.index(0.0)], pts[-1]]
        out += [
            "CROSS-SECTION:",
            "STREAM ID: Canal",
            "REACH ID: Lower",
            f"STATION: {station}",
            "NODE NAME:",
            "BANK POSITIONS: 0.2, 0.8",
            "REACH LENGTHS: 50, 50, 50",
            "CUT LINE:",
        ]
        out += [f"{x}, {y}" for x, y, _ in cut]
        out += ["", "SURFACE LINE:"]
        out += [f"{x}, {y}, {z}" for x, y, z in pts]
        out += ["", "END:", ""]
    out += ["END CROSS-SECTIONS:"]
    return out


samples["HEC-RAS"] = hecras()


# 26 Survey points: the survey in map coordinates, one point a row, the
# sections square to an alignment whose direction is (3, 4) / 5, so that the
# coordinates hold the offsets exactly.
def survey_points():
    ae, an = 0.6, 0.8  # along the alignment
    re, rn = an, -ae  # to its right
    out = ["Station,Code,Easting,Northing,Elevation"]
    for s, pts in survey():
        ce = 337000.0 + ae * s
        cn = 465000.0 + an * s
        for o, z in pts:
            code = "CL" if o == 0 else ("LB" if o == -50 else ("RB" if o == 50 else "GND"))
            out.append(f"{int(s) // 1000}+{int(s) % 1000:03d},{code},{ce + re * o:.3f},{cn + rn * o:.3f},{z:.3f}")
    return out


samples["Survey points (section, E, N, Z)"] = survey_points()


def field8(v):
    """A value of a station/elevation block: right-aligned in 8 characters."""
    t = f"{v:.3f}".rstrip("0").rstrip(".")
    if t == "-0":
        t = "0"
    assert len(t) <= 8
    return t.rjust(8)


# A HEC-RAS geometry file: one reach, three cross sections and a bridge.
def hecras_geometry():
    out = [
        "Geom Title=Canal survey (sample)",
        "Program Version=6.30",
        "Viewing Rectangle= 308600 , 309200 , 8038000 , 8037600 ",
        "",
        "River Reach=Canal           ,Lower           ",
        "Reach XY= 3 ",
        "       309120.00      8037990.00      308882.70      8037828.45",
        "       308645.41      8037666.89",
        "Rch Text X Y=308882.7,8037828.45",
        "Reverse River Text= 0 ",
        "",
    ]
    stations = {750.0: "750", 700.0: "700", 650.0: "650"}
    for s in [750.0, 700.0, 650.0]:
        pts = dict(survey())[s]
        values = []
        for o, z in pts:
            values += [field8(o + 50.0), field8(z)]
        out += [
            f"Type RM Length L Ch R = 1 ,{stations[s]:<8},50,50,50",
            "Node Last Edited Time=Jan/15/2024 09:30:00",
            f"#Sta/Elev= {len(pts)} ",
        ]
        out += ["".join(values[i:i + 10]) for i in range(0, len(values), 10)]
        out += [
            "#Mann= 3 , 0 , 0 ",
            "       0     .04       0      40    .025       0      60     .04       0",
            "Bank Sta=40,60",
            "XS Rating Curve= 0 ,0",
            "Exp/Cntr=0.3,0.1",
            "",
        ]
        if s == 750.0:
            out += [
                "Type RM Length L Ch R = 3 ,725     ,20,20,20",
                "BEGIN DESCRIPTION:",
                "Farm bridge",
                "END DESCRIPTION:",
                "Node Last Edited Time=Jan/15/2024 09:30:00",
                "Bridge Culvert-1,0,-1,-1, 0 ",
                "Deck Dist Width WeirC Skew NumUp NumDn MinLoCord MaxHiCord MaxSubmerge Is_Ogee",
                "5,10,2.6,0,2,2,-0.5,0.2,.95,0",
                "",
            ]
    return out


hecras_geometry_sample = hecras_geometry()

ORDER = [
    "Arial Services Kork", "Adot Serif", "Civilcad Ascii X-Sec", "Cooper Eng", "Deginetic", "Geodimeter",
    "HydroNav", "Illinois D.O.T.", "Intra", "Iowa D.O.T.", "Jones & Demille", "Kbm", "Markhurd", "Moss",
    "MossGenio", "North Dakota D.O.T. Diginetic", "Ragan Smith", "Rds", "Roadcalc.ITF",
    "Station-Offset(Sta,Offset,Elev)", "Wild Cip Grid", "WSPro", "TerraModel Road(4 decimals)",
    "TerraModel Road(3 decimals)", "Dotsoft Mapworks", "HEC-RAS", "Survey points (section, E, N, Z)",
]

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "..", "examples.cpp"), "w") as f:
    f.write("// SPDX-License-Identifier: GPL-3.0-or-later\n")
    f.write("// Sample texts of the known import formats; written by samples/makeexamples.py.\n")
    f.write('#include "import/knownformats.h"\n\nnamespace vg {\n\n')
    f.write("const std::array<const char *, NumKnownFormats> EXAMPLES = {\n")
    for name in ORDER:
        text = "\n".join(samples[name]) + "\n"
        assert ")VGX\"" not in text
        f.write(f"    // {name}\n    R\"VGX({text})VGX\",\n")
    f.write("};\n\n")
    text = "\n".join(hecras_geometry_sample) + "\n"
    assert ")VGX\"" not in text
    f.write(f"const char *const HECRASGEOMETRYEXAMPLE = R\"VGX({text})VGX\";\n\n")
    f.write("} // namespace vg\n")
