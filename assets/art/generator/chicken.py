"""The chicken, built from parts and posed per frame. Body colours are the recolour keys."""
import math, sys
from svg import *

OUT = '#3B2A20'      # warm dark outline
BODY = '#FFFFFF'     # recolour key: body
SHADE = '#E4E4E4'    # recolour key: body shade
COMB = '#E8413C'
COMB_SH = '#C4302C'
BEAK = '#F7A531'
BEAK_SH = '#D9841C'
EYE = '#2B1D16'
SHINE = '#FEFEFE'    # eye shine: deliberately not #FFFFFF so it never recolours
BLUSH = '#FF8C9A'
STAR = '#FFD23F'
MOUTH = '#B8322E'
OW = 7.0             # silhouette outline pass width (3.5 px visible outside)
LW = 3.0             # inner line width
G = 122.5            # centre line of the toes; outline reaches 127.5

class Pose:
    def __init__(self, **kw):
        self.sx = 1.0; self.sy = 1.0; self.dx = 0.0; self.dy = 0.0; self.tilt = 0.0
        self.hdx = 0.0; self.hdy = 0.0; self.htilt = 0.0
        self.eye = 'open'; self.beak = 'closed'
        self.wing = 0.0; self.farwing = None
        self.legs = 'stand'   # 'stand' | 'none' | list of (ankle_x, ankle_y, knee_bend, toe_angle)
        self.stars = None; self.zs = None; self.feathers = None
        self.whole = None     # extra transform for the whole figure (lying down etc.)
        self.legs_local = False; self.ground = False   # shift the figure so its lowest point sits on the baseline
        self.__dict__.update(kw)

def body_m(p):
    m = T(p.dx, p.dy) * R(p.tilt, 64, 110) * S(p.sx, p.sy, 64, 113)
    return m

def head_m(p, mb):
    return mb * T(p.hdx, p.hdy) * R(p.htilt, 80, 68)

# --- parts in local coordinates -------------------------------------------------
BODY_E = ellipse(62, 86, 34, 27)
BODY_HI = ellipse(60.5, 81.5, 31.5, 22.5)
HEAD_E = ellipse(84, 52, 19, 18)
HEAD_HI = ellipse(83, 50, 18, 16)
COMB_S = blob([(71, 40), (69, 33), (72, 27.5), (77.5, 29.5), (80, 23), (86, 22), (88.5, 28), (94, 27.5), (96.5, 33), (93, 41)])
COMB_HI = blob([(75, 38), (74, 33), (77, 31.5), (81, 27), (85, 26.5), (87, 31), (92, 31), (91, 38)])
TAIL_S = blob([(40, 74), (30, 68), (22, 57), (20, 47), (26, 46), (31, 52), (30, 41), (37, 39), (40, 50), (44, 45), (49, 48), (50, 62)])
TAIL_HI = blob([(42, 70), (34, 64), (28, 56), (30, 55), (35, 58), (37, 49), (40, 56), (45, 52), (47, 62)])
WATTLE = blob([(96, 58), (102, 59), (102.5, 66), (98.5, 69), (94.5, 64)])
WING = blob([(9, -3), (10, 7), (1, 15.5), (-13, 17.5), (-27, 13), (-21, 9.5), (-29, 5.5), (-20, 0), (-24, -4), (-8, -7)])
WING_HI = blob([(6, -3.5), (6.5, 4), (-1, 10), (-12, 11), (-20, 8), (-15, 3), (-18, -1), (-7, -4.5)])
SPREAD = blob([(7, -4), (-6, -10.5), (-22, -13), (-39, -10), (-34, -4.5), (-37, 0.5), (-28, 1.5), (-30, 7), (-19, 5.5), (-19, 11), (-8, 8), (5, 6)])
SPREAD_HI = blob([(3, -3.5), (-8, -7.5), (-22, -9), (-31, -7), (-27, -3), (-19, -1.5), (-10, 1), (1, 2)])
SHOULDER = (60, 77)
FAR_SHOULDER = (64, 69)

def star(cx, cy, r, rot=0):
    pts = []
    for i in range(10):
        a = math.radians(rot - 90 + i*36)
        rr = r if i % 2 == 0 else r*0.48
        pts.append((cx + rr*math.cos(a), cy + rr*math.sin(a)))
    return poly(pts)

def beak_shapes(kind):
    if kind == 'open':
        up = blob([(99, 44.5), (107, 47), (114, 51.5), (106, 53), (99.5, 52.5)], 0.6)
        lo = blob([(99.5, 54.5), (106, 56), (111, 58.5), (105, 61), (99, 60)], 0.6)
        mouth = blob([(98, 50), (106, 53), (104, 56.5), (98, 57)])
        return [('mouth', mouth), ('b', up), ('b', lo)]
    return [('b', blob([(99, 45), (107, 47.5), (114.5, 53), (107, 57.5), (99, 60), (97, 52.5)], 0.55))]

