"""The story scene's art: the intro's night panorama the camera pans over, its seven pictures, the
goddess's glow and the caption marker; the endings' backdrop, clock and farm pictures, the pictures the
lines walk through (the story chicken stands in them as a separate sprite, so one picture serves all five),
the goddess's gift, the warp and the story chicken's sleeping and dizzy frames in five colours.
Run from anywhere: python3 assets/art/story/make_story_art.py"""
import json, math, os, random, sys
HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, '..')
sys.path.insert(0, os.path.join(ART, 'generator'))
from svg import *

OUT = '#3B2A20'
CREAM, CREAM_SH = '#FFF8EC', '#E9DCC6'
CHICKENS = [('white', '#FFFFFF', '#E4E4E4'), ('brown', '#C8894E', '#A86C38'), ('blue', '#4F7BE0', '#3A5FBF'),
            ('pink', '#F7A1C0', '#E07FA3'), ('skyblue', '#8ED8F2', '#62BCE0')]
PW, PH = 880, 528        # a picture; shown 1000x600 in the caption's frame
sprites = []


def add(name, doc, pivot=(0.5, 0.5), ppu=None):
    doc.save(os.path.join(HERE, name + '.svg'))
    s = {'name': name, 'svg': 'story/' + name + '.svg', 'pivot': list(pivot)}
    if ppu:
        s['pixelsPerUnit'] = ppu
    sprites.append(s)


def chicken(frame, x, y, scale, col=CHICKENS[0], flip=False):
    """A chicken frame with its bottom-centre at (x, y), recoloured by exact key substitution."""
    text = open(os.path.join(ART, 'chicken', frame + '.svg')).read()
    inner = text[text.index('>') + 1:text.rindex('</svg>')]
    inner = inner.replace('#FFFFFF', col[1]).replace('#E4E4E4', col[2])
    sx = -scale if flip else scale
    return f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(sx)} {fmt(scale)}) translate(-64 -128)">{inner}</g>'


def frame_pic(draw, name):
    """A framed picture: the scene inside a cream mat with rounded corners."""
    d = Doc(PW, PH)
    m = 18
    d.path(rrect(4, 6, PW - 8, PH - 8, 34), '#000000', op=0.22)
    d.path(rrect(2, 2, PW - 4, PH - 8, 34), CREAM_SH, OUT, 5)
    d.path(rrect(m, m, PW - 2 * m, PH - 2 * m - 6, 22), '#000000')
    draw(d, m, m, PW - m, PH - m - 6)
    # the mat over the scene's edges: the inner rim redrawn as a thick band
    d.path(rrect(m - 6, m - 6, PW - 2 * m + 12, PH - 2 * m + 6, 26), 'none', CREAM, 12)
    d.path(rrect(m, m, PW - 2 * m, PH - 2 * m - 6, 22), 'none', OUT, 4)
    add(name, d)


def sky(d, x0, y0, x1, y1, top, bottom, gid):
    g = d.lgrad(gid, 0, y0, 0, y1, [(0, top), (1, bottom)])
    d.path(rrect(x0, y0, x1 - x0, y1 - y0, 22), g)


def ground(d, x0, x1, y, y1, grass, shade, seed=1, wave=7):
    rnd = random.Random(seed)
    pts = [(x0, y)]
    x = x0
    while x < x1:
        x = min(x1, x + 70)
        pts.append((x, y + rnd.uniform(-wave, wave)))
    body = pts + [(x1, y1 - 22), (x1 - 22, y1), (x0 + 22, y1), (x0, y1 - 22)]
    d.path(poly(body), shade, OUT, 4)
    d.path(poly([(px, py + 10) for px, py in pts] + [(x1, y1 - 22), (x1 - 22, y1), (x0 + 22, y1), (x0, y1 - 22)]), grass)


def hill(d, x0, x1, base, amp, col, seed, line=OUT, lw=3, bottom=None):
    rnd = random.Random(seed)
    low = base + 200 if bottom is None else bottom
    pts = [(x0, low)]
    x = x0
    while x <= x1:
        pts.append((x, base - amp * (0.5 + 0.5 * rnd.random())))
        x += 140
    pts += [(x1, low)]
    if bottom is not None:
        # Inside a picture's frame: a smooth ridge between straight sides, so nothing bulges past the mat.
        ridge = blob(pts[1:-1], 0.9, closed=False)
        start, segs, _ = ridge.subs[0]
        body = Shape([((pts[0][0], low), [('L', start)] + segs + [('L', (x1, low))], True)])
        lift = Shape([((pts[0][0], low), [('L', (start[0], start[1] - 6))] +
                       [(sg[0],) + tuple((q[0], q[1] - 6) for q in sg[1:]) for sg in segs] + [('L', (x1, low))], True)])
        d.path(body, col[1], line, lw)
        d.path(lift, col[0])
        return
    d.path(blob(pts, 0.9), col[1], line, lw)
    d.path(blob([(p[0] - 5, p[1] - 6) for p in pts], 0.9), col[0])


