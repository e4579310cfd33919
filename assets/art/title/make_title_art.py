"""The title screen's art: a day and a night farm picture, the title chicken at
title size, the day/night switch and the plain buttons of the title menus.
Run from anywhere: python3 assets/art/title/make_title_art.py"""
import json, math, os, random, re, sys
HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, '..')
sys.path.insert(0, os.path.join(ART, 'generator'))
from svg import *

OUT = '#3B2A20'
W, H = 2048, 1152          # shown 1.125x so the picture covers a 16:9 view
M = 320                    # and a margin on each side for phones up to 21:9
GROUND = 905               # where the grass starts (the chicken's feet)

DAY = dict(sky=('#6FC0EE', '#DDF3FF'), far=('#A8D98A', '#93C877'), near=('#86C46A', '#6FAE56'),
           tree=('#5DA84A', '#478F3A'), grass=('#7BC043', '#5A9A2E', '#A3D95F'), dirt=('#B97A45', '#8E5A30'),
           barn=('#D9473F', '#B03631'), trim='#F4F0E6', wood=('#C98B4E', '#9C6536'), roof=('#8E5A30', '#6E4424'),
           window='#FFF1A0', line=OUT, cloud=('#FFFFFF', '#E3F1FA'))
NIGHT = dict(sky=('#0C1433', '#3A3F7A'), far=('#2C4A63', '#25405A'), near=('#223D4E', '#1B3342'),
             tree=('#1D3A40', '#153035'), grass=('#2E6148', '#234C39', '#3F7A5C'), dirt=('#4A3A3E', '#3A2D31'),
             barn=('#6A3448', '#532838'), trim='#B8B4C8', wood=('#5A4A52', '#463A42'), roof=('#3A2D3A', '#2C222C'),
             window='#FFD35A', line='#120E1E', cloud=('#5A6096', '#4A5088'))


def hills(d, base, amp, col, seed, line, step=230):
    rnd = random.Random(seed)
    side = random.Random(seed + 100)
    pts = [(-M - 80, H + 60)]
    x = -M - 80
    while x < -80:
        pts.append((x, base - amp * (0.55 + 0.45 * side.random())))
        x += step
    x = -80
    while x <= W + M + 160:
        pts.append((x, base - amp * (0.55 + 0.45 * rnd.random())))
        x += step
    pts.append((W + M + 160, H + 60))
    d.path(blob(pts, 1.0), col[1], line, 4)
    d.path(blob([(p[0] - 8, p[1] - 9) for p in pts], 1.0), col[0])


def tree(d, x, y, r, p):
    d.path(rrect(x - 10, y - 20, 20, 70, 7), p['wood'][1], p['line'], 4)
    d.path(ellipse(x, y - r * 0.55, r, r * 0.92), p['tree'][1], p['line'], 4)
    d.path(ellipse(x - r * 0.14, y - r * 0.68, r * 0.8, r * 0.72), p['tree'][0])


def cloud(d, x, y, s, p, op=1.0):
    parts = [(0, 0, 60), (55, -22, 70), (120, 0, 58), (60, 18, 62)]
    sh = None
    for (dx, dy, r) in parts:
        e = ellipse(x + dx * s, y + dy * s, r * s, r * s * 0.8)
        sh = e if sh is None else sh + e
    d.path(sh, p['cloud'][1], None, None, op)
    top = None
    for (dx, dy, r) in parts:
        e = ellipse(x + dx * s - 6 * s, y + dy * s - 8 * s, r * s * 0.92, r * s * 0.72)
        top = e if top is None else top + e
    d.path(top, p['cloud'][0], None, None, op)


