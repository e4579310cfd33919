#!/usr/bin/env python3
"""Writes the sky-blue chicken's teleport art (destination marker and end point, the aiming line's
pattern, the joystick, the allowed area's shading, the sparkle) and the night sky with its shooting
star, with their atlases. Run from anywhere; it writes next to itself, into ../sky/, and
assets/art/teleport.atlas.json and assets/art/sky.atlas.json."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)
OUTLINE = "#3B2A20"
SKY = "#8ED8F2"        # the sky-blue chicken's body
SKY_SHADE = "#62BCE0"
GLOW = "#BDF6FA"
WHITE = "#FEFEFE"
atlases = {"teleport": [], "sky": []}


def svg(atlas, name, w, h, body, pivot=(0.5, 0.5), border=None):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body.strip() + "\n</svg>\n")
    folder = os.path.join(ART, atlas)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(text)
    entry = {"name": name, "svg": f"{atlas}/{name}.svg", "pivot": list(pivot)}
    if border:
        entry["border"] = border
    atlases[atlas].append(entry)


def star(cx, cy, r1, r2, n=4, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def glow(gid, cx, cy, r, color, alpha):
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">'
            f'<stop offset="0" stop-color="{color}" stop-opacity="{alpha}"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient>')


# ---------------------------------------------------------------- the destination
# A glowing ring the chicken will land in: sky-blue rim with a dark outline, four ticks pointing in.
ticks = "".join(
    f'<path d="M{80 + 62 * math.cos(math.radians(a)):.1f} {80 + 62 * math.sin(math.radians(a)):.1f}'
    f'L{80 + 48 * math.cos(math.radians(a)):.1f} {80 + 48 * math.sin(math.radians(a)):.1f}" '
    f'stroke="{OUTLINE}" stroke-width="11" stroke-linecap="round"/>'
    f'<path d="M{80 + 62 * math.cos(math.radians(a)):.1f} {80 + 62 * math.sin(math.radians(a)):.1f}'
    f'L{80 + 48 * math.cos(math.radians(a)):.1f} {80 + 48 * math.sin(math.radians(a)):.1f}" '
    f'stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>'
    for a in (45, 135, 225, 315))
svg("teleport", "marker_ring", 160, 160, f"""
<defs>{glow("g", 80, 80, 78, GLOW, 0.75)}</defs>
<circle cx="80" cy="80" r="78" fill="url(#g)"/>
<circle cx="80" cy="80" r="44" fill="none" stroke="{OUTLINE}" stroke-width="16"/>
<circle cx="80" cy="80" r="44" fill="none" stroke="{SKY}" stroke-width="9"/>
<path d="M52 66A30 30 0 0 1 72 50" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.9"/>
{ticks}
""")

# Where the chicken appears: a bright four-point sparkle in the ring's middle.
svg("teleport", "marker_point", 96, 96, f"""
<polygon points="{star(48, 48, 34, 10)}" fill="{SKY_SHADE}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<polygon points="{star(46, 46, 26, 7)}" fill="{WHITE}"/>
""")

# ---------------------------------------------------------------- the joystick around the ability button
arrows = ""
for a in (0, 90, 180, 270):
    r = math.radians(a)
    cx, cy = 128 + 100 * math.cos(r), 128 + 100 * math.sin(r)
    ux, uy = math.cos(r), math.sin(r)
    px, py = -uy, ux
    tip = (cx + ux * 12, cy + uy * 12)
    b1 = (cx - ux * 8 + px * 14, cy - uy * 8 + py * 14)
    b2 = (cx - ux * 8 - px * 14, cy - uy * 8 - py * 14)
    arrows += (f'<path d="M{tip[0]:.1f} {tip[1]:.1f}L{b1[0]:.1f} {b1[1]:.1f}L{b2[0]:.1f} {b2[1]:.1f}Z" '
               f'fill="{WHITE}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>')
svg("teleport", "joystick_base", 256, 256, f"""
<circle cx="128" cy="128" r="120" fill="{SKY_SHADE}" opacity="0.28"/>
<circle cx="128" cy="128" r="116" fill="none" stroke="{OUTLINE}" stroke-width="9" opacity="0.7"/>
<circle cx="128" cy="128" r="116" fill="none" stroke="{SKY}" stroke-width="4"/>
<circle cx="128" cy="128" r="64" fill="none" stroke="{WHITE}" stroke-width="3" opacity="0.45"/>
{arrows}
""")

svg("teleport", "joystick_knob", 128, 128, f"""
<circle cx="64" cy="66" r="50" fill="{SKY_SHADE}" stroke="{OUTLINE}" stroke-width="7"/>
<circle cx="60" cy="60" r="42" fill="{SKY}"/>
<path d="M64 34L84 58L72 58L72 86L56 86L56 58L44 58Z" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
<path d="M34 50A32 32 0 0 1 52 30" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.8"/>
""")

# ---------------------------------------------------------------- the allowed area, a 9-slice over the stage
svg("teleport", "area_shade", 192, 192, f"""
<rect x="6" y="6" width="180" height="180" rx="40" fill="{SKY}" opacity="0.22"/>
<rect x="6" y="6" width="180" height="180" rx="40" fill="none" stroke="{SKY_SHADE}" stroke-width="10" opacity="0.9"/>
<rect x="14" y="14" width="164" height="164" rx="32" fill="none" stroke="{WHITE}" stroke-width="3" opacity="0.7"/>
""", border=[56, 56, 56, 56])

# Sparkles where the chicken leaves and lands.
svg("teleport", "sparkle", 64, 64, f"""
<polygon points="{star(32, 32, 30, 8)}" fill="{GLOW}"/>
<polygon points="{star(32, 32, 18, 5)}" fill="{WHITE}"/>
""")

# The aiming line: one round bead per repeat (the line repeats its pattern once per width).
def disc(cx, cy, r):
    return (f"M{cx - r} {cy}A{r} {r} 0 1 1 {cx + r} {cy}A{r} {r} 0 1 1 {cx - r} {cy}Z")


svg("teleport", "aim_line", 64, 64, f"""
<path d="{disc(32, 32, 20)}" fill="{OUTLINE}" fill-opacity="0.55"/>
<path d="{disc(32, 32, 15)}" fill="{SKY}"/>
<path d="{disc(27, 27, 6)}" fill="{WHITE}" fill-opacity="0.9"/>
""")


# ---------------------------------------------------------------- the night sky and its shooting star
# Seamless across its width: no star crosses the left or right edge.
stars = ""
seed = 7
for i in range(70):
    seed = (seed * 1103515245 + 12345) % (1 << 31)
    x = 40 + seed % 1840
    seed = (seed * 1103515245 + 12345) % (1 << 31)
    y = 30 + seed % 700
    seed = (seed * 1103515245 + 12345) % (1 << 31)
    r = 2 + seed % 4
    op = 0.45 + (seed % 50) / 100.0
    if r >= 5:
        stars += f'<polygon points="{star(x, y, r * 2.4, r * 0.7)}" fill="#FFF6C8" opacity="{op:.2f}"/>\n'
    else:
        stars += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFF6C8" opacity="{op:.2f}"/>\n'
svg("sky", "bg_night", 1920, 1080, f"""
<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1080"><stop offset="0" stop-color="#18204A"/><stop offset="0.7" stop-color="#3B4A8C"/><stop offset="1" stop-color="#6E6FA8"/></linearGradient>
{glow("moonglow", 1460, 230, 230, "#FFF6C8", 0.45)}</defs>
<rect x="0" y="0" width="1920" height="1080" fill="url(#sky)"/>
{stars}
<circle cx="1460" cy="230" r="230" fill="url(#moonglow)"/>
<circle cx="1460" cy="230" r="92" fill="#FFF1B8" stroke="#E8D48A" stroke-width="6"/>
<circle cx="1428" cy="206" r="18" fill="#F2E2A0"/>
<circle cx="1490" cy="262" r="12" fill="#F2E2A0"/>
<circle cx="1486" cy="196" r="8" fill="#F2E2A0"/>
""", pivot=(0.0, 0.0))

# A shooting star: a bright head on the right, a tail thinning to the left. The head is the pivot.
svg("sky", "star_streak", 320, 64, f"""
<defs><linearGradient id="tail" gradientUnits="userSpaceOnUse" x1="0" y1="32" x2="290" y2="32"><stop offset="0" stop-color="#FFF6C8" stop-opacity="0"/><stop offset="1" stop-color="#FFF6C8" stop-opacity="0.95"/></linearGradient>
{glow("head", 290, 32, 30, "#FFF6C8", 0.8)}</defs>
<path d="M0 32L290 22L290 42Z" fill="url(#tail)"/>
<circle cx="290" cy="32" r="30" fill="url(#head)"/>
<polygon points="{star(290, 32, 16, 5)}" fill="{WHITE}"/>
""", pivot=(0.906, 0.5))


def hills(name, h, base, amps, fill, shade, rim, seedling):
    """A seamless row of rounded hills: sums of sines whose periods divide the width."""
    pts = []
    for i in range(0, 1921, 16):
        t = i / 1920.0 * 2 * math.pi
        y = base - sum(a * math.sin(k * t + p) for k, a, p in amps)
        pts.append((i, y))
    top = "M0 %d " % h + " ".join("L%d %.1f" % p for p in pts) + " L1920 %d Z" % h
    shade_pts = " ".join("L%d %.1f" % (x, y + 26) for x, y in pts)
    body = (f'<path d="{top}" fill="{shade}"/>\n'
            f'<path d="M0 {h} {shade_pts} L1920 {h} Z" fill="{fill}"/>\n'
            f'<path d="M' + " L".join("%d %.1f" % p for p in pts) + f'" fill="none" stroke="{rim}" stroke-width="5" opacity="0.55"/>\n')
    # Windows of far cottages glow here and there.
    for k in range(seedling):
        x = 180 + k * (1560 // max(1, seedling - 1))
        y = base - sum(a * math.sin(kk * (x / 1920.0 * 2 * math.pi) + p) for kk, a, p in amps) + 60
        body += f'<rect x="{x - 9}" y="{y:.0f}" width="18" height="14" rx="3" fill="#FFD66B" opacity="0.8"/>\n'
    svg("sky", name, 1920, h, body, pivot=(0.0, 0.0))


hills("hills_night_far", 540, 300, [(1, 60, 0.3), (3, 34, 1.1), (5, 14, 2.0)], "#2E3566", "#262C57", "#6F7BC0", 0)
hills("hills_night_near", 720, 380, [(2, 70, 0.9), (4, 30, 0.2), (7, 12, 1.6)], "#1F2548", "#191E3D", "#5563A8", 3)

for atlas, sprites in atlases.items():
    lines = ",\n".join("  " + json.dumps(s, separators=(",", ":")) for s in sprites)
    with open(os.path.join(ART, atlas + ".atlas.json"), "w") as f:
        f.write('{"name":"%s","pixelsPerUnit":128,\n "sprites":[\n%s\n]}\n' % (atlas, lines))
