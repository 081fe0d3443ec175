#!/usr/bin/env python3
"""Writes the sunrise and sunset table of the map screen's day/night switch.

The table has 360 entries (12 months x 30 days, month-major; "30 February" is the second day after
28 February) in Korean standard time. Rows the table fixes (the 1st and 15th of each month
and 30 December) are kept as given; every other row is computed for Seoul (37.5665 N, 126.978 E,
UTC+9, refraction -0.833 degrees) with the NOAA solar calculator's equations, for a common year,
and kept inside the year's range.

    sungen.py OUT.cpp    writes the table source
    sungen.py --check    exits 1 when a computed fixed row lies more than 2 minutes from the given
                         one, or when src/mapscreen/SunTableData.cpp differs from what it would write
"""
import datetime
import math
import os
import sys

LAT = 37.5665
LON = 126.978
TZ = 9
YEAR = 2026

# (month, day): (sunrise h, m, sunset h, m)
FIXED = {
    (1, 1): (7, 47, 17, 24), (1, 15): (7, 46, 17, 37), (2, 1): (7, 36, 17, 55), (2, 15): (7, 22, 18, 11),
    (3, 1): (7, 4, 18, 25), (3, 15): (6, 44, 18, 39), (4, 1): (6, 18, 18, 54), (4, 15): (5, 58, 19, 7),
    (5, 1): (5, 37, 19, 22), (5, 15): (5, 23, 19, 34), (6, 1): (5, 13, 19, 47), (6, 15): (5, 10, 19, 55),
    (7, 1): (5, 14, 19, 57), (7, 15): (5, 22, 19, 53), (8, 1): (5, 35, 19, 41), (8, 15): (5, 47, 19, 25),
    (9, 1): (6, 2, 19, 2), (9, 15): (6, 13, 18, 41), (10, 1): (6, 27, 18, 16), (10, 15): (6, 40, 17, 56),
    (11, 1): (6, 56, 17, 34), (11, 15): (7, 11, 17, 22), (12, 1): (7, 28, 17, 14), (12, 15): (7, 39, 17, 15),
    (12, 30): (7, 46, 17, 22),
}


def sun_minutes(month, day):
    """Sunrise and sunset (minutes after local midnight, fractional) of the table's date."""
    date = datetime.date(YEAR, month, 1) + datetime.timedelta(days=day - 1)
    # Julian day at local noon.
    jd = date.toordinal() + 1721424.5 + 0.5 - TZ / 24.0
    jc = (jd - 2451545.0) / 36525.0
    l0 = (280.46646 + jc * (36000.76983 + jc * 0.0003032)) % 360
    m = 357.52911 + jc * (35999.05029 - 0.0001537 * jc)
    e = 0.016708634 - jc * (0.000042037 + 0.0000001267 * jc)
    rm = math.radians(m)
    c = (math.sin(rm) * (1.914602 - jc * (0.004817 + 0.000014 * jc)) + math.sin(2 * rm) * (0.019993 - 0.000101 * jc)
         + math.sin(3 * rm) * 0.000289)
    true_long = l0 + c
    omega = 125.04 - 1934.136 * jc
    app_long = true_long - 0.00569 - 0.00478 * math.sin(math.radians(omega))
    obliq0 = 23 + (26 + (21.448 - jc * (46.815 + jc * (0.00059 - jc * 0.001813))) / 60) / 60
    obliq = obliq0 + 0.00256 * math.cos(math.radians(omega))
    decl = math.asin(math.sin(math.radians(obliq)) * math.sin(math.radians(app_long)))
    y = math.tan(math.radians(obliq / 2)) ** 2
    rl0 = math.radians(l0)
    eq_time = 4 * math.degrees(y * math.sin(2 * rl0) - 2 * e * math.sin(rm) + 4 * e * y * math.sin(rm) * math.cos(2 * rl0)
                               - 0.5 * y * y * math.sin(4 * rl0) - 1.25 * e * e * math.sin(2 * rm))
    phi = math.radians(LAT)
    ha = math.degrees(math.acos(math.cos(math.radians(90.833)) / (math.cos(phi) * math.cos(decl))
                                - math.tan(phi) * math.tan(decl)))
    noon = 720 - 4 * LON - eq_time + TZ * 60
    return noon - 4 * ha, noon + 4 * ha


# The year's range: sunrise 5:10 .. 7:47, sunset 17:13 .. 19:57. Computed rows
# are kept inside it (the equations give 19:58 for a few days around the solstice).
RISE_RANGE = (5 * 60 + 10, 7 * 60 + 47)
SET_RANGE = (17 * 60 + 13, 19 * 60 + 57)


def row(month, day):
    if (month, day) in FIXED:
        return FIXED[(month, day)]
    rise, sset = sun_minutes(month, day)
    rise = min(max(int(round(rise)), RISE_RANGE[0]), RISE_RANGE[1])
    sset = min(max(int(round(sset)), SET_RANGE[0]), SET_RANGE[1])
    return rise // 60, rise % 60, sset // 60, sset % 60


def source():
    lines = [
        "// Written by tools/sungen/sungen.py: sunrise and sunset in Korean standard time, 12 months x 30",
        "// days, month-major. Do not edit; run the generator.",
        '#include "mapscreen/SunTable.h"',
        "",
        "const SunTime kSunrise[360] = {",
    ]
    rows = [row(m, d) for m in range(1, 13) for d in range(1, 31)]
    for m in range(12):
        part = rows[m * 30:(m + 1) * 30]
        lines.append("    // month %d" % (m + 1))
        for i in range(0, 30, 6):
            lines.append("    " + " ".join("{%d, %d}," % (r[0], r[1]) for r in part[i:i + 6]))
    lines.append("};")
    lines.append("")
    lines.append("// Sunset hours are kept less 12.")
    lines.append("const SunTime kSunset[360] = {")
    for m in range(12):
        part = rows[m * 30:(m + 1) * 30]
        lines.append("    // month %d" % (m + 1))
        for i in range(0, 30, 6):
            lines.append("    " + " ".join("{%d, %d}," % (r[2] - 12, r[3]) for r in part[i:i + 6]))
    lines.append("};")
    return "\n".join(lines) + "\n"


def check():
    bad = 0
    for (month, day), (rh, rm, sh, sm) in sorted(FIXED.items()):
        rise, sset = sun_minutes(month, day)
        for name, computed, given in (("sunrise", rise, rh * 60 + rm), ("sunset", sset, sh * 60 + sm)):
            if abs(computed - given) > 2:
                print("%d/%d %s: computed %.1f, given %d" % (month, day, name, computed, given))
                bad += 1
    here = os.path.dirname(os.path.abspath(__file__))
    table = os.path.join(here, "..", "..", "src", "mapscreen", "SunTableData.cpp")
    with open(table, encoding="utf-8") as f:
        if f.read() != source():
            print("src/mapscreen/SunTableData.cpp is not what the generator writes")
            bad += 1
    return 1 if bad else 0


def is_option(arg):
    """An argument starting with "--", or with "-" and a letter (not a negative number)."""
    return arg.startswith("--") or (len(arg) > 1 and arg[0] == "-" and arg[1].isalpha())


if __name__ == "__main__":
    # --help prints the usage; any option but --check is refused: nothing is read or written.
    for arg in sys.argv[1:]:
        if arg in ("--help", "-h"):
            print(__doc__)
            sys.exit(0)
        if is_option(arg) and arg != "--check":
            print(f"sungen.py: unknown option {arg}\n{__doc__}", file=sys.stderr)
            sys.exit(2)
    if len(sys.argv) == 2 and sys.argv[1] == "--check":
        sys.exit(check())
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(source())
