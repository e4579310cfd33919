"""The traps, drawn in the look of the chapter they belong to and added to that chapter's atlas:
farm   - bear trap (open, shut), the red scarecrow, a falling pitchfork (the farm tool piece)
forest - spring board (rest, squashed, stretched), sticky sap (a tiling surface)
mountain - falling rock (the repeating piece), ice (a tiling surface), storm cloud (calm, charging)
           and its lightning bolt (two flickers)
cave   - a loose stalactite (the falling piece)

Run after the theme scripts (they rewrite their atlases): this one replaces only its own rows.
    python3 assets/art/generator/traps.py"""
import json, math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from themekit import *

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, '..')

OUT = '#3B2A20'
LW = 3.5
SHINE = '#FEFEFE'

# farm
METAL, METAL_SH, METAL_HI = '#B9C3CF', '#8793A3', '#E2E8EF'
WOOD, WOOD_SH, WOOD_HI = '#C98B4E', '#9C6536', '#E0A867'
HAY, HAY_SH = '#F2C94C', '#D4A52E'
RED, RED_SH = '#D9473F', '#B03631'
SACK, SACK_SH = '#E8D3A6', '#C9AE7A'
# forest
BARK, BARK_SH = '#7A5234', '#5A3B24'
MOSS, MOSS_SH = '#8CC152', '#6B9E3A'
SAP, SAP_SH, SAP_HI = '#F2A93B', '#C97E1E', '#FFD37A'
SOIL, SOIL_SH = '#7B5A3A', '#5C4129'
CAP, CAP_SH, SPOT = '#E05A47', '#B8433A', '#FFF3E0'
# mountain
ROCK, ROCK_SH, ROCK_HI = '#9AA3B5', '#717A8F', '#B8C0CF'
SNOW, SNOW_SH = '#F4F8FF', '#D3DEF0'
ICE, ICE_SH = '#BFE8F7', '#8CCDE6'
STORM, STORM_SH, STORM_DARK, STORM_DARK_SH = '#8F97AD', '#6E7690', '#5E667A', '#474E60'
BOLT, BOLT_SH, BOLT_GLOW = '#FFF1A0', '#F7C843', '#FFF7D6'
# cave
CROCK, CROCK_SH, CROCK_HI = '#4A4458', '#352F42', '#6A6280'
CRYSTAL_GLOW = '#BDF6FA'

ROWS = {}  # theme -> atlas rows written by this script


def save(theme, d, name, pivot):
    d.save(os.path.join(ART, theme, name + '.svg'))
    ROWS.setdefault(theme, []).append({'name': name, 'svg': f'{theme}/{name}.svg', 'pivot': [float(pivot[0]), float(pivot[1])]})


def merge_atlas(theme):
    """The theme's atlas with this script's rows replaced or appended, the theme's own rows kept in place."""
    path = os.path.join(ART, f'{theme}.atlas.json')
    with open(path) as f:
        atlas = json.load(f)
    mine = {r['name']: r for r in ROWS[theme]}
    rows = [mine.pop(r['name'], r) for r in atlas['sprites']]
    rows += [r for r in ROWS[theme] if r['name'] in mine]
    with open(path, 'w') as f:
        f.write('{"name":"%s","pixelsPerUnit":128,\n "sprites":[\n' % theme)
        f.write(',\n'.join('  ' + json.dumps(r, separators=(',', ':')) for r in rows))
        f.write('\n]}\n')
    print(len(ROWS[theme]), 'trap sprites in', theme)


def shadow(d, cx, y, rx):
    d.path(ellipse(cx, y, rx, 4), '#000000', op=0.18)


# --- farm -------------------------------------------------------------------------------

def jaw_teeth(cx, base, half, n, h, flip=1):
    """A row of rounded triangle teeth along a jaw, pointing up (flip 1) or down (-1)."""
    pts = []
    step = 2*half/n
    for i in range(n):
        x0 = cx - half + i*step
        pts += [(x0, base), (x0 + step/2, base - flip*h), (x0 + step, base)]
    return pts