def stars(d, x0, y0, x1, y1, n, seed):
    rnd = random.Random(seed)
    for _ in range(n):
        d.path(ellipse(rnd.uniform(x0, x1), rnd.uniform(y0, y1), rnd.choice([1.5, 2, 2.5, 3])), '#FFF6D8', None, None,
               rnd.uniform(0.4, 0.95))


def twinkle(d, x, y, r, col='#FFF1B8'):
    pts = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        rr = r if k % 2 == 0 else r * 0.34
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    d.path(poly(pts), col)


def glow(d, gid, x, y, r, col, a=0.6):
    d.path(ellipse(x, y, r), d.rgrad(gid, x, y, r, [(0, col, a), (1, col, 0)]))


def moon(d, x, y, r):
    glow(d, 'moonglow' + str(int(x)), x, y, r * 2.6, '#FFF3C8', 0.45)
    d.path(ellipse(x, y, r), '#E8D9A0', '#C9B878', 4)
    d.path(ellipse(x - r * 0.08, y - r * 0.08, r * 0.88), '#FFF3C8')


def bird(d, x, y, s, col=OUT):
    d.path(blob([(x - 18 * s, y), (x - 8 * s, y - 8 * s), (x, y), (x + 8 * s, y - 8 * s), (x + 18 * s, y)], 0.8, False),
           'none', col, 3.5 * s)


def clock_face(d, x, y, r, gid, rim='#F2C14E', face=CREAM, hands=(300, 60)):
    glow(d, gid, x, y, r * 1.7, '#FFE9A0', 0.55)
    d.path(ellipse(x, y, r + 8), rim, OUT, 5)
    d.path(ellipse(x, y, r - 6), face, OUT, 3)
    for k in range(12):
        a = math.radians(k * 30)
        p0 = (x + (r - 20) * math.sin(a), y - (r - 20) * math.cos(a))
        p1 = (x + (r - 10) * math.sin(a), y - (r - 10) * math.cos(a))
        d.path(poly([p0, p1], False), 'none', OUT, 4)
    for ang, ln, w in ((hands[0], r * 0.5, 8), (hands[1], r * 0.72, 5)):
        a = math.radians(ang)
        d.path(poly([(x, y), (x + ln * math.sin(a), y - ln * math.cos(a))], False), 'none', OUT, w)
    d.path(ellipse(x, y, 7), '#E8413C')


def feather(d, x, y, s, rot=0, col='#FFE27A', sh='#E8B740'):
    m = T(x, y) * R(rot) * S(s)
    body = blob([(0, -100), (30, -60), (34, 0), (20, 60), (0, 100), (-20, 60), (-34, 0), (-30, -60)], 0.9)
    d.path(body.tf(m), sh, OUT, 4)
    d.path(blob([(-4, -94), (24, -58), (26, 0), (12, 56), (-4, 90), (-16, 50), (-26, 0), (-24, -58)], 0.9).tf(m), col)
    d.path(poly([(0, -96), (0, 120)], False).tf(m), 'none', OUT, 3.5)
    for k in range(5):
        yy = -60 + k * 30
        d.path(poly([(0, yy), (22, yy - 16)], False).tf(m), 'none', sh, 2.5)
        d.path(poly([(0, yy + 8), (-22, yy - 8)], False).tf(m), 'none', sh, 2.5)


