"""Map cards and icons for the loading screen (one per theme), drawn with the shared SVG builder.
Run from anywhere: python3 assets/art/flow/make_flow_art.py"""
import json, os, sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'generator'))
from svg import *

OUT = '#3B2A20'
W, H = 640, 360

def frame(d, inner):
    """Card edge: dark rounded border over whatever the scene drew."""
    d.path(rrect(6, 6, W - 12, H - 12, 14), "none", OUT, 12)

def hills(d, base, amp, color, shade, seed, step=160):
    pts = [(-40, H + 40)]
    x = -40
    i = 0
    while x <= W + 80:
        pts.append((x, base - amp * (0.6 + 0.4 * ((i * 37 + seed) % 7) / 6.0) * (1 if i % 2 else 0.55)))
        x += step / 2
        i += 1
    pts.append((W + 80, H + 40))
    d.path(blob(pts, 1.0), shade, OUT, 3)
    d.path(blob([(p[0] - 6, p[1] - 6) for p in pts], 1.0), color)

def tree_round(d, x, y, r, leaf, leaf_sh):
    d.path(rrect(x - 7, y, 14, 46, 5), '#8E5A30', OUT, 3)
    d.path(ellipse(x, y - r * 0.4, r), leaf_sh, OUT, 3.5)
    d.path(ellipse(x - r * 0.15, y - r * 0.55, r * 0.8), leaf)

def pine(d, x, y, h, c, sh):
    d.path(rrect(x - 5, y - 10, 10, 22, 3), '#6B4229', OUT, 3)
    d.path(poly([(x, y - h), (x + h * 0.42, y - 4), (x - h * 0.42, y - 4)]), sh, OUT, 3.5)
    d.path(poly([(x - 2, y - h + 10), (x + h * 0.28, y - 12), (x - h * 0.34, y - 12)]), c)

def sun(d, x, y, r, c, glow):
    g = d.rgrad(f'sun{x}{y}', x, y, r * 2.2, [(0, glow, 0.7), (1, glow, 0)])
    d.path(ellipse(x, y, r * 2.2), g)
    d.path(ellipse(x, y, r), c)

def cloud(d, x, y, s):
    d.path(blob([(x - 50 * s, y), (x - 30 * s, y - 24 * s), (x, y - 34 * s), (x + 32 * s, y - 22 * s),
                 (x + 52 * s, y), (x, y + 8 * s)], 1.0), '#FFFFFF', None, None, 0.95)

def sky(d, gid, top, bottom):
    g = d.lgrad(gid, 0, 0, 0, H, [(0, top), (1, bottom)])
    d.path(rrect(4, 4, W - 8, H - 8, 14), g)

def card_farm(d):
    sky(d, 'fsky', '#7EC8F0', '#DDF3FF')
    sun(d, 520, 80, 34, '#FFF1A0', '#FFF1A0')
    cloud(d, 150, 90, 1.0); cloud(d, 360, 60, 0.7)
    hills(d, 250, 70, '#A8D98A', '#93C877', 1)
    # barn
    d.path(poly([(420, 250), (420, 180), (470, 140), (520, 180), (520, 250)]), '#B03631', OUT, 3.5)
    d.path(poly([(426, 246), (426, 183), (470, 148), (512, 182), (512, 246)]), '#D9473F')
    d.path(rrect(452, 200, 36, 50, 4), '#F4F0E6', OUT, 3)
    hills(d, 300, 36, '#7BC043', '#5A9A2E', 3, 220)
    for fx in range(60, 330, 44):
        d.path(rrect(fx, 262, 12, 44, 3), '#C98B4E', OUT, 3)
    d.path(rrect(50, 274, 290, 10, 3), '#E0A867', OUT, 3)
    d.path(ellipse(380, 300, 30, 20), '#D4A52E', OUT, 3.5)
    d.path(ellipse(376, 296, 26, 16), '#F2C94C')

