"""The farm's moving, hidden and vanishing platforms and the scenery that reacts to the chicken:
the balloon raft (a ride), the drop bridge, the hidden block, the crumbling ground in three stages of
cracks, the windmill (tower and sails, the sails spin) and the barn front with its fence, which turn
see-through while the chicken walks behind them.
Run: python3 assets/art/generator/platforms.py  (writes assets/art/platforms/ and platforms.atlas.json)"""
import json, math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *

OUT = '#3B2A20'
LW = 3.5
GRASS, GRASS_SH, GRASS_HI = '#7BC043', '#5A9A2E', '#A3D95F'
DIRT, DIRT_SH, DIRT_HI = '#B97A45', '#8E5A30', '#D39660'
WOOD, WOOD_SH, WOOD_HI = '#C98B4E', '#9C6536', '#E0A867'
HAY, HAY_SH = '#F2C94C', '#D4A52E'
BARN, BARN_SH = '#D9473F', '#B03631'
TRIM = '#F4F0E6'
METAL, METAL_SH = '#B9C3CF', '#8793A3'
GOLD, GOLD_SH = '#F7C843', '#D39B22'
SKYBLUE, SKYBLUE_SH = '#8ED8F2', '#62BCE0'
CLOTH, CLOTH_SH = '#FFF6E6', '#E8D9BE'

HERE = os.path.dirname(os.path.abspath(__file__))
OUTDIR = os.path.join(HERE, '..', 'platforms')
SPRITES = []


def save(d, name, pivot):
    d.save(os.path.join(OUTDIR, name + '.svg'))
    SPRITES.append({'name': name, 'svg': f'platforms/{name}.svg', 'pivot': list(pivot)})


def plank(d, x, y, w, h, seams=(), nails=True):
    """A wooden plank: dark shade filling the shape, the light face up-left, a few grain lines."""
    d.path(rrect(x, y, w, h, min(10, h / 2.5)), WOOD_SH, OUT, LW)
    d.path(rrect(x + 3, y + 3, w - 8, h - 11, min(7, h / 3)), WOOD)
    d.path(poly([(x + 10, y + 8), (x + w - 14, y + 8)], False), 'none', WOOD_HI, 2.6)
    for sx in seams:
        d.path(poly([(sx, y + 4), (sx, y + h - 4)], False), 'none', WOOD_SH, 3)
    if nails:
        for nx in (x + 12, x + w - 12):
            d.path(ellipse(nx, y + h / 2, 3), METAL_SH)


# --- the balloon raft: a ride that sets off when the chicken steps on ---------------------------
def balloon(d, cx, cy, fill, shade, string_to):
    d.path(blob([(cx, cy + 46), (cx + 10, cy + 80), (cx - 4, cy + 110), (string_to[0], string_to[1])], 0.8,
                closed=False), 'none', OUT, 2.4)
    d.path(ellipse(cx, cy, 34, 42), shade, OUT, LW)
    d.path(ellipse(cx - 4, cy - 5, 28, 35), fill)
    d.path(ellipse(cx - 13, cy - 18, 7, 11), '#FFFFFF', op=0.7)
    d.path(poly([(cx - 7, cy + 50), (cx, cy + 40), (cx + 7, cy + 50)]), shade, OUT, 2.5)


def balloon_raft():
    d = Doc(384, 320)
    # the balloons first, so the strings run behind the raft
    balloon(d, 70, 70, '#E8413C', '#B8322E', (40, 262))
    balloon(d, 314, 58, '#FFD23F', '#E0B020', (344, 262))
    balloon(d, 192, 44, SKYBLUE, SKYBLUE_SH, (192, 262))
    # the raft: three planks side by side on two cross beams, the walkable top at y 256
    plank(d, 4, 256, 376, 60, seams=(129, 255))
    for x in (60, 324):
        d.path(rrect(x - 10, 300, 20, 18, 5), WOOD_SH, OUT, 3)
    # rope loops where the strings are tied
    for x in (40, 192, 344):
        d.path(ellipse(x, 262, 7, 5), HAY, OUT, 2.4)
    # a painted arrow: it is going somewhere
    d.path(poly([(162, 282), (214, 282), (214, 274), (232, 287), (214, 300), (214, 292), (162, 292)]), '#F4F0E6', OUT, 2)
    save(d, 'balloon_raft', (0.5, 0.1))


