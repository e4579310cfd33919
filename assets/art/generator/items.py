#!/usr/bin/env python3
"""Item blocks, items, portals and the sleeping stage chicken's nest. Writes assets/art/items/ and
items.atlas.json (sprites "items/<name>").

blocks (128x128, one world unit, pivot centre):
  box        - the farm's breakable cardboard box (breaks into box debris)
  brick      - red brick of the forest, mountain and temple (brick debris)
  darkbrick  - the cave's purple-grey brick (dark brick debris)
  question_<theme> / used_<theme> for farm, forest, mountain, cave and temple
items (pivot centre): heart (128x96, extra life), clock (96x96, extra time)
portal (128x256, pivot bottom centre) and its swirl (128x128, pivot centre)
nest (160x64, pivot bottom centre): the straw bed a stage chicken sleeps on

    python3 assets/art/generator/items.py"""
import json, math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *

HERE = os.path.dirname(os.path.abspath(__file__))
OUTDIR = os.path.join(HERE, '..', 'items')
OUT = '#3B2A20'
LW = 3.5
SHINE = '#FEFEFE'

ROWS = []


def save(d, name, pivot):
    d.save(os.path.join(OUTDIR, name + '.svg'))
    ROWS.append({'name': name, 'svg': f'items/{name}.svg', 'pivot': [float(pivot[0]), float(pivot[1])]})


def shaded_box(d, light, dark, x=4, y=4, w=120, h=120, r=12, outline=OUT):
    """The block body: the dark tone filling the outline, the light face shifted up-left, then the outline."""
    d.path(rrect(x, y, w, h, r), dark)
    d.path(rrect(x + 3, y + 3, w - 14, h - 14, r - 3), light)
    d.path(rrect(x, y, w, h, r), 'none', outline, LW)


def rivets(d, colour, inset=13, rr=3.2):
    for (x, y) in [(inset, inset), (128 - inset, inset), (inset, 128 - inset), (128 - inset, 128 - inset)]:
        d.path(ellipse(x, y, rr), colour)


# The question mark as a stroked path (no text in the sources), drawn twice: a shade under, the face over.
QMARK = [(46, 50), (48, 34), (64, 27), (80, 34), (82, 48), (74, 60), (64, 66), (64, 78)]


def question_mark(d, face, shade, ox=0, oy=0):
    hook = blob([(x + ox, y + oy) for (x, y) in QMARK], 0.8, closed=False)
    dot = ellipse(64 + ox, 97 + oy, 7.5)
    for (dx, dy, col, w) in [(3, 4, shade, 17), (0, 0, OUT, 17), (0, 0, face, 10)]:
        d.path(hook.tf(T(dx, dy)), 'none', col, w)
    d.path(dot.tf(T(3, 4)), shade)
    d.path(dot, face, OUT, 3)


# --- breakable blocks ------------------------------------------------------------------

def box():
    # Cardboard, taped across the top, with a fold down the front.
    d = Doc(128, 128)
    shaded_box(d, '#E2B26A', '#B07A3A', r=8)
    d.path(poly([(64, 8), (64, 120)], False), 'none', '#B07A3A', 3)
    d.path(rrect(4, 46, 120, 20, 3), '#F2D59A', OUT, 2.5)
    d.path(poly([(10, 53), (40, 53)], False), 'none', SHINE, 2.5, op=0.7)
    for (x, y) in [(22, 86), (96, 92), (30, 104)]:
        d.path(poly([(x, y), (x + 12, y + 3)], False), 'none', '#B07A3A', 2.5)
    save(d, 'box', (0.5, 0.5))


