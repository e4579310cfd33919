"""Touch buttons, pause button, a 9-slice panel and the start screen card with the henloop wordmark."""
import math, os, re, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *
import chicken, atlases

OUT = '#3B2A20'
CREAM = '#FFF8EC'
CREAM_SH = '#E9DCC6'
ICON = '#3B2A20'
YELLOW = '#FFD23F'
YELLOW_HI = '#FFF1A6'
SKY = '#7FD0F5'
SKY_HI = '#D4F1FF'
ORANGE = '#F7A531'
RED = '#E8413C'
GREEN = '#7BC043'
GREEN_SH = '#5A9A2E'

def button_base(d, size):
    c = size/2; r = c - 6
    d.path(ellipse(c, c + 3, r + 2), '#000000', op=0.18)
    d.path(ellipse(c, c, r), CREAM_SH, OUT, 6)
    d.path(ellipse(c, c - 4, r - 6, r - 8), CREAM)

def arrow(d, c, dirx):
    pts = [(c + 30*dirx, c), (c - 16*dirx, c - 34), (c - 16*dirx, c + 34)]
    d.path(poly(pts), ICON, ICON, 16)

def btn(name, icon):
    d = Doc(160, 160)
    button_base(d, 160)
    icon(d)
    d.save(os.path.join(OUTDIR, name + '.svg'))
    NAMES.append((name, None))

def icon_jump(d):
    d.path(poly([(80, 40), (114, 80), (46, 80)]), ICON, ICON, 16)
    d.path(rrect(68, 74, 24, 42, 8), ICON)

def icon_ability(d):
    # hourglass: the chickens' powers are all about time
    d.path(poly([(52, 42), (108, 42), (86, 80), (108, 118), (52, 118), (74, 80)]), ICON, ICON, 12)
    d.path(poly([(62, 50), (98, 50), (80, 74)]), YELLOW)
    d.path(poly([(80, 92), (98, 110), (62, 110)]), YELLOW)
    d.path(rrect(44, 32, 72, 12, 6), ICON)
    d.path(rrect(44, 116, 72, 12, 6), ICON)

def icon_interact(d):
    # a hand-sized exclamation bubble: "do something here"
    d.path(blob([(80, 36), (114, 48), (120, 78), (104, 104), (86, 108), (74, 124), (72, 108), (52, 100), (40, 78), (46, 48)], 1.0), YELLOW, ICON, 7)
    d.path(rrect(74, 50, 12, 34, 6), ICON)
    d.path(ellipse(80, 95, 6.5), ICON)

def pause():
    d = Doc(128, 128)
    button_base(d, 128)
    d.path(rrect(44, 38, 14, 48, 6), ICON)
    d.path(rrect(70, 38, 14, 48, 6), ICON)
    d.save(os.path.join(OUTDIR, 'btn_pause.svg'))
    NAMES.append(('btn_pause', None))

def panel():
    d = Doc(96, 96)
    d.path(rrect(3, 5, 90, 89, 22), '#000000', op=0.18)
    d.path(rrect(3, 3, 90, 86, 22), CREAM_SH, OUT, 5)
    d.path(rrect(8, 7, 80, 72, 17), CREAM)
    d.save(os.path.join(OUTDIR, 'panel.svg'))
    NAMES.append(('panel', [32, 32, 32, 32]))

# --- wordmark ------------------------------------------------------------------
# letter centre lines: baseline y = 0, x-height -102, ascender -185
LETTERS = {
    'h': (76, 'M0 -185L0 -8M0 -60C0 -90 18 -102 38 -102C58 -102 76 -90 76 -60L76 -8'),
    'e': (86, 'M4 -55L84 -55C84 -86 66 -102 43 -102C18 -102 0 -82 0 -55C0 -26 18 -8 43 -8C60 -8 72 -14 80 -24'),
    'n': (76, 'M0 -8L0 -60C0 -90 18 -102 38 -102C58 -102 76 -90 76 -60L76 -8M0 -102L0 -60'),
    'l': (22, 'M0 -185L0 -34C0 -16 8 -8 22 -8'),
    'o': (92, 'M46 -102C71 -102 92 -81 92 -55C92 -29 71 -8 46 -8C21 -8 0 -29 0 -55C0 -81 21 -102 46 -102Z'),
    'p': (92, 'M0 -102L0 72M0 -55C0 -81 21 -102 46 -102C71 -102 92 -81 92 -55C92 -29 71 -8 46 -8C21 -8 0 -29 0 -55'),
}

def wordmark(d, x, y, scale):
    gap = 54
    word = 'henloop'
    cols = [YELLOW, YELLOW, YELLOW, SKY, SKY, SKY, SKY]
    his = [YELLOW_HI]*3 + [SKY_HI]*4
    placed = []
    cx = 0
    for ch in word:
        w, p = LETTERS[ch]
        placed.append((cx, p))
        cx += w + gap
    total = cx - gap
    def g(ox, oy, body):
        return f'<g transform="translate({fmt(x - total*scale/2 + ox*scale)} {fmt(y + oy*scale)}) scale({fmt(scale)})">{body}</g>'
    def stroke(pth, col, w):
        return f'<path d="{pth}" fill="none" stroke="{col}" stroke-width="{w}" stroke-linecap="round" stroke-linejoin="round"/>'
    # drop shadow, outline, colour, highlight: layered strokes of the same centre lines
    for (ox, p) in placed:
        d.raw(g(ox, 14, stroke(p, OUT, 60)))
    for (ox, p) in placed:
        d.raw(g(ox, 0, stroke(p, OUT, 60)))
    for i, (ox, p) in enumerate(placed):
        d.raw(g(ox, 0, stroke(p, cols[i], 36)))
    for i, (ox, p) in enumerate(placed):
        d.raw(g(ox - 3, -6, stroke(p, his[i], 9)))
    # the second "o" is a clock face
    ox, _ = placed[5]
    face = f'<circle cx="46" cy="-55" r="28" fill="{CREAM}"/>' + stroke('M46 -55L46 -74', OUT, 8) + stroke('M46 -55L60 -46', OUT, 8) + \
           f'<circle cx="46" cy="-55" r="5" fill="{RED}"/>'
    d.raw(g(ox, 0, face))
    return total*scale