def devil(d, x, y, s):
    """The devil as the chickens met her: a tall lady in a dark gown with horns and a sly smile."""
    m = T(x, y) * S(s)
    gown = blob([(-40, -230), (40, -230), (70, -60), (130, 120), (-130, 120), (-70, -60)], 0.7)
    d.path(gown.tf(m), '#3A2450', OUT, 5)
    d.path(blob([(-30, -220), (30, -220), (55, -60), (108, 108), (-104, 108), (-60, -60)], 0.7).tf(m), '#4E3168')
    hair = blob([(-62, -330), (62, -330), (78, -250), (70, -150), (-70, -150), (-78, -250)], 0.8)
    d.path(hair.tf(m), '#251636', OUT, 5)
    d.path(ellipse(0, -290, 46, 54).tf(m), '#F1D6E0', OUT, 4)
    d.path(ellipse(-4, -296, 40, 46).tf(m), '#FBE6EE')
    for side in (-1, 1):
        horn = poly([(side * 22, -338), (side * 54, -400), (side * 44, -332)])
        d.path(horn.tf(m), '#B8322E', OUT, 4)
        d.path(blob([(side * 30, -298), (side * 18, -304), (side * 6, -298)], 0.8, False).tf(m), 'none', OUT, 4)
        d.path(ellipse(side * 18, -294, 6, 4).tf(m), '#E8413C')
    d.path(blob([(-16, -262), (0, -254), (16, -262)], 0.8, False).tf(m), 'none', '#B8322E', 4)
    # a thin arm reaching out
    d.path(blob([(40, -180), (110, -150), (150, -160)], 0.8, False).tf(m), 'none', OUT, 14)
    d.path(blob([(40, -180), (110, -150), (150, -160)], 0.8, False).tf(m), 'none', '#F1D6E0', 8)


def goddess(d, x, y, s, mood='kind', arms='down'):
    """The goddess: a tall figure in white and gold with a halo; her power over time was stolen."""
    m = T(x, y) * S(s)
    glow(d, f'gd{int(x)}{mood}', x, y - 230 * s, 260 * s, '#FFF7D6', 0.7)
    d.path(ellipse(0, -360, 70, 16).tf(m), 'none', '#F2C14E', 7)
    robe = blob([(-44, -250), (44, -250), (80, -60), (140, 120), (-140, 120), (-80, -60)], 0.7)
    d.path(robe.tf(m), '#E6D3A8', OUT, 5)
    d.path(blob([(-36, -240), (36, -240), (66, -60), (118, 108), (-114, 108), (-70, -60)], 0.7).tf(m), '#FFF8EC')
    d.path(poly([(-70, 40), (70, 40)], False).tf(m), 'none', '#F2C14E', 6)
    hair = blob([(-66, -340), (66, -340), (84, -240), (74, -120), (-74, -120), (-84, -240)], 0.8)
    d.path(hair.tf(m), '#F2C14E', OUT, 5)
    d.path(ellipse(0, -300, 46, 52).tf(m), '#F6DCC4', OUT, 4)
    d.path(ellipse(-4, -306, 40, 44).tf(m), '#FCE9D8')
    d.path(blob([(-56, -300), (-40, -350), (0, -362), (40, -350), (56, -300), (20, -336), (-20, -336)], 0.8).tf(m),
           '#F2C14E')
    ey = -298
    for side in (-1, 1):
        if mood == 'angry':
            d.path(poly([(side * 28, ey - 18), (side * 8, ey - 10)], False).tf(m), 'none', OUT, 4)
            d.path(ellipse(side * 18, ey, 6, 8).tf(m), '#2B1D16')
        elif mood == 'sad':
            d.path(blob([(side * 28, ey - 2), (side * 18, ey + 4), (side * 8, ey - 2)], 0.8, False).tf(m), 'none',
                   '#2B1D16', 4)
        else:
            d.path(ellipse(side * 18, ey, 6, 8).tf(m), '#2B1D16')
            d.path(ellipse(side * 18 + 2, ey - 3, 2.2).tf(m), '#FEFEFE')
        d.path(ellipse(side * 30, ey + 18, 9, 5).tf(m), '#FF8C9A', op=0.55)
    mouth = {'kind': [(-12, -272), (0, -266), (12, -272)], 'sad': [(-10, -266), (0, -272), (10, -266)],
             'angry': [(-10, -268), (0, -274), (10, -268)]}[mood if mood in ('sad', 'angry') else 'kind']
    d.path(blob(mouth, 0.8, False).tf(m), 'none', '#B8322E', 4)
    if arms == 'up':
        for side in (-1, 1):
            a = blob([(side * 40, -220), (side * 100, -290), (side * 120, -380)], 0.8, False)
            d.path(a.tf(m), 'none', OUT, 18)
            d.path(a.tf(m), 'none', '#FFF8EC', 11)
    else:
        for side in (-1, 1):
            a = blob([(side * 40, -220), (side * 70, -120), (side * 50, -40)], 0.8, False)
            d.path(a.tf(m), 'none', OUT, 18)
            d.path(a.tf(m), 'none', '#FFF8EC', 11)