def brick_block(name, light, dark, mortar):
    # Three courses of bricks in running bond on a mortar face.
    d = Doc(128, 128)
    d.path(rrect(4, 4, 120, 120, 10), mortar, OUT, LW)
    rows = [(8, 42, [(8, 60), (64, 120)]), (46, 82, [(8, 34), (38, 90), (94, 120)]),
            (86, 120, [(8, 60), (64, 120)])]
    for (y0, y1, bricks) in rows:
        for (x0, x1) in bricks:
            d.path(rrect(x0, y0, x1 - x0, y1 - y0, 5), dark)
            d.path(rrect(x0 + 2, y0 + 2, x1 - x0 - 8, y1 - y0 - 9, 4), light)
    d.path(poly([(14, 14), (30, 14)], False), 'none', SHINE, 3, op=0.55)
    d.path(rrect(4, 4, 120, 120, 10), 'none', OUT, LW)
    save(d, name, (0.5, 0.5))


# --- question and used blocks by theme ------------------------------------------------

THEMES = {
    # face, face shade, mark, mark shade, used face, used shade, bolt colour
    'farm': ('#F7C843', '#D39B22', '#FFF6E0', '#B07A1E', '#C98B4E', '#9C6536', '#8793A3'),
    'forest': ('#F6D55C', '#C9A232', '#FFF3E0', '#8C6A1E', '#7A5234', '#5A3B24', '#6B9E3A'),
    'mountain': ('#F7C843', '#D39B22', '#FFFFFF', '#A07418', '#9AA3B5', '#717A8F', '#5E667A'),
    'cave': ('#6FE0E8', '#3FB3C4', '#FEFEFE', '#2D7F8C', '#4A4458', '#352F42', '#6A6280'),
    'temple': ('#F2C14E', '#C9952B', '#4FB59A', '#3A8E78', '#CDBB92', '#A8946A', '#C9952B'),
}


def topping(d, theme):
    """What the theme leaves on top of a block: moss, a snow cap, a crystal glint; none on the farm."""
    if theme == 'forest':
        moss = blob([(6, 14), (20, 4), (44, 8), (64, 3), (88, 8), (110, 4), (122, 14), (112, 22), (96, 17),
                     (80, 24), (60, 17), (40, 24), (22, 18)], 0.8)
        d.path(moss, '#6B9E3A', OUT, 2.5)
        d.path(blob([(14, 12), (30, 7), (50, 10), (70, 7), (92, 10), (110, 8), (100, 15), (80, 17), (58, 13),
                     (36, 17)], 0.8), '#8CC152')
    elif theme == 'mountain':
        snow = blob([(4, 20), (8, 4), (40, 1), (88, 2), (122, 6), (124, 20), (106, 26), (92, 20), (74, 28),
                     (56, 20), (36, 27), (18, 22)], 0.7)
        d.path(snow, '#D3DEF0', OUT, 2.5)
        d.path(blob([(12, 14), (16, 6), (50, 5), (90, 6), (116, 9), (100, 16), (74, 20), (50, 15), (28, 18)],
                    0.8), '#F4F8FF')
    elif theme == 'cave':
        glow = d.rgrad('caveglow', 64, 64, 70, [(0, '#BDF6FA', 0.55), (1, '#BDF6FA', 0)])
        d.items.insert(0, f'<circle cx="64" cy="64" r="70" fill="{glow}"/>')


def question_block(theme):
    face, shade, mark, mark_sh, _, _, bolt = THEMES[theme]
    d = Doc(128, 128)
    shaded_box(d, face, shade, outline='#15121F' if theme == 'cave' else OUT)
    rivets(d, bolt)
    question_mark(d, mark, mark_sh)
    d.path(poly([(14, 24), (14, 40)], False), 'none', SHINE, 3.5, op=0.6)
    topping(d, theme)
    save(d, f'question_{theme}', (0.5, 0.5))


def used_block(theme):
    _, _, _, _, face, shade, bolt = THEMES[theme]
    d = Doc(128, 128)
    shaded_box(d, face, shade, outline='#15121F' if theme == 'cave' else OUT)
    rivets(d, shade if theme != 'temple' else bolt)
    # An empty, dented plate where the mark was.
    d.path(rrect(38, 38, 52, 52, 10), shade)
    d.path(rrect(42, 42, 44, 44, 8), face, op=0.6)
    d.path(poly([(46, 82), (82, 46)], False), 'none', shade, 3)
    topping(d, theme)
    save(d, f'used_{theme}', (0.5, 0.5))


