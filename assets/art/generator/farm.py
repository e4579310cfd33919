"""Farm chapter tiles, props and scrolling background layers."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *

OUT = '#3B2A20'
GRASS = '#7BC043'
GRASS_SH = '#5A9A2E'
GRASS_HI = '#A3D95F'
DIRT = '#B97A45'
DIRT_SH = '#8E5A30'
DIRT_HI = '#D39660'
WOOD = '#C98B4E'
WOOD_SH = '#9C6536'
WOOD_HI = '#E0A867'
HAY = '#F2C94C'
HAY_SH = '#D4A52E'
RED = '#E8413C'
RED_SH = '#B8322E'
METAL = '#B9C3CF'
METAL_SH = '#8793A3'
GOLD = '#F7C843'
GOLD_SH = '#D39B22'
SKY_TOP = '#7EC8F0'
SKY_BOT = '#DDF3FF'
HILL_FAR = '#A8D98A'
HILL_FAR_SH = '#93C877'
HILL_NEAR = '#86C46A'
HILL_NEAR_SH = '#6FAE56'
TREE = '#5DA84A'
TREE_SH = '#478F3A'
BARN = '#D9473F'
BARN_SH = '#B03631'
CLOUD = '#FFFFFF'
CLOUD_SH = '#E3F1FA'
LW = 3.5

PEBBLES = [(26, 54, 6, 4), (83, 41, 4, 3), (103, 74, 7, 4.5), (47, 92, 5, 3.5), (92, 109, 4.5, 3), (17, 113, 3.5, 2.5),
           (60, 63, 2.6, 2), (36, 28, 2.6, 1.8)]
PEBBLES_ALT = [(34, 40, 5, 3.2), (96, 32, 3, 2.2), (72, 70, 6.5, 4.2), (22, 86, 3, 2.2), (108, 100, 5, 3.4), (52, 114, 3.5, 2.4)]

def tile_doc():
    return Doc(128, 128)

def dirt(d, x0, y0, x1, y1, r=14, pebbles=None):
    d.path(rrect(x0, y0, x1 - x0, y1 - y0, r), DIRT, OUT, LW)
    for (x, y, rx, ry) in (pebbles or PEBBLES):
        if x0 + 9 < x < x1 - 9 and y0 + 8 < y < y1 - 8:
            d.path(ellipse(x, y, rx, ry), DIRT_SH)
            d.path(ellipse(x - rx*0.3, y - ry*0.35, rx*0.35, ry*0.3), DIRT_HI)

def scallop(x0, x1, ybase, amp=5, period=32, phase=0):
    """Wavy edge sampled on a grid fixed to the tile, so neighbouring tiles meet exactly."""
    half = period/2
    n0 = math.ceil((x0 - phase)/half)
    n1 = math.floor((x1 - phase)/half)
    return [(phase + n*half, ybase + (amp if n % 2 == 0 else -amp*0.2)) for n in range(n0, n1 + 1)]

def grass(d, left=None, right=None, y_top=3.5, depth=30):
    """Grass band along the tile top; left/right give rounded ends, None runs past the tile edge."""
    xl = left if left is not None else -40
    xr = right if right is not None else 168
    bottom = scallop(xl + 12, xr - 12, y_top + depth - 4)
    # main band
    pts = bottom
    shape_pts = [(xr - 4, y_top + 8), (xr - 10, y_top), (xl + 10, y_top), (xl + 4, y_top + 8), (xl + 6, y_top + depth - 6)] + pts + [(xr - 6, y_top + depth - 6)]
    band = blob(shape_pts, 0.9)
    d.path(band, GRASS_SH, OUT, LW)
    hi_pts = [(xr - 7, y_top + 7), (xr - 12, y_top + 3.5), (xl + 12, y_top + 3.5), (xl + 7, y_top + 7), (xl + 9, y_top + depth - 12)] + \
             [(x, y - 7) for (x, y) in pts] + [(xr - 9, y_top + depth - 12)]
    d.path(blob(hi_pts, 0.9), GRASS)
    # tufts and a light rim
    d.path(poly([(max(xl + 14, -10), y_top + 6), (min(xr - 14, 138), y_top + 6)], False), 'none', GRASS_HI, 2.6)
    for tx in (18, 50, 86, 114):
        if xl + 16 < tx < xr - 16:
            d.path(poly([(tx - 4, y_top + 16), (tx - 1, y_top + 11), (tx + 1, y_top + 16), (tx + 4, y_top + 12)], False), 'none', GRASS_SH, 2.2)

def save(d, name):
    d.save(os.path.join(OUTDIR, name + '.svg'))
    NAMES.append(name)

def tiles():
    E = -30; F = 158
    # ground pieces: (name, dirt box, grass ends or None for no grass)
    spec = [
        ('grass_top', (E, 12, F, F), (None, None)),
        ('grass_left', (10, 12, F, F), (3, None)),
        ('grass_right', (E, 12, 118, F), (None, 125)),
        ('grass_single', (10, 12, 118, F), (3, 125)),
        ('dirt', (E, E, F, F), None),
        ('dirt_alt', (E, E, F, F), None),
        ('dirt_left', (10, E, F, F), None),
        ('dirt_right', (E, E, 118, F), None),
        ('dirt_bottom', (E, E, F, 118), None),
        ('dirt_bottom_left', (10, E, F, 118), None),
        ('dirt_bottom_right', (E, E, 118, 118), None),
    ]
    for name, box, g in spec:
        d = tile_doc()
        dirt(d, *box, pebbles=PEBBLES_ALT if name == 'dirt_alt' else None)
        if g is not None:
            grass(d, *g)
        save(d, name)
    # floating platform: grass over a shallow dirt slab with a wavy underside
    for name, (l, r) in [('platform_mid', (None, None)), ('platform_left', (4, None)), ('platform_right', (None, 124)), ('platform_single', (4, 124))]:
        d = tile_doc()
        xl = l if l is not None else -40
        xr = r if r is not None else 168
        under = [(x, y + 52) for (x, y) in scallop(xl + 14, xr - 14, 8, amp=6, period=64, phase=16)]
        slab = blob([(xr - 6, 14), (xl + 6, 14), (xl + 8, 40)] + under[::-1][::-1] + [(xr - 8, 40)], 0.9) if False else \
            blob([(xl + 6, 14), (xl + 8, 42)] + under + [(xr - 8, 42), (xr - 6, 14)], 0.9)
        d.path(slab, DIRT, OUT, LW)
        d.path(blob([(xl + 12, 30), (xl + 14, 44)] + [(x, y - 8) for (x, y) in under] + [(xr - 14, 44), (xr - 12, 30)], 0.9), DIRT_SH, op=0.0)
        for (x, y, rx, ry) in [(30, 46, 4.5, 3), (92, 42, 5, 3.2), (62, 56, 3, 2)]:
            if xl + 12 < x < xr - 12:
                d.path(ellipse(x, y, rx, ry), DIRT_SH)
        grass(d, l, r)
        save(d, name)

def crate():
    d = tile_doc()
    d.path(rrect(4, 4, 120, 120, 8), WOOD_SH, OUT, LW)
    d.path(rrect(15, 15, 98, 98, 4), WOOD, OUT, 2.5)
    # planks
    for y in (40, 64, 88):
        d.path(poly([(16, y), (112, y)], False), 'none', WOOD_SH, 2.4)
    # brace
    d.path(poly([(20, 104), (104, 22), (110, 28), (26, 110)]), WOOD_HI, OUT, 2.5)
    for (x, y) in [(10, 10), (118, 10), (10, 118), (118, 118)]:
        d.path(ellipse(x, y, 2.6), METAL_SH)
    save(d, 'crate')

def fence():
    d = tile_doc()
    for y in (62, 92):
        d.path(rrect(-20, y - 7, 168, 14, 4), WOOD, OUT, 3)
        d.path(poly([(-20, y + 3.5), (148, y + 3.5)], False), 'none', WOOD_SH, 3)
    d.path(blob([(52, 127), (52, 46), (64, 36), (76, 46), (76, 127)], 0.4), WOOD, OUT, LW)
    d.path(poly([(70, 48), (70, 125)], False), 'none', WOOD_SH, 4)
    d.path(ellipse(64, 64, 2.4), WOOD_SH)
    d.path(ellipse(64, 94, 2.4), WOOD_SH)
    save(d, 'fence')

def hay():
    d = tile_doc()
    d.path(rrect(6, 34, 116, 90, 22), HAY_SH, OUT, LW)
    d.path(rrect(10, 37, 108, 76, 19), HAY)
    for x in (30, 64, 98):
        d.path(poly([(x, 40), (x, 120)], False), 'none', RED_SH, 5)
    for (x, y, l) in [(20, 56, 8), (44, 76, 10), (80, 58, 9), (106, 84, 8), (52, 100, 9), (86, 98, 7)]:
        d.path(poly([(x, y), (x + l, y - 3)], False), 'none', HAY_SH, 2.2)
    save(d, 'hay_bale')

def hay_far():
    """A hay bale further back: duller and darker, with a softer outline, for
    decoration the chicken walks past (drawn behind the ground line)."""
    d = tile_doc()
    d.path(rrect(6, 34, 116, 90, 22), '#9C7E3C', '#5A4636', 3)
    d.path(rrect(10, 37, 108, 76, 19), '#B8994E')
    for x in (30, 64, 98):
        d.path(poly([(x, 40), (x, 120)], False), 'none', '#86473A', 5)
    for (x, y, l) in [(20, 56, 8), (44, 76, 10), (80, 58, 9), (106, 84, 8), (52, 100, 9), (86, 98, 7)]:
        d.path(poly([(x, y), (x + l, y - 3)], False), 'none', '#9C7E3C', 2.2)
    save(d, 'hay_bale_far')

PIT_LIP = '#4A3020'
PIT_DEEP = '#140D09'

def pit():
    """The inside of a pit, top tile and the tiles below: dirt walls that darken
    to black, so a gap in the ground reads as a drop and not as a dip."""
    d = tile_doc()
    d.path(rrect(0, 0, 128, 128, 0), d.lgrad('pit', 0, 0, 0, 128, [(0, PIT_LIP), (0.55, '#22160F'), (1, PIT_DEEP)]))
    for (x, y, l) in [(14, 10, 18), (52, 16, 12), (88, 8, 22), (112, 20, 10)]:  # roots hanging from the lip
        d.path(poly([(x, 0), (x + 2, y), (x - 1, y + l)], False), 'none', '#2E1E14', 2.4)
    save(d, 'pit_top')
    d = tile_doc()
    d.path(rrect(0, 0, 128, 128, 0), PIT_DEEP)
    save(d, 'pit')

def goal_flag():
    d = Doc(128, 384)
    d.path(rrect(30, 350, 40, 30, 6), '#9AA0A8', OUT, LW)
    d.path(rrect(40, 24, 16, 330, 7), METAL, OUT, LW)
    d.path(poly([(51, 32), (51, 348)], False), 'none', METAL_SH, 4)
    d.path(ellipse(48, 20, 13), GOLD, OUT, LW)
    d.path(ellipse(44, 16, 4.5), '#FFF2B8')
    flag = blob([(56, 40), (86, 34), (124, 42), (118, 72), (122, 104), (86, 98), (56, 104)], 0.7)
    d.path(flag, RED_SH, OUT, LW)
    d.path(blob([(58, 44), (86, 38), (119, 46), (113, 70), (116, 96), (86, 90), (58, 94)], 0.7), RED)
    # egg emblem
    d.path(blob([(88, 54), (96, 62), (97, 76), (88, 84), (79, 76), (80, 62)], 1.0), '#FFF6E0', OUT, 2.5)
    d.path(ellipse(85, 63, 2.5, 3.5), '#FFFFFF')
    save(d, 'goal_flag')

def savepoint(lit):
    d = Doc(128, 256)
    if lit:
        d.path(ellipse(64, 96, 62), d.rgrad('glow', 64, 96, 62, [(0, '#FFF1A8', 0.85), (0.55, '#FFD84F', 0.35), (1, '#FFD84F', 0)]))
    d.path(ellipse(64, 246, 30, 7), '#000000', op=0.18)
    d.path(rrect(44, 226, 40, 22, 8), '#9AA0A8', OUT, LW)
    d.path(rrect(57, 60, 12, 170, 6), WOOD, OUT, LW)
    d.path(poly([(65, 66), (65, 224)], False), 'none', WOOD_SH, 3)
    top = (GOLD, GOLD_SH) if lit else ('#C9C4B8', '#A39E92')
    d.path(ellipse(63, 56, 10), top[0], OUT, LW)
    m = I if lit else S(0.6, 1.25, 67, 66)
    fill, hi = ('#3FB56A', '#5BD184') if lit else ('#8F8C86', '#B3B0A8')
    flag = blob([(69, 70), (96, 64), (122, 76), (100, 90), (120, 108), (90, 106), (69, 112)], 0.7)
    d.path(flag.tf(m), fill, OUT, LW)
    d.path(blob([(71, 74), (95, 69), (114, 77), (96, 90), (112, 102), (90, 100), (71, 104)], 0.7).tf(m), hi)
    pts = []
    for i in range(10):
        a = math.radians(-90 + i*36); rr = 9 if i % 2 == 0 else 4.2
        pts.append((88 + rr*math.cos(a), 88 + rr*math.sin(a)))
    d.path(poly(pts).tf(m), '#FFF3B0' if lit else '#CFCBC2', OUT, 2)
    if lit:
        for (x, y, s) in [(30, 40, 4), (104, 40, 3), (24, 110, 3)]:
            d.path(poly([(x - s, y), (x, y - s*2), (x + s, y), (x, y + s*2)]), '#FFF3B0')
    save(d, 'savepoint_lit' if lit else 'savepoint_unlit')

# --- decorations (drawn in front of the ground, nothing collides with them) -----
FLOWER_COLOURS = [('#F7A1C0', '#E07FA3'), ('#FFFFFF', '#E4E4E4'), ('#FFD23F', '#E0B020')]

def sign():
    d = tile_doc()
    d.path(rrect(56, 70, 16, 58, 4), WOOD_SH, OUT, LW)
    d.path(rrect(8, 20, 112, 60, 10), WOOD_SH, OUT, LW)
    d.path(rrect(14, 25, 100, 48, 7), WOOD)
    for y in (41, 57):
        d.path(poly([(18, y), (110, y)], False), 'none', WOOD_SH, 2)
    for x in (20, 108):
        d.path(ellipse(x, 30, 2.4), WOOD_SH)
    save(d, 'sign')

def flower(d, x, y, petals, centre='#F7A531'):
    d.path(poly([(x, y + 6), (x, 127)], False), 'none', GRASS_SH, 4)
    for i in range(5):
        a = math.radians(-90 + i*72)
        d.path(ellipse(x + 7*math.cos(a), y + 7*math.sin(a), 5.5), petals[0], OUT, 2)
    d.path(ellipse(x, y, 4.5), centre, OUT, 2)

def flowers():
    d = tile_doc()
    d.path(blob([(14, 128), (30, 108), (52, 116), (64, 100), (80, 114), (100, 104), (116, 128)], 0.6), GRASS_SH, OUT, 3)
    d.path(blob([(22, 128), (34, 114), (52, 121), (64, 108), (80, 119), (98, 111), (108, 128)], 0.6), GRASS)
    for (x, y, c) in [(34, 92, 0), (66, 78, 1), (94, 96, 2)]:
        flower(d, x, y, FLOWER_COLOURS[c])
    save(d, 'flowers')

def bush():
    d = tile_doc()
    outline = blob([(6, 126), (10, 92), (34, 66), (64, 54), (96, 64), (120, 90), (122, 126)], 0.8)
    d.path(outline, TREE_SH, OUT, LW)
    d.path(blob([(14, 118), (18, 92), (38, 72), (64, 62), (92, 70), (112, 92), (112, 114), (64, 104)], 0.8), TREE)
    for (x, y) in [(42, 88), (78, 80), (96, 100)]:
        d.path(ellipse(x, y, 5, 4), GRASS_HI, op=0.8)
    save(d, 'bush')

# --- backgrounds ---------------------------------------------------------------
W, H = 1920, 1080

def wave(x, terms):
    return sum(a*math.sin(2*math.pi*(k*x/W) + ph) for (a, k, ph) in terms)

def ridge(y0, terms, step=40, bottom=None):
    bottom = H + 20 if bottom is None else bottom
    pts = [(x, y0 + wave(x, terms)) for x in range(-step, W + 2*step, step)]
    segs = blob(pts, 1.0, closed=False).subs[0]
    start, s, _ = segs
    s = s + [('L', (W + 2*step, bottom)), ('L', (-step, bottom))]
    return Shape([(start, s, True)])

def sky():
    d = Doc(W, H)
    d.path(rrect(0, 0, W, H, 0), d.lgrad('sky', 0, 0, 0, H, [(0, SKY_TOP), (1, SKY_BOT)]))
    d.path(ellipse(1500, 230, 200), d.rgrad('sunglow', 1500, 230, 200, [(0, '#FFF6C8', 0.9), (1, '#FFF6C8', 0)]))
    d.path(ellipse(1500, 230, 80), '#FFF1A0', '#FFE070', 6)
    save(d, 'bg_sky')

def hills_far():
    d = Doc(W, 540)
    # heights are periodic in W so the layer tiles seamlessly
    terms = [(60, 2, 0.3), (28, 5, 1.1), (12, 9, 2.0)]
    d.path(ridge(200, terms, bottom=560).tf(I), HILL_FAR_SH, '#7FB567', 5)
    d.path(ridge(228, [(a*0.9, k, ph + 0.4) for (a, k, ph) in terms], bottom=560), HILL_FAR)
    save(d, 'bg_hills_far')

def tree(d, x, base, s=1.0):
    d.path(rrect(x - 8*s, base - 60*s, 16*s, 62*s, 5*s), WOOD_SH, OUT, 4)
    crown = blob([(x, base - 150*s), (x + 42*s, base - 128*s), (x + 50*s, base - 88*s), (x + 26*s, base - 58*s), (x - 26*s, base - 58*s), (x - 50*s, base - 88*s), (x - 42*s, base - 128*s)], 1.0)
    d.path(crown, TREE_SH, OUT, 4.5)
    d.path(blob([(x - 4*s, base - 145*s), (x + 34*s, base - 126*s), (x + 40*s, base - 96*s), (x + 14*s, base - 78*s), (x - 30*s, base - 80*s), (x - 44*s, base - 100*s), (x - 36*s, base - 128*s)], 1.0), TREE)

def barn(d, x, base):
    w, h = 260, 170
    d.path(poly([(x, base), (x, base - h), (x + w/2, base - h - 90), (x + w, base - h), (x + w, base)]), BARN, OUT, 5)
    d.path(poly([(x - 14, base - h + 6), (x + w/2, base - h - 104), (x + w + 14, base - h + 6)], False), 'none', '#F4F0E6', 14)
    d.path(poly([(x - 14, base - h + 6), (x + w/2, base - h - 104), (x + w + 14, base - h + 6)], False), 'none', OUT, 3)
    d.path(rrect(x + 8, base - 20, w - 16, 16, 0), BARN_SH)
    d.path(rrect(x + w/2 - 55, base - 120, 110, 120, 4), BARN_SH, OUT, 4)
    d.path(poly([(x + w/2 - 55, base - 120), (x + w/2 + 55, base), (x + w/2 + 55, base - 120), (x + w/2 - 55, base)]), 'none', '#F4F0E6', 9)
    d.path(rrect(x + w/2 - 55, base - 120, 110, 120, 4), 'none', '#F4F0E6', 10)
    d.path(rrect(x + w/2 - 24, base - h - 40, 48, 40, 4), '#5B3A2A', '#F4F0E6', 8)

def hills_near():
    Hh = 720
    d = Doc(W, Hh)
    terms = [(40, 3, 2.2), (18, 7, 0.5)]
    back = ridge(370, terms, bottom=Hh + 20)
    front = ridge(440, [(30, 2, 1.0), (14, 6, 2.6)], bottom=Hh + 20)
    d.path(back, HILL_NEAR_SH, OUT, 5)
    barn(d, 700, 370 + wave(830, terms) + 30)
    for (x, s) in [(240, 1.0), (330, 0.8), (1250, 1.1), (1360, 0.85), (1760, 0.95)]:
        tree(d, x, 370 + wave(x, terms) + 36, s)
    d.path(front, HILL_NEAR, OUT, 5)
    for x in range(60, W, 160):
        y = 440 + wave(x, [(30, 2, 1.0), (14, 6, 2.6)]) + 40
        d.path(poly([(x - 7, y + 10), (x - 3, y), (x, y + 10), (x + 4, y + 2), (x + 7, y + 10)], False), 'none', HILL_NEAR_SH, 4)
    save(d, 'bg_hills_near')

def cloud(d, x, y, s):
    c = blob([(x - 110*s, y + 20*s), (x - 96*s, y - 16*s), (x - 50*s, y - 30*s), (x - 20*s, y - 66*s), (x + 40*s, y - 60*s),
              (x + 64*s, y - 30*s), (x + 108*s, y - 18*s), (x + 114*s, y + 20*s)], 1.0)
    d.path(c, CLOUD_SH, '#BFD9EA', 4)
    d.path(blob([(x - 100*s, y + 6*s), (x - 88*s, y - 18*s), (x - 46*s, y - 28*s), (x - 18*s, y - 60*s), (x + 38*s, y - 54*s),
                 (x + 60*s, y - 26*s), (x + 100*s, y - 14*s), (x + 104*s, y + 6*s)], 1.0), CLOUD)

def clouds():
    d = Doc(W, 420)
    for (x, y, s) in [(260, 170, 1.6), (800, 270, 1.0), (1240, 140, 1.4), (1700, 290, 0.9)]:
        cloud(d, x, y, s)
    save(d, 'bg_clouds')

def atlas():
    import json
    rows = []
    for n in NAMES:
        if n.startswith('bg_'):
            piv = [0.0, 0.0]
        elif n in ('goal_flag', 'savepoint_lit', 'savepoint_unlit'):
            piv = [0.5, 0.0]
        else:
            piv = [0.0, 0.0]
        rows.append({'name': n, 'svg': f'farm/{n}.svg', 'pivot': piv})
    with open(os.path.join(OUTDIR, '..', 'farm.atlas.json'), 'w') as f:
        f.write('{"name":"farm","pixelsPerUnit":128,\n "sprites":[\n')
        f.write(',\n'.join('  ' + json.dumps(r, separators=(',', ':')) for r in rows))
        f.write('\n]}\n')

if __name__ == '__main__':
    OUTDIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'farm')
    NAMES = []
    tiles(); crate(); fence(); hay(); goal_flag(); savepoint(False); savepoint(True)
    sign(); flowers(); bush(); hay_far(); pit()
    sky(); hills_far(); hills_near(); clouds()
    atlas()
    print(len(NAMES), 'farm sprites')