def barn(d, x, y, p, lit):
    w, h = 330, 230
    line = p['line']
    # body with shade crescent
    d.path(poly([(x, y), (x, y - h), (x + w / 2, y - h - 120), (x + w, y - h), (x + w, y)]), p['barn'][1], line, 5)
    d.path(poly([(x + 10, y - 14), (x + 10, y - h + 6), (x + w / 2, y - h - 104), (x + w - 16, y - h + 6), (x + w - 16, y - 14)]), p['barn'][0])
    # roof
    d.path(poly([(x - 24, y - h + 8), (x + w / 2, y - h - 138), (x + w + 24, y - h + 8), (x + w + 8, y - h + 22),
                 (x + w / 2, y - h - 112), (x - 8, y - h + 22)]), p['roof'][0], line, 5)
    # loft window
    d.path(rrect(x + w / 2 - 38, y - h - 60, 76, 70, 10), p['window'] if lit else p['trim'], line, 5)
    d.path(poly([(x + w / 2, y - h - 60), (x + w / 2, y - h + 10)], False), 'none', line, 4)
    if lit:
        g = d.rgrad('windowglow', x + w / 2, y - h - 25, 130, [(0, '#FFD35A', 0.35), (1, '#FFD35A', 0)])
        d.path(ellipse(x + w / 2, y - h - 25, 130), g)
    # door with cross
    dx0, dw, dh = x + w / 2 - 85, 170, 150
    d.path(rrect(dx0, y - dh, dw, dh, 6), p['trim'], line, 5)
    d.path(rrect(dx0 + 14, y - dh + 14, dw - 28, dh - 14, 4), p['barn'][1], line, 3)
    d.path(poly([(dx0 + 14, y - dh + 14), (dx0 + dw - 14, y)], False), 'none', p['trim'], 12)
    d.path(poly([(dx0 + dw - 14, y - dh + 14), (dx0 + 14, y)], False), 'none', p['trim'], 12)


def fence(d, x0, x1, y, p):
    line = p['line']
    for yy in (y - 78, y - 38):
        d.path(rrect(x0 - 10, yy, x1 - x0 + 20, 18, 6), p['wood'][1], line, 4)
        d.path(rrect(x0 - 6, yy + 2, x1 - x0 + 12, 9, 4), p['wood'][0])
    x = x0
    while x <= x1:
        d.path(poly([(x - 16, y + 6), (x - 16, y - 96), (x, y - 114), (x + 16, y - 96), (x + 16, y + 6)]), p['wood'][1], line, 4)
        d.path(poly([(x - 11, y - 4), (x - 11, y - 94), (x - 1, y - 106), (x + 9, y - 94), (x + 9, y - 4)]), p['wood'][0])
        x += 110


def ground(d, p):
    g = p['grass']
    x0, x1 = -60 - 4 * 90, W + M + 80   # whole grass waves to the left, so the old ones keep their place
    pts = [(x0, GROUND + 8)]
    x = x0
    i = 0
    while x < x1:
        pts.append((x, GROUND + (6 if i % 2 else -6)))
        x += 90
        i += 1
    pts += [(x1, H + 80), (x0, H + 80)]
    d.path(poly(pts), g[1], p['line'], 5)
    d.path(poly([(px, py + 12) for (px, py) in pts[:-2]] + [(x1, H + 80), (x0, H + 80)]), g[0])
    d.path(rrect(x0, GROUND + 80, x1 - x0 + 60, H, 0), p['dirt'][1])
    d.path(rrect(x0, GROUND + 92, x1 - x0 + 60, H, 0), p['dirt'][0])
    d.path(poly([(x0, GROUND + 80), (x1, GROUND + 80)], False), 'none', p['line'], 4)
    rnd = random.Random(5)
    for _ in range(26):
        px, py = rnd.uniform(0, W), rnd.uniform(GROUND + 120, H - 20)
        d.path(ellipse(px, py, rnd.uniform(8, 14), rnd.uniform(5, 8)), p['dirt'][1])
    for _ in range(40):
        px = rnd.uniform(0, W)
        py = GROUND + rnd.uniform(24, 60)
        d.path(poly([(px - 8, py + 6), (px, py - 14), (px + 8, py + 6)], False), 'none', g[2], 4)
    side = random.Random(6)
    for lo, hi in ((-M, 0), (W, W + M)):
        for _ in range(5):
            d.path(ellipse(side.uniform(lo, hi), side.uniform(GROUND + 120, H - 20), side.uniform(8, 14), side.uniform(5, 8)), p['dirt'][1])
        for _ in range(8):
            px, py = side.uniform(lo, hi), GROUND + side.uniform(24, 60)
            d.path(poly([(px - 8, py + 6), (px, py - 14), (px + 8, py + 6)], False), 'none', g[2], 4)