# --- the drop bridge: planks on ropes that give way ----------------------------------------------
def drop_bridge():
    d = Doc(384, 64)
    planks = []
    for i, x in enumerate(range(3, 384, 48)):
        tilt = (-3, 2, -1, 3, -2, 1, 0, 2)[i % 8]
        planks.append((i, x, R(tilt, x + 21, 32)))
    for i, x, m in planks:
        d.path(rrect(x, 4, 42, 56, 7).tf(m), WOOD_SH, OUT, LW)
        d.path(rrect(x + 3, 7, 33, 44, 5).tf(m), WOOD)
        d.path(poly([(x + 12, 12), (x + 12, 46)], False).tf(m), 'none', WOOD_HI, 2.4)
        d.path(poly([(x + 26, 14), (x + 26, 40)], False).tf(m), 'none', WOOD_SH, 2.2)
        # a crack in every third plank: it will not hold for long
        if i % 3 == 1:
            d.path(poly([(x + 14, 8), (x + 22, 22), (x + 16, 34), (x + 24, 50)], False).tf(m), 'none', OUT, 2.2)
    # the two ropes that tie the planks together, over them
    for y in (16, 46):
        d.path(blob([(-4, y), (96, y + 3), (192, y + 4), (288, y + 3), (388, y)], 1.0, closed=False), 'none', OUT, 7)
        d.path(blob([(-4, y), (96, y + 3), (192, y + 4), (288, y + 3), (388, y)], 1.0, closed=False), 'none', HAY, 3.5)
    save(d, 'drop_bridge', (0.5, 0.5))


# --- the hidden block ----------------------------------------------------------------------------
def sparkle(d, x, y, s, fill='#FFF3B0'):
    d.path(poly([(x - s, y), (x - s * 0.22, y - s * 0.22), (x, y - s), (x + s * 0.22, y - s * 0.22), (x + s, y),
                 (x + s * 0.22, y + s * 0.22), (x, y + s), (x - s * 0.22, y + s * 0.22)]), fill, OUT, 2)


def hidden_block():
    d = Doc(128, 128)
    d.path(rrect(4, 4, 120, 120, 16), GOLD_SH, OUT, LW)
    d.path(rrect(9, 8, 108, 100, 12), GOLD)
    d.path(rrect(18, 16, 60, 10, 5), '#FFE68A')
    # rivets in the corners and a big star in the middle
    for (x, y) in [(20, 20), (108, 20), (20, 108), (108, 108)]:
        d.path(ellipse(x, y, 4.5), GOLD_SH, OUT, 2)
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = 34 if i % 2 == 0 else 15
        pts.append((64 + rr * math.cos(a), 66 + rr * math.sin(a)))
    d.path(blob(pts, 0.15), '#FFF6E0', OUT, 3)
    d.path(ellipse(56, 58, 4, 5), '#FFFFFF')
    sparkle(d, 104, 36, 8)
    save(d, 'hidden_block', (0.5, 0.5))


# --- crumbling ground: solid, cracking, about to go ----------------------------------------------
CRACKS = [
    [[(40, 40), (50, 58), (44, 72)], [(88, 46), (80, 62)]],
    [[(30, 34), (46, 56), (38, 74), (48, 96)], [(46, 56), (64, 62)], [(92, 38), (80, 60), (90, 80), (84, 104)],
     [(80, 60), (66, 70)]],
    [[(26, 30), (46, 54), (34, 76), (46, 100), (40, 124)], [(46, 54), (70, 62), (64, 88)], [(98, 34), (82, 60),
     (94, 84), (86, 124)], [(82, 60), (70, 62)], [(64, 88), (94, 84)]],
]