def temple_hall(d, x0, y0, x1, y1, gid):
    sky(d, x0, y0, x1, y1, '#FFC9A6', '#FFF1DC', gid)
    glow(d, gid + 'sun', (x0 + x1) / 2, y0 + 120, 360, '#FFE3A3', 0.6)
    for cx in (x0 + 70, x0 + 240, x1 - 240, x1 - 70):
        d.path(rrect(cx - 34, y0 - 10, 68, y1 - y0 - 60, 10), '#C4AE80', OUT, 4)
        d.path(rrect(cx - 28, y0 - 10, 50, y1 - y0 - 70, 8), '#E6D3A8')
        d.path(rrect(cx - 46, y1 - 110, 92, 30, 8), '#CDBB92', OUT, 4)
    d.path(rrect(x0, y1 - 86, x1 - x0, 86, 20), '#C4AE80', OUT, 4)
    d.path(rrect(x0 + 2, y1 - 80, x1 - x0 - 4, 40, 0), '#E6D3A8')
    for k in range(9):
        xx = x0 + k * (x1 - x0) / 8
        d.path(poly([(xx, y1 - 86), (xx - 40, y1)], False), 'none', '#A8946A', 3)


def farm_day(d, x0, y0, x1, y1, gid, morning=True):
    sky(d, x0, y0, x1, y1, '#FFD7A8' if morning else '#7EC8F0', '#DDF3FF', gid)
    glow(d, gid + 's', x1 - 160, y0 + 110, 150, '#FFF6C8', 0.9)
    d.path(ellipse(x1 - 160, y0 + 110, 50), '#FFF1A0', '#FFE070', 5)
    hill(d, x0 + 6, x1 - 6, y1 - 150, 70, ('#A8D98A', '#93C877'), 3, '#7FB567', bottom=y1 - 30)
    # the barn
    bx, by = x0 + 80, y1 - 120
    d.path(poly([(bx, by), (bx, by - 150), (bx + 110, by - 230), (bx + 220, by - 150), (bx + 220, by)]), '#B03631', OUT, 5)
    d.path(poly([(bx + 8, by - 8), (bx + 8, by - 144), (bx + 110, by - 218), (bx + 208, by - 144), (bx + 208, by - 8)]), '#D9473F')
    d.path(rrect(bx + 70, by - 100, 80, 100, 6), '#F4F0E6', OUT, 4)
    d.path(poly([(bx + 74, by - 96), (bx + 146, by)], False), 'none', '#B03631', 6)
    d.path(poly([(bx + 146, by - 96), (bx + 74, by)], False), 'none', '#B03631', 6)
    ground(d, x0, x1, y1 - 120, y1, '#7BC043', '#5A9A2E', 4)


def nest(d, x, y, w):
    d.path(ellipse(x, y, w / 2, 26), '#9C6536', OUT, 4)
    d.path(ellipse(x, y - 4, w / 2 - 8, 18), '#F2C94C')
    rnd = random.Random(int(x))
    for _ in range(14):
        a = rnd.uniform(0, math.pi)
        d.path(poly([(x - w / 2 + rnd.uniform(10, w - 10), y - rnd.uniform(-6, 16)),
                     (x - w / 2 + rnd.uniform(10, w - 10), y + rnd.uniform(-6, 16))], False), 'none', '#D4A52E', 3)


# ---- the intro ----

def intro_sky():
    # The night the camera pans over, towards the dawn on the right.
    W, H = 2240, 640
    d = Doc(W, H)
    g = d.lgrad('isky', 0, 0, W, 0, [(0, '#0C1433'), (0.55, '#27306A'), (0.85, '#6A4A86'), (1, '#E89A7A')])
    d.path(rrect(-10, -10, W + 20, H + 20, 0), g)
    stars(d, 0, 0, W * 0.8, 420, 260, 5)
    for (x, y, r) in [(180, 90, 9), (520, 160, 7), (900, 70, 10), (1260, 140, 8), (1500, 60, 7), (700, 300, 6)]:
        twinkle(d, x, y, r)
    moon(d, 420, 130, 48)
    hill(d, -60, W + 60, 560, 90, ('#2C4A63', '#25405A'), 8, '#120E1E', 2)
    hill(d, -60, W + 60, 610, 60, ('#223D4E', '#1B3342'), 9, '#120E1E', 2)
    add('intro_sky', d)  # drawn at scale 2 in the world: 35 x 10 units