# --- items ------------------------------------------------------------------------------

HEART = [(48, 84), (20, 64), (8, 44), (14, 26), (32, 18), (48, 30), (64, 18), (82, 26), (88, 44), (76, 64)]


def heart_item():
    # A plump heart with two little wings: an extra life for a chicken who wants to fly.
    d = Doc(128, 96)
    cx = 64
    for side in (-1, 1):
        wing = blob([(cx + side * 28, 52), (cx + side * 40, 30), (cx + side * 60, 18), (cx + side * 60, 34),
                     (cx + side * 54, 46), (cx + side * 42, 58)], 0.8)
        d.path(wing, '#E4E4E4', OUT, 3)
        d.path(blob([(cx + side * 34, 48), (cx + side * 44, 32), (cx + side * 56, 24), (cx + side * 54, 36),
                     (cx + side * 44, 48)], 0.8), '#FFFFFF')
        for k in (0, 1):
            y = 38 + k * 8
            d.path(poly([(cx + side * (44 + k * 2), y), (cx + side * (54 - k * 3), y - 4)], False), 'none', '#BDBDBD', 2)
    heart = blob([(x + cx - 48, y) for (x, y) in HEART], 0.9)
    d.path(heart, '#C4302C')
    d.path(heart.tf(T(-2, -3) * S(0.86, 0.86, cx, 48)), '#E8413C')
    d.path(heart, 'none', OUT, LW)
    d.path(ellipse(cx - 18, 34, 6, 4).tf(R(-30, cx - 18, 34)), SHINE)
    d.path(ellipse(cx - 8, 28, 2.5), SHINE)
    save(d, 'heart', (0.5, 0.5))


def clock_item():
    # A round stopwatch with a crown and a plus badge: extra seconds on the countdown.
    d = Doc(96, 96)
    d.path(rrect(42, 4, 12, 12, 3), '#D39B22', OUT, 3)
    d.path(rrect(38, 12, 20, 8, 3), '#F7C843', OUT, 3)
    d.path(ellipse(48, 54, 36), '#D39B22')
    d.path(ellipse(46, 52, 32), '#F7C843')
    d.path(ellipse(48, 54, 36), 'none', OUT, LW)
    d.path(ellipse(48, 54, 26), '#FFF8EC', OUT, 3)
    for k in range(12):
        a = math.radians(k * 30)
        r0 = 20 if k % 3 else 17
        d.path(poly([(48 + r0 * math.sin(a), 54 - r0 * math.cos(a)),
                     (48 + 23 * math.sin(a), 54 - 23 * math.cos(a))], False), 'none', OUT, 2.5)
    d.path(poly([(48, 54), (48, 36)], False), 'none', OUT, 4)
    d.path(poly([(48, 54), (60, 60)], False), 'none', '#E8413C', 3.5)
    d.path(ellipse(48, 54, 3.5), OUT)
    # plus badge
    d.path(ellipse(78, 24, 13), '#5A9A2E', OUT, 3)
    d.path(ellipse(76, 22, 10), '#7BC043')
    d.path(poly([(78, 17), (78, 31)], False), 'none', SHINE, 4.5)
    d.path(poly([(71, 24), (85, 24)], False), 'none', SHINE, 4.5)
    d.path(ellipse(30, 36, 5, 3).tf(R(-40, 30, 36)), SHINE, op=0.9)
    save(d, 'clock', (0.5, 0.5))


# --- portal -----------------------------------------------------------------------------

