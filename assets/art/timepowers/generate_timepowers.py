#!/usr/bin/env python3
"""Writes the art of the blue chicken's acceleration and the pink chicken's time bomb,
and its atlas: the button icon that stops the acceleration, the white flash and the
broken sand clock of the clock overlay, the trail and sparkles of the running chicken,
the bomb (normal and flashing), the charge bar, the blast's glow, ring, sparks and
clock splinters, and the bramble block of the bomb's test course. Run from anywhere; it
writes next to itself and assets/art/timepowers.atlas.json."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "generator"))
from icon_sheet import OUTLINE, Sheet, circle, star as _star  # noqa: E402

sheet = Sheet("timepowers")
svg = sheet.svg


def star(cx, cy, r1, r2, n=4, rot=-90.0):
    return _star(cx, cy, r1, r2, n, rot)


def gear(cx, cy, r_out, r_in, teeth):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4))
        r = r_out if (i % 4) in (1, 2) else r_in
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


# The sand clock's outline, the same as abilities/sand_clock.svg (160 x 220).
SAND_GLASS = "M34 28L126 28Q126 80 90 110Q126 140 126 192L34 192Q34 140 70 110Q34 80 34 28Z"

# ---------------------------------------------------------------- stop the acceleration (button, 160)
# The acceleration's clock with two pause bars over it: a press now slows back down.
svg("icon_timefaster_stop", 160, 160, f"""
{circle(78, 84, 46, "#3A5FBF", OUTLINE, 6)}
{circle(74, 80, 40, "#F4F0E6")}
<path d="M52 62Q60 48 76 46" fill="none" stroke="#FEFEFE" stroke-width="6" stroke-linecap="round" opacity="0.9"/>
<path d="M14 70L30 70M10 88L26 88M16 106L30 106" stroke="#4F7BE0" stroke-width="6" stroke-linecap="round"/>
<rect x="56" y="60" width="16" height="48" rx="5" fill="#4F7BE0" stroke="{OUTLINE}" stroke-width="5"/>
<rect x="84" y="60" width="16" height="48" rx="5" fill="#4F7BE0" stroke="{OUTLINE}" stroke-width="5"/>
""")

# ---------------------------------------------------------------- the clock overlay's sand clock (160 x 220)
# The white flash laid over the sand clock just before it breaks: its silhouette in white.
svg("sand_clock_white", 160, 220, f"""
<rect x="16" y="6" width="128" height="26" rx="11" fill="#FFFFFF"/>
<rect x="16" y="188" width="128" height="26" rx="11" fill="#FFFFFF"/>
<path d="{SAND_GLASS}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="9" stroke-linejoin="round"/>
""")

# The broken sand clock: the glass cracked open, a corner gone, the sand spilling.
svg("sand_clock_broken", 160, 220, f"""
<rect x="20" y="10" width="120" height="18" rx="8" fill="#C98B4E" stroke="{OUTLINE}" stroke-width="5"/>
<rect x="20" y="192" width="120" height="18" rx="8" fill="#C98B4E" stroke="{OUTLINE}" stroke-width="5"/>
<path d="M34 28L104 28L112 44L98 50L118 62Q112 86 90 110Q126 140 126 192L34 192Q34 140 70 110Q34 80 34 28Z"
 fill="#DDF3FF" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" opacity="0.95"/>
