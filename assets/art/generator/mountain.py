"""Mountain chapter (maps 7-9): snow-capped rock ground, icy rock ledges, pines, boulders, snowy rocks,
summit flags, and a high sky with distant peaks, rocky slopes and wind-blown clouds at sunset."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from themekit import *

OUT = '#3B2A20'
LW = 3.5
ROCK, ROCK_SH, ROCK_HI = '#9AA3B5', '#717A8F', '#B8C0CF'
DARK, DARK_SH = '#5E667A', '#474E60'
SNOW, SNOW_SH = '#F4F8FF', '#D3DEF0'
ICE, ICE_SH = '#BFE8F7', '#8CCDE6'
PINE, PINE_SH = '#3F7F6E', '#2E6356'
GRASS, GRASS_SH = '#9CCB6B', '#7AAE4E'
BROWN, BROWN_SH = '#8B5A3C', '#6B4229'
PEAK, PEAK_SH, PEAK_LINE = '#B7C7E3', '#A2B4D6', '#8FA2C6'
SUNSET, SUNSET_SH = '#F7A25A', '#E0803A'
SKY_TOP, SKY_BOT = '#6FB3F2', '#CDE7FF'

PEBBLES = [(30, 50, 6, 3.6), (98, 44, 4, 2.8), (100, 92, 6.5, 4), (40, 100, 4.5, 3), (70, 74, 2.6, 2)]
PEBBLES_ALT = [(38, 34, 4, 2.8), (88, 66, 6, 3.8), (26, 90, 3.5, 2.5), (64, 112, 5, 3), (108, 110, 3, 2)]
CRACKS = [[(60, 30), (66, 44), (60, 56), (68, 66)], [(20, 70), (30, 78), (28, 90)], [(86, 100), (96, 108), (110, 106)]]
CRACKS_ALT = [[(24, 20), (34, 36), (28, 50)], [(70, 86), (80, 96), (76, 110), (86, 118)], [(100, 24), (108, 36)]]


def rock(d, x0, y0, x1, y1, alt=False, r=14):
    d.path(rrect(x0, y0, x1 - x0, y1 - y0, r), ROCK, OUT, LW)
    for c in (CRACKS_ALT if alt else CRACKS):
        if all(inside(x, x0, x1, 10) and inside(y, y0, y1, 10) for (x, y) in c):
            d.path(poly(c, False), 'none', ROCK_SH, 3)
    for (x, y, rx, ry) in (PEBBLES_ALT if alt else PEBBLES):
        if inside(x, x0, x1, 9) and inside(y, y0, y1, 8):
            d.path(ellipse(x, y, rx, ry), ROCK_SH)
            d.path(ellipse(x - rx*0.3, y - ry*0.35, rx*0.38, ry*0.32), ROCK_HI)


def snow(d, left, right):
    xl, xr = band(d, left, right, SNOW, SNOW_SH, OUT, LW, depth=30, amp=9, period=32, lift=0.05, inset=8)
    d.path(poly([(max(xl + 14, -10), 9.5), (min(xr - 14, 138), 9.5)], False), 'none', '#FFFFFF', 2.6)
    for (x, y) in [(26, 17), (74, 15), (104, 19)]:
        if inside(x, xl, xr, 16):
            d.path(poly(star_points(x, y, 3.4, 1.2, 4, -90)), ICE_SH)


def ledge(d, xl, xr):
    under = [(x, y + 44) for (x, y) in scallop(xl + 14, xr - 14, 8, amp=10, period=64, phase=16, lift=0.3)]
    slab = blob([(xl + 6, 14), (xl + 8, 38)] + under + [(xr - 8, 38), (xr - 6, 14)], 0.7)
    d.path(slab, ROCK, OUT, LW)
    for (x, y, rx, ry) in [(30, 42, 5, 3), (92, 40, 5, 3.2), (62, 50, 3, 2)]:
        if xl + 12 < x < xr - 12:
            d.path(ellipse(x, y, rx, ry), ROCK_SH)
    # icicles under the ledge
    for (x, l) in [(48, 18), (80, 12), (112, 16), (16, 14)]:
        if xl + 18 < x < xr - 18:
            d.path(poly([(x - 6, 54), (x + 6, 54), (x, 54 + l)]), ICE, OUT, 2.5)


# --- props ----------------------------------------------------------------------------

def pine_shape(cx, base, w, h, tiers=3):
    shapes = []
    for i in range(tiers):
        t = i/(tiers)
        top = base - h + t*h*0.55
        bot = base - h*0.25 - (tiers - 1 - i)*h*0.22 + h*0.05
        hw = w*(0.45 + 0.55*(i + 1)/tiers)/2
        shapes.append(blob([(cx, top), (cx + hw*0.5, (top + bot)/2), (cx + hw, bot), (cx, bot - h*0.04), (cx - hw, bot), (cx - hw*0.5, (top + bot)/2)], 0.45))
    return shapes


def pine():
    d = Doc(128, 256)
    d.path(rrect(56, 150, 16, 104, 5), BROWN, OUT, LW)
    for i, sh in enumerate(pine_shape(64, 214, 116, 204)):
        shaded(d, sh, PINE, PINE_SH, OUT, LW, k=0.84, shift=(-0.06, -0.06))
    # snow on the tips of the tiers
    d.path(blob([(50, 34), (58, 18), (64, 11), (70, 18), (78, 34), (71, 30), (64, 36), (57, 30)], 0.6), SNOW, OUT, 2.5)
    d.path(ellipse(64, 253, 40, 3), '#000000', op=0.12)
    return d


def boulder():
    d = Doc(128, 128)
    b = blob([(10, 124), (14, 84), (40, 52), (78, 44), (108, 64), (120, 100), (118, 124)], 0.8)
    shaded(d, b, ROCK, ROCK_SH, OUT, LW, k=0.86)
    d.path(poly([(70, 60), (62, 82), (74, 96)], False), 'none', ROCK_SH, 3)
    d.path(ellipse(46, 70, 8, 5), ROCK_HI)
    # a little tuft of alpine grass at its foot
    d.path(poly([(96, 126), (100, 110), (104, 124), (110, 108), (112, 126)]), GRASS, OUT, 2.5)
    return d


def snow_rock():
    d = Doc(256, 192)
    b = blob([(10, 188), (18, 130), (56, 76), (110, 44), (160, 50), (206, 86), (240, 140), (248, 188)], 0.8)
    shaded(d, b, ROCK, ROCK_SH, OUT, LW, k=0.88)
    d.path(poly([(120, 100), (110, 136), (126, 160)], False), 'none', ROCK_SH, 3)
    d.path(poly([(190, 130), (200, 160)], False), 'none', ROCK_SH, 3)
    cap = blob([(34, 110), (60, 70), (110, 40), (162, 46), (214, 92), (196, 104), (176, 92), (150, 108), (120, 90), (92, 110), (66, 98)], 0.7)
    shaded(d, cap, SNOW, SNOW_SH, OUT, 3, k=0.9, shift=(-0.01, -0.08))
    d.path(ellipse(128, 189, 116, 3), '#000000', op=0.12)
    return d


def summit_flag():
    d = Doc(128, 256)
    d.path(blob([(26, 252), (40, 228), (88, 228), (102, 252)], 0.6), ROCK_SH, OUT, LW)
    d.path(rrect(38, 40, 10, 200, 5), BROWN, OUT, LW)
    d.path(ellipse(43, 36, 8), '#F7C843', OUT, 3)
    f = blob([(48, 48), (84, 40), (122, 52), (100, 70), (118, 92), (82, 90), (48, 100)], 0.7)
    shaded(d, f, SUNSET, SUNSET_SH, OUT, LW, k=0.88)
    # a snowy peak on the pennant
    d.path(poly([(62, 84), (78, 60), (94, 84)]), SNOW, OUT, 2.5)
    return d


def ice_block():
    d = Doc(128, 128)
    d.path(rrect(6, 8, 116, 116, 14), ICE_SH, OUT, LW)
    d.path(rrect(12, 12, 100, 96, 10), ICE)
    d.path(poly([(24, 30), (48, 22)], False), 'none', '#FFFFFF', 5)
    d.path(poly([(24, 44), (32, 40)], False), 'none', '#FFFFFF', 5)
    d.path(poly([(80, 70), (92, 90), (86, 104)], False), 'none', ICE_SH, 3)
    d.path(blob([(4, 18), (30, 2), (64, 6), (100, 0), (124, 14), (110, 22), (70, 16), (30, 22)], 0.8), SNOW, OUT, 3)
    return d


# --- backgrounds ------------------------------------------------------------------------

def sky():
    d = Doc(W, 1080)
    d.path(rrect(0, 0, W, 1080, 0), d.lgrad('sky', 0, 0, 0, 1080, [(0, SKY_TOP), (0.62, SKY_BOT), (1, '#FFE2C4')]))
    d.path(ellipse(560, 700, 360), d.rgrad('sun', 560, 700, 360, [(0, '#FFD9A0', 0.9), (0.5, '#FFC27A', 0.35), (1, '#FFC27A', 0)]))
    d.path(ellipse(560, 700, 90), '#FFE3A8', '#FFC27A', 6)
    save(d, 'bg_sky')


def sky_high():
    """The sky above the sunset picture on a stage that climbs higher than the view: its top colour, plain."""
    d = Doc(W, 1080)
    d.path(rrect(0, 0, W, 1080, 0), SKY_TOP)
    save(d, 'bg_sky_high')


def peak(x, base, w, h, d, fill, shade, line, lw, cap=True):
    top = base - h
    body = blob([(x - w, base + 40), (x - w*0.45, base - h*0.45), (x - w*0.12, top + 14), (x, top), (x + w*0.14, top + 16),
                 (x + w*0.5, base - h*0.4), (x + w, base + 40)], 0.5)
    d.path(body, shade, line, lw)
    d.path(blob([(x - w*0.96, base + 40), (x - w*0.44, base - h*0.46), (x - w*0.12, top + 15), (x - 2, top + 2), (x + w*0.06, top + 30),
                 (x + w*0.2, base - h*0.3), (x + w*0.05, base + 40)], 0.5), fill)
    if cap:
        sc = blob([(x - w*0.27, top + h*0.3), (x - w*0.1, top + 14), (x, top), (x + w*0.12, top + 16), (x + w*0.3, top + h*0.32),
                   (x + w*0.15, top + h*0.26), (x + w*0.04, top + h*0.36), (x - w*0.1, top + h*0.26)], 0.6)
        d.path(sc, SNOW, line, lw*0.8)


def hills_far():
    d = Doc(W, 540)
    for (x, w, h) in [(160, 260, 330), (560, 300, 420), (930, 240, 300), (1290, 320, 420), (1680, 260, 340)]:
        wrapped(peak, x, 460, w, h, d, PEAK, PEAK_SH, PEAK_LINE, 3)
    d.path(ridge(470, [(14, 3, 0.5), (8, 8, 1.7)], bottom=560), PEAK_SH, PEAK_LINE, 3)
    save(d, 'bg_hills_far')


def bg_pine(x, base, s, d):
    d.path(rrect(x - 5*s, base - 20*s, 10*s, 26*s, 3*s), BROWN_SH, OUT, 3)
    for sh in pine_shape(x, base - 10*s, 70*s, 120*s):
        d.path(sh, PINE_SH, OUT, 3.5)
        d.path(sh.tf(T(-3*s, -4*s) * S(0.82, 0.82, x, base - 60*s)), PINE)


def hills_near():
    Hh = 720
    d = Doc(W, Hh)
    for (x, w, h) in [(330, 300, 380), (1010, 360, 440), (1620, 280, 340)]:
        wrapped(peak, x, 520, w, h, d, ROCK, ROCK_SH, OUT, 4.5)
    slope = [(26, 2, 0.9), (12, 5, 2.4)]
    d.path(ridge(500, slope, bottom=Hh + 20), GRASS_SH, OUT, 5)
    d.path(ridge(516, slope, bottom=Hh + 20), GRASS)
    for i, x in enumerate(range(40, W, 110)):
        if i % 4 == 3:
            continue
        s = 0.9 + 0.3*math.sin(i*2.7)
        wrapped(bg_pine, x + 14*math.sin(i), 540 + wave(x, slope), s, d=d)
    for x in range(90, W, 160):
        y = 600 + wave(x, slope)
        d.path(poly([(x - 7, y + 10), (x - 3, y), (x, y + 10), (x + 4, y + 2), (x + 7, y + 10)], False), 'none', GRASS_SH, 4)
    save(d, 'bg_hills_near')


def cloud(x, y, s, d):
    c = [(x - 140*s, y + 18*s), (x - 110*s, y - 12*s), (x - 50*s, y - 26*s), (x - 10*s, y - 52*s), (x + 50*s, y - 46*s),
         (x + 80*s, y - 18*s), (x + 150*s, y - 8*s), (x + 170*s, y + 18*s)]
    d.path(blob(c, 1.0), '#E3EEFB', '#B6CBE6', 4)
    d.path(blob([(px, py - 8*s) for (px, py) in c], 1.0).tf(S(0.9, 0.8, x, y)), '#FFFFFF')


def clouds():
    d = Doc(W, 420)
    for (x, y, s) in [(240, 200, 1.2), (720, 300, 0.8), (1120, 150, 1.4), (1620, 280, 1.0)]:
        wrapped(cloud, x, y, s, d=d)
    save(d, 'bg_clouds')


def save(d, name, pivot=(0.0, 0.0)):
    THEME.save(d, name, pivot)


if __name__ == '__main__':
    THEME = Theme('mountain', sys.argv[1] if len(sys.argv) > 1 else None)
    THEME.ground(rock, snow)
    THEME.platforms(ledge, snow)
    foot = (0.5, 0.0)
    save(pine(), 'pine', foot)
    save(boulder(), 'boulder', foot)
    save(snow_rock(), 'snow_rock', foot)
    save(summit_flag(), 'flag', foot)
    save(ice_block(), 'ice_block', foot)
    sky(); sky_high(); hills_far(); hills_near(); clouds()
    THEME.write_atlas()