# The crumbling ground wears its stage's ground: (name suffix, outline, top, top shade, top light, body, body
# shade, body light). The farm's is the first and is named plainly.
CRUMBLE_LOOKS = [
    ('', OUT, GRASS, GRASS_SH, GRASS_HI, DIRT, DIRT_SH, DIRT_HI),
    # the cave's rock under its moss
    ('_cave', '#15121F', '#6E9E5A', '#4F7A40', '#8FBF77', '#4A4458', '#352F42', '#6A6280'),
    # the temple's sandstone under a pale paving
    ('_temple', OUT, '#FBF8F1', '#E2D9C8', '#FFFFFF', '#C4AE80', '#A8946A', '#E6D3A8'),
]


def crumble(stage, look=CRUMBLE_LOOKS[0]):
    suffix, OUT, GRASS, GRASS_SH, GRASS_HI, DIRT, DIRT_SH, DIRT_HI = look
    d = Doc(128, 128)
    shift = [0, 2, 5][stage]
    # the slab of dirt under a grass top, with rounded ends like a one-wide ground piece
    d.path(rrect(4, 10, 120, 112, 16), DIRT, OUT, LW)
    for (x, y, rx, ry) in [(30, 60, 5, 3.5), (92, 76, 6, 4), (56, 100, 4, 3), (98, 108, 3.5, 2.5)]:
        d.path(ellipse(x, y, rx, ry), DIRT_SH)
        d.path(ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.3), DIRT_HI)
    d.path(blob([(120, 18), (114, 6), (14, 6), (8, 18), (10, 36), (40, 40), (64, 34), (88, 40), (118, 36)], 0.9),
           GRASS_SH, OUT, LW)
    d.path(blob([(114, 16), (110, 9), (18, 9), (14, 16), (16, 28), (40, 32), (64, 27), (88, 32), (112, 28)], 0.9), GRASS)
    d.path(poly([(20, 12), (108, 12)], False), 'none', GRASS_HI, 2.6)
    for line in CRACKS[stage]:
        d.path(poly(line, False), 'none', OUT, 3 + stage * 0.6)
    if stage == 2:
        # a chunk has broken loose at the bottom and pebbles drop away
        d.path(poly([(40, 124), (46, 100), (64, 88), (94, 84), (86, 124)]), DIRT_SH, OUT, 3)
        for (x, y, r) in [(52, 127 + shift, 4), (76, 126 + shift, 3), (30, 126, 2.5)]:
            d.path(ellipse(x, y, r), DIRT_SH, OUT, 2)
    save(d, f'crumble{suffix}_{stage}', (0.5, 0.5))


# --- the windmill --------------------------------------------------------------------------------
def windmill_tower():
    d = Doc(256, 512)
    # the body narrows to the cap; the sails' hub is at (128, 96)
    d.path(poly([(40, 508), (78, 120), (178, 120), (216, 508)]), WOOD_SH, OUT, LW)
    d.path(poly([(48, 500), (84, 128), (166, 128), (198, 500)]), WOOD)
    for y in range(170, 500, 46):
        w = 46 + (y - 120) * 0.1
        d.path(poly([(128 - w - (y - 120) * 0.1, y), (128 + w + (y - 120) * 0.1, y)], False), 'none', WOOD_SH, 3)
    # door and window
    d.path(rrect(104, 420, 48, 88, 20), '#5B3A2A', OUT, LW)
    d.path(poly([(128, 424), (128, 506)], False), 'none', OUT, 2.5)
    d.path(ellipse(128, 280, 18, 20), SKYBLUE, OUT, LW)
    d.path(poly([(110, 280), (146, 280)], False), 'none', OUT, 2.5)
    # the cap
    d.path(blob([(60, 132), (74, 70), (128, 36), (182, 70), (196, 132)], 0.6), BARN_SH, OUT, LW)
    d.path(blob([(70, 124), (82, 74), (128, 44), (170, 72), (180, 118)], 0.6), BARN)
    d.path(rrect(56, 122, 144, 18, 8), TRIM, OUT, 3)
    save(d, 'windmill_tower', (0.5, 0.0))


