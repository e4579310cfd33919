"""Art of the chicken select screen: the chickens in their poses and portraits (drawn from the shared
chicken frames, recoloured per chicken), the power icons, the talk bubble, tap ring and hint, the
ability card and its buttons. Run from anywhere: python3 assets/art/select/make_select_art.py"""
import json, math, os, re, sys
HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, '..')
sys.path.insert(0, os.path.join(ART, 'generator'))
from svg import *

OUT = '#3B2A20'
CHICKENS = [
    ('white', '#FFFFFF', '#E4E4E4'),
    ('brown', '#C8894E', '#A86C38'),
    ('blue', '#4F7BE0', '#3A5FBF'),
    ('pink', '#F7A1C0', '#E07FA3'),
    ('skyblue', '#8ED8F2', '#62BCE0'),
]
# The eight poses of the picture (named by their sprite set), the frame each uses and whether it
# faces left: chickens standing on the right of a picture turn towards the middle.
POSES = [
    ('0', 'idle_0', False), ('38', 'cheer_1', False), ('15', 'walk_2', True), ('30', 'land_1', True),
    ('35', 'flap_1', True), ('29', 'cheer_0', True), ('1', 'idle_3', True), ('26', 'jump_0', True),
]

sprites = []

def add(name, doc, pivot=(0.5, 0.5), border=None):
    doc.save(os.path.join(HERE, name + '.svg'))
    s = {'name': name, 'svg': 'select/' + name + '.svg', 'pivot': list(pivot)}
    if border:
        s['border'] = border
    sprites.append(s)

def frame_body(frame, body, shade):
    text = open(os.path.join(ART, 'chicken', frame + '.svg')).read()
    inner = text[text.index('>') + 1:text.rindex('</svg>')]
    # Exact key substitution, as the chicken atlases do it.
    return inner.replace('#FFFFFF', body).replace('#E4E4E4', shade)

def chicken_doc(frame, body, shade, size, mirror=False, pad=0):
    d = Doc(size, size)
    s = (size - 2 * pad) / 128.0
    if mirror:
        tf = f'translate({fmt(size - pad)} {fmt(pad)}) scale({fmt(-s)} {fmt(s)})'
    else:
        tf = f'translate({fmt(pad)} {fmt(pad)}) scale({fmt(s)})'
    d.raw(f'<g transform="{tf}">' + frame_body(frame, body, shade) + '</g>')
    return d

# --- chickens ---
for key, frame, left in POSES:
    for name, body, shade in CHICKENS:
        add(f'pose{key}_{name}', chicken_doc(frame, body, shade, 256, left), (0.5, 0.0))
for name, body, shade in CHICKENS:
    add(f'portrait_{name}', chicken_doc('cheer_1', body, shade, 384, False, 12), (0.5, 0.0))

# --- power icons (200x200): a cream coin with the power drawn on it ---
def coin(d, rim, face):
    d.path(ellipse(100, 104, 92), OUT)
    d.path(ellipse(100, 100, 88), rim, OUT, 6)
    d.path(ellipse(100, 100, 72), face, OUT, 4)
    d.path(ellipse(84, 80, 34, 20), '#FFFFFF', None, None, 0.35)

def star(cx, cy, r, rin, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = r if i % 2 == 0 else rin
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)

def heart(cx, cy, s):
    return blob([(cx, cy + 16 * s), (cx - 16 * s, cy + 2 * s), (cx - 14 * s, cy - 10 * s), (cx - 6 * s, cy - 12 * s),
                 (cx, cy - 6 * s), (cx + 6 * s, cy - 12 * s), (cx + 14 * s, cy - 10 * s), (cx + 16 * s, cy + 2 * s)], 0.9)

def icon_wink():
    d = Doc(200, 200)
    coin(d, '#F7C843', '#FFF6DE')
    d.path(ellipse(76, 96, 12, 16), '#2B1D16')                       # open eye
    d.path(ellipse(72, 90, 4), '#FEFEFE')
    d.path(blob([(112, 98), (126, 88), (142, 98)], 1.0, False), 'none', '#2B1D16', 7)  # winking eye
    d.path(blob([(80, 126), (100, 138), (120, 126)], 1.0, False), 'none', '#B8322E', 6)
    d.path(ellipse(60, 118, 10, 6), '#FF8C9A', None, None, 0.6)
    d.path(ellipse(140, 118, 10, 6), '#FF8C9A', None, None, 0.6)
    d.path(heart(150, 56, 1.3), '#E8413C', OUT, 4)
    return d

