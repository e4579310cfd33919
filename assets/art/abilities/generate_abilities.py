#!/usr/bin/env python3
"""Writes the ability art (icons, cooldown ring, clock overlay, wink, barrier
and sleep bubbles) and its atlas. Run from anywhere; it writes next to itself
and assets/art/abilities.atlas.json."""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "generator"))
from icon_sheet import OUTLINE, Sheet, circle, star as _star  # noqa: E402

sheet = Sheet("abilities")
svg = sheet.svg


def star(cx, cy, r1, r2, n=5, rot=-90.0):
    return _star(cx, cy, r1, r2, n, rot)


def heart(cx, cy, s):
    return (f"M{cx} {cy + 0.9 * s}C{cx - 1.3 * s} {cy} {cx - 0.9 * s} {cy - 0.9 * s} {cx} {cy - 0.35 * s}"
            f"C{cx + 0.9 * s} {cy - 0.9 * s} {cx + 1.3 * s} {cy} {cx} {cy + 0.9 * s}Z")


# ---------------------------------------------------------------- button icons (160, like the controls)
def icon_frame(inner):
    return inner


svg("icon_wink", 160, 160, f"""
{circle(80, 84, 46, "#FFFFFF", OUTLINE, 6)}
<path d="M72 40C70 28 80 22 86 30C90 22 102 26 98 38" fill="#E8413C" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
<path d="M50 76Q60 68 70 76" fill="none" stroke="#2B1D16" stroke-width="6" stroke-linecap="round"/>
<ellipse cx="100" cy="74" rx="6" ry="8" fill="#2B1D16"/>
<circle cx="102" cy="71" r="2.4" fill="#FEFEFE"/>
<path d="M76 88L92 95L76 102Z" fill="#F7A531" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<ellipse cx="56" cy="96" rx="9" ry="5" fill="#FF8C9A" opacity="0.6"/>
<path d="{heart(122, 44, 14)}" fill="#FF6F91" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
""")

svg("icon_future", 160, 160, f"""
<ellipse cx="80" cy="128" rx="38" ry="10" fill="#A86C38" stroke="{OUTLINE}" stroke-width="5"/>
{circle(80, 76, 46, "#BFE8F7", OUTLINE, 6)}
<path d="M52 60Q64 40 88 38" fill="none" stroke="#FEFEFE" stroke-width="7" stroke-linecap="round" opacity="0.8"/>
<ellipse cx="80" cy="80" rx="26" ry="16" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="4"/>
{circle(80, 80, 10, "#C8894E", OUTLINE, 3)}
{circle(80, 80, 4, "#2B1D16")}
<path d="M80 22L80 30M122 36L116 42M38 36L44 42" stroke="#FFD23F" stroke-width="6" stroke-linecap="round"/>
""")

svg("icon_timefaster", 160, 160, f"""
{circle(72, 84, 44, "#F4F0E6", OUTLINE, 6)}
<path d="M72 84L72 56M72 84L92 94" stroke="{OUTLINE}" stroke-width="7" stroke-linecap="round"/>
{circle(72, 84, 5, OUTLINE)}
<path d="M104 48L140 72L104 96Z" fill="#4F7BE0" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
<path d="M112 76L148 100L112 124Z" fill="#8ED8F2" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
<path d="M14 70L30 70M10 88L26 88M16 106L30 106" stroke="#4F7BE0" stroke-width="6" stroke-linecap="round"/>
""")

svg("icon_timebomb", 160, 160, f"""
{circle(74, 92, 44, "#5E667A", OUTLINE, 6)}
<path d="M52 74Q60 60 74 58" fill="none" stroke="#9AA3B5" stroke-width="7" stroke-linecap="round"/>
<rect x="96" y="38" width="22" height="20" rx="4" fill="#9AA3B5" stroke="{OUTLINE}" stroke-width="5" transform="rotate(40 107 48)"/>
<path d="M114 40Q124 22 138 26" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>
<polygon points="{star(140, 24, 14, 6, 6)}" fill="#FFD23F" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
{circle(74, 94, 22, "#F7A1C0", OUTLINE, 4)}
<path d="M74 94L74 80M74 94L84 100" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>
""")