def bear_trap(shut):
    d = Doc(160, 96)
    cx = 80
    shadow(d, cx, 92, 70)
    # the chain to its peg
    for x in (8, 4):
        d.path(ellipse(x + 4, 88, 5, 3.5), 'none', OUT, 4.5)
        d.path(ellipse(x + 4, 88, 5, 3.5), 'none', METAL_SH, 2)
    d.path(rrect(0, 78, 7, 16, 3), WOOD, OUT, 2.5)
    if not shut:
        # jaws laid open flat: two thick half rings either side of the pan, big teeth up
        for side in (-1, 1):
            x_in, x_out = cx + side*20, cx + side*68
            lo, hi = min(x_in, x_out), max(x_in, x_out)
            teeth = poly(jaw_teeth((lo + hi)/2, 74, (hi - lo)/2 - 3, 4, 20))
            d.path(teeth, METAL, OUT, 2.8)
            d.path(rrect(lo, 70, hi - lo, 20, 7), METAL_SH, OUT, LW)
            d.path(rrect(lo + 4, 73, hi - lo - 10, 9, 4), METAL)
            d.path(poly([(lo + 8, 75.5), (lo + 18, 75.5)], False), 'none', METAL_HI, 2.5)
        # the pan in the middle, the bait on it
        d.path(ellipse(cx, 82, 24, 10), METAL_SH, OUT, LW)
        d.path(ellipse(cx - 3, 79, 17, 5.5), METAL_HI)
        d.path(ellipse(cx, 81, 5, 3), OUT)
    else:
        # jaws snapped up into a toothed arch, pan hidden behind
        d.path(rrect(cx - 66, 80, 132, 10, 5), METAL_SH, OUT, LW)
        for side in (-1, 1):
            jaw = blob([(cx + side*64, 84), (cx + side*58, 40), (cx + side*36, 16), (cx + side*6, 10),
                        (cx + side*6, 22), (cx + side*30, 28), (cx + side*46, 48), (cx + side*50, 84)], 0.7)
            d.path(jaw, METAL_SH, OUT, LW)
            d.path(blob([(cx + side*58, 78), (cx + side*54, 44), (cx + side*36, 22), (cx + side*12, 16),
                         (cx + side*34, 30), (cx + side*48, 50), (cx + side*52, 78)], 0.7), METAL)
        teeth = [(cx - 6, 12), (cx - 1, 30), (cx + 1, 30), (cx + 6, 12)]
        d.path(poly(teeth), METAL_HI, OUT, 2.4)
        for side in (-1, 1):
            for (x, y, a) in [(30, 24, 40), (44, 40, 60)]:
                tip = (cx + side*(x - 10*math.cos(math.radians(a))), y + 12*math.sin(math.radians(a)))
                d.path(poly([(cx + side*(x - 4), y - 4), tip, (cx + side*(x + 4), y + 4)]), METAL_HI, OUT, 2.2)
        # a snap star
        d.path(poly(star_points(cx, 54, 10, 4, 4, -45)), BOLT, OUT, 2)
    return d


