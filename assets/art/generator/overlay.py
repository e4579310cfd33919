"""The pause menu and the in-game overlay: pause and mute buttons, menu cards, wide buttons, page ribbon,
the music and effects switches (on and off), a back arrow and the credits party strip."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *
import ui

OUT = '#3B2A20'
CREAM = '#FFF8EC'
CREAM_SH = '#E9DCC6'
YELLOW = '#FFD23F'
RED = '#E8413C'
RED_SH = '#C4302C'
GREEN = '#7BC043'
GREEN_SH = '#5A9A2E'
GREY = '#B9AFA3'
GREY_SH = '#978C80'

def save(d, name, border=None, pivot=None):
    d.save(os.path.join(OUTDIR, name + '.svg'))
    NAMES.append((name, border))

def round_button(d, size):
    c = size / 2; r = c - 6
    d.path(ellipse(c, c + 3, r + 2), '#000000', op=0.18)
    d.path(ellipse(c, c, r), CREAM_SH, OUT, 6)
    d.path(ellipse(c, c - 4, r - 6, r - 8), CREAM)

def btn_pause():
    d = Doc(128, 128)
    round_button(d, 128)
    d.path(rrect(44, 38, 14, 48, 6), OUT)
    d.path(rrect(70, 38, 14, 48, 6), OUT)
    save(d, 'btn_pause')

def speaker(d, x, y, s, col):
    # a loudspeaker facing right, its box centre at (x, y)
    d.path(rrect(x - 22*s, y - 12*s, 16*s, 24*s, 4*s), col)
    d.path(poly([(x - 10*s, y - 12*s), (x + 10*s, y - 28*s), (x + 10*s, y + 28*s), (x - 10*s, y + 12*s)]), col, col, 6*s)

def waves(d, x, y, s, col):
    for r in (14, 26):
        a = Shape([((x + r*0.55*s, y - r*0.85*s), [('C', (x + r*1.15*s, y - r*0.45*s), (x + r*1.15*s, y + r*0.45*s), (x + r*0.55*s, y + r*0.85*s))], False)])
        d.path(a, 'none', col, 7*s)

def note(d, x, y, s, col):
    # a pair of quavers joined by a beam
    d.path(ellipse(x - 18*s, y + 22*s, 12*s, 9*s).tf(R(-20, x - 18*s, y + 22*s)), col)
    d.path(ellipse(x + 20*s, y + 14*s, 12*s, 9*s).tf(R(-20, x + 20*s, y + 14*s)), col)
    d.path(rrect(x - 9*s, y - 26*s, 6*s, 48*s, 3*s), col)
    d.path(rrect(x + 29*s, y - 34*s, 6*s, 48*s, 3*s), col)
    d.path(poly([(x - 9*s, y - 26*s), (x + 35*s, y - 36*s), (x + 35*s, y - 22*s), (x - 9*s, y - 12*s)]), col)

def switch(name, icon, on):
    d = Doc(160, 160)
    face, shade = (GREEN, GREEN_SH) if on else (GREY, GREY_SH)
    d.path(rrect(10, 14, 140, 140, 34), '#000000', op=0.18)
    d.path(rrect(10, 10, 140, 136, 34), shade, OUT, 6)
    d.path(rrect(16, 14, 128, 120, 29), face)
    d.path(rrect(30, 22, 70, 12, 6), '#FFFFFF', op=0.3)
    icon(d, 80, 78, 1.15, CREAM if on else '#EFE8DF')
    if not on:
        d.path(poly([(38, 122), (122, 38)], closed=False), 'none', OUT, 16)
        d.path(poly([(38, 122), (122, 38)], closed=False), 'none', RED, 9)
    save(d, name)

def icon_music(d, x, y, s, col):
    note(d, x - 4, y, s, col)

def icon_sfx(d, x, y, s, col):
    speaker(d, x - 14, y, s, col)
    waves(d, x - 6, y, s, col)

def btn_mute():
    d = Doc(128, 128)
    round_button(d, 128)
    speaker(d, 54, 62, 1.0, OUT)
    waves(d, 62, 62, 0.9, OUT)
    save(d, 'btn_mute')

def btn_back():
    d = Doc(128, 128)
    round_button(d, 128)
    arc = Shape([((86, 84), [('C', (90, 58), (76, 44), (54, 44))], False)])
    d.path(arc, 'none', OUT, 13)
    d.path(poly([(36, 44), (58, 26), (58, 62)]), OUT, OUT, 8)
    save(d, 'btn_back')

def card():
    # 9-slice menu card: cream face, a dark rim and a yellow piping inside
    d = Doc(192, 192)
    d.path(rrect(6, 12, 180, 176, 44), '#000000', op=0.2)
    d.path(rrect(6, 6, 180, 176, 44), CREAM_SH, OUT, 7)
    d.path(rrect(14, 12, 164, 156, 37), CREAM)
    d.path(rrect(24, 22, 144, 136, 28), 'none', YELLOW, 4)
    save(d, 'card', [64, 64, 64, 64])

def wide(name, face, shade, hi):
    d = Doc(360, 132)
    d.path(rrect(6, 12, 348, 116, 44), '#000000', op=0.18)
    d.path(rrect(6, 6, 348, 118, 44), shade, OUT, 7)
    d.path(rrect(12, 10, 336, 100, 38), face)
    d.path(rrect(34, 20, 220, 14, 7), hi, op=0.45)
    save(d, name, [56, 56, 56, 56])

def ribbon():
    d = Doc(640, 150)
    for flip in (1, -1):
        cx = 320
        tail = [(cx + flip*250, 54), (cx + flip*316, 58), (cx + flip*290, 92), (cx + flip*316, 128), (cx + flip*240, 124)]
        d.path(poly(tail), RED_SH, OUT, 6)
    d.path(rrect(66, 26, 508, 92, 20), '#000000', op=0.18)
    d.path(rrect(66, 18, 508, 92, 20), RED, OUT, 7)
    d.path(rrect(80, 28, 480, 16, 8), '#FFFFFF', op=0.25)
    save(d, 'ribbon', [72, 40, 72, 40])

def credits_party():
    d = Doc(760, 200)
    d.path(blob([(-20, 170), (200, 150), (380, 162), (560, 148), (780, 166), (780, 220), (-20, 220)], 0.7), GREEN_SH, OUT, 5)
    d.path(blob([(-20, 180), (200, 160), (380, 172), (560, 158), (780, 176), (780, 220), (-20, 220)], 0.7), GREEN)
    import atlases
    party = [('idle_0', None), ('cheer_1', atlases.CHICKENS[1][1]), ('cheer_2', atlases.CHICKENS[2][1]),
             ('cheer_1', atlases.CHICKENS[3][1]), ('idle_2', atlases.CHICKENS[4][1])]
    for i, (fr, cols) in enumerate(party):
        x = 110 + i * 135
        d.path(ellipse(x, 168, 46, 9), '#000000', op=0.15)
        d.raw(ui.chicken_group(fr, x, 170, 1.05, cols, flip=(i >= 3)))
    save(d, 'credits_party')

def timer_plate():
    # 9-slice backing of the stage timer: a warm dark plate with a yellow piping, so the
    # cream digits and the red hurry colour both read over sky and ground
    d = Doc(96, 96)
    d.path(rrect(3, 6, 90, 88, 24), '#000000', op=0.2)
    d.path(rrect(3, 3, 90, 86, 24), '#4A3526', OUT, 5)
    d.path(rrect(9, 8, 78, 74, 18), '#5C4331')
    d.path(rrect(13, 12, 70, 66, 15), 'none', YELLOW, 3)
    save(d, 'timer_plate', [36, 36, 36, 36])

def dim():
    # plain white, tinted by the widget: full-screen shades draw as a textured quad
    d = Doc(16, 16)
    d.path(rrect(0, 0, 16, 16, 0), '#FFFFFF')
    save(d, 'dim')

def atlas():
    import json
    with open(os.path.join(OUTDIR, '..', 'overlay.atlas.json'), 'w') as f:
        f.write('{"name":"overlay","pixelsPerUnit":128,\n "sprites":[\n')
        rows = []
        for n, border in NAMES:
            r = {'name': n, 'svg': f'overlay/{n}.svg', 'pivot': [0.5, 0.5]}
            if border:
                r['border'] = border
            rows.append('  ' + json.dumps(r, separators=(',', ':')))
        f.write(',\n'.join(rows))
        f.write('\n]}\n')

if __name__ == '__main__':
    OUTDIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'overlay')
    ui.OUTDIR = os.path.join(os.path.dirname(__file__), '..', 'ui')  # the chicken frames sit next to it
    os.makedirs(OUTDIR, exist_ok=True)
    NAMES = []
    btn_pause(); btn_mute(); btn_back(); card()
    wide('btn_wide', CREAM, CREAM_SH, '#FFFFFF')
    wide('btn_wide_red', RED, RED_SH, '#FFFFFF')
    ribbon()
    switch('bgm_on', icon_music, True); switch('bgm_off', icon_music, False)
    switch('sfx_on', icon_sfx, True); switch('sfx_off', icon_sfx, False)
    credits_party(); dim(); timer_plate()
    atlas()
    print(len(NAMES), 'overlay sprites')