def clock(d, cx, cy, r, face, hand_a=-60, hand_b=30):
    d.path(ellipse(cx, cy, r), face, OUT, 5)
    for i in range(12):
        a = math.radians(i * 30)
        d.path(poly([(cx + (r - 6) * math.cos(a), cy + (r - 6) * math.sin(a)),
                     (cx + (r - 12) * math.cos(a), cy + (r - 12) * math.sin(a))], False), 'none', OUT, 3)
    for ang, ln, w in ((hand_a, r * 0.55, 6), (hand_b, r * 0.75, 4)):
        a = math.radians(ang)
        d.path(poly([(cx, cy), (cx + ln * math.cos(a), cy + ln * math.sin(a))], False), 'none', OUT, w)
    d.path(ellipse(cx, cy, 5), OUT)

def icon_foresight():
    d = Doc(200, 200)
    coin(d, '#A86C38', '#F4E3C8')
    # crystal ball with a clock inside
    d.path(rrect(62, 140, 76, 22, 8), '#8E5A30', OUT, 4)
    g = d.rgrad('ball', 88, 86, 60, [(0, '#E8DDFF'), (1, '#8F7BE0')])
    d.path(ellipse(100, 98, 46), g, OUT, 5)
    clock(d, 100, 98, 26, '#FFF6DE', -110, -20)
    d.path(ellipse(82, 78, 10, 6), '#FEFEFE', None, None, 0.8)
    d.path(star(150, 52, 14, 6), '#FFD23F', OUT, 3)
    return d

def icon_speed():
    d = Doc(200, 200)
    coin(d, '#3A5FBF', '#E2ECFF')
    for y, x0 in ((74, 28), (100, 20), (126, 28)):
        d.path(poly([(x0, y), (x0 + 38, y)], False), 'none', '#4F7BE0', 8)
    clock(d, 112, 100, 46, '#FFF6DE', -80, 10)
    d.path(poly([(124, 40), (104, 82), (120, 82), (100, 124), (146, 70), (128, 70), (144, 40)]), '#FFD23F', OUT, 4)
    return d

def icon_bomb():
    d = Doc(200, 200)
    coin(d, '#E07FA3', '#FFE8F0')
    d.path(ellipse(96, 112, 46), '#5B4A7A', OUT, 5)
    d.path(ellipse(82, 96, 14, 9), '#8F7BB0')
    clock(d, 96, 114, 26, '#FFF6DE', -100, -10)
    d.path(rrect(112, 56, 26, 22, 5), '#8793A3', OUT, 4)
    d.path(blob([(128, 58), (138, 44), (152, 40)], 1.0, False), 'none', OUT, 5)
    d.path(star(158, 36, 16, 7, 6), '#FFD23F', OUT, 3)
    d.path(ellipse(158, 36, 5), '#E8413C')
    return d

def icon_teleport():
    d = Doc(200, 200)
    coin(d, '#62BCE0', '#E6F8FF')
    for r, col in ((58, '#8ED8F2'), (42, '#62BCE0'), (26, '#BDF6FA')):
        d.path(ellipse(100, 104, r, r * 0.42), col, OUT, 4)
    for (x, y, s) in ((60, 54, 12), (146, 60, 9), (130, 148, 10), (56, 140, 7)):
        d.path(star(x, y, s, s * 0.45, 4, 0), '#FFD23F', OUT, 2.5)
    d.path(poly([(100, 40), (100, 78)], False), 'none', OUT, 6)
    d.path(poly([(86, 64), (100, 80), (114, 64)], False), 'none', OUT, 6)
    return d

for name, fn in (('white', icon_wink), ('brown', icon_foresight), ('blue', icon_speed), ('pink', icon_bomb),
                 ('skyblue', icon_teleport)):
    add(f'icon_{name}', fn())

# --- talk bubble (420x200: a rounded cloud with its tail down-left, towards the speaker) ---
def bubble():
    d = Doc(420, 200)
    body = rrect(8, 8, 404, 150, 56)
    tail = poly([(110, 148), (84, 196), (160, 150)])
    d.path(body, '#FFFFFF', OUT, 8)
    d.path(tail, '#FFFFFF', OUT, 8)
    d.path(rrect(12, 12, 396, 142, 52), '#FFFFFF')
    d.path(poly([(112, 140), (88, 188), (156, 142)]), '#FFFFFF')
    d.path(rrect(36, 24, 140, 18, 9), '#EAF6FF')
    return d
add('bubble', bubble())

# --- tap ring and tap hint ---
def ring():
    d = Doc(300, 300)
    g = d.rgrad('glow', 150, 150, 150, [(0, '#FFF1A0', 0), (0.72, '#FFF1A0', 0.0), (0.86, '#FFE07A', 0.55), (1, '#FFE07A', 0)])
    d.path(ellipse(150, 150, 150), g)
    n = 16
    for i in range(n):
        a0 = math.radians(i * 360 / n)
        a1 = math.radians(i * 360 / n + 14)
        pts = [(150 + 124 * math.cos(a0 + (a1 - a0) * t / 4), 150 + 124 * math.sin(a0 + (a1 - a0) * t / 4)) for t in range(5)]
        d.path(poly(pts, False), 'none', '#F7C843', 10)
    for (x, y, s) in ((48, 60, 16), (252, 70, 12), (258, 236, 15), (40, 236, 10)):
        d.path(star(x, y, s, s * 0.42, 4, 0), '#FFF6C8', '#F2A93B', 3)
    return d