def card_tutorial(d):
    sky(d, 'tsky', '#FFC9A6', '#FFF1DC')
    sun(d, 120, 110, 30, '#FFE3A3', '#FFE3A3')
    hills(d, 270, 50, '#A8D98A', '#93C877', 5)
    hills(d, 310, 26, '#7BC043', '#5A9A2E', 2, 240)
    # sign post with an arrow
    d.path(rrect(430, 190, 14, 110, 4), '#9C6536', OUT, 3.5)
    d.path(poly([(380, 170), (500, 170), (530, 200), (500, 230), (380, 230)]), '#C98B4E', OUT, 4)
    d.path(poly([(390, 178), (496, 178), (516, 198), (390, 198)]), '#E0A867')
    # egg in the grass
    d.path(ellipse(250, 282, 24, 30), '#E9DCC6', OUT, 3.5)
    d.path(ellipse(245, 276, 18, 22), '#FFF8EC')

def card_forest(d):
    sky(d, 'wsky', '#A9E4D7', '#E9F8E8')
    for x, op in ((150, 0.25), (420, 0.2)):
        d.path(poly([(x, 0), (x + 60, 0), (x + 160, H), (x + 40, H)]), '#F6FFD8', None, None, op)
    for x in range(30, 660, 90):
        tree_round(d, x, 210, 52, '#7FB89A', '#6AA486')
    hills(d, 300, 30, '#8CC152', '#6B9E3A', 4, 200)
    for x, s in ((110, 1.0), (470, 1.3), (540, 0.8)):
        tree_round(d, x, 250, 58 * s, '#3E8E4F', '#2C6B3B')
    for x, y in ((250, 300), (300, 306)):
        d.path(rrect(x - 7, y - 14, 14, 22, 5), '#FFF3E0', OUT, 3)
        d.path(blob([(x - 26, y - 10), (x, y - 40), (x + 26, y - 10)], 1.0), '#B8433A', OUT, 3.5)
        d.path(ellipse(x - 6, y - 26, 5), '#FFF3E0'); d.path(ellipse(x + 9, y - 20, 4), '#FFF3E0')

def card_mountain(d):
    sky(d, 'msky', '#6FB3F2', '#CDE7FF')
    cloud(d, 500, 70, 0.8)
    for (x, h, c, sh) in ((120, 220, '#B7C7E3', '#A2B4D6'), (460, 250, '#B7C7E3', '#A2B4D6')):
        d.path(poly([(x - 200, 300), (x, 300 - h), (x + 200, 300)]), sh, OUT, 2.5)
    for (x, h) in ((260, 230), (520, 180)):
        d.path(poly([(x - 170, 320), (x, 320 - h), (x + 170, 320)]), '#717A8F', OUT, 3.5)
        d.path(poly([(x - 150, 320), (x - 6, 326 - h), (x + 140, 320)]), '#9AA3B5')
        d.path(poly([(x - 50, 320 - h + 70), (x, 320 - h), (x + 50, 320 - h + 70), (x + 20, 320 - h + 58),
                     (x, 320 - h + 74), (x - 22, 320 - h + 58)]), '#F4F8FF', OUT, 3)
    hills(d, 320, 20, '#9CCB6B', '#7AAE4E', 6, 260)
    for x in (60, 100, 560, 600):
        pine(d, x, 320, 90, '#3F7F6E', '#2E6356')

def card_cave(d):
    sky(d, 'csky', '#1E1A2B', '#2E2740')
    for x in range(40, 640, 70):
        h = 40 + (x * 7) % 50
        d.path(poly([(x - 26, 4), (x + 26, 4), (x, h)]), '#352F42', '#15121F', 3)
    d.path(blob([(-20, 380), (-20, 230), (90, 250), (200, 300), (330, 290), (460, 310), (560, 250), (660, 240), (660, 380)], 1.0),
           '#352F42', '#15121F', 3.5)
    d.path(blob([(-20, 380), (-20, 244), (90, 262), (200, 310), (330, 300), (460, 320), (560, 262), (660, 254), (660, 380)], 1.0),
           '#4A4458')
    for (x, y, s) in ((180, 300, 1.0), (470, 312, 1.3), (560, 258, 0.8)):
        g = d.rgrad(f'cg{x}', x, y - 30 * s, 70 * s, [(0, '#BDF6FA', 0.6), (1, '#BDF6FA', 0)])
        d.path(ellipse(x, y - 30 * s, 70 * s), g)
        d.path(poly([(x - 14 * s, y), (x - 8 * s, y - 50 * s), (x, y - 70 * s), (x + 8 * s, y - 50 * s), (x + 14 * s, y)]),
               '#3FB3C4', OUT, 3)
        d.path(poly([(x - 6 * s, y - 4), (x - 3 * s, y - 48 * s), (x, y - 62 * s), (x + 2 * s, y - 48 * s), (x + 4 * s, y - 4)]),
               '#6FE0E8')
    g = d.rgrad('torch', 330, 200, 80, [(0, '#FFD66B', 0.5), (1, '#FFD66B', 0)])
    d.path(ellipse(330, 200, 80), g)
    d.path(rrect(325, 200, 10, 50, 3), '#8B5A3C', OUT, 3)
    d.path(blob([(318, 200), (330, 170), (342, 200), (330, 208)], 1.0), '#F2A93B', OUT, 2.5)