<path d="M50 52L96 52Q98 80 80 100Q56 82 50 52Z" fill="#F2C94C"/>
<path d="M46 184Q80 150 114 184Z" fill="#F2C94C"/>
<path d="M70 110L58 128L66 140L54 158M90 110L100 124L94 136L108 150M62 70L76 82L70 96"
 fill="none" stroke="{OUTLINE}" stroke-width="3.5" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M118 46L136 40L132 56Z" fill="#DDF3FF" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M122 70L142 76L128 84Z" fill="#DDF3FF" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
{circle(128, 96, 5, "#F2C94C")}{circle(138, 110, 4, "#F2C94C")}{circle(124, 118, 3.5, "#F2C94C")}
""")

# ---------------------------------------------------------------- around the accelerated chicken
# The ribbon of the speed trail: bright in the middle, blue at the edges.
svg("speed_trail", 64, 32, """
<rect x="0" y="1" width="64" height="6" fill="#3A5FBF" opacity="0.25"/>
<rect x="0" y="7" width="64" height="6" fill="#4F7BE0" opacity="0.55"/>
<rect x="0" y="13" width="64" height="6" fill="#DDF3FF" opacity="0.9"/>
<rect x="0" y="19" width="64" height="6" fill="#4F7BE0" opacity="0.55"/>
<rect x="0" y="25" width="64" height="6" fill="#3A5FBF" opacity="0.25"/>
""")

# A little blue sparkle for the burst when the glass breaks.
svg("time_sparkle", 48, 48, f"""
<polygon points="{star(24, 24, 21, 7)}" fill="#8ED8F2" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
{circle(24, 24, 4, "#FEFEFE")}
""")


# ---------------------------------------------------------------- the time bomb (96, 0.75 units)
def bomb(body, shade, face, ring, spark, glow=None):
    g = ""
    if glow:
        g = (f'<defs><radialGradient id="g" cx="48" cy="56" r="46" gradientUnits="userSpaceOnUse">'
             f'<stop offset="0" stop-color="{glow}" stop-opacity="0.9"/>'
             f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient></defs>\n'
             f'<circle cx="48" cy="56" r="46" fill="url(#g)"/>\n')
    return f"""
{g}<path d="M60 22Q66 8 80 10" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>
<polygon points="{star(82, 10, 10, 4, 5)}" fill="{spark}" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>
<rect x="50" y="18" width="16" height="14" rx="3" fill="#9AA3B5" stroke="{OUTLINE}" stroke-width="4" transform="rotate(35 58 25)"/>
{circle(46, 58, 32, shade, OUTLINE, 4)}
{circle(43, 54, 28, body)}
<path d="M26 46Q32 34 46 31" fill="none" stroke="#9AA3B5" stroke-width="5" stroke-linecap="round"/>
{circle(46, 60, 16, face, OUTLINE, 3.5)}
<path d="M46 60L46 50M46 60L54 64" stroke="{OUTLINE}" stroke-width="3.5" stroke-linecap="round"/>
{circle(46, 60, 20, "none", ring, 3)}
"""


svg("bomb", 96, 96, bomb("#5E667A", "#434A5C", "#F7A1C0", "#E07FA3", "#FFD23F"))
svg("bomb_warning", 96, 96, bomb("#C8485A", "#9E3444", "#FEFEFE", "#FFD23F", "#FEFEFE", glow="#FF6B6B"))

# ---------------------------------------------------------------- the charge bar (beside the chicken)
# The frame, pivot at its foot; the fill grows up from the same foot.
svg("charge_frame", 48, 140, f"""
<rect x="4" y="4" width="40" height="132" rx="14" fill="#3B2A20" opacity="0.4" stroke="{OUTLINE}" stroke-width="5"/>
<path d="M14 36L34 36M14 70L34 70M14 104L34 104" stroke="#FEFEFE" stroke-width="3" stroke-linecap="round" opacity="0.6"/>
""", pivot=(0.5, 0.0))
svg("charge_fill", 30, 124, """
<defs><linearGradient id="f" x1="0" y1="124" x2="0" y2="0" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#F7A1C0"/><stop offset="0.6" stop-color="#FF8C5A"/><stop offset="1" stop-color="#E8413C"/>
</linearGradient></defs>
<rect x="0" y="0" width="30" height="124" rx="10" fill="url(#f)"/>
<rect x="5" y="5" width="7" height="114" rx="3.5" fill="#FEFEFE" opacity="0.45"/>
""", pivot=(0.5, 0.0))

# ---------------------------------------------------------------- the blast (the glow 2 units, the ring 1)
svg("blast_glow", 256, 256, """
<defs><radialGradient id="b" cx="128" cy="128" r="128" gradientUnits="userSpaceOnUse">
<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>
<stop offset="0.45" stop-color="#FFFFFF" stop-opacity="0.85"/>
<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
</radialGradient></defs>
<circle cx="128" cy="128" r="128" fill="url(#b)"/>
""")
svg("blast_ring", 128, 128, """
<circle cx="64" cy="64" r="58" fill="none" stroke="#6FE0E8" stroke-width="6" opacity="0.8"/>
<circle cx="64" cy="64" r="50" fill="none" stroke="#DDF3FF" stroke-width="3" opacity="0.6"/>
<circle cx="64" cy="64" r="62" fill="none" stroke="#FEFEFE" stroke-width="2" opacity="0.5"/>
""")
svg("blast_spark", 48, 48, f"""
<polygon points="{star(24, 24, 22, 6)}" fill="#6FE0E8" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>
{circle(24, 24, 5, "#FEFEFE")}
""")
svg("clock_splinter", 48, 48, f"""
<polygon points="{gear(24, 24, 20, 15, 8)}" fill="#F4F0E6" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
{circle(24, 24, 8, "#6FE0E8", OUTLINE, 2.5)}
<path d="M24 24L24 12" stroke="{OUTLINE}" stroke-width="3" stroke-linecap="round"/>
""")

# ---------------------------------------------------------------- the bramble the bomb clears (128 = 1 tile)
# A knot of dark thorny bramble, deadly to touch: the time bomb's test course is walled with it.
def thorns(cx, cy, r, n, rot):
    out = ""
    for i in range(n):
        a = math.radians(rot + i * 360.0 / n)
        bx, by = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = cx + (r + 18) * math.cos(a), cy + (r + 18) * math.sin(a)
        px, py = -math.sin(a) * 7, math.cos(a) * 7
        out += (f'<polygon points="{bx + px:.1f},{by + py:.1f} {tx:.1f},{ty:.1f} {bx - px:.1f},{by - py:.1f}" '
                f'fill="#C9B8E8" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>\n')
    return out


svg("thorn_block", 128, 128, f"""
{thorns(64, 64, 44, 10, -72)}
<rect x="10" y="10" width="108" height="108" rx="30" fill="#2E5A2C" stroke="{OUTLINE}" stroke-width="3.5"/>
<rect x="14" y="12" width="98" height="94" rx="26" fill="#3E7A36"/>
<path d="M24 40Q50 60 40 96M56 22Q70 58 100 70M30 78Q64 70 84 104M88 24Q82 48 104 50"
 fill="none" stroke="#2A4A24" stroke-width="7" stroke-linecap="round"/>
<path d="M38 50L30 44M62 42L70 34M50 80L42 88M92 62L100 56M76 92L84 98"
 stroke="#C9B8E8" stroke-width="5" stroke-linecap="round"/>
<path d="M30 30Q40 22 52 22" fill="none" stroke="#A3D95F" stroke-width="5" stroke-linecap="round" opacity="0.7"/>
""")

sheet.write_atlas()