svg("icon_teleport", 160, 160, f"""
<ellipse cx="80" cy="124" rx="52" ry="14" fill="#8ED8F2" stroke="{OUTLINE}" stroke-width="5"/>
<ellipse cx="80" cy="124" rx="30" ry="7" fill="#62BCE0"/>
<path d="M80 28L106 60L90 60L90 100L70 100L70 60L54 60Z" fill="#FFFFFF" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>
<polygon points="{star(32, 50, 12, 5, 4)}" fill="#FFD23F"/>
<polygon points="{star(130, 40, 10, 4, 4)}" fill="#FFD23F"/>
<polygon points="{star(124, 92, 8, 3, 4)}" fill="#FEFEFE"/>
""")

SHIELD = ("M80 22C96 32 114 36 130 36C130 84 112 118 80 138C48 118 30 84 30 36C46 36 64 32 80 22Z")
svg("icon_barrier", 160, 160, f"""
<path d="{SHIELD}" fill="#6FE0E8" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
<path d="M80 34C92 42 106 45 118 46C117 82 104 108 80 124Z" fill="#3FB3C4"/>
<path d="M50 50Q52 80 66 100" fill="none" stroke="#FEFEFE" stroke-width="6" stroke-linecap="round" opacity="0.8"/>
{circle(80, 76, 18, "#F4F0E6", OUTLINE, 4)}
<path d="M80 76L80 64M80 76L88 80" stroke="{OUTLINE}" stroke-width="4" stroke-linecap="round"/>
""")

# ---------------------------------------------------------------- cooldown ring over the button
# A plain disc: the image's colour (translucent black, red on a refusal) and
# its radial fill do the rest.
svg("cooldown_ring", 160, 160, circle(80, 80, 74, "#FFFFFF"))

# ---------------------------------------------------------------- clock overlay
ticks = ""
for i in range(60):
    a = math.radians(i * 6)
    r1 = 218 if i % 5 else 196
    x1, y1 = 256 + r1 * math.sin(a), 256 - r1 * math.cos(a)
    x2, y2 = 256 + 236 * math.sin(a), 256 - 236 * math.cos(a)
    w = 10 if i % 5 == 0 else 4
    ticks += f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="#FFF1DC" stroke-width="{w}" stroke-linecap="round"/>\n'
numerals = ""
for i in range(12):
    a = math.radians(i * 30)
    numerals += circle(round(256 + 168 * math.sin(a), 1), round(256 - 168 * math.cos(a), 1), 9 if i % 3 else 14, "#FFD66B")
svg("clock_face", 512, 512, f"""
{circle(256, 256, 250, "#1E1A2B", "#FFD66B", 8, ' opacity="0.55"')}
{circle(256, 256, 236, "none", "#FFF1DC", 3)}
{ticks}{numerals}
{circle(256, 256, 120, "none", "#6FE0E8", 4, ' opacity="0.7"')}
{circle(256, 256, 90, "none", "#6FE0E8", 2, ' opacity="0.5"')}
""")

svg("second_hand", 48, 256, f"""
<path d="M24 8L34 40L28 200L20 200L14 40Z" fill="#FFD66B" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
{circle(24, 216, 20, "#FFD66B", OUTLINE, 5)}
{circle(24, 216, 7, OUTLINE)}
""", pivot=(0.5, 0.156))

svg("sand_clock", 160, 220, f"""
<rect x="20" y="10" width="120" height="18" rx="8" fill="#C98B4E" stroke="{OUTLINE}" stroke-width="5"/>
<rect x="20" y="192" width="120" height="18" rx="8" fill="#C98B4E" stroke="{OUTLINE}" stroke-width="5"/>
<path d="M34 28L126 28Q126 80 90 110Q126 140 126 192L34 192Q34 140 70 110Q34 80 34 28Z" fill="#DDF3FF" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round" opacity="0.95"/>
<path d="M50 52L110 52Q104 82 80 100Q56 82 50 52Z" fill="#F2C94C"/>
<path d="M78 104L82 104L82 176L78 176Z" fill="#F2C94C"/>
<path d="M46 184Q80 150 114 184Z" fill="#F2C94C"/>
""")

