"""Cave chapter (maps 10-12): dark purple rock lit by teal and amber crystals, drippy rock ledges,
stalagmites and stalactites, glowing mushrooms and wall torches, a rock ceiling hanging over the stage."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from themekit import *

OUT = '#3B2A20'        # props
EDGE = '#15121F'       # the darkest rock keeps a near-black outline so its edges still read
LW = 3.5
ROCK, ROCK_SH, ROCK_HI = '#4A4458', '#352F42', '#6A6280'
CRYSTAL, CRYSTAL_SH, CRYSTAL_GLOW = '#6FE0E8', '#3FB3C4', '#BDF6FA'
AMBER, AMBER_SH, AMBER_GLOW = '#FFD66B', '#F2A93B', '#FFE9A8'
MOSS, MOSS_SH = '#6E9E5A', '#547D44'
WOOD, WOOD_SH = '#8B5A3C', '#6B4229'
BG_TOP, BG_BOT = '#1E1A2B', '#2E2740'
FAR, FAR_SH, FAR_LINE = '#2F2840', '#27213A', '#1B1727'
MID, MID_SH = '#3E3750', '#332D45'

PEBBLES = [(28, 50, 6, 3.8), (98, 42, 4, 3), (102, 90, 6, 4), (44, 98, 4.5, 3), (72, 70, 2.8, 2)]
PEBBLES_ALT = [(34, 34, 4.5, 3), (86, 64, 6, 4), (24, 90, 3.5, 2.5), (62, 112, 5, 3)]


def glow(d, x, y, r, colour, strength=0.7):
    gid = f'g{len(d.defs)}'
    d.path(ellipse(x, y, r), d.rgrad(gid, x, y, r, [(0, colour, strength), (1, colour, 0)]))


def chip(d, x, y, s, base, shade, out=EDGE, lw=2.2):
    d.path(poly([(x - 5*s, y + 5*s), (x - 3*s, y - 6*s), (x + 1*s, y - 10*s), (x + 4*s, y - 4*s), (x + 6*s, y + 5*s)]), shade, out, lw)
    d.path(poly([(x - 3*s, y + 3*s), (x - 1.5*s, y - 5*s), (x + 1*s, y - 8*s), (x + 1.5*s, y + 3*s)]), base)


def rock(d, x0, y0, x1, y1, alt=False, r=14):
    d.path(rrect(x0, y0, x1 - x0, y1 - y0, r), ROCK, EDGE, LW)
    for (x, y, rx, ry) in (PEBBLES_ALT if alt else PEBBLES):
        if inside(x, x0, x1, 9) and inside(y, y0, y1, 8):
            d.path(ellipse(x, y, rx, ry), ROCK_SH)
            d.path(ellipse(x - rx*0.3, y - ry*0.35, rx*0.38, ry*0.32), ROCK_HI)
    # an embedded crystal chip in the other tile only, so a wall does not become a grid of them
    x, y = 70, 84
    c, cs, cg = CRYSTAL, CRYSTAL_SH, CRYSTAL_GLOW
    if alt and inside(x, x0, x1, 14) and inside(y, y0, y1, 14):
        glow(d, x, y - 2, 16, cg, 0.35)
        chip(d, x, y, 1.0, c, cs)


def rim(d, left, right):
    xl, xr = band(d, left, right, ROCK_HI, ROCK_SH, EDGE, LW, depth=26, amp=5, period=32, lift=0.2, inset=6)
    d.path(poly([(max(xl + 14, -10), 9), (min(xr - 14, 138), 9)], False), 'none', '#8A82A2', 2.4)
    for (x, w) in [(30, 18), (92, 14)]:
        if inside(x, xl, xr, 18):
            d.path(blob([(x - w/2, 7), (x + w/2, 7), (x + w/2 - 3, 14), (x - w/2 + 3, 14)], 0.8), MOSS, EDGE, 2.2)


def drip_slab(d, xl, xr):
    under = [(x, y + 40) for (x, y) in scallop(xl + 14, xr - 14, 8, amp=8, period=64, phase=16, lift=0.3)]
    slab = blob([(xl + 6, 14), (xl + 8, 36)] + under + [(xr - 8, 36), (xr - 6, 14)], 0.7)
    d.path(slab, ROCK, EDGE, LW)
    for (x, l) in [(48, 22), (100, 14), (20, 12)]:
        if xl + 18 < x < xr - 18:
            d.path(blob([(x - 8, 44), (x + 8, 44), (x + 2, 44 + l), (x, 46 + l), (x - 2, 44 + l)], 0.5), ROCK, EDGE, 2.8)
    if xl + 20 < 80 < xr - 20:
        glow(d, 80, 34, 12, CRYSTAL_GLOW, 0.35)
        chip(d, 80, 38, 0.8, CRYSTAL, CRYSTAL_SH)


# --- props ----------------------------------------------------------------------------

def crystal_cluster(d, cx, base, base_c, shade_c, glow_c, s=1.0):
    glow(d, cx, base - 44*s, 64*s, glow_c, 0.55)
    for (dx, h, w, a) in [(-24, 52, 14, -24), (22, 58, 15, 20), (0, 86, 18, 0), (-8, 40, 11, -8), (12, 36, 10, 14)]:
        pts = [(-w, 0), (-w, -h*0.72), (0, -h), (w, -h*0.72), (w, 0)]
        m = T(cx + dx*s, base) * R(a) * S(s)
        shape = poly(pts).tf(m)
        d.path(shape, shade_c, OUT, 3)
        d.path(poly([(-w*0.6, -4), (-w*0.6, -h*0.7), (0, -h*0.92), (w*0.15, -h*0.7), (w*0.15, -4)]).tf(m), base_c)
        d.path(poly([(-w*0.35, -h*0.25), (-w*0.35, -h*0.62)], False).tf(m), 'none', '#FFFFFF', 2.5, op=0.8)
    d.path(blob([(cx - 44*s, base + 2), (cx - 30*s, base - 10*s), (cx + 30*s, base - 10*s), (cx + 44*s, base + 2)], 0.7), ROCK, OUT, 3)


def crystal(teal=True):
    d = Doc(128, 128)
    if teal:
        crystal_cluster(d, 64, 124, CRYSTAL, CRYSTAL_SH, CRYSTAL_GLOW)
    else:
        crystal_cluster(d, 64, 124, AMBER, AMBER_SH, AMBER_GLOW)
    return d


def stalagmite():
    d = Doc(128, 192)
    s = blob([(14, 188), (34, 140), (50, 70), (62, 10), (74, 70), (92, 132), (114, 188)], 0.6)
    d.path(s, ROCK, OUT, LW)
    d.path(blob([(22, 186), (40, 140), (54, 74), (62, 22), (67, 74), (72, 140), (80, 186)], 0.6), ROCK_HI)
    for (y, w) in [(120, 20), (160, 30)]:
        d.path(blob([(64 - w, y), (64, y + 6), (64 + w, y)], 1.0, closed=False), 'none', ROCK, 3)
    d.path(ellipse(64, 189, 54, 3), '#000000', op=0.2)
    return d


def stalactite():
    d = Doc(128, 192)
    s = blob([(10, 0), (30, 40), (48, 120), (60, 186), (72, 120), (90, 50), (118, 0)], 0.6)
    d.path(s, ROCK, OUT, LW)
    d.path(blob([(14, -4), (34, 40), (50, 116), (60, 172), (66, 116), (72, 40), (86, -4)], 0.6), ROCK_HI)
    # a drop about to fall
    d.path(blob([(60, 160), (64, 150), (68, 160), (64, 166)], 1.0), CRYSTAL_GLOW, OUT, 2)
    for (y, w) in [(40, 30), (80, 20)]:
        d.path(blob([(64 - w, y), (64, y + 6), (64 + w, y)], 1.0, closed=False), 'none', ROCK, 3)
    return d


def glow_mushroom():
    d = Doc(128, 128)
    glow(d, 64, 70, 62, CRYSTAL_GLOW, 0.5)
    for (x, top, w, h, stem) in [(88, 78, 22, 18, 44), (40, 52, 30, 24, 72), (66, 96, 14, 12, 28)]:
        d.path(rrect(x - 5, top, 10, stem, 5), '#D9D2EA', OUT, 2.8)
        cap = blob([(x - w, top + 6), (x - w*0.6, top - h*0.8), (x, top - h), (x + w*0.6, top - h*0.8), (x + w, top + 6)], 0.8)
        shaded(d, cap, CRYSTAL, CRYSTAL_SH, OUT, 3)
        d.path(ellipse(x - w*0.35, top - h*0.45, w*0.16), CRYSTAL_GLOW)
    return d


def torch():
    d = Doc(128, 256)
    glow(d, 64, 70, 64, AMBER_GLOW, 0.75)
    # the stick in a bracket, fixed to a rock base
    d.path(blob([(28, 252), (40, 224), (88, 224), (100, 252)], 0.6), ROCK, OUT, LW)
    d.path(rrect(56, 96, 16, 132, 6), WOOD, OUT, LW)
    d.path(poly([(66, 102), (66, 222)], False), 'none', WOOD_SH, 3)
    d.path(rrect(48, 84, 32, 18, 5), '#7C7A8E', OUT, 3)
    flame = blob([(64, 24), (80, 50), (84, 70), (64, 88), (44, 70), (50, 48)], 0.9)
    shaded(d, flame, AMBER, AMBER_SH, OUT, 3, k=0.75, shift=(0.0, 0.05))
    d.path(blob([(64, 50), (72, 66), (64, 80), (56, 66)], 0.9), '#FFF5D0')
    return d


# --- backgrounds ------------------------------------------------------------------------

def sky():
    d = Doc(W, 1080)
    d.path(rrect(0, 0, W, 1080, 0), d.lgrad('bg', 0, 0, 0, 1080, [(0, BG_TOP), (1, BG_BOT)]))
    for (x, y, r, c, a) in [(300, 420, 260, CRYSTAL_SH, 0.16), (1000, 300, 320, '#5B4A7A', 0.22), (1560, 520, 260, AMBER_SH, 0.1)]:
        glow(d, x, y, r, c, a)
    save(d, 'bg_sky')


def hills_far():
    d = Doc(W, 540)
    jit = [0, -140, -30, -90, 10, -180, -50, -20, -120, -40, 0, -100]
    d.path(jagged(400, [(20, 3, 0.4)], 80, jit, bottom=560), FAR, FAR_LINE, 3)
    d.path(ridge(440, [(18, 2, 1.4), (10, 7, 0.2)], bottom=560), FAR_SH, FAR_LINE, 3)
    for (x, y, c) in [(230, 380, CRYSTAL), (640, 420, AMBER), (1150, 360, CRYSTAL), (1500, 430, CRYSTAL), (1800, 400, AMBER)]:
        glow(d, x, y, 30, c, 0.35)
        d.path(poly([(x - 5, y + 6), (x, y - 10), (x + 5, y + 6)]), c, op=0.8)
    save(d, 'bg_hills_far')


def spire(x, w, base, d):
    # a tall rock spire, pinched at the waist, ending well below the layer top so no edge shows
    shape = blob([(x - w*1.1, base + 40), (x - w*0.7, base - 100), (x - w*0.42, base - 250), (x - w*0.62, base - 370), (x - w*0.35, base - 450),
                  (x, base - 475), (x + w*0.38, base - 440), (x + w*0.58, base - 360), (x + w*0.42, base - 240), (x + w*0.72, base - 90),
                  (x + w*1.1, base + 40)], 0.7)
    d.path(shape, MID_SH, EDGE, 4)
    d.path(shape.tf(T(-w*0.14, 6) * S(0.68, 0.97, x, base)), MID)


def mite(x, base, h, d):
    d.path(blob([(x - h*0.35, base + 30), (x - h*0.1, base - h*0.6), (x, base - h), (x + h*0.1, base - h*0.6), (x + h*0.35, base + 30)], 0.6), MID, EDGE, 4)


def hills_near():
    Hh = 720
    d = Doc(W, Hh)
    for (x, w) in [(420, 90), (1380, 110)]:
        wrapped(spire, x, w, 560, d=d)
    for (x, h) in [(150, 160), (230, 90), (800, 200), (900, 110), (1080, 140), (1700, 180), (1790, 100)]:
        wrapped(mite, x, 560, h, d=d)
    floor = [(20, 3, 0.2), (10, 7, 1.8)]
    d.path(ridge(540, floor, bottom=Hh + 20), ROCK_SH, EDGE, 5)
    d.path(ridge(556, floor, bottom=Hh + 20), ROCK)
    for (x, teal, s) in [(620, True, 1.0), (1180, False, 0.8), (1560, True, 0.9), (60, False, 0.7)]:
        y = 556 + wave(x, floor) + 14
        c = (CRYSTAL, CRYSTAL_SH, CRYSTAL_GLOW) if teal else (AMBER, AMBER_SH, AMBER_GLOW)
        wrapped(lambda xx: crystal_cluster(d, xx, y, *c, s=s), x)
    save(d, 'bg_hills_near')


def ceiling():
    """The rock ceiling with stalactites, drawn at the top of the view (it keeps the farm's cloud-layer name)."""
    d = Doc(W, 420)
    jit = [0, 60, 10, 140, 20, 90, 0, 200, 30, 70, 10, 120, 40, 180, 0, 80]
    n = W // 60
    pts = []
    for i in range(-1, n + 2):
        base = 90 + wave(i*60, [(20, 2, 0.6), (10, 5, 1.9)])
        pts.append((i*60 - 20, base))
        pts.append((i*60, base + jit[i % len(jit)]))
        pts.append((i*60 + 20, base))
    shape = poly(pts + [((n + 1)*60 + 20, -20), (-80, -20)])
    d.path(shape, MID_SH, EDGE, 4)
    d.path(shape.tf(T(0, -14)), MID)
    for (x, y) in [(300, 260), (900, 300), (1500, 330)]:
        glow(d, x, y, 10, CRYSTAL_GLOW, 0.9)
    save(d, 'bg_clouds')


def save(d, name, pivot=(0.0, 0.0)):
    THEME.save(d, name, pivot)


if __name__ == '__main__':
    THEME = Theme('cave', sys.argv[1] if len(sys.argv) > 1 else None)
    THEME.ground(rock, rim)
    THEME.platforms(drip_slab, rim)
    foot = (0.5, 0.0)
    save(crystal(True), 'crystal', foot)
    save(crystal(False), 'crystal_amber', foot)
    save(stalagmite(), 'stalagmite', foot)
    save(stalactite(), 'stalactite', (0.5, 1.0))
    save(glow_mushroom(), 'glow_mushroom', foot)
    save(torch(), 'torch', foot)
    sky(); hills_far(); hills_near(); ceiling()
    THEME.write_atlas()