def red_heosu():
    """The red scarecrow: pole, crossbar arms in a ragged red coat, a sack head with a stitched frown and a
    straw hat; straw sticks out of the cuffs and the hem."""
    d = Doc(192, 256)
    cx = 96
    shadow(d, cx, 252, 30)
    # pole
    d.path(rrect(cx - 7, 120, 14, 134, 5), WOOD_SH, OUT, LW)
    d.path(rrect(cx - 5, 122, 7, 128, 3), WOOD)
    # straw at the cuffs
    for side in (-1, 1):
        for k, a in enumerate((-30, 0, 30)):
            x0 = cx + side*84
            tip = (x0 + side*14*math.cos(math.radians(a)), 96 + 14*math.sin(math.radians(a)))
            d.path(poly([(x0, 92 + k*4), tip], False), 'none', HAY_SH, 4)
    # crossbar arms
    d.path(rrect(cx - 86, 88, 172, 14, 6), WOOD_SH, OUT, LW)
    # the coat: arms and body
    coat = blob([(cx - 82, 84), (cx - 40, 74), (cx, 72), (cx + 40, 74), (cx + 82, 84), (cx + 80, 108), (cx + 44, 106),
                 (cx + 36, 170), (cx + 18, 162), (cx, 172), (cx - 18, 162), (cx - 36, 170), (cx - 44, 106), (cx - 80, 108)], 0.5)
    shaded(d, coat, RED, RED_SH, OUT, LW, k=0.9)
    # patches and stitches
    d.path(rrect(cx + 10, 120, 18, 16, 3), HAY, OUT, 2.4)
    d.path(poly([(cx - 26, 112), (cx - 14, 118)], False), 'none', OUT, 2.4)
    d.path(poly([(cx - 24, 120), (cx - 16, 110)], False), 'none', OUT, 2.4)
    for x in (cx - 6, cx + 6):
        d.path(ellipse(x, 98 if x < cx else 128, 3), OUT)
    # straw at the hem
    for x in (cx - 30, cx - 10, cx + 12, cx + 30):
        d.path(poly([(x, 164), (x - 4, 182), (x + 4, 166), (x + 8, 180)], False), 'none', HAY_SH, 4)
    # sack head
    head = blob([(cx - 30, 44), (cx - 24, 20), (cx, 14), (cx + 24, 20), (cx + 30, 44), (cx + 20, 68), (cx - 20, 68)], 0.8)
    shaded(d, head, SACK, SACK_SH, OUT, LW, k=0.9)
    d.path(poly([(cx - 12, 72), (cx - 16, 64), (cx + 16, 64), (cx + 12, 72)]), SACK_SH, OUT, 2.6)  # the tied neck
    # stitched eyes (crosses) and an angry stitched frown
    for ex in (cx - 12, cx + 12):
        d.path(poly([(ex - 5, 34), (ex + 5, 44)], False), 'none', OUT, 3)
        d.path(poly([(ex + 5, 34), (ex - 5, 44)], False), 'none', OUT, 3)
    d.path(blob([(cx - 14, 58), (cx, 52), (cx + 14, 58)], 1.0, closed=False), 'none', OUT, 3)
    for x in (cx - 8, cx, cx + 8):
        d.path(poly([(x, 51), (x, 59)], False), 'none', OUT, 2)
    # straw hat
    d.path(ellipse(cx, 22, 46, 9), HAY_SH, OUT, LW)
    d.path(blob([(cx - 26, 22), (cx - 22, 2), (cx, -2), (cx + 22, 2), (cx + 26, 22)], 0.8), HAY, OUT, LW)
    d.path(rrect(cx - 25, 14, 50, 7, 3), RED_SH, OUT, 2.4)
    return d


def pitchfork():
    """A pitchfork falling prongs first (the farm tool piece)."""
    d = Doc(64, 192)
    cx = 32
    # the handle
    d.path(rrect(cx - 6, 4, 12, 120, 6), WOOD_SH, OUT, LW)
    d.path(rrect(cx - 4, 6, 6, 114, 3), WOOD_HI)
    # the fork's neck and three prongs pointing down
    d.path(rrect(cx - 22, 120, 44, 14, 6), METAL_SH, OUT, LW)
    for x in (cx - 17, cx, cx + 17):
        prong = poly([(x - 5, 130), (x + 5, 130), (x + 3, 176), (x, 188), (x - 3, 176)])
        d.path(prong, METAL, OUT, 3)
        d.path(poly([(x - 1.5, 136), (x - 1.5, 170)], False), 'none', METAL_HI, 2)
    return d


# --- forest -----------------------------------------------------------------------------

def spring(pose):
    """A mossy board on a coiled spring: 'idle' at rest, 'squash' pressed down, 'stretch' flung up."""
    d = Doc(128, 160)
    cx = 64
    top = {'idle': 92, 'squash': 116, 'stretch': 40}[pose]
    base = 150
    shadow(d, cx, 156, 50)
    # the base block
    d.path(rrect(cx - 44, base - 8, 88, 14, 5), BARK_SH, OUT, LW)
    # the coil between base and board
    turns = 4
    h = base - 8 - (top + 14)
    pts = []
    for i in range(turns*2 + 1):
        y = base - 8 - i*h/(turns*2)
        x = cx + (-22 if i % 2 == 0 else 22)
        pts.append((x, y))
    d.path(poly(pts, False), 'none', OUT, 9, join='round')
    d.path(poly(pts, False), 'none', METAL, 5, join='round')
    # the board
    board = rrect(cx - 52, top, 104, 18, 8)
    shaded(d, board, BARK, BARK_SH, OUT, LW, k=0.92)
    d.path(blob([(cx - 46, top + 2), (cx - 20, top - 4), (cx + 12, top + 1), (cx + 44, top - 3), (cx + 46, top + 5),
                 (cx - 44, top + 6)], 0.8), MOSS, OUT, 2.4)
    if pose == 'stretch':
        for side in (-1, 1):
            d.path(poly([(cx + side*58, top + 10), (cx + side*70, top - 2)], False), 'none', OUT, 3)
            d.path(poly([(cx + side*60, top + 22), (cx + side*74, top + 18)], False), 'none', OUT, 3)
    return d


