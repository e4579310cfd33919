"""Forest chapter (maps 4-6): mossy ground on dark soil, log platforms, tall trees, mushrooms,
fallen logs, and layers of shady woods with light shafts and drifting fog."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from themekit import *

OUT = '#3B2A20'
LW = 3.5
CANOPY, CANOPY_SH, CANOPY_HI = '#3E8E4F', '#2C6B3B', '#5AAE62'
MOSS, MOSS_SH, MOSS_HI = '#8CC152', '#6B9E3A', '#B2DC72'
SOIL, SOIL_SH, SOIL_HI = '#7B5A3A', '#5C4129', '#94704C'
BARK, BARK_SH, BARK_HI = '#7A5234', '#5A3B24', '#946846'
RING, RING_SH = '#E2B27A', '#C48F58'
CAP, CAP_SH, SPOT = '#E05A47', '#B8433A', '#FFF3E0'
STEM, STEM_SH = '#F4E6CC', '#D9C4A0'
FLOWER = '#F6D55C'
FAR, FAR_SH, FAR_LINE = '#7FB89A', '#6AA486', '#5F9A7E'
MID, MID_SH = '#5FA373', '#4C8C60'
SKY_TOP, SKY_BOT = '#A9E4D7', '#E9F8E8'
SHAFT, FOG = '#F6FFD8', '#CFEAD9'

PEBBLES = [(28, 52, 5.5, 3.6), (96, 40, 4, 3), (104, 86, 6, 4), (44, 96, 4.5, 3.2), (76, 112, 3.5, 2.5), (62, 64, 2.6, 2)]
PEBBLES_ALT = [(36, 36, 4.5, 3), (90, 62, 6, 4), (24, 88, 3.5, 2.4), (58, 110, 5, 3.2), (108, 108, 3, 2.2)]
ROOTS = [[(18, 70), (34, 78), (40, 92), (56, 100)], [(78, 30), (86, 46), (102, 54)]]
ROOTS_ALT = [[(60, 24), (66, 40), (58, 58), (70, 76)], [(94, 96), (108, 104), (114, 118)]]


def soil(d, x0, y0, x1, y1, alt=False, r=14):
    d.path(rrect(x0, y0, x1 - x0, y1 - y0, r), SOIL, OUT, LW)
    for root in (ROOTS_ALT if alt else ROOTS):
        if all(inside(x, x0, x1, 10) and inside(y, y0, y1, 10) for (x, y) in root):
            d.path(blob(root, 1.0, closed=False), 'none', SOIL_SH, 3.2)
    for (x, y, rx, ry) in (PEBBLES_ALT if alt else PEBBLES):
        if inside(x, x0, x1, 9) and inside(y, y0, y1, 8):
            d.path(ellipse(x, y, rx, ry), SOIL_SH)
            d.path(ellipse(x - rx*0.3, y - ry*0.35, rx*0.38, ry*0.32), SOIL_HI)


def moss(d, left, right):
    xl, xr = band(d, left, right, MOSS, MOSS_SH, OUT, LW, depth=32, amp=7, period=32, lift=0.1)
    d.path(poly([(max(xl + 14, -10), 9.5), (min(xr - 14, 138), 9.5)], False), 'none', MOSS_HI, 2.6)
    # a clover and a tiny flower resting on the moss
    for (x, y, kind) in [(24, 19, 'leaf'), (70, 21, 'flower'), (104, 18, 'leaf')]:
        if not inside(x, xl, xr, 16):
            continue
        if kind == 'leaf':
            for a in (-90, 30, 150):
                r = math.radians(a)
                d.path(ellipse(x + 3.4*math.cos(r), y + 3.4*math.sin(r), 3.3), MOSS_SH)
        else:
            for i in range(5):
                a = math.radians(i*72 - 90)
                d.path(ellipse(x + 3.2*math.cos(a), y + 3.2*math.sin(a), 2.3), FLOWER)
            d.path(ellipse(x, y, 1.6), '#E39A2F')


def log_slab(d, xl, xr):
    top, bot = 14, 62
    d.path(rrect(xl + 2, top, xr - xl - 4, bot - top, 22), BARK_SH, OUT, LW)
    d.path(rrect(xl + 5, top + 2, xr - xl - 10, bot - top - 14, 16), BARK)
    for (x, y, l) in [(20, 44, 22), (70, 38, 26), (104, 48, 16), (46, 52, 14)]:
        if xl + 20 < x and x + l < xr - 20:
            d.path(poly([(x, y), (x + l, y)], False), 'none', BARK_SH, 2.6)
    for (end, sx) in ((xl, 1), (xr, -1)):
        if 0 < end < 128:
            cx = end + sx*12
            d.path(ellipse(cx, (top + bot)/2 + 2, 14, 23), RING_SH, OUT, 3)
            d.path(ellipse(cx - 1, (top + bot)/2, 11, 19), RING)
            d.path(ellipse(cx - 1, (top + bot)/2, 5.5, 10), 'none', RING_SH, 2.2)
    # moss drips hanging from the underside
    for (x, l) in [(34, 12), (88, 16)]:
        if xl + 18 < x < xr - 18:
            d.path(blob([(x - 5, bot - 2), (x + 5, bot - 2), (x + 2, bot + l), (x - 2, bot + l)], 0.8), MOSS_SH, OUT, 2.5)


# --- props ----------------------------------------------------------------------------

def canopy_blob(cx, cy, rx, ry, bumps=7, amp=0.16, phase=0.0):
    pts = []
    for i in range(bumps*2):
        a = 2*math.pi*i/(bumps*2) + phase
        k = 1 + (amp if i % 2 == 0 else -amp*0.3)
        pts.append((cx + rx*k*math.cos(a), cy + ry*k*math.sin(a)))
    return blob(pts, 1.0)


def tree():
    d = Doc(256, 384)
    # trunk with flared roots
    trunk = blob([(108, 150), (148, 150), (150, 300), (170, 350), (196, 380), (60, 380), (86, 350), (106, 300)], 0.55)
    shaded(d, trunk, BARK, BARK_SH, OUT, LW, k=0.8, shift=(-0.08, -0.02))
    for (x0, y0, x1, y1) in [(120, 220, 124, 270), (136, 290, 140, 330)]:
        d.path(poly([(x0, y0), (x1, y1)], False), 'none', BARK_SH, 3)
    d.path(ellipse(132, 250, 7, 10), BARK_SH, OUT, 2.5)
    # canopy: three clusters, back ones darker
    for (cx, cy, rx, ry, ph) in [(70, 150, 62, 52, 0.3), (190, 140, 60, 54, 0.9)]:
        shaded(d, canopy_blob(cx, cy, rx, ry, 6, phase=ph), CANOPY, CANOPY_SH, OUT, LW)
    shaded(d, canopy_blob(128, 92, 92, 76, 8, phase=0.2), CANOPY, CANOPY_SH, OUT, LW)
    for (x, y, r) in [(92, 62, 14), (120, 48, 9), (60, 130, 10), (176, 118, 11)]:
        d.path(ellipse(x, y, r, r*0.7), CANOPY_HI)
    d.path(ellipse(128, 381, 80, 4), '#000000', op=0.12)
    return d


def mushroom():
    d = Doc(128, 128)
    # small one behind
    d.path(rrect(84, 92, 14, 34, 6), STEM_SH, OUT, 3)
    cap2 = blob([(70, 96), (78, 78), (91, 72), (104, 78), (112, 96)], 0.8)
    shaded(d, cap2, CAP, CAP_SH, OUT, 3)
    d.path(ellipse(90, 82, 3.2), SPOT)
    # big one
    stem = blob([(46, 76), (70, 76), (74, 124), (42, 124)], 0.5)
    shaded(d, stem, STEM, STEM_SH, OUT, LW, k=0.82, shift=(-0.1, -0.02))
    cap = blob([(12, 80), (22, 44), (58, 24), (96, 40), (104, 80), (58, 88)], 0.85)
    shaded(d, cap, CAP, CAP_SH, OUT, LW)
    for (x, y, r) in [(40, 46, 7), (66, 38, 5), (82, 58, 6.5), (28, 68, 4.5), (56, 64, 4)]:
        d.path(ellipse(x, y, r, r*0.85), SPOT)
    d.path(ellipse(64, 125, 48, 3), '#000000', op=0.12)
    return d


def fallen_log():
    d = Doc(256, 128)
    body = rrect(20, 46, 220, 78, 36)
    shaded(d, body, BARK, BARK_SH, OUT, LW, k=0.9, shift=(-0.01, -0.06))
    for (x, y, l) in [(50, 80, 40), (110, 96, 50), (150, 70, 34), (70, 108, 26)]:
        d.path(poly([(x, y), (x + l, y)], False), 'none', BARK_SH, 3)
    d.path(ellipse(222, 85, 28, 38), RING_SH, OUT, LW)
    d.path(ellipse(220, 83, 23, 33), RING)
    d.path(ellipse(220, 83, 13, 19), 'none', RING_SH, 2.6)
    d.path(ellipse(220, 83, 4, 6), RING_SH)
    # moss on top
    m = blob([(40, 56), (60, 42), (120, 40), (170, 44), (192, 54), (170, 62), (120, 58), (70, 62)], 0.9)
    shaded(d, m, MOSS, MOSS_SH, OUT, 3)
    # a little mushroom growing out of it
    d.path(rrect(86, 26, 8, 18, 3), STEM, OUT, 2.5)
    shaded(d, blob([(74, 30), (80, 18), (90, 14), (100, 18), (106, 30)], 0.8), CAP, CAP_SH, OUT, 2.8)
    d.path(ellipse(88, 21, 2.6), SPOT)
    d.path(ellipse(128, 125, 110, 3), '#000000', op=0.12)
    return d


def bush():
    d = Doc(256, 128)
    shape = blob([(14, 124), (10, 96), (30, 66), (64, 50), (96, 32), (140, 28), (180, 42), (214, 56), (242, 88), (244, 124)], 0.9)
    shaded(d, shape, CANOPY, CANOPY_SH, OUT, LW, k=0.88, shift=(-0.02, -0.08))
    for (x, y, r) in [(90, 50, 10), (150, 44, 8), (60, 76, 7)]:
        d.path(ellipse(x, y, r, r*0.7), CANOPY_HI)
    for (x, y) in [(120, 80), (176, 86), (66, 100), (206, 104), (150, 106)]:
        for i in range(5):
            a = math.radians(i*72 - 90)
            d.path(ellipse(x + 4.2*math.cos(a), y + 4.2*math.sin(a), 3), FLOWER)
        d.path(ellipse(x, y, 2.2), '#E39A2F')
    return d


def stump():
    d = Doc(128, 128)
    body = blob([(22, 60), (106, 60), (108, 110), (120, 124), (8, 124), (20, 110)], 0.5)
    shaded(d, body, BARK, BARK_SH, OUT, LW, k=0.86, shift=(-0.06, 0.02))
    for x in (44, 70, 92):
        d.path(poly([(x, 74), (x + 2, 112)], False), 'none', BARK_SH, 3)
    d.path(ellipse(64, 60, 43, 14), RING_SH, OUT, LW)
    d.path(ellipse(63, 58, 37, 10.5), RING)
    d.path(ellipse(63, 58, 22, 6), 'none', RING_SH, 2.4)
    d.path(ellipse(63, 58, 8, 2.4), RING_SH)
    # a sprout
    d.path(blob([(84, 48), (88, 30), (92, 20)], 1.0, closed=False), 'none', MOSS_SH, 3.5)
    d.path(ellipse(0, 0, 10, 5).tf(T(100, 22) * R(-30)), MOSS, OUT, 2.5)
    d.path(ellipse(0, 0, 8, 4).tf(T(80, 30) * R(30)), MOSS, OUT, 2.5)
    d.path(ellipse(64, 125, 56, 3), '#000000', op=0.12)
    return d


# --- backgrounds ------------------------------------------------------------------------

def sky():
    d = Doc(W, 1080)
    d.path(rrect(0, 0, W, 1080, 0), d.lgrad('sky', 0, 0, 0, 1080, [(0, SKY_TOP), (1, SKY_BOT)]))
    d.path(ellipse(1380, 140, 300), d.rgrad('glow', 1380, 140, 300, [(0, '#FBFFE6', 0.9), (1, '#FBFFE6', 0)]))
    for (x, w, op) in [(300, 120, 0.35), (820, 80, 0.3), (1300, 160, 0.35), (1700, 90, 0.28)]:
        # slanted light shafts, kept clear of the layer edges so it repeats
        d.path(poly([(x, -10), (x + w, -10), (x + w - 260, 1090), (x - 180, 1090)]), SHAFT, op=op)
    save(d, 'bg_sky')


def far_tree(x, base, s, d):
    crown = canopy_blob(x, base - 150*s, 60*s, 90*s, 6, 0.12, x*0.01)
    d.path(rrect(x - 8*s, base - 80*s, 16*s, 90*s, 4*s), FAR_SH)
    d.path(crown, FAR, FAR_LINE, 3)


def hills_far():
    d = Doc(W, 540)
    d.path(ridge(330, [(22, 3, 0.4), (10, 8, 1.2)], bottom=560), FAR_SH, FAR_LINE, 3)
    for i, x in enumerate(range(0, W, 96)):
        s = 0.8 + 0.25*math.sin(i*1.7)
        wrapped(far_tree, x + 20*math.sin(i*2.3), 360 + wave(x, [(22, 3, 0.4)]), s, d=d)
    d.path(ridge(380, [(18, 4, 2.0), (8, 9, 0.3)], bottom=560), FAR_SH, FAR_LINE, 3)
    d.path(ridge(400, [(16, 4, 2.0), (8, 9, 0.3)], bottom=560), FAR)
    save(d, 'bg_hills_far')


def mid_tree(x, base, s, d):
    d.path(rrect(x - 14*s, base - 150*s, 28*s, 170*s, 8*s), BARK_SH, OUT, 4)
    d.path(rrect(x - 10*s, base - 150*s, 14*s, 166*s, 6*s), BARK)
    for (dx, dy, rx, ry) in [(-46, -190, 60, 48), (48, -200, 58, 46), (0, -250, 78, 62)]:
        c = canopy_blob(x + dx*s, base + dy*s, rx*s, ry*s, 6, 0.14, x*0.003)
        shaded(d, c, MID, MID_SH, OUT, 4, k=0.86)


def toadstool(x, base, s, d):
    d.path(rrect(x - 6*s, base - 28*s, 12*s, 30*s, 5*s), STEM, OUT, 3)
    shaded(d, blob([(x - 24*s, base - 24*s), (x - 14*s, base - 44*s), (x, base - 50*s), (x + 14*s, base - 44*s), (x + 24*s, base - 24*s)], 0.8),
           CAP, CAP_SH, OUT, 3)
    d.path(ellipse(x - 6*s, base - 38*s, 4*s), SPOT)
    d.path(ellipse(x + 9*s, base - 32*s, 3*s), SPOT)


def hills_near():
    Hh = 720
    d = Doc(W, Hh)
    back = [(30, 3, 0.7), (12, 7, 2.1)]
    for i, x in enumerate([120, 470, 760, 1090, 1420, 1740]):
        s = 1.0 + 0.15*math.sin(i*2.1)
        wrapped(mid_tree, x, 450 + wave(x, back), s, d=d)
    d.path(ridge(450, back, bottom=Hh + 20), CANOPY_SH, OUT, 5)
    front = [(24, 2, 1.3), (12, 6, 0.2)]
    d.path(ridge(520, front, bottom=Hh + 20), MOSS_SH, OUT, 5)
    d.path(ridge(536, [(a, k, p) for (a, k, p) in front], bottom=Hh + 20), MOSS)
    for (x, s) in [(300, 1.0), (330, 0.7), (980, 0.9), (1600, 1.1), (1640, 0.7)]:
        wrapped(toadstool, x, 530 + wave(x, front), s, d=d)
    for x in range(80, W, 140):
        y = 560 + wave(x, front)
        d.path(poly([(x - 8, y + 10), (x - 3, y), (x, y + 10), (x + 4, y + 2), (x + 8, y + 10)], False), 'none', MOSS_SH, 4)
    save(d, 'bg_hills_near')


def fog_bank(x, y, s, d):
    pts = [(x - 200*s, y + 20*s), (x - 150*s, y - 14*s), (x - 60*s, y - 28*s), (x + 30*s, y - 22*s), (x + 130*s, y - 30*s),
           (x + 210*s, y + 4*s), (x + 190*s, y + 24*s), (x, y + 30*s)]
    d.path(blob(pts, 1.0), FOG, op=0.75)
    d.path(blob([(px, py - 6*s) for (px, py) in pts], 1.0).tf(S(0.8, 0.6, x, y - 6*s)), '#E6F6EA', op=0.8)


def clouds():
    d = Doc(W, 420)
    for (x, y, s) in [(250, 300, 1.3), (760, 200, 0.9), (1180, 330, 1.5), (1640, 240, 1.0)]:
        wrapped(fog_bank, x, y, s, d=d)
    # floating leaves drifting with the fog
    for (x, y, a) in [(480, 120, 30), (980, 90, -20), (1420, 150, 60), (1820, 80, -40), (120, 160, 10)]:
        d.path(ellipse(0, 0, 12, 6).tf(T(x, y) * R(a)), MOSS, OUT, 2.5)
        d.path(poly([(-10, 0), (10, 0)], False).tf(T(x, y) * R(a)), 'none', MOSS_SH, 2)
    save(d, 'bg_clouds')


def save(d, name, pivot=(0.0, 0.0)):
    THEME.save(d, name, pivot)


if __name__ == '__main__':
    THEME = Theme('forest', sys.argv[1] if len(sys.argv) > 1 else None)
    THEME.ground(soil, moss)
    THEME.platforms(log_slab, moss)
    foot = (0.5, 0.0)
    save(tree(), 'tree', foot)
    save(mushroom(), 'mushroom', foot)
    save(fallen_log(), 'log', foot)
    save(bush(), 'bush', foot)
    save(stump(), 'stump', foot)
    sky(); hills_far(); hills_near(); clouds()
    THEME.write_atlas()