def portal():
    # An arch of mossy stones standing on the ground, filled with a violet glow.
    d = Doc(128, 256)
    glow = d.rgrad('portalglow', 64, 132, 70, [(0, '#F3D9FF', 0.95), (0.55, '#B07CE8', 0.75), (1, '#7A4FC0', 0.5)])
    inner = blob([(26, 246), (22, 150), (30, 92), (64, 62), (98, 92), (106, 150), (102, 246)], 0.6)
    d.path(inner, glow)
    stones = []
    n = 11
    for i in range(n):
        t = i / (n - 1)
        a = math.pi * (1 - t)
        cx = 64 + 50 * math.cos(a)
        cy = 150 - 92 * math.sin(a) if 0.08 < t < 0.92 else 150 - 92 * math.sin(a)
        stones.append((cx, cy))
    # the legs of the arch
    for x in (14, 114):
        for y in (236, 206, 176):
            stones.append((x, y))
    for (i, (x, y)) in enumerate(stones):
        rx, ry = (15, 13) if i % 2 else (14, 14)
        d.path(ellipse(x, y, rx, ry), '#717A8F')
        d.path(ellipse(x - 2, y - 2.5, rx - 4, ry - 4), '#9AA3B5')
        d.path(ellipse(x, y, rx, ry), 'none', OUT, 3)
    for (x, y) in [stones[2], stones[5], stones[8]]:
        d.path(ellipse(x - 3, y - 8, 7, 3.5), '#8CC152', OUT, 2)
    d.path(ellipse(64, 250, 44, 5), '#000000', op=0.18)
    save(d, 'portal', (0.5, 0.0))


def portal_swirl():
    # The turning spiral inside the arch, drawn on its own so it can spin.
    d = Doc(128, 128)
    for k, (col, w, op) in enumerate([('#7A4FC0', 7, 0.8), ('#E6C8FF', 4, 1.0)]):
        for arm in range(3):
            pts = []
            for s in range(14):
                t = s / 13
                a = math.radians(arm * 120 + t * 300)
                r = 6 + t * 50
                pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
            d.path(blob(pts, 0.9, closed=False), 'none', col, w, op=op)
    d.path(ellipse(64, 64, 8), '#FFF7FF', op=0.9)
    save(d, 'portal_swirl', (0.5, 0.5))


# --- the sleeping chicken's nest --------------------------------------------------------

def nest():
    d = Doc(160, 64)
    d.path(ellipse(80, 58, 70, 5), '#000000', op=0.18)
    bed = blob([(8, 30), (30, 20), (80, 24), (130, 20), (152, 30), (140, 52), (80, 60), (20, 52)], 0.8)
    d.path(bed, '#D4A52E', OUT, LW)
    d.path(blob([(16, 30), (36, 24), (80, 28), (124, 24), (142, 30), (128, 44), (80, 50), (30, 44)], 0.8), '#F2C94C')
    for (x, y, l, a) in [(22, 36, 18, -10), (48, 44, 20, 8), (78, 38, 22, -6), (104, 46, 18, 12), (128, 36, 16, -14),
                         (60, 30, 14, 20), (96, 30, 14, -20)]:
        dx, dy = l * math.cos(math.radians(a)), l * math.sin(math.radians(a))
        d.path(poly([(x, y), (x + dx, y + dy)], False), 'none', '#D4A52E', 2.5)
    for (x, y, a) in [(10, 26, -35), (150, 26, 35), (30, 54, -160), (132, 54, -20)]:
        dx, dy = 14 * math.cos(math.radians(a)), 14 * math.sin(math.radians(a))
        d.path(poly([(x, y), (x + dx, y + dy)], False), 'none', OUT, 3)
        d.path(poly([(x, y), (x + dx, y + dy)], False), 'none', '#F2C94C', 1.5)
    save(d, 'nest', (0.5, 0.0))


def atlas():
    with open(os.path.join(HERE, '..', 'items.atlas.json'), 'w') as f:
        f.write('{"name":"items","pixelsPerUnit":128,\n "sprites":[\n')
        f.write(',\n'.join('  ' + json.dumps(r, separators=(',', ':')) for r in ROWS))
        f.write('\n]}\n')
    print(len(ROWS), 'item sprites')


def main():
    os.makedirs(OUTDIR, exist_ok=True)
    box()
    brick_block('brick', '#E0714F', '#A8452E', '#F4D2B8')
    brick_block('darkbrick', '#7A6690', '#4E4062', '#A99BBE')
    for theme in THEMES:
        question_block(theme)
        used_block(theme)
    heart_item()
    clock_item()
    portal()
    portal_swirl()
    nest()
    atlas()


if __name__ == '__main__':
    main()
