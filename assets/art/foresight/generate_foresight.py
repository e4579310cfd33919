#!/usr/bin/env python3
"""Writes the brown chicken's foresight art and its atlas: the button icon for going
back to the present, the ghost's glow, the badge on the clock overlay that repeats
the button's icon, and the future trail's ribbon. Run from anywhere; it writes
next to itself and assets/art/foresight.atlas.json."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "generator"))
from icon_sheet import OUTLINE, Sheet, circle, star as _star  # noqa: E402

sheet = Sheet("foresight")
svg = sheet.svg


def star(cx, cy, r1, r2, n=4, rot=-90.0):
    return _star(cx, cy, r1, r2, n, rot)


def arc(cx, cy, r, a0, a1):
    """An arc path from angle a0 to a1 (degrees, 0 = up, clockwise)."""
    def pt(a):
        t = math.radians(a)
        return cx + r * math.sin(t), cy - r * math.cos(t)
    x0, y0 = pt(a0)
    x1, y1 = pt(a1)
    large = 1 if abs(a1 - a0) > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return f"M{x0:.1f} {y0:.1f}A{r} {r} 0 {large} {sweep} {x1:.1f} {y1:.1f}"


# ---------------------------------------------------------------- the press that comes back (button, 160)
# The foresight's eye under a clock hand turning back: an amber face with a
# wide arrow running anticlockwise round it.
svg("icon_present", 160, 160, f"""
<ellipse cx="80" cy="130" rx="36" ry="9" fill="#A86C38" stroke="{OUTLINE}" stroke-width="5"/>
{circle(80, 78, 44, "#FFE3A3", OUTLINE, 6)}
<path d="M54 62Q64 44 86 40" fill="none" stroke="#FEFEFE" stroke-width="7" stroke-linecap="round" opacity="0.8"/>
<path d="M80 78L80 56M80 78L64 86" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"/>
{circle(80, 78, 6, OUTLINE)}
<path d="{arc(80, 78, 60, 60, -60)}" fill="none" stroke="{OUTLINE}" stroke-width="15" stroke-linecap="round"/>
<path d="{arc(80, 78, 60, 60, -60)}" fill="none" stroke="#6FE0E8" stroke-width="7" stroke-linecap="round"/>
<path d="M39.3 54.5L19 63.6L16.7 41.5Z" fill="#6FE0E8" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
""")

# ---------------------------------------------------------------- the ghost
# A soft cyan pool of light under the ghost's feet and a haze around it; drawn
# behind the ghost's translucent chicken.
svg("ghost_glow", 192, 192, f"""
<defs>
<radialGradient id="haze" cx="96" cy="112" r="88" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#BDF6FA" stop-opacity="0.55"/>
<stop offset="0.6" stop-color="#6FE0E8" stop-opacity="0.22"/>
<stop offset="1" stop-color="#6FE0E8" stop-opacity="0"/>
</radialGradient>
<radialGradient id="pool" cx="96" cy="176" r="64" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#FEFEFE" stop-opacity="0.7"/>
<stop offset="1" stop-color="#6FE0E8" stop-opacity="0"/>
</radialGradient>
</defs>
<ellipse cx="96" cy="112" rx="88" ry="80" fill="url(#haze)"/>
<ellipse cx="96" cy="176" rx="64" ry="14" fill="url(#pool)"/>
<polygon points="{star(30, 60, 11, 4)}" fill="#FEFEFE" opacity="0.85"/>
<polygon points="{star(164, 92, 8, 3)}" fill="#BDF6FA" opacity="0.9"/>
<polygon points="{star(150, 30, 6, 2.5)}" fill="#FEFEFE" opacity="0.7"/>
""", pivot=(0.5, 0.0))

# ---------------------------------------------------------------- clock overlay badge (repeats the button icon)
svg("return_badge", 200, 200, f"""
{circle(100, 100, 92, "#1E1A2B", "#FFD66B", 8, ' opacity="0.6"')}
{circle(100, 100, 78, "none", "#6FE0E8", 4, ' opacity="0.8"')}
<path d="{arc(100, 100, 92, 200, 250)}" fill="none" stroke="#FFF1DC" stroke-width="6" stroke-linecap="round"/>
""")

# ---------------------------------------------------------------- the future trail's ribbon
# Stretched along the path; bright in the middle, fading to its edges.
stripes = ""
for y, op, col in [(4, 0.25, "#6FE0E8"), (10, 0.55, "#BDF6FA"), (16, 0.9, "#FEFEFE"), (22, 0.55, "#BDF6FA"),
                   (28, 0.25, "#6FE0E8")]:
    stripes += f'<rect x="0" y="{y - 3}" width="64" height="6" fill="{col}" opacity="{op}"/>\n'
svg("trail", 64, 32, stripes)

sheet.write_atlas()