def pic_dream():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#0C1433', '#3A3F7A', 'dsky')
        stars(d, x0, y0, x1, y1 - 200, 90, 2)
        moon(d, x1 - 220, y0 + 120, 62)
        for k, (bx, by) in enumerate([(420, 90), (480, 120), (540, 80), (600, 110), (360, 130)]):
            bird(d, bx, by, 1.1, '#FFF3C8')
        hill(d, x0 + 6, x1 - 6, y1 - 110, 60, ('#2C4A63', '#25405A'), 4, '#120E1E', bottom=y1 - 30)
        ground(d, x0, x1, y1 - 100, y1, '#2E6148', '#234C39', 2)
        d.path(ellipse(x1 - 220, y1 - 160, 160, 18), '#FFF3C8', op=0.12)
        for i, col in enumerate(CHICKENS):
            d.raw(chicken('idle_2' if i % 2 else 'idle_0', 220 + i * 110, y1 - 92, 0.95, col, flip=i > 2))
    frame_pic(draw, 'intro_0')


def pic_try():
    def draw(d, x0, y0, x1, y1):
        farm_day(d, x0, y0, x1, y1, 'tsky', morning=False)
        d.path(rrect(460, y1 - 230, 170, 110, 16), '#D4A52E', OUT, 4)
        d.path(rrect(468, y1 - 222, 150, 60, 12), '#F2C94C')
        d.raw(chicken('flap_0', 545, y1 - 240, 1.0, CHICKENS[0]))
        d.raw(chicken('fall_0', 700, y1 - 170, 0.95, CHICKENS[2]))
        d.raw(chicken('flap_2', 380, y1 - 150, 0.95, CHICKENS[3], flip=True))
        d.raw(chicken('dead_1', 770, y1 - 112, 0.9, CHICKENS[1]))
        d.raw(chicken('jump_0', 300, y1 - 112, 0.9, CHICKENS[4]))
        rnd = random.Random(7)
        for _ in range(8):
            fx, fy = rnd.uniform(360, 800), rnd.uniform(y0 + 160, y1 - 200)
            m = T(fx, fy) * R(rnd.uniform(-60, 60)) * S(1.6)
            d.path(blob([(0, -7), (3.5, -2), (2.5, 5), (0, 8), (-2.5, 5), (-3.5, -2)]).tf(m), '#FFFFFF', OUT, 2)
    frame_pic(draw, 'intro_1')


def pic_devil():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#1E1030', '#4A2A5A', 'vsky')
        stars(d, x0, y0, x1, y1 - 240, 50, 9)
        glow(d, 'vglow', 300, y1 - 250, 300, '#B040A0', 0.45)
        ground(d, x0, x1, y1 - 90, y1, '#3F4A5C', '#2E3646', 5)
        devil(d, 280, y1 - 100, 0.78)
        for i, col in enumerate(CHICKENS):
            d.raw(chicken('idle_3' if i == 2 else 'fall_0' if i == 4 else 'idle_1', 520 + i * 72, y1 - 84, 0.8, col,
                          flip=True))
        for (qx, qy) in [(560, y1 - 230), (700, y1 - 250)]:
            d.path(blob([(qx - 10, qy), (qx, qy - 14), (qx + 10, qy - 4), (qx, qy + 8), (qx, qy + 16)], 0.8, False),
                   'none', '#FFF3C8', 5)
    frame_pic(draw, 'intro_2')


def pic_feather():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#24143A', '#5A3470', 'fsky')
        clock_face(d, 640, y0 + 190, 110, 'fclock', hands=(330, 120))
        devil(d, 230, y1 - 90, 0.72)
        glow(d, 'fglow', 420, y0 + 200, 130, '#FFE27A', 0.8)
        feather(d, 420, y0 + 200, 0.85, 25)
        for (tx, ty, r) in [(360, y0 + 90, 14), (480, y0 + 300, 10), (520, y0 + 120, 9), (740, y0 + 360, 12)]:
            twinkle(d, tx, ty, r)
        ground(d, x0, x1, y1 - 80, y1, '#3F4A5C', '#2E3646', 6)
        for i, col in enumerate(CHICKENS):
            d.raw(chicken('idle_0', 560 + i * 62, y1 - 74, 0.7, col, flip=True))
    frame_pic(draw, 'intro_3')