def chicken_group(frame, x, y, scale, colors=None, flip=False):
    """Embed a chicken frame (optionally recoloured) with its bottom-centre at (x, y)."""
    text = open(os.path.join(OUTDIR, '..', 'chicken', frame + '.svg')).read()
    body = re.sub(r'^<svg[^>]*>\n?|</svg>\n?$', '', text, flags=re.S).strip()
    if colors:
        body = body.replace(chicken.BODY, colors[0]).replace(chicken.SHADE, colors[1])
    sx = -scale if flip else scale
    return f'<g transform="translate({fmt(x)} {fmt(y)}) scale({fmt(sx)} {fmt(scale)}) translate(-64 -128)">{body}</g>'

def title_logo():
    d = Doc(1024, 440)
    wordmark(d, 500, 312, 1.0)
    d.raw(chicken_group('cheer_2', 905, 186, 1.1))
    d.save(os.path.join(OUTDIR, 'title_logo.svg'))
    NAMES.append(('title_logo', None))

def start_card():
    W, H = 1280, 720
    d = Doc(W, H)
    d.path(rrect(0, 0, W, H, 0), d.lgrad('cardsky', 0, 0, 0, H, [(0, '#7EC8F0'), (1, '#E4F6FF')]))
    d.path(ellipse(1080, 130, 170), d.rgrad('cardsun', 1080, 130, 170, [(0, '#FFF6C8', 0.9), (1, '#FFF6C8', 0)]))
    d.path(ellipse(1080, 130, 62), '#FFF1A0', '#FFE070', 6)
    for (cx, cy, s) in [(200, 110, 1.0), (620, 70, 0.7)]:
        c = blob([(cx - 110*s, cy + 20*s), (cx - 96*s, cy - 16*s), (cx - 50*s, cy - 30*s), (cx - 20*s, cy - 66*s), (cx + 40*s, cy - 60*s),
                  (cx + 64*s, cy - 30*s), (cx + 108*s, cy - 18*s), (cx + 114*s, cy + 20*s)], 1.0)
        d.path(c, '#FFFFFF', '#BFD9EA', 4)
    hills = blob([(-40, 560), (200, 500), (480, 540), (760, 490), (1040, 530), (1320, 500), (1320, 760), (-40, 760)], 0.8)
    d.path(hills, '#A8D98A', '#7FB567', 5)
    ground = blob([(-40, 610), (320, 590), (640, 605), (960, 588), (1320, 605), (1320, 760), (-40, 760)], 0.6)
    d.path(ground, GREEN_SH, OUT, 6)
    d.path(blob([(-40, 624), (320, 604), (640, 619), (960, 602), (1320, 619), (1320, 760), (-40, 760)], 0.6), GREEN)
    wordmark(d, 640, 300, 1.05)
    # the five chickens of the party
    party = [('idle_0', None), ('cheer_1', atlases.CHICKENS[1][1]), ('cheer_2', atlases.CHICKENS[2][1]),
             ('cheer_1', atlases.CHICKENS[3][1]), ('idle_2', atlases.CHICKENS[4][1])]
    for i, (fr, cols) in enumerate(party):
        x = 290 + i*175
        d.path(ellipse(x, 614, 60, 11), '#000000', op=0.15)
        d.raw(chicken_group(fr, x, 616, 1.3, cols, flip=(i >= 3)))
    d.save(os.path.join(OUTDIR, 'start_card.svg'))
    NAMES.append(('start_card', None))

def atlas():
    import json
    with open(os.path.join(OUTDIR, '..', 'ui.atlas.json'), 'w') as f:
        f.write('{"name":"ui","pixelsPerUnit":128,\n "sprites":[\n')
        rows = []
        for n, border in NAMES:
            r = {'name': n, 'svg': f'ui/{n}.svg', 'pivot': [0.5, 0.5]}
            if border:
                r['border'] = border
            rows.append('  ' + json.dumps(r, separators=(',', ':')))
        f.write(',\n'.join(rows))
        f.write('\n]}\n')

if __name__ == '__main__':
    OUTDIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'ui')
    os.makedirs(OUTDIR, exist_ok=True)
    NAMES = []
    btn('btn_left', lambda d: arrow(d, 80, -1))
    btn('btn_right', lambda d: arrow(d, 80, 1))
    btn('btn_jump', icon_jump)
    btn('btn_ability', icon_ability)
    btn('btn_interact', icon_interact)
    pause(); panel(); title_logo(); start_card()
    atlas()
    print(len(NAMES), 'ui sprites')