def draw(p, fn):
    d = Doc(128, 128)
    items = []   # (shape, fill, stroke, width, opacity) in figure space, drawn in order
    mb = body_m(p)
    mh = head_m(p, mb)

    def add(shape, fill='none', stroke=None, sw=None, op=None, m=None):
        items.append((shape.tf(m) if m else shape, fill, stroke, sw, op))

    def wing_at(shoulder, angle, m, far=False):
        # a raised wing lifts off the side so it shows above the back
        lift = max(0.0, min(angle, 90.0) - 10.0) / 80.0
        wm = m * T(shoulder[0] + 3*lift, shoulder[1] - 9*lift) * R(angle)
        spread = angle >= 30
        w, hi = (SPREAD, SPREAD_HI) if spread else (WING, WING_HI)
        if spread:
            # spread wings fan up and back, away from the head
            a = 22 + (angle - 30)*0.55
            wm = m * T(shoulder[0] - 7, shoulder[1] - 3) * R(a) * S(1.12)
        if far:
            add(w, OUT, OUT, OW, m=wm)
            add(w, SHADE, m=wm)
        else:
            add(w, SHADE, OUT, LW + (1 if spread else 0), m=wm)
            add(hi, BODY, m=wm * T(-0.5, -1.5))

    # far wing behind everything
    if p.farwing is not None:
        wing_at(FAR_SHOULDER, p.farwing, mb, far=True)

    # legs
    if p.legs != 'none':
        legs = p.legs
        if legs == 'stand':
            legs = [(57, G, 0, 0), (70, G, 0, 0)]
        hips = [mb.ap((56, 106)), mb.ap((69, 106))]
        if p.legs_local:
            legs = [(*mb.ap((x, y)), b, t) for (x, y, b, t) in legs]
        for (hip, (ax, ay, bend, toe)) in zip(hips, legs):
            mx, my = (hip[0] + ax)/2, (hip[1] + ay)/2
            vx, vy = ax - hip[0], ay - hip[1]
            ln = math.hypot(vx, vy) or 1
            knee = (mx + (-vy/ln)*bend*-1, my + (vx/ln)*bend*-1)
            ta = math.radians(toe)
            front = (ax + 8*math.cos(ta), ay + 8*math.sin(ta))
            back = (ax - 3.5*math.cos(ta), ay - 3.5*math.sin(ta))
            leg = blob([hip, knee, (ax, ay)], 0.0, closed=False) if bend else poly([hip, (ax, ay)], closed=False)
            foot = poly([back, front], closed=False)
            frontup = (ax + 6*math.cos(ta - 0.55), ay + 6*math.sin(ta - 0.55))
            toes = poly([(ax, ay), frontup], closed=False)
            for sh in (leg, foot, toes):
                add(sh, 'none', OUT, 10.5)
            for sh in (leg, foot, toes):
                add(sh, 'none', BEAK, 4.5)

    # tail (own outline so a line separates it from the body)
    add(TAIL_S, OUT, OUT, OW, m=mb)
    add(TAIL_S, SHADE, m=mb)
    add(TAIL_HI, BODY, m=mb)
    # comb behind the head
    add(COMB_S, OUT, OUT, OW, m=mh)
    add(COMB_S, COMB_SH, m=mh)
    add(COMB_HI, COMB, m=mh)
    # body + head silhouette: outline pass then fill pass, so they read as one shape
    add(BODY_E, OUT, OUT, OW, m=mb)
    add(HEAD_E, OUT, OUT, OW, m=mh)
    add(BODY_E, SHADE, m=mb)
    add(BODY_HI, BODY, m=mb)
    add(HEAD_E, SHADE, m=mh)
    add(HEAD_HI, BODY, m=mh)
    # patch the neck so the head's shade ring does not cut across the body
    add(ellipse(74, 66, 12, 8), BODY, m=mb)
    # near wing
    wing_at(SHOULDER, p.wing, mb)
    # face
    add(WATTLE, COMB, OUT, LW - 0.5, m=mh)
    for kind, sh in beak_shapes(p.beak):
        if kind == 'mouth':
            add(sh, MOUTH, OUT, LW - 0.5, m=mh)
        else:
            add(sh, BEAK, OUT, LW - 0.5, m=mh)
    if p.beak == 'closed':
        add(poly([(100, 53), (108, 53.5)], False), 'none', BEAK_SH, 1.6, m=mh)
    add(ellipse(86.5, 60.5, 4.8, 2.8), BLUSH, op=0.6, m=mh)
    ex, ey = 90, 49
    if p.eye in ('open', 'wide'):
        s = 1.25 if p.eye == 'wide' else 1.0
        add(ellipse(ex, ey, 3.6*s, 5.0*s), EYE, m=mh)
        add(ellipse(ex + 1.2*s, ey - 2*s, 1.4*s), SHINE, m=mh)
    elif p.eye == 'blink':
        add(blob([(ex - 4, ey + 0.5), (ex, ey + 2), (ex + 4, ey + 0.5)], closed=False), 'none', EYE, 2.4, m=mh)
    elif p.eye == 'closed':
        add(blob([(ex - 4, ey), (ex, ey + 3), (ex + 4, ey)], closed=False), 'none', EYE, 2.4, m=mh)
    elif p.eye == 'happy':
        add(blob([(ex - 4, ey + 2), (ex, ey - 2.5), (ex + 4, ey + 2)], closed=False), 'none', EYE, 2.6, m=mh)
    elif p.eye == 'x':
        add(poly([(ex - 3.5, ey - 3.5), (ex + 3.5, ey + 3.5)], False), 'none', EYE, 2.6, m=mh)
        add(poly([(ex + 3.5, ey - 3.5), (ex - 3.5, ey + 3.5)], False), 'none', EYE, 2.6, m=mh)
    elif p.eye == 'swirl':
        pts = []
        for i in range(26):
            t = i/25*3.2*math.pi
            r = 0.6 + 4.2*i/25
            pts.append((ex + r*math.cos(t + p.swirl), ey + r*math.sin(t + p.swirl)))
        add(blob(pts, closed=False), 'none', EYE, 1.8)
        items[-1] = (items[-1][0].tf(mh), *items[-1][1:])

    # extras in figure space (after head transform for stars)
    if p.stars is not None:
        cxo, cyo = mh.ap((82, 17))
        order = []
        for k in range(3):
            a = p.stars + k*2*math.pi/3
            x, y = cxo + 23*math.cos(a), cyo + 6*math.sin(a)
            order.append((math.sin(a), x, y, a))
        for sn, x, y, a in sorted(order):
            r = 5.2 + 1.6*sn
            add(star(x, y, r, math.degrees(a)*0.5), STAR, OUT, 2.4)
    if p.feathers:
        for (x, y, ang, sc) in p.feathers:
            fm = T(x, y) * R(ang) * S(sc)
            add(blob([(0, -7), (3.5, -2), (2.5, 5), (0, 8), (-2.5, 5), (-3.5, -2)]), BODY, OUT, 2.2, m=fm)
            add(poly([(0, -4), (0, 7)], False), 'none', SHADE, 1.4, m=fm)

    whole = p.whole or I
    if p.ground:
        ys = []
        xs = []
        for sh, fill, stroke, sw, op in items:
            for st, segs, _ in sh.tf(whole).subs:
                for pt in [st] + [q for s in segs for q in s[1:]]:
                    ys.append(pt[1] + (sw or 0)/2 if stroke else pt[1]); xs.append(pt[0])
        whole = T((128 - max(xs) - min(xs))/2, 127.5 - max(ys)) * whole
    for sh, fill, stroke, sw, op in items:
        d.path(sh.tf(whole), fill, stroke, sw, op)
    if p.zs is not None:
        for (x, y, s, o) in p.zs:
            z = poly([(x - s, y - s), (x + s, y - s), (x - s, y + s), (x + s, y + s)], False)
            d.path(z, 'none', OUT, 3.2 + s*0.25, op=o, join='round')
            d.path(z, 'none', SHINE, 1.4 + s*0.12, op=o, join='round')
    d.save(fn)

