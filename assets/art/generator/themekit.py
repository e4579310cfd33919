"""Shared pieces for the chapter themes (forest, mountain, cave, temple): the ground tile layout the farm
uses (same names and sizes, so a map swaps its theme by tileset), the floating platform, seamless
background helpers and the atlas writer. Each theme script supplies its own drawing callbacks."""
import json, math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *

W = 1920
E, F = -30, 158   # boxes that run past the tile so outlines appear only on exposed edges

# ground pieces: name, body box, cap ends (None: no cap; a pair: left/right end or None to run on)
GROUND = [
    ('grass_top', (E, 12, F, F), (None, None)),
    ('grass_left', (10, 12, F, F), (3, None)),
    ('grass_right', (E, 12, 118, F), (None, 125)),
    ('grass_single', (10, 12, 118, F), (3, 125)),
    ('dirt', (E, E, F, F), None),
    ('dirt_alt', (E, E, F, F), None),
    ('dirt_left', (10, E, F, F), None),
    ('dirt_right', (E, E, 118, F), None),
    ('dirt_bottom', (E, E, F, 118), None),
    ('dirt_bottom_left', (10, E, F, 118), None),
    ('dirt_bottom_right', (E, E, 118, 118), None),
]
PLATFORMS = [('platform_mid', (None, None)), ('platform_left', (4, None)), ('platform_right', (None, 124)),
             ('platform_single', (4, 124))]


class Theme:
    def __init__(self, name, outdir=None):
        self.name = name
        here = os.path.dirname(os.path.abspath(__file__))
        self.outdir = outdir or os.path.join(here, '..', name)
        self.rows = []

    def save(self, d, sprite, pivot=(0.0, 0.0)):
        d.save(os.path.join(self.outdir, sprite + '.svg'))
        self.rows.append({'name': sprite, 'svg': f'{self.name}/{sprite}.svg', 'pivot': [float(pivot[0]), float(pivot[1])]})

    def write_atlas(self):
        with open(os.path.join(self.outdir, '..', f'{self.name}.atlas.json'), 'w') as f:
            f.write('{"name":"%s","pixelsPerUnit":128,\n "sprites":[\n' % self.name)
            f.write(',\n'.join('  ' + json.dumps(r, separators=(',', ':')) for r in self.rows))
            f.write('\n]}\n')
        print(len(self.rows), self.name, 'sprites')

    def ground(self, body, cap):
        """body(d, x0, y0, x1, y1, alt) fills a ground box; cap(d, left, right) draws the walkable top."""
        for name, box, ends in GROUND:
            d = Doc(128, 128)
            body(d, *box, alt=(name == 'dirt_alt'))
            if ends is not None:
                cap(d, *ends)
            self.save(d, name)

    def platforms(self, slab, cap):
        """slab(d, xl, xr) draws the floating body under the cap; xl/xr are the ends (past the tile when open)."""
        for name, (l, r) in PLATFORMS:
            d = Doc(128, 128)
            # open ends run a whole tile past the edge so the wavy underside repeats exactly
            xl = l if l is not None else -104
            xr = r if r is not None else 232
            slab(d, xl, xr)
            cap(d, l, r)
            self.save(d, name)


def inside(x, lo, hi, margin):
    return lo + margin < x < hi - margin


def scallop(x0, x1, ybase, amp=5, period=32, phase=0, lift=0.2):
    """Wavy edge sampled on a grid fixed to the tile, so neighbouring tiles meet exactly."""
    half = period/2
    n0 = math.ceil((x0 - phase)/half)
    n1 = math.floor((x1 - phase)/half)
    return [(phase + n*half, ybase + (amp if n % 2 == 0 else -amp*lift)) for n in range(n0, n1 + 1)]


def band(d, left, right, base, shade, out, lw, y_top=3.5, depth=30, amp=5, period=32, lift=0.2, inset=7):
    """A rounded cap along the tile top (the farm's grass shape), dark tone under a lighter one."""
    xl = left if left is not None else -40
    xr = right if right is not None else 168
    pts = scallop(xl + 12, xr - 12, y_top + depth - 4, amp, period, lift=lift)
    outer = [(xr - 4, y_top + 8), (xr - 10, y_top), (xl + 10, y_top), (xl + 4, y_top + 8), (xl + 6, y_top + depth - 6)] + pts + \
            [(xr - 6, y_top + depth - 6)]
    d.path(blob(outer, 0.9), shade, out, lw)
    inner = [(xr - 7, y_top + 7), (xr - 12, y_top + 3.5), (xl + 12, y_top + 3.5), (xl + 7, y_top + 7), (xl + 9, y_top + depth - 12)] + \
            [(x, y - inset) for (x, y) in pts] + [(xr - 9, y_top + depth - 12)]
    d.path(blob(inner, 0.9), base)
    return xl, xr


def wave(x, terms):
    return sum(a*math.sin(2*math.pi*(k*x/W) + ph) for (a, k, ph) in terms)


def ridge(y0, terms, step=40, bottom=1100):
    """A closed hill band whose top follows periodic waves, so it repeats every W pixels."""
    pts = [(x, y0 + wave(x, terms)) for x in range(-step, W + 2*step, step)]
    start, s, _ = blob(pts, 1.0, closed=False).subs[0]
    s = s + [('L', (W + 2*step, bottom)), ('L', (-step, bottom))]
    return Shape([(start, s, True)])


def jagged(y0, terms, step, jitter, bottom=1100, top=False):
    """Straight-edged ridge (peaks, rock walls); jitter is a periodic list of offsets added per point."""
    n = W // step
    pts = [(i*step, y0 + wave(i*step, terms) + jitter[i % len(jitter)]) for i in range(-1, n + 2)]
    edge = bottom if not top else -20
    return poly(pts + [((n + 1)*step, edge), (-step, edge)])


def wrapped(draw, x, *args, **kw):
    """Draws a background element at x and one layer-width either side, so edges repeat seamlessly."""
    for off in (-W, 0, W):
        xx = x + off
        if -600 < xx < W + 600:
            draw(xx, *args, **kw)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2*n):
        a = math.radians(rot + i*180/n)
        rr = r_out if i % 2 == 0 else r_in
        pts.append((cx + rr*math.cos(a), cy + rr*math.sin(a)))
    return pts


def bbox(shape):
    xs, ys = [], []
    for start, segs, _ in shape.subs:
        xs.append(start[0]); ys.append(start[1])
        for s in segs:
            xs.append(s[-1][0]); ys.append(s[-1][1])
    return min(xs), min(ys), max(xs), max(ys)


def shaded(d, shape, base, shade, out=None, lw=3.5, k=0.84, shift=(-0.05, -0.09)):
    """The house shading: dark tone fills the outlined shape, a smaller light copy moved up-left on top
    leaves a crescent of shade toward the bottom right."""
    x0, y0, x1, y1 = bbox(shape)
    cx, cy = (x0 + x1)/2, (y0 + y1)/2
    w, h = x1 - x0, y1 - y0
    d.path(shape, shade, out, lw if out else None)
    d.path(shape.tf(T(shift[0]*w, shift[1]*h) * S(k, k, cx, cy)), base)


def eye_shine(d, x, y, r):
    d.path(ellipse(x, y, r), '#FEFEFE')