add('tap_ring', ring())

def hand():
    """A chunky golden arrow pointing down at the chicken."""
    d = Doc(120, 140)
    arrow = poly([(38, 8), (82, 8), (82, 64), (110, 64), (60, 126), (10, 64), (38, 64)])
    d.path(arrow.tf(T(0, 6)), '#D39B22', OUT, 6)
    d.path(arrow, '#F7C843', OUT, 6)
    d.path(poly([(46, 16), (60, 16), (60, 66)]), '#FFF1A0', None, None, 0.8)
    return d
add('tap_hint', hand())

# --- the ability card (9-slice) and its parts ---
def card():
    d = Doc(192, 192)
    d.path(rrect(4, 10, 184, 178, 44), '#8E5A30', OUT, 6)
    d.path(rrect(4, 4, 184, 176, 44), '#C98B4E', OUT, 6)
    d.path(rrect(18, 18, 156, 148, 32), '#FFF6E4', OUT, 4)
    d.path(rrect(28, 28, 136, 128, 24), 'none', '#E6C9A0', 3)
    return d
add('card', card(), border=[60, 60, 60, 60])

def portrait_bg():
    d = Doc(400, 400)
    d.path(ellipse(200, 206, 188), OUT)
    d.path(ellipse(200, 200, 184), '#F2C94C', OUT, 6)
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        d.path(poly([(200, 200), (200 + 170 * math.cos(a0), 200 + 170 * math.sin(a0)),
                     (200 + 170 * math.cos(a1), 200 + 170 * math.sin(a1))]), '#FFE08A')
    d.path(ellipse(200, 200, 150), '#FFF1C4', OUT, 4)
    d.path(ellipse(200, 318, 96, 16), '#3B2A20', None, None, 0.18)
    return d
add('portrait_bg', portrait_bg())

def pill(w, h, base, shade, light, name):
    d = Doc(w, h)
    d.path(rrect(4, 12, w - 8, h - 16, (h - 16) / 2), shade, OUT, 6)
    d.path(rrect(4, 4, w - 8, h - 16, (h - 16) / 2), base, OUT, 6)
    d.path(rrect(24, 14, w - 48, (h - 16) * 0.3, (h - 16) * 0.15), light, None, None, 0.7)
    add(name, d)
pill(380, 140, '#7BC043', '#5A9A2E', '#A3D95F', 'btn_start')
pill(560, 120, '#F7A531', '#D9841C', '#FFD38A', 'plate')

def close_btn():
    d = Doc(112, 112)
    d.path(ellipse(56, 60, 50), '#B03631', OUT, 6)
    d.path(ellipse(56, 54, 50), '#E8413C', OUT, 6)
    for a, b in (((36, 34), (76, 74)), ((76, 34), (36, 74))):
        d.path(poly([a, b], False), 'none', '#FEFEFE', 12)
    return d
add('btn_close', close_btn())

def ribbon():
    d = Doc(1000, 180)
    for x0, sgn in ((0, 1), (1000, -1)):
        d.path(poly([(x0, 50), (x0 + sgn * 130, 50), (x0 + sgn * 130, 170), (x0, 170), (x0 + sgn * 44, 110)]),
               '#A03745', OUT, 6)
    d.path(rrect(80, 14, 840, 130, 24), '#A03745', OUT, 6)
    d.path(rrect(80, 8, 840, 126, 24), '#C94A5A', OUT, 6)
    d.path(rrect(100, 20, 800, 22, 11), '#E07F8A', None, None, 0.8)
    return d
add('ribbon', ribbon())

def ground():
    """A grassy mound the party stands on, in front of the chapter's backdrop."""
    d = Doc(1920, 300)
    pts = [(-40, 300), (-40, 90)] + [(x, 70 + 22 * math.sin(x / 210.0)) for x in range(0, 1921, 160)] + [(1960, 90), (1960, 300)]
    d.path(blob(pts, 0.6).tf(T(0, 10)), '#3B2A20', None, None, 0.25)
    d.path(blob(pts, 0.6), '#FFFFFF', OUT, 6)
    d.path(blob([(p[0], p[1] + 18) for p in pts], 0.6), '#E4E4E4')
    return d
add('ground', ground(), (0.5, 0.0))

def white():
    d = Doc(16, 16)
    d.path(rrect(-2, -2, 20, 20, 0), '#FFFFFF')
    return d
add('white', white())

with open(os.path.join(ART, 'select.atlas.json'), 'w') as f:
    f.write('{"name":"select","pixelsPerUnit":128,\n "sprites":[\n')
    f.write(',\n'.join('  ' + json.dumps(s, separators=(',', ':')) for s in sprites))
    f.write('\n]}\n')
print(len(sprites), 'sprites')