def windmill_sails():
    d = Doc(448, 448)
    c = 224
    for k in range(4):
        rot = R(45 + k * 90, c, c)
        d.path(rrect(c - 7, 36, 14, 188, 6).tf(rot), WOOD_SH, OUT, 3)
        d.path(rrect(c + 8, 32, 46, 150, 8).tf(rot), CLOTH_SH, OUT, LW)
        d.path(rrect(c + 11, 35, 38, 138, 6).tf(rot), CLOTH)
        for y in (72, 112, 152):
            d.path(poly([(c + 8, y), (c + 54, y)], False).tf(rot), 'none', WOOD_SH, 2.5)
    d.path(ellipse(c, c, 26), GOLD_SH, OUT, LW)
    d.path(ellipse(c - 3, c - 3, 19), GOLD)
    d.path(ellipse(c - 8, c - 9, 5), '#FFF2B8')
    save(d, 'windmill_sails', (0.5, 0.5))


# --- the barn front and its fence (drawn in front of the path) -----------------------------------
def barn_wall():
    d = Doc(512, 384)
    d.path(rrect(8, 8, 496, 372, 10), BARN_SH, OUT, LW)
    d.path(rrect(14, 12, 484, 350, 8), BARN)
    for x in range(70, 500, 62):
        d.path(poly([(x, 16), (x, 370)], False), 'none', BARN_SH, 3)
    # the big door with its white cross
    d.path(rrect(146, 148, 220, 232, 6), BARN_SH, OUT, LW)
    for (a, b) in [((146, 148), (366, 380)), ((366, 148), (146, 380))]:
        d.path(poly([a, b], False), 'none', TRIM, 14)
    d.path(rrect(146, 148, 220, 232, 6), 'none', TRIM, 14)
    d.path(poly([(256, 152), (256, 378)], False), 'none', OUT, 3)
    # a hay loft window
    d.path(rrect(216, 40, 80, 70, 6), '#5B3A2A', TRIM, 10)
    d.path(rrect(224, 80, 64, 26, 8), HAY, OUT, 2.5)
    save(d, 'barn_wall', (0.5, 0.0))


def barn_roof():
    d = Doc(576, 224)
    d.path(poly([(10, 214), (288, 14), (566, 214)]), BARN_SH, OUT, LW)
    d.path(poly([(44, 204), (288, 34), (532, 204)]), BARN)
    d.path(poly([(8, 216), (288, 12), (568, 216)], False), 'none', TRIM, 16)
    d.path(poly([(8, 216), (288, 12), (568, 216)], False), 'none', OUT, 3)
    d.path(ellipse(288, 130, 30, 30), '#5B3A2A', TRIM, 8)
    save(d, 'barn_roof', (0.5, 0.0))


def front_fence():
    d = Doc(640, 160)
    for y in (70, 112):
        d.path(rrect(4, y - 9, 632, 18, 5), WOOD, OUT, 3)
        d.path(poly([(10, y + 4), (630, y + 4)], False), 'none', WOOD_SH, 3)
    for x in range(34, 640, 96):
        d.path(blob([(x - 14, 158), (x - 14, 34), (x, 20), (x + 14, 34), (x + 14, 158)], 0.4), WOOD, OUT, LW)
        d.path(poly([(x + 7, 36), (x + 7, 156)], False), 'none', WOOD_SH, 4)
        for y in (70, 112):
            d.path(ellipse(x, y, 2.6), WOOD_SH)
    save(d, 'front_fence', (0.5, 0.0))


def atlas():
    with open(os.path.join(OUTDIR, '..', 'platforms.atlas.json'), 'w') as f:
        f.write('{"name":"platforms","pixelsPerUnit":128,\n "sprites":[\n')
        f.write(',\n'.join('  ' + json.dumps(s, separators=(',', ':')) for s in SPRITES))
        f.write('\n]}\n')


if __name__ == '__main__':
    balloon_raft(); drop_bridge(); hidden_block()
    for stage in range(3):
        crumble(stage)
    windmill_tower(); windmill_sails()
    barn_wall(); barn_roof(); front_fence()
    for look in CRUMBLE_LOOKS[1:]:
        for stage in range(3):
            crumble(stage, look)
    atlas()
    print(len(SPRITES), 'platform sprites')
