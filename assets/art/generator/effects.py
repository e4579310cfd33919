"""Effects art: block debris sheets, stone chips, portal swirl and dirt, eagle feather,
bat-bite jaws, heart, warning box frame and sign. Writes assets/art/effects/ and effects.atlas.json."""
import math
import os

OUTDIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'effects')
INK = '#3B2A20'
SHINE = '#FEFEFE'


def f(v):
    s = f"{v:.2f}".rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pts(points):
    return ' '.join(f"{f(x)},{f(y)}" for x, y in points)


def svg(name, w, h, body):
    with open(os.path.join(OUTDIR, name + '.svg'), 'w') as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        out.write(body)
        out.write('</svg>\n')


def poly(points, fill, stroke=INK, sw=3.5, extra=''):
    st = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ''
    return f'<polygon points="{pts(points)}" fill="{fill}"{st}{extra}/>\n'


def shaded_chunk(points, light, dark, ox=0, oy=0):
    """A chunk: dark tone filling the outline, a smaller light shape shifted up-left, then the outline."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    inner = [(cx + (x - cx) * 0.78 - 2, cy + (y - cy) * 0.74 - 3) for x, y in points]
    moved = lambda ps: [(x + ox, y + oy) for x, y in ps]
    return (poly(moved(points), dark, None) + poly(moved(inner), light, None) +
            poly(moved(points), 'none'))


# Pieces in a 64 x 64 cell, one per sheet row: a particle picks one row.
PIECES = [
    [(10, 18), (40, 8), (56, 30), (44, 54), (14, 48)],
    [(8, 30), (28, 10), (54, 16), (50, 46), (22, 56)],
    [(14, 12), (52, 14), (46, 40), (30, 56), (8, 36)],
    [(18, 10), (50, 22), (56, 48), (26, 54), (10, 34)],
]


def debris_sheet(name, rows, light, dark, detail):
    body = ''
    for r in range(rows):
        body += shaded_chunk(PIECES[r], light, dark, 0, r * 64)
        body += detail(r * 64, r)
    svg(name, 64, 64 * rows, body)


def box_detail(oy, r):
    # Tape strip and a fold line of the cardboard.
    y = oy + 26 + (r % 2) * 6
    return (f'<line x1="18" y1="{y}" x2="46" y2="{y + 4}" stroke="#F2D59A" stroke-width="5" stroke-linecap="round"/>\n'
            f'<line x1="22" y1="{y + 12}" x2="40" y2="{y + 14}" stroke="{INK}" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>\n')


def brick_detail(oy, r, mortar):
    y = oy + 32 + (r - 1) * 4
    return (f'<line x1="14" y1="{y}" x2="48" y2="{y - 2}" stroke="{mortar}" stroke-width="3" stroke-linecap="round"/>\n'
            f'<line x1="30" y1="{y}" x2="30" y2="{y + 14}" stroke="{mortar}" stroke-width="3" stroke-linecap="round"/>\n')


def stone_chips():
    body = ''
    for r in range(3):
        body += shaded_chunk(PIECES[r], '#B8B3AA', '#857F76', 0, r * 64)
        body += f'<circle cx="{26 + r * 4}" cy="{r * 64 + 24}" r="3" fill="{SHINE}" opacity="0.55"/>\n'
    svg('stone_chips', 64, 192, body)


def stone_fragment():
    # The still picture under the chips: a cracked rock splitting in two.
    left = [(14, 70), (22, 34), (48, 18), (60, 40), (54, 62), (60, 92), (30, 104)]
    right = [(70, 30), (96, 22), (116, 52), (108, 94), (76, 106), (66, 86), (74, 60)]
    body = shaded_chunk(left, '#B8B3AA', '#857F76') + shaded_chunk(right, '#B8B3AA', '#857F76')
    body += f'<polyline points="40,48 46,60 38,72" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>\n'
    body += f'<polyline points="92,44 86,58 96,70" fill="none" stroke="{INK}" stroke-width="2.5" stroke-linecap="round" stroke-linejoin="round"/>\n'
    svg('stone_fragment', 128, 128, body)


def feather():
    # A brown eagle feather, quill down-left, vane with two notches.
    vane = [(18, 108), (30, 70), (52, 38), (84, 14), (108, 10), (112, 26), (98, 52), (78, 66), (86, 72),
            (62, 88), (40, 100)]
    body = poly(vane, '#8A5A34', None)
    inner = [(30, 96), (40, 70), (58, 44), (86, 22), (104, 18), (100, 30), (88, 50), (66, 62), (72, 68), (52, 82)]
    body += poly(inner, '#B98150', None)
    body += poly(vane, 'none')
    body += f'<path d="M10 118 C30 92 60 56 104 16" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linecap="round"/>\n'
    body += f'<path d="M12 116 C30 94 58 60 100 20" fill="none" stroke="#F4E4C8" stroke-width="1.5" stroke-linecap="round"/>\n'
    svg('feather', 128, 128, body)


def jaws(name, gap):
    """Bat-bite jaws: an upper and a lower row of fangs, `gap` pixels apart at the tips."""
    cy = 64
    top = cy - gap / 2
    bot = cy + gap / 2
    body = ''
    # Gums.
    body += (f'<path d="M8 {f(top - 30)} C40 {f(top - 44)} 88 {f(top - 44)} 120 {f(top - 30)} L120 {f(top - 14)} '
             f'C88 {f(top - 24)} 40 {f(top - 24)} 8 {f(top - 14)} Z" fill="#D9536B" stroke="{INK}" stroke-width="3.5" '
             f'stroke-linejoin="round"/>\n')
    body += (f'<path d="M8 {f(bot + 30)} C40 {f(bot + 44)} 88 {f(bot + 44)} 120 {f(bot + 30)} L120 {f(bot + 14)} '
             f'C88 {f(bot + 24)} 40 {f(bot + 24)} 8 {f(bot + 14)} Z" fill="#D9536B" stroke="{INK}" stroke-width="3.5" '
             f'stroke-linejoin="round"/>\n')
    xs = [20, 44, 64, 84, 108]
    for i, x in enumerate(xs):
        long = 1.0 if i in (1, 3) else 0.7
        body += poly([(x - 10, top - 18), (x + 10, top - 18), (x, top - 18 + 26 * long)], '#FFF8EC')
        body += poly([(x - 10, bot + 18), (x + 10, bot + 18), (x, bot + 18 - 26 * long)], '#FFF8EC')
    svg(name, 128, 128, body)


def heart():
    d = 'M48 84 C20 64 8 48 10 32 C12 16 32 8 48 26 C64 8 84 16 86 32 C88 48 76 64 48 84 Z'
    body = f'<path d="{d}" fill="#D94A6A"/>\n'
    body += '<path d="M46 74 C24 58 16 46 17 33 C19 20 34 16 46 31 C58 16 76 20 78 33 C79 46 70 58 46 74 Z" fill="#FF7A93"/>\n'
    body += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>\n'
    body += f'<ellipse cx="28" cy="32" rx="6" ry="4" fill="{SHINE}" opacity="0.8" transform="rotate(-35 28 32)"/>\n'
    svg('heart', 96, 96, body)


def portal_swirl():
    body = '<defs><radialGradient id="glow" cx="64" cy="64" r="62" gradientUnits="userSpaceOnUse">'
    body += '<stop offset="0" stop-color="#F3D9FF" stop-opacity="0.95"/><stop offset="0.6" stop-color="#B07CE8" stop-opacity="0.5"/>'
    body += '<stop offset="1" stop-color="#7A4FC0" stop-opacity="0"/></radialGradient></defs>\n'
    body += '<circle cx="64" cy="64" r="62" fill="url(#glow)"/>\n'
    for k in range(3):
        a0 = k * 120
        path = []
        for i in range(24):
            t = i / 23
            ang = math.radians(a0 + t * 260)
            r = 12 + t * 40
            path.append((64 + r * math.cos(ang), 64 + r * math.sin(ang)))
        d = 'M' + ' L'.join(f"{f(x)} {f(y)}" for x, y in path)
        body += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>\n'
        body += f'<path d="{d}" fill="none" stroke="#E6C8FF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>\n'
    body += f'<circle cx="64" cy="64" r="7" fill="{SHINE}"/>\n'
    svg('portal_swirl', 128, 128, body)


def dirt_clods():
    body = ''
    clods = [[(10, 34), (22, 14), (46, 12), (56, 36), (40, 54), (18, 52)],
             [(12, 24), (34, 10), (54, 26), (50, 50), (24, 54)]]
    for r, c in enumerate(clods):
        body += shaded_chunk(c, '#A8763F', '#7A5228', 0, r * 64)
        body += f'<circle cx="24" cy="{r * 64 + 26}" r="3" fill="#C9985C"/>\n'
    svg('dirt_clods', 64, 128, body)


def warning_frame():
    # 9-slice frame: thick rounded red border, transparent middle.
    body = (f'<rect x="4" y="4" width="88" height="88" rx="18" fill="none" stroke="{INK}" stroke-width="14"/>\n'
            f'<rect x="4" y="4" width="88" height="88" rx="18" fill="none" stroke="#FF5A4A" stroke-width="7"/>\n'
            f'<rect x="10" y="10" width="76" height="76" rx="13" fill="none" stroke="#FFD8C8" stroke-width="2"/>\n')
    svg('warning_frame', 96, 96, body)


def warning_sign():
    tri = [(64, 10), (120, 112), (8, 112)]
    body = poly(tri, '#E8A13A', INK, 8)
    body += poly([(64, 24), (108, 104), (20, 104)], '#FFD25A', None)
    body += f'<path d="M58 44 L70 44 L67 80 L61 80 Z" fill="{INK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
    body += f'<circle cx="64" cy="94" r="7" fill="{INK}"/>\n'
    svg('warning_sign', 128, 128, body)


def spark():
    s = [(32, 2), (39, 25), (62, 32), (39, 39), (32, 62), (25, 39), (2, 32), (25, 25)]
    svg('spark', 64, 64, poly(s, '#FFF3B0', INK, 3) + f'<circle cx="32" cy="32" r="6" fill="{SHINE}"/>\n')


SPRITES = [
    ('debris_box', [0.5, 0.5]), ('debris_brick', [0.5, 0.5]), ('debris_darkbrick', [0.5, 0.5]),
    ('stone_chips', [0.5, 0.5]), ('stone_fragment', [0.5, 0.5]), ('feather', [0.5, 0.5]),
    ('tooth_0', [0.5, 0.5]), ('tooth_1', [0.5, 0.5]), ('tooth_2', [0.5, 0.5]), ('heart', [0.5, 0.5]),
    ('portal_swirl', [0.5, 0.5]), ('dirt_clods', [0.5, 0.5]), ('warning_sign', [0.5, 0.5]),
    ('spark', [0.5, 0.5]),
]


def atlas():
    lines = [f'  {{"name":"{n}","svg":"effects/{n}.svg","pivot":[{p[0]},{p[1]}]}}' for n, p in SPRITES]
    lines.append('  {"name":"warning_frame","svg":"effects/warning_frame.svg","pivot":[0.5,0.5],"border":[32,32,32,32]}')
    with open(os.path.join(OUTDIR, '..', 'effects.atlas.json'), 'w') as out:
        out.write('{"name":"effects","pixelsPerUnit":128,\n "sprites":[\n' + ',\n'.join(lines) + '\n]}\n')


if __name__ == '__main__':
    os.makedirs(OUTDIR, exist_ok=True)
    debris_sheet('debris_box', 4, '#E2B26A', '#B07A3A', box_detail)
    debris_sheet('debris_brick', 3, '#E0714F', '#A8452E', lambda oy, r: brick_detail(oy, r, '#F4D2B8'))
    debris_sheet('debris_darkbrick', 3, '#7A6690', '#4E4062', lambda oy, r: brick_detail(oy, r, '#A99BBE'))
    stone_chips()
    stone_fragment()
    feather()
    jaws('tooth_0', 70)
    jaws('tooth_1', 34)
    jaws('tooth_2', 0)
    heart()
    portal_swirl()
    dirt_clods()
    warning_frame()
    warning_sign()
    spark()
    atlas()