svg("shield_mark", 200, 220, f"""
<path d="M100 14C122 28 148 34 172 34C172 102 146 160 100 196C54 160 28 102 28 34C52 34 78 28 100 14Z" fill="#6FE0E8" stroke="#FFF1DC" stroke-width="8" stroke-linejoin="round" opacity="0.9"/>
<path d="M100 34C116 44 136 48 152 50C150 100 132 142 100 170Z" fill="#3FB3C4" opacity="0.9"/>
<path d="M62 60Q66 110 86 140" fill="none" stroke="#FEFEFE" stroke-width="8" stroke-linecap="round" opacity="0.8"/>
""")

# Strings running sideways; the texture repeats across x, so the ends match.
strings = ""
for k, (y, amp, col) in enumerate([(30, 10, "#FFD66B"), (64, 14, "#6FE0E8"), (98, 8, "#FFF1DC")]):
    d = f"M0 {y}"
    for i in range(1, 9):
        x = i * 64
        cy = y + (amp if i % 2 else -amp)
        d += f"Q{x - 32} {cy} {x} {y}"
    strings += f'<path d="{d}" fill="none" stroke="{col}" stroke-width="5" stroke-linecap="round" opacity="0.85"/>\n'
svg("clock_strings", 512, 128, strings)

feathers = ""
for i, (x, y, rot) in enumerate([(64, 60, 20), (190, 180, -30), (90, 320, 40), (200, 430, -15)]):
    feathers += (f'<g transform="translate({x} {y}) rotate({rot})">'
                 f'<path d="M0 -46C22 -30 22 24 0 46C-22 24 -22 -30 0 -46Z" fill="#FFF1DC" opacity="0.8"/>'
                 f'<path d="M0 -44L0 54" stroke="#FFD66B" stroke-width="4" stroke-linecap="round"/></g>\n')
svg("clock_feathers", 256, 512, feathers)

# ---------------------------------------------------------------- the wink
# Drawn in the chicken's 128 frame (facing right, pivot bottom centre): a
# body-coloured patch over the open eye, the closed eye, a blush and a lash.
svg("wink_face", 128, 128, f"""
<ellipse cx="92" cy="51" rx="8.5" ry="9.5" fill="#FFFFFF"/>
<path d="M84.5 52Q91.5 45 98.5 52" fill="none" stroke="#2B1D16" stroke-width="3.2" stroke-linecap="round"/>
<path d="M98 51L102 48M97 54L101.5 54" stroke="#2B1D16" stroke-width="2.2" stroke-linecap="round"/>
<ellipse cx="84" cy="63" rx="6" ry="3.4" fill="#FF8C9A" opacity="0.6"/>
""", pivot=(0.5, 0.0))

svg("wink_sparkle", 64, 64, f"""
<polygon points="{star(32, 32, 28, 8, 4)}" fill="#FFD23F" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
{circle(32, 32, 5, "#FEFEFE")}
""")

svg("wink_heart", 64, 64, f"""
<path d="{heart(32, 34, 22)}" fill="#FF6F91" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round"/>
<path d="M22 24Q26 20 30 22" fill="none" stroke="#FEFEFE" stroke-width="3" stroke-linecap="round"/>
""")

# ---------------------------------------------------------------- barrier and sleep bubbles
svg("barrier_bubble", 192, 192, f"""
{circle(96, 96, 88, "#6FE0E8", None, 0, ' opacity="0.28"')}
{circle(96, 96, 88, "none", "#BDF6FA", 6, ' opacity="0.9"')}
<path d="M40 70Q50 38 86 28" fill="none" stroke="#FEFEFE" stroke-width="9" stroke-linecap="round" opacity="0.85"/>
{circle(140, 140, 8, "#FEFEFE", None, 0, ' opacity="0.7"')}
""")

svg("sleep_bubble", 96, 96, f"""
{circle(48, 48, 40, "#BFE8F7", "#8CCDE6", 4, ' opacity="0.75"')}
<path d="M24 40Q28 24 44 18" fill="none" stroke="#FEFEFE" stroke-width="6" stroke-linecap="round"/>
{circle(64, 64, 5, "#FEFEFE", None, 0, ' opacity="0.8"')}
""")

sheet.write_atlas()