def pic_accept():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#2A2A6A', '#8A6AA8', 'asky')
        stars(d, x0, y0, x1, y1 - 250, 60, 11)
        ground(d, x0, x1, y1 - 110, y1, '#2E6148', '#234C39', 7)
        for i, col in enumerate(CHICKENS):
            x = 180 + i * 130
            glow(d, f'aorb{i}', x, y1 - 260, 60, '#FFE27A', 0.9)
            clock_face(d, x, y1 - 260, 24, f'aclk{i}', hands=(i * 60, i * 90 + 30))
            d.raw(chicken('cheer_1' if i % 2 == 0 else 'cheer_2', x, y1 - 100, 1.0, col, flip=i > 2))
    frame_pic(draw, 'intro_4')


def pic_adventure():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#6FB3F2', '#FFE9C8', 'jsky')
        # far mountain with the temple on top, in the clouds
        d.path(poly([(300, y1), (560, y0 + 110), (820, y1)]), '#A2B4D6', '#6E7FA0', 4)
        d.path(poly([(500, y0 + 190), (560, y0 + 110), (620, y0 + 190), (590, y0 + 175), (560, y0 + 200), (530, y0 + 172)]),
               '#F4F8FF')
        d.path(rrect(525, y0 + 60, 70, 50, 6), '#E6D3A8', OUT, 3)
        d.path(poly([(515, y0 + 64), (560, y0 + 34), (605, y0 + 64)]), '#F2C14E', OUT, 3)
        glow(d, 'jtemple', 560, y0 + 80, 110, '#FFF7D6', 0.7)
        for (cx, cy) in [(250, y0 + 110), (760, y0 + 140)]:
            d.path(blob([(cx - 80, cy + 14), (cx - 60, cy - 14), (cx - 10, cy - 30), (cx + 40, cy - 18), (cx + 84, cy + 14)], 0.9),
                   '#FFFFFF', '#BFD9EA', 3)
        # forest, cave mouth, farm: the way up
        hill(d, x0 + 6, x1 - 6, y1 - 130, 50, ('#3E8E4F', '#2C6B3B'), 12, bottom=y1 - 30)
        d.path(ellipse(720, y1 - 130, 60, 44), '#352F42', OUT, 4)
        ground(d, x0, x1, y1 - 90, y1, '#7BC043', '#5A9A2E', 8)
        path = blob([(130, y1 - 10), (260, y1 - 60), (420, y1 - 80), (560, y1 - 130), (600, y1 - 200)], 0.9, False)
        d.path(path, 'none', '#E0C28A', 18)
        for i, col in enumerate(CHICKENS):
            d.raw(chicken('walk_%d' % (i % 6), 110 + i * 48, y1 - 18 - i * 6, 0.55, col))
    frame_pic(draw, 'intro_5')


def pic_setoff():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#F7A07A', '#FFE9C8', 'osky')
        glow(d, 'osun', 440, y1 - 110, 300, '#FFF1A0', 0.9)
        d.path(ellipse(440, y1 - 110, 80), '#FFE070', '#F7C843', 5)
        hill(d, x0 + 6, x1 - 6, y1 - 100, 40, ('#C08A78', '#A8746A'), 14, '#7A4A40', bottom=y1 - 30)
        ground(d, x0, x1, y1 - 80, y1, '#8C7A4A', '#6E5E38', 9)
        for i, col in enumerate(CHICKENS):
            d.raw(chicken('walk_%d' % ((i * 2) % 6), 300 + i * 70, y1 - 70, 0.75, col))
    frame_pic(draw, 'intro_6')


def bless():
    d = Doc(512, 512)
    glow(d, 'bless', 256, 256, 256, '#FFF7D6', 0.75)
    for k in range(10):
        a = k * math.pi / 5
        twinkle(d, 256 + 170 * math.cos(a), 256 + 170 * math.sin(a), 10, '#FFF7D6')
    add('bless', d)


def marker():
    d = Doc(64, 64)
    d.path(poly([(12, 18), (52, 18), (32, 50)]), '#FFD86B', OUT, 5)
    add('marker', d)


# ---- the endings ----

def ending_backdrop():
    W, H = 1300, 800
    d = Doc(W, H)
    g = d.lgrad('ebk', 0, 0, 0, H, [(0, '#3A2A5A'), (0.55, '#C06A7A'), (1, '#FFC9A6')])
    d.path(rrect(-10, -10, W + 20, H + 20, 0), g)
    stars(d, 0, 0, W, 300, 110, 21)
    glow(d, 'ebsun', W / 2, H - 150, 420, '#FFE3A3', 0.7)
    for cx in (120, 330, W - 330, W - 120):
        d.path(rrect(cx - 40, 260, 80, H - 260, 10), '#A8946A', '#5A4A3A', 4, op=0.8)
    d.path(rrect(-10, H - 120, W + 20, 130, 0), '#C4AE80', '#5A4A3A', 4)
    add('ending_bg', d)