def flowers(d, p, night):
    rnd = random.Random(11)
    cols = ['#FFD23F', '#FF8C9A', '#FFFFFF', '#C79BFF'] if not night else ['#E8C85A', '#C07080', '#C8C8E0', '#8A78C0']
    for _ in range(14):
        x, y = rnd.uniform(40, W - 40), GROUND + rnd.uniform(30, 62)
        if 560 < x < 1260:
            continue  # keep the chicken's spot clear
        c = rnd.choice(cols)
        d.path(poly([(x, y), (x, y + 22)], False), 'none', p['grass'][1], 4)
        for k in range(5):
            a = k * 2 * math.pi / 5
            d.path(ellipse(x + 9 * math.cos(a), y + 9 * math.sin(a), 7), c, p['line'], 2.5)
        d.path(ellipse(x, y, 5), '#F7A531' if not night else '#B88A40')


def stars(d):
    rnd = random.Random(23)
    for _ in range(130):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 640)
        r = rnd.choice([2, 2, 3, 3, 4])
        d.path(ellipse(x, y, r), '#FFF6D8', None, None, rnd.uniform(0.45, 0.95))
    side = random.Random(24)
    for lo, hi in ((-M, 0), (W, W + M)):
        for _ in range(22):
            d.path(ellipse(side.uniform(lo, hi), side.uniform(0, 640), side.choice([2, 3, 3, 4])), '#FFF6D8', None, None,
                   side.uniform(0.45, 0.95))
    for (x, y, r) in [(260, 150, 20), (640, 90, 14), (1180, 210, 16), (1460, 120, 22), (1830, 260, 15), (960, 420, 12),
                      (90, 420, 13), (1650, 470, 11), (420, 330, 12)]:
        pts = []
        for k in range(8):
            a = -math.pi / 2 + k * math.pi / 4
            rr = r if k % 2 == 0 else r * 0.36
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        g = d.rgrad(f'star{int(x)}', x, y, r * 2.2, [(0, '#FFF6D8', 0.35), (1, '#FFF6D8', 0)])
        d.path(ellipse(x, y, r * 2.2), g)
        d.path(poly(pts), '#FFF1B8', None, None, 0.95)


def moon(d, x, y, r):
    g = d.rgrad('moonglow', x, y, r * 3.2, [(0, '#FFF3C8', 0.5), (0.45, '#C9C8FF', 0.14), (1, '#9A9AE0', 0)])
    d.path(ellipse(x, y, r * 3.2), g)
    d.path(ellipse(x, y, r), '#E8D9A0', '#C9B878', 6)
    d.path(ellipse(x - r * 0.08, y - r * 0.08, r * 0.9), '#FFF3C8')
    for (dx, dy, rr) in [(-0.35, -0.2, 0.18), (0.3, 0.25, 0.13), (0.15, -0.42, 0.1), (-0.1, 0.42, 0.09)]:
        d.path(ellipse(x + dx * r, y + dy * r, rr * r), '#EBDDA8')


def sun(d, x, y, r):
    g = d.rgrad('sunglow', x, y, r * 2.8, [(0, '#FFF6C8', 0.95), (1, '#FFF6C8', 0)])
    d.path(ellipse(x, y, r * 2.8), g)
    d.path(ellipse(x, y, r), '#FFE070', '#F7C843', 8)
    d.path(ellipse(x - 8, y - 8, r * 0.86), '#FFF1A0')


