"""Tiny SVG builder: shapes as closed cubic-bezier outlines, affine transforms applied in Python
so the output only uses plain paths (what nanosvg rasterises reliably)."""
import math

K = 0.5522847498

def fmt(v):
    s = f"{v:.2f}".rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s

class Mat:
    def __init__(self, a=1, b=0, c=0, d=1, e=0, f=0):
        self.m = (a, b, c, d, e, f)
    def __mul__(self, o):  # self applied after o
        a, b, c, d, e, f = self.m
        A, B, C, D, E, F = o.m
        return Mat(a*A + c*B, b*A + d*B, a*C + c*D, b*C + d*D, a*E + c*F + e, b*E + d*F + f)
    def ap(self, p):
        a, b, c, d, e, f = self.m
        return (a*p[0] + c*p[1] + e, b*p[0] + d*p[1] + f)

def T(x, y): return Mat(1, 0, 0, 1, x, y)
def S(sx, sy=None, cx=0, cy=0):
    sy = sx if sy is None else sy
    return T(cx, cy) * Mat(sx, 0, 0, sy) * T(-cx, -cy)
def R(deg, cx=0, cy=0):
    r = math.radians(deg); c, s = math.cos(r), math.sin(r)
    return T(cx, cy) * Mat(c, s, -s, c) * T(-cx, -cy)
I = Mat()

class Shape:
    """List of sub-paths; each sub-path: start point + list of ('C',c1,c2,p) or ('L',p); closed flag."""
    def __init__(self, subs):
        self.subs = subs
    def tf(self, m):
        out = []
        for start, segs, closed in self.subs:
            ns = []
            for s in segs:
                if s[0] == 'C': ns.append(('C', m.ap(s[1]), m.ap(s[2]), m.ap(s[3])))
                else: ns.append(('L', m.ap(s[1])))
            out.append((m.ap(start), ns, closed))
        return Shape(out)
    def d(self):
        parts = []
        for start, segs, closed in self.subs:
            parts.append(f"M{fmt(start[0])} {fmt(start[1])}")
            for s in segs:
                if s[0] == 'C':
                    parts.append("C" + " ".join(f"{fmt(p[0])} {fmt(p[1])}" for p in s[1:]))
                else:
                    parts.append(f"L{fmt(s[1][0])} {fmt(s[1][1])}")
            if closed: parts.append("Z")
        return "".join(parts)
    def __add__(self, o):
        return Shape(self.subs + o.subs)

def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    kx, ky = rx*K, ry*K
    p = [(cx+rx, cy), (cx, cy+ry), (cx-rx, cy), (cx, cy-ry)]
    segs = [
        ('C', (cx+rx, cy+ky), (cx+kx, cy+ry), p[1]),
        ('C', (cx-kx, cy+ry), (cx-rx, cy+ky), p[2]),
        ('C', (cx-rx, cy-ky), (cx-kx, cy-ry), p[3]),
        ('C', (cx+kx, cy-ry), (cx+rx, cy-ky), p[0]),
    ]
    return Shape([(p[0], segs, True)])

def blob(pts, tension=1.0, closed=True):
    """Smooth curve through points (Catmull-Rom converted to cubic beziers)."""
    n = len(pts)
    segs = []
    rng = range(n) if closed else range(n-1)
    for i in rng:
        p0 = pts[(i-1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]; p2 = pts[(i+1) % n]
        p3 = pts[(i+2) % n] if (closed or i+2 < n) else pts[(i+1) % n]
        t = tension/6.0
        c1 = (p1[0] + (p2[0]-p0[0])*t, p1[1] + (p2[1]-p0[1])*t)
        c2 = (p2[0] - (p3[0]-p1[0])*t, p2[1] - (p3[1]-p1[1])*t)
        segs.append(('C', c1, c2, p2))
    return Shape([(pts[0], segs, closed)])

def poly(pts, closed=True):
    return Shape([(pts[0], [('L', p) for p in pts[1:]], closed)])

def rrect(x, y, w, h, r):
    k = r*(1-K)
    segs = [('L', (x+w-r, y)), ('C', (x+w-k, y), (x+w, y+k), (x+w, y+r)),
            ('L', (x+w, y+h-r)), ('C', (x+w, y+h-k), (x+w-k, y+h), (x+w-r, y+h)),
            ('L', (x+r, y+h)), ('C', (x+k, y+h), (x, y+h-k), (x, y+h-r)),
            ('L', (x, y+r)), ('C', (x, y+k), (x+k, y), (x+r, y))]
    return Shape([((x+r, y), segs, True)])

class Doc:
    # shift: the picture is drawn this far right of its own origin (a margin
    # added on the left without moving what was drawn before).
    def __init__(self, w, h, shift=0):
        self.w, self.h, self.shift = w, h, shift
        self.items = []
        self.defs = []
    def path(self, shape, fill='none', stroke=None, sw=None, op=None, cap='round', join='round'):
        a = [f'd="{shape.d()}"', f'fill="{fill}"']
        if stroke:
            a += [f'stroke="{stroke}"', f'stroke-width="{fmt(sw)}"', f'stroke-linejoin="{join}"', f'stroke-linecap="{cap}"']
        if op is not None: a.append(f'opacity="{fmt(op)}"')
        self.items.append('<path ' + ' '.join(a) + '/>')
    def lgrad(self, gid, x1, y1, x2, y2, stops):
        st = ''.join(f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else '') + '/>'
                     for (o, c, *rest) in stops for a in [rest[0] if rest else None])
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{st}</linearGradient>')
        return f'url(#{gid})'
    def rgrad(self, gid, cx, cy, r, stops):
        st = ''.join(f'<stop offset="{fmt(o)}" stop-color="{c}"' + (f' stop-opacity="{fmt(a)}"' if a is not None else '') + '/>'
                     for (o, c, *rest) in stops for a in [rest[0] if rest else None])
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{st}</radialGradient>')
        return f'url(#{gid})'
    def raw(self, s):
        self.items.append(s)
    def text(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">']
        if self.defs:
            out.append('<defs>' + ''.join(self.defs) + '</defs>')
        if self.shift:
            out.append(f'<g transform="translate({fmt(self.shift)} 0)">')
        out += self.items
        if self.shift:
            out.append('</g>')
        out.append('</svg>')
        return '\n'.join(out) + '\n'
    def save(self, fn):
        import os
        os.makedirs(os.path.dirname(fn), exist_ok=True)
        with open(fn, 'w') as f: f.write(self.text())