def sap():
    """Sticky amber sap over forest soil, tiling sideways: the walkable top is the tile's top edge."""
    d = Doc(128, 128)
    d.path(rrect(-30, 10, 188, 150, 14), SOIL, OUT, LW)
    for (x, y, rx, ry) in [(30, 70, 6, 4), (96, 84, 5, 3.5), (64, 110, 4, 3)]:
        d.path(ellipse(x, y, rx, ry), SOIL_SH)
    # the sap layer with drips into the soil
    top = [(-40, 4)] + [(x, 4 + 2*math.sin(x/128*2*math.pi*2)) for x in range(0, 129, 16)] + [(168, 4)]
    drips = [(150, 34), (112, 34), (104, 52), (96, 34), (56, 34), (46, 58), (36, 34), (-40, 34)]
    d.path(poly(top + drips), SAP_SH, OUT, LW)
    d.path(poly([(x, y + 3) for (x, y) in top[1:-1]] + [(128, 24), (0, 24)]), SAP)
    for (x, y, r) in [(22, 14, 4), (84, 12, 3), (108, 17, 2.5)]:
        d.path(ellipse(x, y, r), SAP_HI, OUT, 1.6)
    d.path(poly([(8, 9), (30, 8)], False), 'none', SAP_HI, 3)
    d.path(poly([(70, 9), (84, 8)], False), 'none', SAP_HI, 3)
    return d


# --- mountain ---------------------------------------------------------------------------

def falling_rock():
    d = Doc(128, 128)
    b = blob([(14, 40), (40, 10), (86, 8), (118, 34), (120, 86), (94, 118), (40, 120), (10, 88)], 0.7)
    shaded(d, b, ROCK, ROCK_SH, OUT, LW, k=0.86)
    d.path(poly([(60, 30), (52, 56), (66, 70), (60, 94)], False), 'none', ROCK_SH, 3)
    d.path(poly([(90, 60), (100, 76)], False), 'none', ROCK_SH, 3)
    d.path(ellipse(40, 40, 9, 6), ROCK_HI)
    # snow still on top from where it broke off
    d.path(blob([(26, 28), (46, 10), (84, 8), (106, 24), (92, 30), (70, 22), (46, 30)], 0.8), SNOW, OUT, 3)
    return d


def ice():
    """Clear ice over rock, tiling sideways: the walkable top is the tile's top edge."""
    d = Doc(128, 128)
    d.path(rrect(-30, 20, 188, 140, 14), ROCK, OUT, LW)
    for (x, y, rx, ry) in [(32, 80, 6, 4), (98, 96, 5, 3.5)]:
        d.path(ellipse(x, y, rx, ry), ROCK_SH)
    d.path(rrect(-30, 3.5, 188, 40, 10), ICE_SH, OUT, LW)
    d.path(rrect(-30, 6, 188, 26, 8), ICE)
    for (x0, x1, y) in [(10, 40, 13), (74, 92, 12), (104, 112, 19)]:
        d.path(poly([(x0, y), (x1, y - 3)], False), 'none', '#FFFFFF', 4)
    d.path(poly([(56, 20), (64, 30), (60, 40)], False), 'none', ICE_SH, 2.5)
    return d


def cloud_shape(cx, cy, s=1.0):
    pts = [(-110, 30), (-118, 6), (-96, -18), (-70, -26), (-52, -52), (-14, -62), (16, -50), (40, -62), (78, -50),
           (96, -26), (118, -10), (116, 20), (90, 34), (40, 30), (0, 38), (-50, 32)]
    return blob([(cx + x*s, cy + y*s) for (x, y) in pts], 0.9)


