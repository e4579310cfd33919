"""Temple stage (map 13, the ending): sandstone brick ground under white marble slabs with gold trim,
columns, steps, the great door (closed and open), a hen statue and hanging vines, at warm dusk."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from themekit import *

OUT = '#3B2A20'
LW = 3.5
STONE, STONE_SH, STONE_HI = '#E6D3A8', '#C4AE80', '#F2E4C2'
OLD, OLD_SH = '#CDBB92', '#A8946A'
MARBLE, MARBLE_SH = '#FBF8F1', '#E2D9C8'
GOLD, GOLD_SH = '#F2C14E', '#C9952B'
JADE, JADE_SH = '#4FB59A', '#3A8E78'
VINE, VINE_SH = '#6DAA4F', '#52883A'
BANNER, BANNER_SH = '#C94A5A', '#A03745'
LIGHT = '#FFF7D6'
SKY_TOP, SKY_BOT = '#FFC9A6', '#FFF1DC'
FAR, FAR_SH, FAR_LINE = '#EDBE9E', '#E2AC8A', '#D69C7C'


def bricks(d, x0, y0, x1, y1, alt=False, r=14):
    d.path(rrect(x0, y0, x1 - x0, y1 - y0, r), OLD_SH, OUT, LW)
    # courses 32 px tall, bricks 64 wide, every other course offset; both divide 128 so tiles repeat
    lo_x, hi_x, lo_y, hi_y = x0 + 4.5, x1 - 4.5, y0 + 4.5, y1 - 4.5
    for row in range(-2, 6):
        top = row*32 + 2
        off = 32 if row % 2 else 0
        if alt and row == 1:
            off += 16
        for col in range(-2, 4):
            bx0, bx1 = col*64 + off + 2, col*64 + off + 62
            by0, by1 = top, top + 28
            cx0, cx1, cy0, cy1 = max(bx0, lo_x), min(bx1, hi_x), max(by0, lo_y), min(by1, hi_y)
            if cx1 - cx0 < 6 or cy1 - cy0 < 6:
                continue
            rr = min(5, (cx1 - cx0)/2, (cy1 - cy0)/2)
            d.path(rrect(cx0, cy0, cx1 - cx0, cy1 - cy0, rr), STONE_SH)
            d.path(rrect(cx0, cy0, cx1 - cx0 - 3, cy1 - cy0 - 4, rr), STONE)
    if alt and inside(84, x0, x1, 12) and inside(70, y0, y1, 12):
        # a carved spiral stone among the plain ones
        d.path(blob([(84, 70), (88, 66), (92, 72), (84, 78), (76, 70), (84, 62), (96, 68)], 1.0, closed=False), 'none', JADE_SH, 2.8)


def slab(d, left, right):
    xl = left if left is not None else -40
    xr = right if right is not None else 168
    d.path(rrect(xl, 3.5, xr - xl, 26, 7), MARBLE_SH, OUT, LW)
    d.path(rrect(xl + 3, 5.5, xr - xl - 8, 16, 5), MARBLE)
    d.path(poly([(max(xl + 8, -10), 24), (min(xr - 8, 138), 24)], False), 'none', GOLD, 3.5)
    for x in (32, 96):
        if inside(x, xl, xr, 14):
            d.path(poly(star_points(x, 14, 4, 1.6, 4)), GOLD_SH)


def floating_stone(d, xl, xr):
    d.path(rrect(xl + 6, 20, xr - xl - 12, 40, 10), STONE_SH, OUT, LW)
    d.path(rrect(xl + 9, 24, xr - xl - 18, 26, 7), STONE)
    d.path(poly([(max(xl + 14, -10), 44), (min(xr - 14, 138), 44)], False), 'none', JADE, 5)
    for x in (32, 96):
        if inside(x, xl, xr, 18):
            d.path(ellipse(x, 44, 5), JADE_SH, OUT, 2.2)
            # small gold tassel under the slab
            d.path(poly([(x, 60), (x, 70)], False), 'none', GOLD_SH, 3)
            d.path(ellipse(x, 74, 4.5), GOLD, OUT, 2.2)


# --- props ----------------------------------------------------------------------------

def column_shape(d, x, top, base, w):
    d.path(rrect(x - w/2 - 12, base - 22, w + 24, 22, 5), STONE_SH, OUT, LW)
    d.path(rrect(x - w/2 - 10, base - 21, w + 16, 14, 4), STONE)
    d.path(rrect(x - w/2, top + 26, w, base - top - 48, 4), MARBLE_SH, OUT, LW)
    d.path(rrect(x - w/2 + 3, top + 28, w - 14, base - top - 52, 3), MARBLE)
    for fx in (-w/4, 0, w/4):
        d.path(poly([(x + fx, top + 36), (x + fx, base - 30)], False), 'none', MARBLE_SH, 3)
    d.path(rrect(x - w/2 - 14, top, w + 28, 28, 6), GOLD_SH, OUT, LW)
    d.path(rrect(x - w/2 - 12, top + 2, w + 22, 18, 5), GOLD)


def column():
    d = Doc(128, 384)
    column_shape(d, 64, 8, 382, 72)
    # a vine winding round it
    d.path(blob([(40, 60), (86, 110), (40, 170), (86, 230)], 1.0, closed=False), 'none', VINE_SH, 5)
    for (x, y, a) in [(52, 84, 30), (74, 140, -30), (52, 196, 30), (82, 232, -20)]:
        d.path(ellipse(0, 0, 9, 5).tf(T(x, y) * R(a)), VINE, OUT, 2.4)
    return d


def steps():
    d = Doc(384, 128)
    for i in range(4):
        x0, x1 = 8 + i*40, 376 - i*40
        y0 = 100 - i*28
        d.path(rrect(x0, y0, x1 - x0, 128 - y0 + 10, 6), STONE_SH, OUT, LW)
        d.path(rrect(x0 + 3, y0 + 3, x1 - x0 - 8, 13, 4), MARBLE)
        d.path(poly([(x0 + 6, y0 + 20), (x1 - 6, y0 + 20)], False), 'none', GOLD, 3)
    return d


def door(open_):
    d = Doc(384, 512)
    if open_:
        d.path(ellipse(192, 300, 200), d.rgrad('light', 192, 300, 200, [(0, LIGHT, 0.95), (0.6, LIGHT, 0.45), (1, LIGHT, 0)]))
    # frame: two pillars and a lintel with a gold sun
    d.path(rrect(20, 80, 344, 432, 16), OLD_SH, OUT, LW)
    d.path(rrect(26, 84, 330, 420, 14), OLD)
    d.path(rrect(20, 36, 344, 70, 14), STONE_SH, OUT, LW)
    d.path(rrect(24, 40, 332, 52, 10), STONE)
    d.path(ellipse(192, 38, 30), GOLD_SH, OUT, LW)
    d.path(ellipse(189, 35, 23), GOLD)
    for i in range(9):
        a = math.radians(180 + 22.5*i)
        d.path(poly([(192 + 36*math.cos(a), 38 + 36*math.sin(a)), (192 + 48*math.cos(a), 38 + 48*math.sin(a))], False), 'none', GOLD_SH, 5)
    arch = blob([(70, 512), (70, 200), (110, 130), (192, 108), (274, 130), (314, 200), (314, 512)], 0.6)
    if open_:
        d.path(arch, LIGHT, OUT, LW)
        d.path(arch.tf(S(0.7, 0.85, 192, 512)), '#FFFFFF', op=0.8)
        # the leaves folded back against the frame
        for (x0, x1) in [(42, 84), (300, 342)]:
            d.path(rrect(x0, 200, x1 - x0, 312, 8), JADE_SH, OUT, LW)
            d.path(rrect(x0 + 3, 204, x1 - x0 - 10, 300, 6), JADE)
        for (x, y, s) in [(150, 260, 6), (240, 230, 5), (196, 360, 7), (130, 400, 4), (260, 330, 4)]:
            d.path(poly(star_points(x, y, s*2, s*0.7, 4)), GOLD)
    else:
        d.path(arch, JADE_SH, OUT, LW)
        d.path(arch.tf(T(-6, -6) * S(0.94, 0.97, 192, 512)), JADE)
        d.path(poly([(192, 112), (192, 512)], False), 'none', OUT, 4)
        for x in (120, 264):
            d.path(rrect(x - 30, 230, 60, 90, 8), 'none', JADE_SH, 5)
            d.path(rrect(x - 30, 360, 60, 110, 8), 'none', JADE_SH, 5)
        for x in (170, 214):
            d.path(ellipse(x, 330, 11), GOLD_SH, OUT, 3)
            d.path(ellipse(x - 2, 328, 7), GOLD)
        # the egg seal across the split
        d.path(blob([(192, 156), (212, 180), (214, 210), (192, 228), (170, 210), (172, 180)], 1.0), GOLD_SH, OUT, 3)
        d.path(blob([(190, 162), (206, 182), (206, 206), (190, 220), (176, 206), (178, 182)], 1.0), GOLD)
    # steps at its foot
    d.path(rrect(0, 490, 384, 30, 6), STONE_SH, OUT, LW)
    d.path(rrect(4, 494, 374, 12, 4), MARBLE)
    return d


def statue():
    d = Doc(256, 384)
    d.path(rrect(40, 300, 176, 84, 8), STONE_SH, OUT, LW)
    d.path(rrect(44, 304, 164, 60, 6), STONE)
    d.path(poly([(60, 332), (196, 332)], False), 'none', GOLD, 4)
    # a stone hen, the guardian of the temple, sitting proud
    body = blob([(52, 296), (40, 230), (62, 176), (96, 150), (110, 100), (142, 70), (186, 84), (196, 130), (182, 170), (214, 200), (218, 262), (196, 296)], 0.8)
    shaded(d, body, MARBLE, MARBLE_SH, OUT, LW, k=0.9, shift=(-0.03, -0.03))
    wing = blob([(84, 226), (120, 196), (170, 206), (184, 244), (150, 270), (104, 266)], 0.8)
    d.path(wing, MARBLE_SH, OUT, 3)
    d.path(blob([(120, 210), (150, 222), (168, 246)], 1.0, closed=False), 'none', MARBLE, 3)
    d.path(blob([(150, 72), (156, 50), (168, 40), (176, 56), (186, 52), (190, 72), (180, 86)], 0.8), GOLD, OUT, 3)
    d.path(poly([(192, 110), (220, 120), (192, 132)]), GOLD, OUT, 3)
    d.path(ellipse(170, 106, 6, 8), JADE, OUT, 2.4)
    d.path(ellipse(168, 103, 2), '#FFFFFF')
    return d


def vines():
    d = Doc(128, 256)
    d.path(rrect(-10, -20, 148, 34, 0), STONE_SH, OUT, LW)
    for (x, l, ph) in [(30, 220, 0.0), (70, 160, 1.5), (104, 200, 3.0)]:
        pts = [(x + 10*math.sin(ph + t*0.06), 10 + t) for t in range(0, l, 20)]
        d.path(blob(pts, 1.0, closed=False), 'none', VINE_SH, 5)
        for i, (vx, vy) in enumerate(pts[1:]):
            side = 1 if i % 2 == 0 else -1
            d.path(ellipse(0, 0, 10, 5.5).tf(T(vx + side*9, vy) * R(side*30)), VINE, OUT, 2.4)
        d.path(ellipse(pts[-1][0], pts[-1][1] + 6, 6), '#F6D55C', OUT, 2.2)
    return d


def banner():
    d = Doc(128, 256)
    d.path(rrect(8, 8, 112, 14, 7), GOLD, OUT, LW)
    cloth = poly([(20, 22), (108, 22), (108, 230), (64, 204), (20, 230)])
    d.path(cloth, BANNER_SH, OUT, LW)
    d.path(poly([(24, 24), (100, 24), (100, 210), (64, 188), (24, 210)]), BANNER)
    d.path(blob([(64, 70), (84, 96), (84, 126), (64, 142), (44, 126), (44, 96)], 1.0), GOLD, OUT, 3)
    return d


# --- backgrounds ------------------------------------------------------------------------

def sky():
    d = Doc(W, 1080)
    d.path(rrect(0, 0, W, 1080, 0), d.lgrad('sky', 0, 0, 0, 1080, [(0, SKY_TOP), (1, SKY_BOT)]))
    d.path(ellipse(1320, 640, 420), d.rgrad('sunglow', 1320, 640, 420, [(0, '#FFF4D0', 0.95), (1, '#FFF4D0', 0)]))
    d.path(ellipse(1320, 640, 130), '#FFE3A3', '#FFD07A', 6)
    save(d, 'bg_sky')


def far_temple(x, base, s, d):
    for i in range(4):
        w, h = (260 - i*55)*s, 46*s
        d.path(rrect(x - w/2, base - (i + 1)*h, w, h + 2, 4), FAR_SH if i % 2 else FAR, FAR_LINE, 3)
    d.path(rrect(x - 26*s, base - 4*46*s - 50*s, 52*s, 50*s, 4), FAR, FAR_LINE, 3)


def hills_far():
    d = Doc(W, 540)
    dunes = [(26, 2, 0.8), (12, 5, 2.2)]
    for (x, s) in [(420, 1.0), (1480, 0.75)]:
        wrapped(far_temple, x, 440 + wave(x, dunes), s, d=d)
    d.path(ridge(430, dunes, bottom=560), FAR_SH, FAR_LINE, 3)
    d.path(ridge(446, dunes, bottom=560), FAR)
    save(d, 'bg_hills_far')


def ruin(x, base, d):
    # a colonnade with a jade roof, a broken column at the end
    for i in range(4):
        cx = x + i*70
        h = 260 if i < 3 else 150
        d.path(rrect(cx - 18, base - h, 36, h + 10, 5), STONE_SH, OUT, 4)
        d.path(rrect(cx - 15, base - h + 4, 22, h, 4), STONE)
    d.path(poly([(x - 50, base - 260), (x + 70, base - 330), (x + 190, base - 260)]), JADE_SH, OUT, 4)
    d.path(poly([(x - 34, base - 266), (x + 70, base - 320), (x + 160, base - 270)]), JADE)
    d.path(rrect(x - 40, base - 270, 210, 22, 5), GOLD_SH, OUT, 4)
    d.path(blob([(x + 190, base - 160), (x + 200, base - 120), (x + 214, base - 90)], 1.0, closed=False), 'none', VINE_SH, 6)


def palm(x, base, d):
    d.path(blob([(x - 10, base + 10), (x - 6, base - 120), (x + 10, base - 240), (x + 24, base - 240), (x + 10, base - 120), (x + 12, base + 10)], 0.7),
           '#B58A5A', OUT, 4)
    top = (x + 16, base - 244)
    for a in (-160, -120, -60, -20, 20):
        r = math.radians(a)
        tip = (top[0] + 110*math.cos(r), top[1] + 60*math.sin(r) + 40)
        mid = (top[0] + 60*math.cos(r), top[1] + 50*math.sin(r) - 10)
        d.path(blob([top, mid, tip, (mid[0], mid[1] + 18)], 0.8), VINE, OUT, 4)


def hills_near():
    Hh = 720
    d = Doc(W, Hh)
    sand = [(22, 2, 1.9), (10, 6, 0.6)]
    for x in (250, 1250):
        wrapped(ruin, x, 520 + wave(x, sand), d=d)
    for x in (120, 860, 1710):
        wrapped(palm, x, 530 + wave(x, sand), d=d)
    d.path(ridge(500, sand, bottom=Hh + 20), STONE_SH, OUT, 5)
    d.path(ridge(516, sand, bottom=Hh + 20), STONE)
    for x in range(100, W, 180):
        y = 560 + wave(x, sand)
        d.path(poly([(x - 10, y), (x + 10, y)], False), 'none', STONE_SH, 4)
    save(d, 'bg_hills_near')


def cloud(x, y, s, d):
    c = [(x - 150*s, y + 16*s), (x - 120*s, y - 12*s), (x - 60*s, y - 24*s), (x - 20*s, y - 50*s), (x + 40*s, y - 44*s),
         (x + 80*s, y - 20*s), (x + 140*s, y - 10*s), (x + 160*s, y + 16*s)]
    d.path(blob(c, 1.0), '#FFD9C2', '#F2B9A0', 4)
    d.path(blob([(px, py - 8*s) for (px, py) in c], 1.0).tf(S(0.9, 0.75, x, y)), '#FFEDE0')


def clouds():
    d = Doc(W, 420)
    for (x, y, s) in [(300, 220, 1.1), (860, 140, 0.8), (1250, 300, 1.3), (1720, 180, 0.9)]:
        wrapped(cloud, x, y, s, d=d)
    save(d, 'bg_clouds')


def save(d, name, pivot=(0.0, 0.0)):
    THEME.save(d, name, pivot)


if __name__ == '__main__':
    THEME = Theme('temple', sys.argv[1] if len(sys.argv) > 1 else None)
    THEME.ground(bricks, slab)
    THEME.platforms(floating_stone, slab)
    foot = (0.5, 0.0)
    save(column(), 'column', foot)
    save(steps(), 'steps', foot)
    save(door(False), 'door_closed', foot)
    save(door(True), 'door_open', foot)
    save(statue(), 'statue', foot)
    save(vines(), 'vines', (0.5, 1.0))
    save(banner(), 'banner', (0.5, 1.0))
    sky(); hills_far(); hills_near(); clouds()
    THEME.write_atlas()