def clock_bg():
    W, H = 1300, 650
    d = Doc(W, H)
    d.path(rrect(-10, -10, W + 20, H + 20, 0), d.rgrad('cbg', W / 2, H / 2, 800, [(0, '#5A4A9A'), (1, '#1A1438')]))
    for k in range(16):
        a = k * math.pi / 8
        d.path(blob([(W / 2, H / 2), (W / 2 + 300 * math.cos(a + 0.4), H / 2 + 300 * math.sin(a + 0.4)),
                     (W / 2 + 700 * math.cos(a), H / 2 + 700 * math.sin(a))], 0.8, False), 'none', '#8A7AD0', 14, op=0.35)
    stars(d, 0, 0, W, H, 80, 31)
    clock_face(d, W / 2, H / 2, 200, 'cbgc', hands=(250, 10))
    add('clock_bg', d)


def farm_bg():
    W, H = 1300, 650
    d = Doc(W, H)
    farm_day(d, 0, 0, W, H, 'fbg', morning=True)
    add('farm_bg', d)


def pic_meet():
    def draw(d, x0, y0, x1, y1):
        temple_hall(d, x0, y0, x1, y1, 'msky')
        goddess(d, 300, y1 - 110, 0.88)
    frame_pic(draw, 'end_meet')


def pic_angry():
    def draw(d, x0, y0, x1, y1):
        temple_hall(d, x0, y0, x1, y1, 'nsky')
        goddess(d, 300, y1 - 110, 0.9, mood='angry')
        for (sx, sy) in [(160, y0 + 120), (450, y0 + 100), (470, y0 + 200)]:
            d.path(poly([(sx - 14, sy), (sx + 14, sy)], False), 'none', '#E8413C', 6)
            d.path(poly([(sx, sy - 14), (sx, sy + 14)], False), 'none', '#E8413C', 6)
    frame_pic(draw, 'end_angry')


def pic_sad():
    def draw(d, x0, y0, x1, y1):
        temple_hall(d, x0, y0, x1, y1, 'ssky')
        goddess(d, 300, y1 - 110, 0.88, mood='sad')
        for k in range(4):
            d.path(ellipse(560 + k * 50, y0 + 100 + (k % 2) * 30, 6, 9), '#8ED8F2', OUT, 2, op=0.8)
    frame_pic(draw, 'end_sad')


def pic_remember():
    def draw(d, x0, y0, x1, y1):
        temple_hall(d, x0, y0, x1, y1, 'rsky')
        clock_face(d, 560, y0 + 130, 70, 'rclk', face='#FFF1DC', hands=(200, 330))
        goddess(d, 300, y1 - 110, 0.88)
    frame_pic(draw, 'end_remember')


def pic_spell():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#3A2A6A', '#C06A9A', 'psky')
        clock_face(d, 300, y0 + 170, 130, 'pclk', hands=(270, 0))
        for k in range(8):
            a = k * math.pi / 4
            twinkle(d, 300 + 190 * math.cos(a), y0 + 170 + 150 * math.sin(a), 12)
        d.path(rrect(x0, y1 - 80, x1 - x0, 80, 20), '#C4AE80', OUT, 4)
        goddess(d, 300, y1 - 110, 0.88, arms='up')
    frame_pic(draw, 'end_spell')


def pic_warp():
    def draw(d, x0, y0, x1, y1):
        d.path(rrect(x0, y0, x1 - x0, y1 - y0, 22), d.rgrad('wbg', PW / 2, PH / 2, 520, [(0, '#FFF7D6'), (0.3, '#8A7AD0'), (1, '#1A1438')]))
        for k in range(12):
            pts = []
            for i in range(30):
                t = i / 29
                a = k * math.pi / 6 + t * 3.2
                r = 20 + t * 520
                pts.append((PW / 2 + r * math.cos(a), PH / 2 + r * math.sin(a) * 0.7))
            d.path(blob(pts, 0.8, False), 'none', '#FFF7D6' if k % 2 else '#B8A8FF', 10 - k % 3 * 2, op=0.6)
        for k in range(6):
            feather(d, 120 + k * 130, y0 + 80 + (k * 97) % 360, 0.25, k * 50, '#FFFFFF', '#E4E4E4')
    frame_pic(draw, 'end_warp')