def storm_cloud(charging):
    d = Doc(256, 160)
    base, shade = (STORM_DARK, STORM_DARK_SH) if charging else (STORM, STORM_SH)
    shaded(d, cloud_shape(128, 84), base, shade, OUT, LW, k=0.9)
    # rain streaks
    for x in (70, 110, 150, 188):
        d.path(poly([(x, 128), (x - 6, 148)], False), 'none', ICE_SH, 3)
    if charging:
        for (x, y) in [(84, 64), (140, 52), (176, 86)]:
            d.path(poly([(x, y), (x + 10, y + 10), (x + 4, y + 10), (x + 12, y + 24)], False), 'none', BOLT, 3.5)
    else:
        # a sulky face on the calm cloud
        for ex in (108, 148):
            d.path(ellipse(ex, 86, 5, 6.5), OUT)
            d.path(ellipse(ex - 1.5, 83.5, 1.6), SHINE)
        d.path(blob([(118, 104), (128, 100), (138, 104)], 1.0, closed=False), 'none', OUT, 3)
    return d


def bolt(frame):
    """The strike, 4 units tall from the cloud to the ground: a zigzag with a glow; two flickers."""
    d = Doc(128, 512)
    cx = 64
    sway = 10 if frame == 0 else -10
    pts = [(cx + 10, 0), (cx - 18 + sway, 110), (cx + 6, 120), (cx - 20 - sway, 250), (cx + 8, 260),
           (cx - 16 + sway, 390), (cx + 6, 400), (cx - 4, 508)]
    gid = 'boltglow'
    d.path(poly([(cx - 56, 0), (cx + 56, 0), (cx + 56, 512), (cx - 56, 512)]),
           d.lgrad(gid, cx - 56, 0, cx + 56, 0, [(0, BOLT_GLOW, 0), (0.5, BOLT_GLOW, 0.3), (1, BOLT_GLOW, 0)]))
    d.path(poly(pts, False), 'none', OUT, 22, join='miter', cap='round')
    d.path(poly(pts, False), 'none', BOLT_SH, 16, join='miter', cap='round')
    d.path(poly(pts, False), 'none', BOLT, 8, join='miter', cap='round')
    # the splash where it hits
    d.path(poly(star_points(cx - 4, 500, 30, 10, 6, -90)), BOLT, OUT, 2.5)
    return d


# --- cave -------------------------------------------------------------------------------

def loose_stalactite():
    """A stalactite cracked at its root, about to drop."""
    d = Doc(96, 192)
    cx = 48
    s = blob([(4, 6), (24, 44), (36, 120), (48, 188), (60, 120), (72, 44), (92, 6)], 0.6)
    d.path(s, CROCK, OUT, LW)
    d.path(blob([(8, 4), (26, 44), (38, 116), (48, 172), (54, 116), (58, 44), (70, 4)], 0.6), CROCK_HI)
    # the crack across its root, where it will break off
    d.path(poly([(6, 14), (22, 20), (34, 12), (50, 22), (64, 14), (78, 20), (90, 12)], False), 'none', OUT, 3)
    d.path(poly([(6, 0), (90, 0)], False), 'none', OUT, LW)
    for (y, w) in [(54, 20), (94, 12)]:
        d.path(blob([(cx - w, y), (cx, y + 6), (cx + w, y)], 1.0, closed=False), 'none', CROCK_SH, 3)
    d.path(blob([(cx - 4, 160), (cx, 150), (cx + 4, 160), (cx, 166)], 1.0), CRYSTAL_GLOW, OUT, 2)
    return d


if __name__ == '__main__':
    foot, centre, top = (0.5, 0.0), (0.5, 0.5), (0.5, 1.0)
    save('farm', bear_trap(False), 'bear_trap_open', foot)
    save('farm', bear_trap(True), 'bear_trap_shut', foot)
    save('farm', red_heosu(), 'red_heosu', foot)
    save('farm', pitchfork(), 'pitchfork', centre)
    for pose in ('idle', 'squash', 'stretch'):
        save('forest', spring(pose), f'spring_{pose}', foot)
    save('forest', sap(), 'sap', centre)
    save('mountain', falling_rock(), 'falling_rock', centre)
    save('mountain', ice(), 'ice', centre)
    save('mountain', storm_cloud(False), 'storm_cloud', centre)
    save('mountain', storm_cloud(True), 'storm_cloud_charging', centre)
    save('mountain', bolt(0), 'bolt_0', top)
    save('mountain', bolt(1), 'bolt_1', top)
    save('cave', loose_stalactite(), 'stalactite_loose', centre)
    for theme in ROWS:
        merge_atlas(theme)
