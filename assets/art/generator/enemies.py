"""The ground enemies: the farm cat and the forest weasel, built from parts and posed per frame like the
chicken (outline pass, shade fill, lighter shape shifted up-left). Writes assets/art/cat/ and
assets/art/weasel/ with cat.atlas.json and weasel.atlas.json.

Frames face right with the feet on the bottom edge; the pivot is the middle of the frame's height, half a
unit above the feet, where the enemy's body centre is. Cat frames are 192x128, weasel frames 256x128.
    cat:    idle_0..1, walk_0..3, die_0 (flattened by the stomp), die_1 (lying flat)
    weasel: idle_0..1, walk_0..3, attack_0 (crouched wind-up), attack_1 (the leap), recover_0..1 (panting
            after it), die_0, die_1
Run: python3 assets/art/generator/enemies.py"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import Doc, T, S, R, I, ellipse, blob, poly  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
OUT = '#3B2A20'
EYE = '#2B1D16'
SHINE = '#FEFEFE'
BLUSH = '#FF8C9A'
OW = 7.0      # silhouette outline pass (3.5 px outside)
LW = 3.0      # inner lines
G = 122.0     # paws' centre line; their outline reaches the bottom edge

CAT = dict(fur='#F4A95B', shade='#D98A3C', stripe='#C46E2C', cream='#FFF3DE', cream_sh='#EBD6B6',
           ear='#FFB3B0', nose='#F47C8C')
WEASEL = dict(fur='#B8743C', shade='#93572A', dark='#6B3F22', cream='#FBE8C8', cream_sh='#E5CBA2',
              nose='#2B1D16', mouth='#8E2B2A', fang='#FEFEFE')


class Figure:
    """Shapes in drawing order; each is (shape, fill, stroke, width, opacity)."""
    def __init__(self):
        self.items = []

    def add(self, shape, fill='none', stroke=None, sw=None, op=None, m=None):
        self.items.append((shape.tf(m) if m else shape, fill, stroke, sw, op))

    def solid(self, shape, light, dark, m=None, hi=None, hm=None):
        """Outline pass, the dark tone, then the light shape (given, or the shape shrunk up-left)."""
        self.add(shape, OUT, OUT, OW, m=m)
        self.add(shape, dark, m=m)
        if hi is not None:
            self.add(hi, light, m=hm or m)

    def limb(self, pts, colour, width, m=None):
        """A leg or tail: a thick round stroke over a wider outline stroke."""
        line = blob(pts, 0.0 if len(pts) < 3 else 1.0, closed=False)
        self.add(line, 'none', OUT, width + OW, m=m)
        self.add(line, 'none', colour, width, m=m)

    def save(self, w, h, fn, whole=I):
        d = Doc(w, h)
        for sh, fill, stroke, sw, op in self.items:
            d.path(sh.tf(whole), fill, stroke, sw, op)
        d.save(fn)


def eye(f, x, y, kind, m, s=1.0):
    if kind == 'open':
        f.add(ellipse(x, y, 3.6 * s, 5.0 * s), EYE, m=m)
        f.add(ellipse(x + 1.2 * s, y - 2 * s, 1.4 * s), SHINE, m=m)
    elif kind == 'mean':
        f.add(ellipse(x, y + 0.8, 3.4 * s, 4.0 * s), EYE, m=m)
        f.add(ellipse(x + 1.1 * s, y - 0.8 * s, 1.2 * s), SHINE, m=m)
        f.add(poly([(x - 5.5 * s, y - 5.5 * s), (x + 4.5 * s, y - 2.6 * s)], False), 'none', EYE, 2.6, m=m)
    elif kind == 'half':
        f.add(blob([(x - 4, y + 1), (x, y + 3), (x + 4, y + 1)], closed=False), 'none', EYE, 2.4, m=m)
        f.add(poly([(x - 4.5, y - 1), (x + 4.5, y - 1)], False), 'none', EYE, 2.2, m=m)
    elif kind == 'closed':
        f.add(blob([(x - 4, y), (x, y + 3), (x + 4, y)], closed=False), 'none', EYE, 2.4, m=m)
    elif kind == 'x':
        f.add(poly([(x - 3.5, y - 3.5), (x + 3.5, y + 3.5)], False), 'none', EYE, 2.6, m=m)
        f.add(poly([(x + 3.5, y - 3.5), (x - 3.5, y + 3.5)], False), 'none', EYE, 2.6, m=m)


def star(cx, cy, r, rot=0.0):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.48
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts)


def stars(f, cx, cy, turn):
    for k in range(3):
        a = turn + k * 2 * math.pi / 3
        f.add(star(cx + 20 * math.cos(a), cy + 5 * math.sin(a), 5 + 1.4 * math.sin(a)), '#FFD23F', OUT, 2.4)


def grounded(f, baseline=127.5):
    """The whole figure moved up or down so its lowest point (outline included) sits on the bottom edge."""
    ys = []
    for sh, fill, stroke, sw, op in f.items:
        for st, segs, _ in sh.subs:
            for pt in [st] + [q for s in segs for q in s[1:]]:
                ys.append(pt[1] + ((sw or 0) / 2 if stroke else 0))
    return T(0, baseline - max(ys))


# --- the cat -----------------------------------------------------------------------------------------

class CatPose:
    def __init__(self, **kw):
        self.dy = 0.0; self.sx = 1.0; self.sy = 1.0; self.tilt = 0.0
        self.hdy = 0.0; self.htilt = 0.0
        self.legs = [0.0, 0.0, 0.0, 0.0]   # swing of far back, far front, near back, near front (px)
        self.lift = [0.0, 0.0, 0.0, 0.0]
        self.tail = 0.0                     # tail sway in degrees
        self.eyes = 'open'; self.mouth = 'smile'
        self.ears = 0.0                     # ears laid back (degrees)
        self.flat = False
        self.stars = None
        self.__dict__.update(kw)


CAT_BODY = ellipse(90, 88, 40, 23)
CAT_BODY_HI = ellipse(87.5, 84, 36, 18.5)
CAT_HEAD = ellipse(137, 64, 26, 23)
CAT_HEAD_HI = ellipse(134.5, 60.5, 23, 19)
CAT_EAR_L = blob([(114, 52), (116, 28), (121, 24), (136, 42)], 0.5)
CAT_EAR_R = blob([(140, 41), (155, 24), (160, 28), (161, 52)], 0.5)
CAT_EAR_L_IN = blob([(119, 46), (120, 32), (130, 42)], 0.5)
CAT_EAR_R_IN = blob([(146, 41), (155, 31), (156, 46)], 0.5)


def draw_cat(p, fn):
    c = CAT
    f = Figure()
    mb = T(0, p.dy) * R(p.tilt, 90, 110) * S(p.sx, p.sy, 90, G)
    mh = mb * T(0, p.hdy) * R(p.htilt, 137, 76)
    # the tail, curling up behind the body
    mt = mb * R(p.tail, 54, 84)
    if not p.flat:
        f.limb([(56, 84), (36, 78), (26, 60), (28, 42), (38, 34)], c['shade'], 9.5, m=mt)
        f.add(blob([(28, 42), (38, 34)], closed=False), 'none', c['stripe'], 9.5, m=mt)
    # far legs behind the body, a shade darker
    hips = [(70, 96), (112, 96), (78, 98), (118, 98)]
    feet = []
    for k, (hx, hy) in enumerate(hips):
        fx = hx + p.legs[k]
        fy = G - p.lift[k]
        feet.append((fx, fy))
    for k in (0, 1):
        (hx, hy), (fx, fy) = hips[k], feet[k]
        f.limb([mb.ap((hx, hy)), (fx, fy)], c['shade'], 11)
        f.add(ellipse(fx + 2.5, fy, 7, 4.5), c['shade'], OUT, LW)
    # body
    f.solid(CAT_BODY, c['fur'], c['shade'], m=mb, hi=CAT_BODY_HI)
    for (x0, y0, x1, y1, x2, y2) in [(76, 66, 79, 74, 76, 82), (90, 65, 93, 73, 90, 80), (104, 67, 107, 74, 105, 81)]:
        f.add(blob([(x0, y0), (x1, y1), (x2, y2)], closed=False), 'none', c['stripe'], 4.0, m=mb)
    # near legs with cream paws
    for k in (2, 3):
        (hx, hy), (fx, fy) = hips[k], feet[k]
        f.limb([mb.ap((hx, hy)), (fx, fy)], c['fur'], 11)
        f.add(ellipse(fx + 3, fy, 7.5, 4.8), c['cream'], OUT, LW)
    # head: ears behind, then the face
    me = mh * R(-p.ears, 125, 50)
    me2 = mh * R(p.ears, 150, 50)
    f.add(CAT_EAR_L, OUT, OUT, OW, m=me)
    f.add(CAT_EAR_R, OUT, OUT, OW, m=me2)
    f.add(CAT_EAR_L, c['fur'], m=me)
    f.add(CAT_EAR_R, c['fur'], m=me2)
    f.add(CAT_EAR_L_IN, c['ear'], m=me)
    f.add(CAT_EAR_R_IN, c['ear'], m=me2)
    f.solid(CAT_HEAD, c['fur'], c['shade'], m=mh, hi=CAT_HEAD_HI)
    for (x0, y0, x1, y1) in [(131, 42, 132, 50), (139, 41, 139, 49)]:
        f.add(poly([(x0, y0), (x1, y1)], False), 'none', c['stripe'], 3.6, m=mh)
    # muzzle, cheeks, nose and mouth
    f.add(ellipse(148, 75, 14, 9.5), c['cream_sh'], m=mh)
    f.add(ellipse(147, 73.5, 12.5, 8), c['cream'], m=mh)
    f.add(ellipse(124, 72, 5, 3), BLUSH, op=0.6, m=mh)
    f.add(ellipse(160, 71, 3.2, 2.2), BLUSH, op=0.5, m=mh)
    f.add(blob([(151, 67), (158, 67), (154.5, 71.5)], 0.4), c['nose'], OUT, 2.0, m=mh)
    if p.mouth == 'smile':
        f.add(blob([(148, 75), (151, 78), (154.5, 74.5), (158, 78), (161, 75)], closed=False), 'none', OUT, 2.2, m=mh)
    elif p.mouth == 'open':
        f.add(blob([(149, 75), (154.5, 73.5), (160, 75), (156, 82), (152, 82)]), '#B8322E', OUT, 2.2, m=mh)
    elif p.mouth == 'tongue':
        f.add(blob([(149, 75), (154.5, 73.5), (160, 75), (156, 81), (152, 81)]), '#B8322E', OUT, 2.2, m=mh)
        f.add(blob([(152, 79), (157, 79), (157, 86), (154.5, 88), (152, 86)]), '#FF8C9A', OUT, 2.0, m=mh)
    # whiskers
    for (x0, y0, x1, y1) in [(160, 73, 174, 70), (160, 76, 175, 77), (138, 73, 126, 70), (138, 76, 125, 77)]:
        f.add(poly([(x0, y0), (x1, y1)], False), 'none', OUT, 1.6, op=0.8, m=mh)
    eye(f, 130, 62, p.eyes, mh)
    eye(f, 150, 62, p.eyes, mh)
    if p.stars is not None:
        stars(f, *mh.ap((138, 30)), p.stars)
    f.save(192, 128, fn, grounded(f))


def cat_frames():
    F = {}
    F['idle_0'] = CatPose(tail=0)
    F['idle_1'] = CatPose(sy=0.98, sx=1.01, hdy=1.2, tail=-8, eyes='closed')
    for i in range(4):
        ph = 2 * math.pi * i / 4
        sw = 9 * math.cos(ph)
        lift = [max(0.0, 5 * math.sin(ph + o)) for o in (0, math.pi, math.pi, 0)]
        F[f'walk_{i}'] = CatPose(dy=-1.6 * abs(math.sin(ph)), legs=[sw, -sw, -sw, sw], lift=lift,
                                 tail=7 * math.sin(ph), hdy=1.2 * abs(math.cos(ph)))
    F['die_0'] = CatPose(sy=0.72, sx=1.12, eyes='x', mouth='open', ears=25, tail=20, stars=0.4,
                         legs=[-6, 6, -6, 6])
    F['die_1'] = CatPose(sy=0.5, sx=1.1, eyes='x', mouth='tongue', ears=28, tail=35, stars=1.5,
                         legs=[-10, 10, -10, 10], hdy=6, htilt=-6)
    return F


CAT_ORDER = ['idle_0', 'idle_1'] + ['walk_%d' % i for i in range(4)] + ['die_0', 'die_1']


# --- the weasel --------------------------------------------------------------------------------------

class WeaselPose:
    def __init__(self, **kw):
        self.dy = 0.0; self.sx = 1.0; self.sy = 1.0; self.tilt = 0.0
        self.hdx = 0.0; self.hdy = 0.0; self.htilt = 0.0
        self.legs = [0.0, 0.0, 0.0, 0.0]
        self.lift = [0.0, 0.0, 0.0, 0.0]
        self.reach = 0.0                    # legs stretched fore and back (the leap)
        self.tail = 0.0
        self.eyes = 'mean'; self.mouth = 'shut'
        self.stars = None
        self.__dict__.update(kw)


W_BODY = blob([(66, 86), (80, 70), (112, 66), (150, 66), (178, 70), (190, 84), (178, 100), (140, 104), (100, 104), (74, 100)])
W_BODY_HI = blob([(72, 82), (84, 71), (112, 68), (150, 68), (174, 72), (182, 82), (170, 92), (130, 94), (96, 94), (76, 92)])
W_BELLY = blob([(150, 92), (184, 84), (190, 92), (172, 101), (146, 102)])
W_HEAD = blob([(180, 62), (196, 50), (214, 52), (230, 62), (238, 70), (232, 78), (214, 84), (192, 82), (180, 74)])
W_HEAD_HI = blob([(184, 61), (197, 52), (213, 54), (226, 62), (231, 68), (222, 72), (206, 76), (190, 74)])
W_EAR = ellipse(192, 52, 8, 7.5)
W_EAR_IN = ellipse(192.5, 52.5, 4.2, 4)


def draw_weasel(p, fn):
    c = WEASEL
    f = Figure()
    mb = T(0, p.dy) * R(p.tilt, 128, 100) * S(p.sx, p.sy, 128, G)
    mh = mb * T(p.hdx, p.hdy) * R(p.htilt, 190, 72)
    # the bushy tail with its dark tip
    mt = mb * R(p.tail, 70, 86)
    tail = blob([(72, 84), (50, 82), (30, 74), (16, 62), (10, 54)], 1.0, closed=False)
    f.add(tail, 'none', OUT, 16 + OW, m=mt)
    f.add(tail, 'none', c['shade'], 16, m=mt)
    f.add(blob([(24, 70), (16, 62), (10, 54)], 1.0, closed=False), 'none', c['dark'], 16, m=mt)
    f.add(blob([(66, 80), (48, 78), (32, 70)], 1.0, closed=False), 'none', c['fur'], 6, m=mt)
    hips = [(88, 98), (164, 98), (96, 100), (172, 100)]
    feet = []
    for k, (hx, hy) in enumerate(hips):
        back = k in (0, 2)
        fx = hx + p.legs[k] + (-p.reach if back else p.reach)
        fy = G - p.lift[k] - abs(p.reach) * 0.35
        feet.append((fx, fy))
    for k in (0, 1):
        f.limb([mb.ap(hips[k]), feet[k]], c['shade'], 10)
        f.add(ellipse(feet[k][0] + 2.5, feet[k][1], 6.5, 4.2), c['dark'], OUT, LW)
    # the long body, a cream chest
    f.solid(W_BODY, c['fur'], c['shade'], m=mb, hi=W_BODY_HI)
    f.add(W_BELLY, c['cream_sh'], m=mb)
    f.add(W_BELLY.tf(T(1, -1.5) * S(0.92, 0.85, 168, 92)), c['cream'], m=mb)
    for k in (2, 3):
        f.limb([mb.ap(hips[k]), feet[k]], c['fur'], 10)
        f.add(ellipse(feet[k][0] + 3, feet[k][1], 7, 4.5), c['dark'], OUT, LW)
    # head: ear, then a pointed face with a cream jaw
    f.add(W_EAR, OUT, OUT, OW, m=mh)
    f.add(W_EAR, c['shade'], m=mh)
    f.add(W_EAR_IN, c['cream_sh'], m=mh)
    f.solid(W_HEAD, c['fur'], c['shade'], m=mh, hi=W_HEAD_HI)
    f.add(blob([(196, 78), (214, 76), (230, 74), (222, 82), (204, 84)]), c['cream'], m=mh)
    if p.mouth in ('snarl', 'pant'):
        jaw = blob([(206, 74), (226, 71), (236, 73), (228, 82), (212, 83)]) if p.mouth == 'snarl' else \
            blob([(212, 75), (228, 73), (234, 75), (226, 80), (214, 80)])
        f.add(jaw, c['mouth'], OUT, 2.2, m=mh)
        if p.mouth == 'snarl':
            for x in (216, 226):
                f.add(poly([(x - 2.5, 73.5), (x + 2.5, 73), (x, 79)]), c['fang'], OUT, 1.4, m=mh)
        else:
            f.add(blob([(220, 78), (226, 78), (227, 84), (223, 86), (219, 83)]), '#FF8C9A', OUT, 1.8, m=mh)
    else:
        f.add(blob([(214, 75), (224, 76), (232, 74)], closed=False), 'none', OUT, 2.2, m=mh)
    f.add(ellipse(236.5, 68, 4.2, 3.4), c['nose'], m=mh)
    f.add(ellipse(235.6, 66.8, 1.3), SHINE, m=mh)
    for (x0, y0, x1, y1) in [(230, 70, 246, 66), (230, 73, 247, 74)]:
        f.add(poly([(x0, y0), (x1, y1)], False), 'none', OUT, 1.5, op=0.8, m=mh)
    f.add(ellipse(207, 72, 4.5, 2.6), BLUSH, op=0.45, m=mh)
    eye(f, 213, 62, p.eyes, mh, 0.95)
    if p.stars is not None:
        stars(f, *mh.ap((206, 34)), p.stars)
    f.save(256, 128, fn, grounded(f))


def weasel_frames():
    F = {}
    F['idle_0'] = WeaselPose()
    F['idle_1'] = WeaselPose(sy=0.97, sx=1.01, hdy=1.5, tail=-6)
    for i in range(4):
        ph = 2 * math.pi * i / 4
        sw = 10 * math.cos(ph)
        lift = [max(0.0, 5 * math.sin(ph + o)) for o in (0, math.pi, math.pi, 0)]
        # a weasel runs with its back arching up and flattening
        F[f'walk_{i}'] = WeaselPose(dy=-2.5 * abs(math.sin(ph)), sy=1 + 0.05 * math.sin(ph), legs=[sw, -sw, -sw, sw],
                                    lift=lift, tail=8 * math.sin(ph + 1), hdy=1.5 * math.cos(ph))
    F['attack_0'] = WeaselPose(dy=5, sy=0.86, sx=0.96, hdy=5, htilt=6, tail=-18, mouth='snarl',
                               legs=[6, -6, 6, -6])
    F['attack_1'] = WeaselPose(sx=1.1, sy=0.92, tilt=-8, reach=16, tail=14, mouth='snarl', hdx=4, htilt=-8)
    F['recover_0'] = WeaselPose(dy=2, sy=0.95, mouth='pant', eyes='half', hdy=3, tail=-4)
    F['recover_1'] = WeaselPose(dy=1, sy=0.97, mouth='pant', eyes='half', hdy=1.5, tail=4)
    F['die_0'] = WeaselPose(sy=0.72, sx=1.08, eyes='x', mouth='pant', tail=20, stars=0.4, legs=[-6, 6, -6, 6])
    F['die_1'] = WeaselPose(sy=0.5, sx=1.15, eyes='x', mouth='pant', tail=30, stars=1.5, legs=[-12, 12, -12, 12],
                            hdy=4)
    return F


WEASEL_ORDER = (['idle_0', 'idle_1'] + ['walk_%d' % i for i in range(4)] + ['attack_0', 'attack_1',
                'recover_0', 'recover_1', 'die_0', 'die_1'])


def write_atlas(name, order):
    with open(os.path.join(ART, name + '.atlas.json'), 'w') as f:
        f.write('{"name":%s,"pixelsPerUnit":128,\n "sprites":[\n' % json.dumps(name))
        f.write(',\n'.join('  ' + json.dumps({'name': n, 'svg': f'{name}/{n}.svg', 'pivot': [0.5, 0.5]},
                                             separators=(',', ':')) for n in order))
        f.write('\n]}\n')


if __name__ == '__main__':
    cats = cat_frames()
    for n in CAT_ORDER:
        draw_cat(cats[n], os.path.join(ART, 'cat', n + '.svg'))
    write_atlas('cat', CAT_ORDER)
    weasels = weasel_frames()
    for n in WEASEL_ORDER:
        draw_weasel(weasels[n], os.path.join(ART, 'weasel', n + '.svg'))
    write_atlas('weasel', WEASEL_ORDER)
    print(len(CAT_ORDER), 'cat frames,', len(WEASEL_ORDER), 'weasel frames')