def pic_wake():
    def draw(d, x0, y0, x1, y1):
        farm_day(d, x0, y0, x1, y1, 'ksky', morning=True)
        nest(d, 600, y1 - 110, 240)
    frame_pic(draw, 'end_wake')


def pic_friends(story):
    def draw(d, x0, y0, x1, y1):
        farm_day(d, x0, y0, x1, y1, 'rsky' + story[0], morning=False)
        d.path(rrect(360, y1 - 190, 16, 90, 4), '#9C6536', OUT, 3)
        d.path(rrect(560, y1 - 190, 16, 90, 4), '#9C6536', OUT, 3)
        d.path(rrect(350, y1 - 200, 236, 24, 8), '#C98B4E', OUT, 3)
        friends = [c for c in CHICKENS if c[0] != story[0]]
        for i, col in enumerate(friends):
            d.raw(chicken('cheer_1' if i % 2 else 'cheer_0', 300 + i * 95, y1 - 110, 0.95, col))
    frame_pic(draw, 'end_friends_' + story[0])


def pic_fly():
    def draw(d, x0, y0, x1, y1):
        sky(d, x0, y0, x1, y1, '#7EC8F0', '#E4F6FF', 'ysky')
        for (cx, cy) in [(200, y0 + 90), (640, y0 + 70)]:
            d.path(blob([(cx - 90, cy + 16), (cx - 70, cy - 16), (cx - 14, cy - 34), (cx + 44, cy - 22), (cx + 90, cy + 16)], 0.9),
                   '#FFFFFF', '#BFD9EA', 3)
        hill(d, x0 + 6, x1 - 6, y1 - 140, 50, ('#A8D98A', '#93C877'), 15, '#7FB567', bottom=y1 - 30)
        d.path(rrect(320, y1 - 210, 200, 110, 16), '#D4A52E', OUT, 4)
        d.path(rrect(328, y1 - 202, 180, 60, 12), '#F2C94C')
        ground(d, x0, x1, y1 - 100, y1, '#7BC043', '#5A9A2E', 16)
        frames = ['flap_0', 'cheer_2', 'flap_2', 'cheer_1', 'flap_1']
        spots = [(420, y1 - 215), (200, y1 - 150), (620, y1 - 190), (300, y1 - 96), (720, y1 - 110)]
        for (col, fr, (x, y)) in zip(CHICKENS, frames, spots):
            d.raw(chicken(fr, x, y, 1.0, col, flip=x > 500))
        for (bx, by) in [(560, y0 + 130), (610, y0 + 110)]:
            bird(d, bx, by, 1.0)
    frame_pic(draw, 'end_fly')


def gift():
    d = Doc(420, 420)
    glow(d, 'gift', 210, 210, 210, '#FFE27A', 0.85)
    feather(d, 210, 200, 1.35, 20)
    for (x, y, r) in [(90, 110, 14), (330, 100, 12), (320, 320, 16), (100, 300, 10)]:
        twinkle(d, x, y, r)
    add('gift', d)


def story_chickens():
    # The story chicken asleep in its nest and dizzy in the warp, 256 px, one per colour.
    for name, body, shade in CHICKENS:
        for frame, key in (('sleep_1', 'sleep'), ('stun_1', 'dizzy')):
            d = Doc(256, 256)
            d.raw(chicken(frame, 128, 256, 2.0, (name, body, shade)))
            add(f'{key}_{name}', d, (0.5, 0.0))


def main():
    intro_sky(); pic_dream(); pic_try(); pic_devil(); pic_feather(); pic_accept(); pic_adventure(); pic_setoff()
    bless(); marker()
    ending_backdrop(); clock_bg(); farm_bg()
    pic_meet(); pic_angry(); pic_sad(); pic_remember(); pic_spell(); pic_warp(); pic_wake()
    for c in CHICKENS:
        pic_friends(c)
    pic_fly(); gift(); story_chickens()
    with open(os.path.join(ART, 'story.atlas.json'), 'w') as f:
        f.write('{"name":"story","pixelsPerUnit":128,\n "sprites":[\n')
        f.write(',\n'.join('  ' + json.dumps(s, separators=(',', ':'), ensure_ascii=False) for s in sprites))
        f.write('\n]}\n')
    print(len(sprites), 'story sprites')


if __name__ == '__main__':
    main()