def walk_legs(phase):
    out = []
    for k, hx in enumerate((57, 70)):
        ph = 2*math.pi*(phase + 0.5*k)
        x = hx - 8*math.cos(ph)
        lift = 5.5*max(0.0, math.sin(ph))
        out.append((x, G - lift, 3*max(0.0, math.sin(ph)), -12*max(0.0, math.sin(ph))))
    return out

def frames():
    F = {}
    # idle: gentle breathing, blink on the last frame
    for i, (sy, hy) in enumerate([(1.0, 0), (0.985, 0.8), (0.975, 1.4), (0.985, 0.8)]):
        F[f'idle_{i}'] = Pose(sy=sy, sx=1 + (1 - sy)*0.6, hdy=hy, eye='blink' if i == 3 else 'open', wing=-2*i % 3)
    for i in range(6):
        ph = i/6
        bob = -2.2*abs(math.sin(2*math.pi*ph))
        F[f'walk_{i}'] = Pose(dy=bob, tilt=3, hdx=1.5, hdy=abs(math.cos(2*math.pi*ph))*1.2,
                              legs=walk_legs(ph), wing=6*math.sin(2*math.pi*ph))
    F['jump_0'] = Pose(sx=1.09, sy=0.86, dy=4, legs=[(55, G, 4, 0), (68, G, 4, 0)], wing=14, hdy=3)
    F['rise_0'] = Pose(sx=0.93, sy=1.08, dy=-6, tilt=-6, legs=[(50, G - 6, -4, 30), (62, G - 8, -5, 35)], wing=-18, beak='closed')
    F['fall_0'] = Pose(dy=-6, legs=[(60, G - 2, 2, -15), (74, G - 4, 3, -20)], wing=60, farwing=75, eye='wide', beak='open', hdy=-2)
    for i, a in enumerate([80, 38, -12, 52]):
        F[f'flap_{i}'] = Pose(dy=-6 + [0, 1, 2, 1][i], legs=[(59, G - 3, 2, -10), (72, G - 4, 2, -12)], wing=a, farwing=a + 14,
                              eye='open', beak='closed', hdy=[1, 0, -1, 0][i])
    F['land_0'] = Pose(sx=1.14, sy=0.8, dy=5, legs=[(54, G, 5, 0), (71, G, 5, 0)], wing=30, farwing=25, hdy=4, eye='blink')
    F['land_1'] = Pose(sx=1.04, sy=0.94, dy=1.5, legs=[(56, G, 2, 0), (70, G, 2, 0)], wing=8, hdy=1.5)
    for i in range(4):
        F[f'stun_{i}'] = Pose(tilt=[-4, 0, 4, 0][i], htilt=[-6, 0, 6, 0][i], eye='swirl', swirl=i*math.pi/2,
                              beak='open', stars=i*math.pi/6, wing=10)
    F['dead_0'] = Pose(sx=1.1, sy=1.04, dy=-4, eye='x', beak='open', wing=80, farwing=100, legs=[(54, G - 2, 0, 10), (73, G - 2, 0, -10)],
                       feathers=[(22, 30, -30, 0.9), (110, 20, 35, 0.8), (40, 14, 10, 0.7)])
    F['dead_1'] = Pose(eye='x', beak='open', wing=15, whole=R(-165, 64, 90), ground=True, legs_local=True,
                       legs=[(52, G + 9, 0, 20), (69, G + 7, 0, -15)], htilt=30,
                       feathers=[(30, 60, -60, 0.8), (104, 50, 40, 0.7)])
    F['falldead_0'] = Pose(eye='x', beak='open', wing=95, farwing=115, tilt=-14, dy=-8, hdy=-2,
                           legs=[(56, G - 7, -3, 30), (69, G - 8, -3, 25)], feathers=[(24, 22, -20, 0.8), (108, 16, 30, 0.7)])
    zsets = [
        [(103, 30, 3.2, 1.0)],
        [(106, 24, 3.8, 1.0), (101, 33, 2.6, 0.9)],
        [(110, 16, 4.4, 1.0), (104, 27, 3.2, 1.0)],
        [(114, 9, 4.8, 0.6), (107, 21, 3.8, 1.0), (101, 32, 2.6, 0.8)],
    ]
    for i, sy in enumerate([1.0, 1.02, 1.035, 1.02]):
        F[f'sleep_{i}'] = Pose(legs='none', dy=11, sy=0.93*sy, sx=1.04, hdx=-3, hdy=7, htilt=8, eye='closed', wing=-4, zs=zsets[i])
    cheer = [dict(sx=1.06, sy=0.9, dy=3, wing=35, farwing=48, legs=[(56, G, 3, 0), (70, G, 3, 0)]),
             dict(sx=0.95, sy=1.06, dy=-8, wing=105, farwing=125, legs=[(55, G - 8, -2, 20), (69, G - 9, -2, 20)]),
             dict(sy=1.02, dy=-12, wing=70, farwing=88, legs=[(56, G - 9, -2, 15), (70, G - 10, -2, 15)]),
             dict(dy=-4, wing=90, farwing=108, legs=[(57, G - 2, 0, 0), (70, G - 2, 0, 0)])]
    for i, c in enumerate(cheer):
        F[f'cheer_{i}'] = Pose(eye='happy', beak='open', **c)
    return F

ORDER = (['idle_%d' % i for i in range(4)] + ['walk_%d' % i for i in range(6)] + ['jump_0', 'rise_0', 'fall_0'] +
         ['flap_%d' % i for i in range(4)] + ['land_0', 'land_1'] + ['stun_%d' % i for i in range(4)] +
         ['dead_0', 'dead_1', 'falldead_0'] + ['sleep_%d' % i for i in range(4)] + ['cheer_%d' % i for i in range(4)])

if __name__ == '__main__':
    import os
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'chicken')
    F = frames()
    for name in ORDER:
        draw(F[name], f'{outdir}/{name}.svg')
    print(len(ORDER), 'frames')
