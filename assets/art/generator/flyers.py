"""The flying enemies: the cave bat, the mountain star spirit and the mountain eagle with its rock, built
from parts and posed per frame in the ground enemies' style (outline pass, shade fill, lighter shape
shifted up-left; see enemies.py). Writes assets/art/bat/, assets/art/starspirit/ and assets/art/eagle/ with
bat.atlas.json, starspirit.atlas.json and eagle.atlas.json.

Frames face right; the pivot is the middle of the frame, where the flier's body centre (and its
collider's centre) is.
    bat (192x128):        idle_0..1 (wings wrapped, dozing at home), fly_0..3 (one wing beat, fangs out),
                          die_0 (knocked out, falling), die_1 (lying on the ground)
    starspirit (128x128): idle_0..1 (twinkling), ready_0..1 (squeezed, glaring, glowing hot),
                          dash_0..1 (stretched along the dash, a trail behind,
                          eyes screwed shut: the dash turns it to point its way, upside down for a dash to the left), die_0..1 (gone grey)
    eagle (256x256):      fly_0..3 (one wing beat), glide_0..1 (hovering), carry_0..3 and carry_glide_0..1
                          (talons down, clutching: the rock itself is its own sprite under them),
                          down_0..1 (the dive, wings up), die_0..1 (tumbling), rock (96x96, the stone)
Run: python3 assets/art/generator/flyers.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import Doc, T, S, R, I, ellipse, blob, poly  # noqa: E402
from enemies import Figure, eye, stars, write_atlas, OUT, OW, LW, SHINE, BLUSH, EYE  # noqa: E402

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')

BAT = dict(fur='#7A6A9C', shade='#5A4B7A', belly='#A796C4', wing='#4E4068', membrane='#8472AB',
           ear='#E79AB8', fang='#FEFEFE', mouth='#8E2B4A')
STAR = dict(gold='#FFD84A', shade='#F2AC2E', light='#FFF1A6', glow='#FFE98A', hot='#FFB347',
            grey='#BDB6A4', grey_sh='#9A937F', grey_li='#D8D2C2', cheek='#FF9A7A')
EAGLE = dict(brown='#8B5A3C', brown_sh='#6B4229', brown_li='#A87452', wing='#74482E', tip='#4A2C1C',
             head='#F6F2E8', head_sh='#D9D0BE', beak='#F7C843', beak_sh='#D99A22', leg='#F2B33D',
             claw='#3B2A20')
ROCK = dict(base='#9AA3B5', shade='#717A8F', light='#B8C0CF', crack='#4F566A')


def svg_save(f, w, h, fn, under=None):
    """Like Figure.save, with optional shapes drawn first straight on the document (a glow)."""
    d = Doc(w, h)
    if under:
        under(d)
    for sh, fill, stroke, sw, op in f.items:
        d.path(sh, fill, stroke, sw, op)
    d.save(fn)


def glow(d, x, y, r, colour, strength):
    gid = f'g{len(d.defs)}'
    d.path(ellipse(x, y, r), d.rgrad(gid, x, y, r, [(0, colour, strength), (0.55, colour, strength * 0.45),
                                                   (1, colour, 0)]))


def twinkle(f, x, y, r, colour, op=1.0):
    """A four-pointed sparkle."""
    k = r * 0.28
    f.add(poly([(x, y - r), (x + k, y - k), (x + r, y), (x + k, y + k), (x, y + r), (x - k, y + k),
                (x - r, y), (x - k, y - k)]), colour, op=op)


# --- the bat -----------------------------------------------------------------------------------------

class BatPose:
    def __init__(self, **kw):
        self.dy = 0.0; self.sx = 1.0; self.sy = 1.0; self.tilt = 0.0
        self.wing = 0.0       # wing angle in degrees (up is positive)
        self.spread = 1.0     # 1 open, smaller folded toward the body
        self.eyes = 'open'; self.mouth = 'fangs'
        self.ears = 0.0
        self.stars = None
        self.flat = False     # lying on the ground
        self.__dict__.update(kw)


# The left wing, its shoulder at (0, 0), spreading toward -x; the right wing is its mirror image.
BAT_WING = [(0, -6), (-14, -20), (-34, -26), (-56, -22), (-64, -12), (-58, 2), (-50, -2), (-44, 10), (-36, 4),
            (-28, 14), (-20, 8), (-10, 16), (0, 10)]
BAT_BONES = [[(0, -4), (-34, -24), (-62, -12)], [(-34, -24), (-50, -2)], [(-30, -20), (-36, 4)],
             [(-18, -14), (-20, 8)]]
BAT_BODY = ellipse(80, 70, 25, 23)
BAT_BODY_HI = ellipse(77.5, 66, 21, 18.5)
BAT_EAR_L = blob([(60, 56), (56, 30), (61, 26), (76, 48)], 0.5)
BAT_EAR_R = blob([(84, 48), (99, 26), (104, 30), (100, 56)], 0.5)
BAT_EAR_L_IN = blob([(63, 50), (61, 34), (71, 46)], 0.5)
BAT_EAR_R_IN = blob([(89, 46), (99, 34), (97, 50)], 0.5)


def bat_wing(f, c, m):
    f.add(blob(BAT_WING, 0.55), OUT, OUT, OW, m=m)
    f.add(blob(BAT_WING, 0.55), c['wing'], m=m)
    f.add(blob([(x * 0.86 - 3, y * 0.8 - 1) for x, y in BAT_WING[1:-1]], 0.55), c['membrane'], m=m)
    for bone in BAT_BONES:
        f.add(blob(bone, 0.8, closed=False), 'none', c['wing'], 3.0, m=m)


def draw_bat(p, fn):
    c = BAT
    f = Figure()
    mb = T(0, p.dy) * R(p.tilt, 80, 70) * S(p.sx, p.sy, 80, 70)
    # wings behind the body, one beat: rotated about the shoulders, folded by squeezing toward them
    left = mb * T(60, 66) * R(p.wing) * S(p.spread, 1.0)
    right = mb * T(160, 0) * S(-1, 1) * T(60, 66) * R(p.wing) * S(p.spread, 1.0)
    bat_wing(f, c, left)
    bat_wing(f, c, right)
    # ears, then the round body with a pale belly
    me_l = mb * R(-p.ears, 66, 50)
    me_r = mb * R(p.ears, 94, 50)
    for ear, inner, m in ((BAT_EAR_L, BAT_EAR_L_IN, me_l), (BAT_EAR_R, BAT_EAR_R_IN, me_r)):
        f.add(ear, OUT, OUT, OW, m=m)
        f.add(ear, c['fur'], m=m)
        f.add(inner, c['ear'], m=m)
    f.solid(BAT_BODY, c['fur'], c['shade'], m=mb, hi=BAT_BODY_HI)
    f.add(ellipse(80, 81, 13, 10), c['belly'], m=mb)
    # tufts on the head
    f.add(blob([(72, 48), (76, 43), (80, 48), (84, 43), (88, 48)], closed=False), 'none', c['shade'], 2.6, m=mb)
    # face: eyes, cheeks, a snub nose and the mouth
    eye(f, 71, 64, p.eyes, mb, 1.05)
    eye(f, 89, 64, p.eyes, mb, 1.05)
    f.add(ellipse(64, 73, 4.5, 2.6), BLUSH, op=0.55, m=mb)
    f.add(ellipse(96, 73, 4.5, 2.6), BLUSH, op=0.55, m=mb)
    f.add(ellipse(80, 71, 3.2, 2.2), c['shade'], m=mb)
    if p.mouth == 'fangs':
        f.add(blob([(73, 76), (80, 79.5), (87, 76)], closed=False), 'none', OUT, 2.2, m=mb)
        for x in (75.5, 84.5):
            f.add(poly([(x - 2.4, 77.2), (x + 2.4, 77.8), (x + 0.3, 83)]), c['fang'], OUT, 1.4, m=mb)
    elif p.mouth == 'open':
        f.add(blob([(74, 76), (86, 76), (84, 83), (76, 83)]), c['mouth'], OUT, 2.0, m=mb)
        for x in (76.5, 83.5):
            f.add(poly([(x - 2, 76.4), (x + 2, 76.4), (x, 80.5)]), c['fang'], OUT, 1.2, m=mb)
    else:
        f.add(blob([(75, 77), (80, 79), (85, 77)], closed=False), 'none', OUT, 2.0, m=mb)
    # little feet tucked under
    for x in (72, 88):
        f.add(ellipse(x, 93, 4.5, 3), c['shade'], OUT, LW, m=mb)
    if p.stars is not None:
        stars(f, *mb.ap((80, 36)), p.stars)
    # drawn on a 160-wide layout, centred in a wider frame so the spread wings fit
    f.save(192, 128, fn, T(16, 0))


def bat_frames():
    F = {}
    F['idle_0'] = BatPose(wing=-58, spread=0.42, eyes='closed', mouth='smile', dy=0)
    F['idle_1'] = BatPose(wing=-62, spread=0.40, eyes='closed', mouth='smile', dy=2.5, sy=0.98)
    beat = [(38, -3), (6, 0), (-30, 3), (6, 0)]
    for i, (a, dy) in enumerate(beat):
        F[f'fly_{i}'] = BatPose(wing=a, dy=dy, eyes='mean', ears=4 * math.sin(i * math.pi / 2))
    F['die_0'] = BatPose(wing=-45, spread=0.75, eyes='x', mouth='open', stars=0.4, tilt=14, ears=18)
    # on its back on the ground, wings flopped out to both sides
    F['die_1'] = BatPose(wing=-8, spread=0.9, eyes='x', mouth='open', stars=1.5, sy=0.82, sx=1.06, dy=12, ears=30)
    return F


BAT_ORDER = ['idle_0', 'idle_1'] + ['fly_%d' % i for i in range(4)] + ['die_0', 'die_1']


# --- the star spirit ---------------------------------------------------------------------------------

class StarPose:
    def __init__(self, **kw):
        self.sx = 1.0; self.sy = 1.0; self.tilt = 0.0; self.dy = 0.0; self.dx = 0.0
        self.eyes = 'open'; self.mouth = 'smile'
        self.glow = 0.55; self.glow_colour = STAR['glow']
        self.grey = False
        self.trail = 0        # speed streaks behind (to the left)
        self.sparkles = []    # (x, y, r)
        self.__dict__.update(kw)


def star_points(cx, cy, r, inner=0.52, rot=0.0):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + i * 36)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


STAR_BODY = blob(star_points(64, 66, 44), 0.35)
STAR_BODY_HI = blob(star_points(61.5, 62.5, 37, 0.5), 0.35)


def draw_star(p, fn):
    c = STAR
    f = Figure()
    m = T(p.dx, p.dy) * R(p.tilt, 64, 66) * S(p.sx, p.sy, 64, 66)
    base, shade, light = (c['grey'], c['grey_sh'], c['grey_li']) if p.grey else (c['gold'], c['shade'], c['light'])
    for k in range(p.trail):
        y = 50 + k * 16  # 50, 66, 82: even about the middle line
        f.add(poly([(12 + k * 6, y), (36 + k * 4, y)], False), 'none', c['light'], 6 - k, op=0.85, m=m)
    f.solid(STAR_BODY, light, shade, m=m, hi=STAR_BODY_HI)
    # a shine stroke on the upper arm
    f.add(blob([(52, 40), (58, 30), (62, 26)], closed=False), 'none', SHINE, 3.2, op=0.7, m=m)
    if p.eyes == 'streak':
        # Screwed shut along the body's middle line, so the face reads the same turned over
        # (the dash turns the whole spirit to point along it).
        for x in (55, 73):
            f.add(poly([(x - 5, 65), (x + 5, 65)], False), 'none', EYE, 3.2, m=m)
        f.add(ellipse(45, 65, 4.2, 2.6), c['cheek'], op=0.5, m=m)
        f.add(ellipse(83, 65, 4.2, 2.6), c['cheek'], op=0.5, m=m)
    else:
        eye(f, 55, 66, p.eyes, m, 1.1)
        eye(f, 73, 66, p.eyes, m, 1.1)
        f.add(ellipse(47, 76, 4.8, 2.8), c['cheek'], op=0.5 if not p.grey else 0.25, m=m)
        f.add(ellipse(81, 76, 4.8, 2.8), c['cheek'], op=0.5 if not p.grey else 0.25, m=m)
    if p.mouth == 'none':
        pass
    elif p.mouth == 'smile':
        f.add(blob([(59, 77), (64, 81), (69, 77)], closed=False), 'none', OUT, 2.2, m=m)
    elif p.mouth == 'grit':
        f.add(blob([(57, 77), (71, 77), (69, 82), (59, 82)]), '#FEFEFE', OUT, 2.0, m=m)
        f.add(poly([(64, 77), (64, 82)], False), 'none', OUT, 1.4, m=m)
    elif p.mouth == 'o':
        f.add(ellipse(64, 80, 3.6, 4.2), '#8E2B2A', OUT, 2.0, m=m)
    else:
        f.add(blob([(58, 80), (64, 77), (70, 80)], closed=False), 'none', OUT, 2.2, m=m)
    for (x, y, r) in p.sparkles:
        twinkle(f, x, y, r, '#FFFFFF' if not p.grey else c['grey_li'], 0.95)

    def under(d):
        if p.glow > 0:
            glow(d, *m.ap((64, 66)), 62, p.glow_colour, p.glow)
    svg_save(f, 128, 128, fn, under)


def star_frames():
    F = {}
    F['idle_0'] = StarPose(sparkles=[(20, 24, 7), (108, 36, 5), (104, 104, 4)])
    F['idle_1'] = StarPose(tilt=-6, dy=-2, sy=1.02, glow=0.45, eyes='open',
                           sparkles=[(24, 30, 4), (106, 28, 7), (22, 100, 5)])
    F['ready_0'] = StarPose(sx=1.12, sy=0.86, dy=4, tilt=10, eyes='mean', mouth='grit', glow=0.8,
                            glow_colour=STAR['hot'], sparkles=[(16, 28, 6), (112, 30, 6)])
    F['ready_1'] = StarPose(sx=1.16, sy=0.82, dy=5, tilt=14, eyes='mean', mouth='grit', glow=0.95,
                            glow_colour=STAR['hot'], sparkles=[(14, 34, 7), (114, 26, 5), (110, 100, 5)])
    F['dash_0'] = StarPose(sx=1.22, sy=0.8, eyes='streak', mouth='none', glow=0.7, trail=3, dx=8)
    F['dash_1'] = StarPose(sx=1.26, sy=0.78, eyes='streak', mouth='none', glow=0.6, trail=3, dx=10)
    F['die_0'] = StarPose(grey=True, glow=0, eyes='x', mouth='o', tilt=-14, sy=0.94)
    F['die_1'] = StarPose(grey=True, glow=0, eyes='x', mouth='flat', tilt=-28, sx=0.92, sy=0.86, dy=8)
    return F


STAR_ORDER = ['idle_0', 'idle_1', 'ready_0', 'ready_1', 'dash_0', 'dash_1', 'die_0', 'die_1']


# --- the eagle ---------------------------------------------------------------------------------------

class EaglePose:
    def __init__(self, **kw):
        self.dy = 0.0; self.tilt = 0.0; self.sx = 1.0; self.sy = 1.0
        self.wing = 0.0        # wing angle (up positive)
        self.far = None        # the far wing's angle (default: the near one's)
        self.fold = 1.0        # wing length
        self.talons = 'tucked'  # tucked | down (clutching under the body)
        self.eyes = 'mean'; self.beak = 'shut'
        self.stars = None
        self.tail = 0.0
        self.__dict__.update(kw)


# The near wing, its shoulder at (0, 0), reaching back and out toward -x, with finger feathers at the end.
E_WING = [(6, -4), (-20, -16), (-52, -22), (-84, -24), (-104, -20), (-112, -12), (-100, -6), (-108, 2),
          (-94, 4), (-100, 12), (-84, 10), (-86, 18), (-66, 14), (-40, 16), (-14, 12), (4, 8)]
E_WING_HI = [(2, -4), (-20, -13), (-50, -18), (-80, -19), (-70, -6), (-40, 0), (-14, 2)]
E_FEATHERS = [[(-62, -2), (-78, 8)], [(-44, 0), (-58, 10)], [(-28, 2), (-40, 10)]]
E_BODY = blob([(84, 96), (100, 80), (130, 74), (160, 76), (178, 86), (176, 104), (156, 114), (124, 116), (96, 110)])
E_BODY_HI = blob([(92, 94), (104, 82), (130, 77), (158, 79), (170, 88), (160, 98), (128, 104), (100, 102)])
E_HEAD = blob([(164, 70), (176, 58), (194, 54), (210, 60), (216, 72), (206, 84), (186, 88), (170, 84)])
E_HEAD_HI = blob([(170, 68), (180, 59), (194, 57), (206, 62), (208, 70), (196, 76), (178, 78)])
E_BEAK = blob([(206, 64), (222, 62), (234, 70), (232, 82), (226, 78), (214, 80), (206, 76)], 0.6)
E_TAIL = [(88, 96), (60, 86), (48, 92), (54, 98), (46, 104), (58, 108), (54, 116), (90, 106)]


def eagle_wing(f, c, m, dark):
    f.add(blob(E_WING, 0.5), OUT, OUT, OW, m=m)
    f.add(blob(E_WING, 0.5), c['tip'] if dark else c['wing'], m=m)
    f.add(blob(E_WING_HI, 0.6), c['wing'] if dark else c['brown_li'], m=m)
    for fe in E_FEATHERS:
        f.add(poly(fe, False), 'none', c['tip'], 2.4, m=m)


def draw_eagle(p, fn):
    c = EAGLE
    f = Figure()
    mb = T(0, p.dy) * R(p.tilt, 130, 96) * S(p.sx, p.sy, 130, 96)
    far = p.wing if p.far is None else p.far
    # the far wing behind everything, a shade darker
    eagle_wing(f, c, mb * T(138, 84) * R(far) * S(p.fold * 0.9, 0.9), True)
    # the tail fan
    mt = mb * R(p.tail, 90, 100)
    f.add(blob(E_TAIL, 0.4), OUT, OUT, OW, m=mt)
    f.add(blob(E_TAIL, 0.4), c['head_sh'], m=mt)
    f.add(blob([(86, 98), (62, 90), (56, 98), (62, 104), (86, 104)], 0.5), c['head'], m=mt)
    # legs: tucked under the belly, or hanging with the talons closed around the rock below
    if p.talons == 'down':
        for x, lean in ((126, -3), (146, 3)):
            top, foot = mb.ap((x, 108)), mb.ap((x + lean, 156))
            f.limb([top, foot], c['leg'], 7)
            fx, fy = foot
            for dx in (-8, 0, 8):
                f.add(blob([(fx, fy), (fx + dx * 1.1, fy + 7), (fx + dx * 0.6, fy + 13)], closed=False),
                      'none', c['claw'], 3.6)
    else:
        for x in (128, 146):
            f.add(ellipse(x, 114, 7, 4.5), c['leg'], OUT, LW, m=mb)
    # body, with a pale breast under the neck
    f.solid(E_BODY, c['brown'], c['brown_sh'], m=mb, hi=E_BODY_HI)
    f.add(blob([(160, 84), (176, 88), (172, 100), (158, 100)], 0.6), c['brown_li'], m=mb)
    # head, beak and eye
    mh = mb
    f.solid(E_HEAD, c['head'], c['head_sh'], m=mh, hi=E_HEAD_HI)
    f.add(blob([(168, 82), (176, 86), (186, 88), (178, 92), (166, 90)], 0.6), c['head_sh'], m=mh)
    f.add(E_BEAK, OUT, OUT, OW * 0.8, m=mh)
    f.add(E_BEAK, c['beak_sh'], m=mh)
    f.add(blob([(207, 65), (221, 63.5), (230, 70), (222, 72), (210, 72)], 0.6), c['beak'], m=mh)
    if p.beak == 'open':
        f.add(blob([(212, 76), (228, 76), (226, 88), (214, 84)], 0.6), c['beak_sh'], OUT, 2.2, m=mh)
    f.add(poly([(208, 73), (226, 73)], False), 'none', OUT, 2.0, m=mh)
    f.add(ellipse(214, 66.5, 2.0, 1.4), OUT, m=mh)
    # a fierce brow over the eye
    eye(f, 196, 67, p.eyes, mh, 1.0)
    if p.eyes in ('mean', 'open'):
        f.add(poly([(186, 58), (204, 62)], False), 'none', c['brown_sh'], 4.5, m=mh)
    # the near wing over the body
    eagle_wing(f, c, mb * T(140, 88) * R(p.wing) * S(p.fold, 1.0), False)
    if p.stars is not None:
        stars(f, *mh.ap((190, 36)), p.stars)
    # drawn on a 256x192 layout, centred in a square frame so a raised or lowered wing fits
    f.save(256, 256, fn, T(0, 32))


def eagle_frames():
    F = {}
    beat = [(42, 30, -4), (8, 4, 0), (-34, -26, 4), (8, 4, 0)]
    for i, (near, far, dy) in enumerate(beat):
        F[f'fly_{i}'] = EaglePose(wing=near, far=far, dy=dy, tail=3 * math.sin(i * math.pi / 2))
        F[f'carry_{i}'] = EaglePose(wing=near, far=far, dy=dy, talons='down', tail=3 * math.sin(i * math.pi / 2))
    for i, (near, far, dy) in enumerate([(12, 8, 0), (4, 0, 2)]):
        F[f'glide_{i}'] = EaglePose(wing=near, far=far, dy=dy)
        F[f'carry_glide_{i}'] = EaglePose(wing=near, far=far, dy=dy, talons='down')
    F['down_0'] = EaglePose(tilt=34, wing=64, far=56, fold=0.82, talons='down', beak='open', tail=-10)
    F['down_1'] = EaglePose(tilt=40, wing=72, far=62, fold=0.78, talons='down', beak='open', tail=-14)
    F['die_0'] = EaglePose(tilt=-24, wing=-50, far=60, fold=0.9, eyes='x', beak='open', stars=0.4)
    F['die_1'] = EaglePose(tilt=-160, wing=40, far=-40, fold=0.85, eyes='x', beak='open', stars=1.5)
    return F


EAGLE_ORDER = (['fly_%d' % i for i in range(4)] + ['glide_0', 'glide_1'] + ['carry_%d' % i for i in range(4)] +
               ['carry_glide_0', 'carry_glide_1', 'down_0', 'down_1', 'die_0', 'die_1'])


def draw_rock(fn):
    c = ROCK
    f = Figure()
    outline = blob([(18, 40), (30, 20), (52, 14), (72, 22), (82, 42), (78, 66), (58, 80), (32, 78), (16, 62)], 0.5)
    hi = blob([(24, 40), (34, 24), (52, 19), (68, 26), (70, 44), (52, 56), (30, 58)], 0.5)
    f.solid(outline, c['light'], c['shade'], hi=hi)
    f.add(ellipse(40, 34, 7, 4.5), c['base'], op=0.9)
    f.add(blob([(52, 30), (48, 42), (56, 50)], closed=False), 'none', c['crack'], 2.6)
    f.add(blob([(30, 60), (40, 64), (44, 72)], closed=False), 'none', c['crack'], 2.2)
    f.add(ellipse(36, 32, 4, 2.4), SHINE, op=0.55)
    f.save(96, 96, fn, T(0, 1))


if __name__ == '__main__':
    bats = bat_frames()
    for n in BAT_ORDER:
        draw_bat(bats[n], os.path.join(ART, 'bat', n + '.svg'))
    write_atlas('bat', BAT_ORDER)
    spirits = star_frames()
    for n in STAR_ORDER:
        draw_star(spirits[n], os.path.join(ART, 'starspirit', n + '.svg'))
    write_atlas('starspirit', STAR_ORDER)
    eagles = eagle_frames()
    for n in EAGLE_ORDER:
        draw_eagle(eagles[n], os.path.join(ART, 'eagle', n + '.svg'))
    draw_rock(os.path.join(ART, 'eagle', 'rock.svg'))
    write_atlas('eagle', EAGLE_ORDER + ['rock'])
    print(len(BAT_ORDER), 'bat frames,', len(STAR_ORDER), 'star spirit frames,', len(EAGLE_ORDER) + 1, 'eagle frames')