def fireflies(d):
    rnd = random.Random(41)
    for _ in range(16):
        x, y = rnd.uniform(80, W - 80), rnd.uniform(640, GROUND + 40)
        g = d.rgrad(f'fly{int(x)}', x, y, 22, [(0, '#FFE98A', 0.5), (1, '#FFE98A', 0)])
        d.path(ellipse(x, y, 22), g)
        d.path(ellipse(x, y, 5), '#FFF6B8')


def background(night):
    p = NIGHT if night else DAY
    d = Doc(W + 2 * M, H, shift=M)
    sky = d.lgrad('sky', 0, 0, 0, GROUND, [(0, p['sky'][0]), (1, p['sky'][1])])
    d.path(rrect(-M - 10, -10, W + 2 * M + 20, H + 20, 0), sky)
    if night:
        stars(d)
        moon(d, 1660, 230, 115)
        cloud(d, 180, 300, 1.2, p, 0.55)
        cloud(d, 1180, 420, 0.9, p, 0.45)
    else:
        sun(d, 1690, 220, 105)
        cloud(d, 160, 210, 1.25, p)
        cloud(d, 760, 120, 0.9, p)
        cloud(d, 1240, 330, 1.05, p)
    hills(d, 720, 170, p['far'], 3, p['line'] if night else '#6FA85A')
    for (x, r) in [(-190, 64), (220, 70), (330, 56), (1930, 74), (2230, 60)]:
        tree(d, x, 720, r, p)
    hills(d, 830, 120, p['near'], 9, p['line'], 300)
    barn(d, 1480, GROUND - 6, p, night)
    fence(d, 1860, 2100 + M, GROUND + 4, p)
    fence(d, -40 - 3 * 110, 470, GROUND + 4, p)
    ground(d, p)
    flowers(d, p, night)
    if night:
        fireflies(d)
        shade = d.lgrad('dusk', 0, GROUND - 100, 0, H, [(0, '#0C1433', 0), (1, '#0C1433', 0.35)])
        d.path(rrect(-M - 10, GROUND - 100, W + 2 * M + 20, H, 0), shade)
    d.save(os.path.join(HERE, 'bg_night.svg' if night else 'bg_day.svg'))