def card_temple(d):
    sky(d, 'esky', '#FFC9A6', '#FFF1DC')
    g = d.rgrad('goddess', 320, 120, 200, [(0, '#FFF7D6', 0.9), (1, '#FFF7D6', 0)])
    d.path(ellipse(320, 120, 200), g)
    # steps and columns
    for i in range(4):
        d.path(rrect(140 + i * 20, 300 - i * 22, 360 - i * 40, 24, 4), '#C4AE80', OUT, 3)
        d.path(rrect(144 + i * 20, 300 - i * 22, 352 - i * 40, 14, 4), '#E6D3A8')
    d.path(poly([(200, 120), (320, 60), (440, 120)]), '#C9952B', OUT, 4)
    d.path(poly([(214, 116), (320, 68), (426, 116)]), '#F2C14E')
    for x in (220, 290, 350, 420):
        d.path(rrect(x - 14, 124, 28, 110, 4), '#C4AE80', OUT, 3.5)
        d.path(rrect(x - 10, 124, 16, 108, 4), '#E6D3A8')
    d.path(rrect(296, 160, 48, 74, 20), '#3A8E78', OUT, 3.5)
    d.path(blob([(40, 360), (60, 250), (90, 230), (110, 360)], 1.0), '#52883A', OUT, 3)
    d.path(blob([(600, 360), (580, 240), (550, 250), (530, 360)], 1.0), '#52883A', OUT, 3)

ICON_THEMES = {
    'tutorial': ('#FFE3A3', '#F2C14E'), 'farm': ('#A3D95F', '#7BC043'), 'forest': ('#8CC152', '#3E8E4F'),
    'mountain': ('#CDE7FF', '#9AA3B5'), 'cave': ('#6A6280', '#4A4458'), 'temple': ('#FFF1DC', '#F2C14E'),
}

def icon(d, theme, boss):
    hi, base = ICON_THEMES[theme]
    d.path(ellipse(64, 67, 56), '#000000', None, None, 0.2)
    d.path(ellipse(64, 64, 56), base, OUT, 6)
    d.path(ellipse(60, 58, 46), hi)
    if theme == 'tutorial':
        d.path(ellipse(64, 68, 22, 28), '#E9DCC6', OUT, 4); d.path(ellipse(60, 62, 16, 20), '#FFF8EC')
    elif theme == 'farm':
        d.path(poly([(36, 92), (36, 56), (64, 34), (92, 56), (92, 92)]), '#D9473F', OUT, 4)
        d.path(rrect(54, 66, 20, 26, 3), '#F4F0E6', OUT, 3)
    elif theme == 'forest':
        d.path(rrect(56, 64, 16, 28, 5), '#FFF3E0', OUT, 4)
        d.path(blob([(30, 68), (64, 28), (98, 68)], 1.0), '#E05A47', OUT, 4)
        d.path(ellipse(52, 54, 6), '#FFF3E0'); d.path(ellipse(76, 58, 5), '#FFF3E0')
    elif theme == 'mountain':
        d.path(poly([(24, 94), (64, 32), (104, 94)]), '#717A8F', OUT, 4)
        d.path(poly([(50, 54), (64, 32), (78, 54), (70, 50), (64, 58), (58, 50)]), '#F4F8FF', OUT, 3)
    elif theme == 'cave':
        d.path(poly([(50, 96), (54, 56), (64, 30), (74, 56), (78, 96)]), '#3FB3C4', OUT, 4)
        d.path(poly([(58, 92), (60, 58), (64, 42), (68, 58), (70, 92)]), '#6FE0E8')
    elif theme == 'temple':
        d.path(poly([(30, 52), (64, 30), (98, 52)]), '#C9952B', OUT, 4)
        for x in (42, 64, 86):
            d.path(rrect(x - 6, 54, 12, 36, 3), '#E6D3A8', OUT, 3)
        d.path(rrect(28, 90, 72, 10, 3), '#C4AE80', OUT, 3)
    if boss:
        d.path(ellipse(64, 64, 56), 'none', '#E8413C', 8)
        d.path(ellipse(102, 26, 18), '#E8413C', OUT, 4)
        d.path(rrect(98, 12, 8, 16, 4), '#FEFEFE'); d.path(ellipse(102, 35, 4), '#FEFEFE')