def title_chicken(frame, name, scale=3):
    """A chicken frame at title size: the same drawing, scaled inside a bigger canvas."""
    src = open(os.path.join(ART, 'chicken', frame + '.svg')).read()
    body = re.sub(r'^\s*<svg[^>]*>', '', src).replace('</svg>', '').strip()
    size = 128 * scale
    with open(os.path.join(HERE, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">\n'
                f'<g transform="scale({scale})">\n{body}\n</g>\n</svg>\n')


def theme_switch(night):
    w, h = 280, 132
    d = Doc(w, h)
    track = '#28306A' if night else '#8ED3F5'
    track_sh = '#1C2350' if night else '#62BCE0'
    d.path(rrect(8, 10, w - 16, h - 20, (h - 20) / 2), track_sh, OUT, 7)
    d.path(rrect(14, 14, w - 28, h - 34, (h - 34) / 2), track)
    if night:
        for (x, y, r) in [(60, 44, 6), (96, 78, 4), (128, 40, 5), (48, 86, 3)]:
            d.path(ellipse(x, y, r), '#FFF1B8')
        cx = w - 10 - (h - 20) / 2
        d.path(ellipse(cx, h / 2, 46), '#D9C78A', OUT, 6)
        d.path(ellipse(cx - 3, h / 2 - 3, 41), '#FFF3C8')
        d.path(ellipse(cx - 14, h / 2 - 10, 8), '#EBDDA8')
        d.path(ellipse(cx + 12, h / 2 + 12, 6), '#EBDDA8')
    else:
        for (x, y, s) in [(170, 48, 0.22), (208, 80, 0.16)]:
            cloud(d, x, y, s, DAY)
        cx = 10 + (h - 20) / 2
        for k in range(8):
            a = k * math.pi / 4
            d.path(poly([(cx + 36 * math.cos(a), h / 2 + 36 * math.sin(a)), (cx + 52 * math.cos(a), h / 2 + 52 * math.sin(a))], False),
                   'none', '#F7A531', 7)
        d.path(ellipse(cx, h / 2, 36), '#FFD23F', OUT, 6)
        d.path(ellipse(cx - 3, h / 2 - 3, 30), '#FFE98A')
    d.save(os.path.join(HERE, 'theme_night.svg' if night else 'theme_day.svg'))


def button(name, fill, shade):
    w, h = 360, 132
    d = Doc(w, h)
    d.path(rrect(6, 6, w - 12, h - 12, 44), shade, OUT, 7)
    d.path(rrect(12, 10, w - 24, h - 30, 40), fill)
    d.path(rrect(34, 20, w - 140, 14, 7), '#FFFFFF', None, None, 0.35)
    d.save(os.path.join(HERE, name + '.svg'))


def panel():
    w, h = 192, 192
    d = Doc(w, h)
    d.path(rrect(6, 6, w - 12, h - 12, 40), '#E9D2A8', OUT, 8)
    d.path(rrect(14, 12, w - 28, h - 32, 34), '#FFF4DC')
    d.save(os.path.join(HERE, 'panel.svg'))


def start_plate():
    # A dark, soft pill under the pulsing start text: the text swings from white
    # on a dark outline to black on a white one, and half way both are grey,
    # which the bright day sky alone would swallow.
    w, h = 192, 112
    d = Doc(w, h)
    d.path(rrect(4, 4, w - 8, h - 8, 52), '#2A1D15', None, None, 0.62)
    d.save(os.path.join(HERE, 'start_plate.svg'))


def atlas():
    sprites = [
        {'name': 'bg_day', 'svg': 'title/bg_day.svg', 'pivot': [0.5, 0.5]},
        {'name': 'bg_night', 'svg': 'title/bg_night.svg', 'pivot': [0.5, 0.5]},
        {'name': 'chicken_day', 'svg': 'title/chicken_day.svg', 'pivot': [0.5, 0.0]},
        {'name': 'chicken_night', 'svg': 'title/chicken_night.svg', 'pivot': [0.5, 0.0]},
        {'name': 'theme_day', 'svg': 'title/theme_day.svg', 'pivot': [0.5, 0.5]},
        {'name': 'theme_night', 'svg': 'title/theme_night.svg', 'pivot': [0.5, 0.5]},
        {'name': 'btn_cream', 'svg': 'title/btn_cream.svg', 'pivot': [0.5, 0.5], 'border': [48, 48, 48, 48]},
        {'name': 'btn_red', 'svg': 'title/btn_red.svg', 'pivot': [0.5, 0.5], 'border': [48, 48, 48, 48]},
        {'name': 'panel', 'svg': 'title/panel.svg', 'pivot': [0.5, 0.5], 'border': [56, 56, 56, 56]},
        {'name': 'start_plate', 'svg': 'title/start_plate.svg', 'pivot': [0.5, 0.5], 'border': [54, 54, 54, 54]},
    ]
    with open(os.path.join(ART, 'title.atlas.json'), 'w') as f:
        f.write('{"name":"title","pixelsPerUnit":128,\n "sprites":[\n')
        f.write(',\n'.join('  ' + json.dumps(s, separators=(',', ':')) for s in sprites))
        f.write('\n]}\n')


if __name__ == '__main__':
    background(False)
    background(True)
    title_chicken('idle_0', 'chicken_day')
    title_chicken('sleep_1', 'chicken_night')
    theme_switch(False)
    theme_switch(True)
    button('btn_cream', '#FFF4DC', '#E9D2A8')
    button('btn_red', '#F26B5E', '#C94A40')
    panel()
    start_plate()
    atlas()