def start_glow():
    d = Doc(512, 512)
    g = d.rgrad('glow', 256, 256, 256, [(0, '#FFD66B', 0.55), (0.6, '#F2A93B', 0.18), (1, '#F2A93B', 0)])
    d.path(ellipse(256, 256, 256), g)
    # a few sparkles around the chicken
    for (x, y, r) in ((90, 150, 14), (420, 120, 10), (440, 360, 16), (70, 380, 9), (256, 40, 11)):
        d.path(poly([(x, y - r * 2), (x + r * 0.5, y - r * 0.5), (x + r * 2, y), (x + r * 0.5, y + r * 0.5),
                     (x, y + r * 2), (x - r * 0.5, y + r * 0.5), (x - r * 2, y), (x - r * 0.5, y - r * 0.5)]), '#FFF1A6')
    return d

def title_ribbon():
    d = Doc(1280, 220)
    # tails behind, then the band with a darker underside
    for sx in (1, -1):
        cx = 640 + sx * 560
        pts = [(cx - sx * 40, 70), (cx + sx * 80, 70), (cx + sx * 40, 130), (cx + sx * 80, 190), (cx - sx * 40, 190)]
        d.path(poly(pts), '#A03745', OUT, 6)
    d.path(blob([(120, 40), (640, 20), (1160, 40), (1160, 170), (640, 150), (120, 170)], 0.4), '#A03745', OUT, 7)
    d.path(blob([(132, 46), (640, 28), (1148, 46), (1148, 140), (640, 124), (132, 140)], 0.4), '#C94A5A')
    return d

def shadow():
    d = Doc(256, 64)
    d.path(ellipse(128, 32, 120, 26), '#000000', None, None, 0.35)
    return d

def main():
    sprites = []
    for name, fn in (('tutorial', card_tutorial), ('farm', card_farm), ('forest', card_forest),
                     ('mountain', card_mountain), ('cave', card_cave), ('temple', card_temple)):
        d = Doc(W, H)
        fn(d)
        frame(d, None)
        d.save(os.path.join(HERE, f'map_{name}.svg'))
        sprites.append({'name': f'map_{name}', 'svg': f'flow/map_{name}.svg', 'pivot': [0.5, 0.5]})
        for boss in (False, True):
            if boss and name not in ('forest', 'mountain', 'cave'):
                continue
            d = Doc(128, 128)
            icon(d, name, boss)
            iname = f'icon_{name}' + ('_boss' if boss else '')
            d.save(os.path.join(HERE, iname + '.svg'))
            sprites.append({'name': iname, 'svg': f'flow/{iname}.svg', 'pivot': [0.5, 0.5]})
    for name, fn in (('start_glow', start_glow), ('title_ribbon', title_ribbon), ('shadow', shadow)):
        fn().save(os.path.join(HERE, name + '.svg'))
        sprites.append({'name': name, 'svg': f'flow/{name}.svg', 'pivot': [0.5, 0.5]})
    atlas = {'name': 'flow', 'pixelsPerUnit': 128, 'sprites': sprites}
    with open(os.path.join(HERE, '..', 'flow.atlas.json'), 'w') as f:
        f.write('{"name":"flow","pixelsPerUnit":128,\n "sprites":[\n')
        f.write(',\n'.join('  ' + json.dumps(s, separators=(',', ':')) for s in sprites))
        f.write('\n]}\n')

if __name__ == '__main__':
    main()
