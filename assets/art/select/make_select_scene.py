"""Writes assets/scenes/ChickenSelectScene.json: the chapter backdrops, the party's picture for each
chapter, the tap rings, the prompt, and the sliding ability card.
Run from anywhere: python3 assets/art/select/make_select_scene.py"""
import json, os
HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, '..', '..', 'scenes', 'ChickenSelectScene.json')

COLOURS = ['white', 'brown', 'blue', 'pink', 'skyblue']
POSE_SETS = ['0', '38', '15', '30', '35', '29', '1', '26']
CHAPTERS = [  # backdrop atlas, ground tint, label, slot x positions
    ('farm', '#7BC043', 'CHAPTER 1   농장', [330, 645, 960, 1275, 1590]),
    ('forest', '#8CC152', 'CHAPTER 2   숲', [420, 780, 1140, 1500]),
    ('mountain', '#EEF4FF', 'CHAPTER 3   산', [560, 960, 1360]),
    ('cave', '#6A6280', 'CHAPTER 4   동굴', [720, 1200]),
    ('temple', '#E6D3A8', '마지막   신전', [960]),
]
FEET_Y = 150
CHICKEN = 330
PANEL_OUT_X = 250  # the card's left edge waits this far past the right edge of the screen

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {'type': 'RectTransform', 'anchorMin': list(anchor), 'anchorMax': list(anchor_max or anchor),
            'pivot': list(pivot), 'anchoredPosition': list(pos), 'sizeDelta': list(size)}

def full():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))

def image(sprite=None, color=None, raycast=False, **extra):
    c = {'type': 'Image', 'raycastTarget': raycast}
    if sprite: c['sprite'] = sprite
    if color: c['color'] = color
    c.update(extra)
    return c

def text(t, size, color='#3B2A20', align='center', outline=None, width=0):
    c = {'type': 'UiText', 'text': t, 'fontSize': size, 'color': color, 'alignment': align}
    if outline:
        c['outlineColor'] = outline
        c['outlineWidth'] = width
    return c

def obj(name, comps, children=None, active=True, oid=None):
    o = {'name': name}
    if oid: o['id'] = oid
    if not active: o['active'] = False
    o['components'] = comps
    if children: o['children'] = children
    return o

def backdrop(i, theme, tint, label):
    return obj(f'Stage{i}', [full()], [
        obj('Sky', [full(), image(f'{theme}/bg_sky')]),
        # Wide screens show more canvas on both sides: the layers stretch across it.
        obj('Clouds', [rect((0, -40), (0, 420), (0, 1), (0.5, 1), (1, 1)), image(f'{theme}/bg_clouds')]),
        obj('HillsFar', [rect((0, 120), (0, 540), (0, 0), (0.5, 0), (1, 0)), image(f'{theme}/bg_hills_far')]),
        obj('HillsNear', [rect((0, 20), (0, 620), (0, 0), (0.5, 0), (1, 0)), image(f'{theme}/bg_hills_near')]),
        obj('Ground', [rect((0, 0), (40, 230), (0, 0), (0.5, 0), (1, 0)), image('select/ground', tint)]),
        obj('ChapterPlate', [rect((36, -30), (470, 100), (0, 1), (0, 1)), image('select/plate')], [
            obj('Label', [rect((0, 4), (440, 90)), text(label, 40, '#FFFFFF', 'center', '#3B2A20', 3)])]),
    ], active=(i == 0), oid=f'stage{i}')

def slot(ch, i, x):
    high = i % 2 == 1
    return obj(f'Chapter{ch} Slot{i}', [rect((x - 960, FEET_Y), (CHICKEN, CHICKEN), (0.5, 0), (0.5, 0)),
                            image(f'select/pose0_{COLOURS[min(i, 4)]}', preserveAspect=True)], [
        obj('TapPoint', [rect((0, 0), (10, 10))], [
            obj('TapHint', [rect((0, 225), (90, 105)), image('select/tap_hint'), {'type': 'CanvasGroup', 'alpha': 1}],
                active=False)]),
        obj('Bubble', [rect((-10, 10 + (170 if high else 0)), (420, 200), (0.5, 1), (0.24, 0)), image('select/bubble')], [
            obj('Text', [rect((0, 26), (-44, -70), (0, 0), (0.5, 0.5), (1, 1)), text('', 31, '#3B2A20')])],
            active=False),
    ])

def pictures():
    groups = []
    for ch, (_, _, _, xs) in enumerate(CHAPTERS):
        groups.append(obj(f'Chapter{ch}', [full()], [slot(ch, i, x) for i, x in enumerate(xs)], oid=f'pic{ch}', active=(ch == 0)))
    return obj('Pictures', [full()], groups)

def select_buttons():
    btns = []
    for i in range(5):
        btns.append(obj(f'SelectBtn{i}', [
            rect((0, 0), (300, 300), (0, 0), (0.5, 0.5)),
            image('select/tap_ring', raycast=True),
            {'type': 'Button', 'pressedColor': '#FFF1A0'},
            {'type': 'ChickenSelectSlotButton', 'script': {'ref': 'select'}, 'selectIdx': i},
            {'type': 'Animator', 'controller': 'anim/select_button.json'},
        ], active=False))
    return obj('SelectImgs', [full(), {'type': 'CanvasGroup', 'alpha': 0}], btns, oid='selectImgs')

def panel():
    return obj('AbilityPanel', [rect((PANEL_OUT_X, 0), (900, 900), (1, 0.5), (0, 0.5)),
                                image('select/card', raycast=True, imageType='sliced')], [
        obj('PortraitBg', [rect((40, -40), (360, 360), (0, 1), (0, 1)), image('select/portrait_bg')]),
        obj('PlayerSprite', [rect((60, -60), (320, 320), (0, 1), (0, 1)), image('select/portrait_white')], oid='playerSprite'),
        obj('NameRibbon', [rect((-40, -60), (420, 110), (1, 1), (1, 1)), image('select/plate')], [
            obj('PlayerName', [rect((0, 4), (400, 100)), text('백숙이', 60, '#FFFFFF', 'center', '#3B2A20', 4)],
                oid='playerName')]),
        obj('AbilityLabel', [rect((-250, -205), (420, 50), (1, 1), (0.5, 0.5)), text('능력', 30, '#A86C38', 'center')]),
        obj('AbilityIcon', [rect((-385, -300), (140, 140), (1, 1), (0.5, 0.5)), image('select/icon_white')], oid='abilityIcon'),
        obj('PlayerAbilityName', [rect((-170, -300), (260, 140), (1, 1), (0.5, 0.5)),
                                  text('윙크~!', 50, '#3B2A20', 'left')], oid='playerAbilityName'),
        obj('Divider', [rect((0, -430), (760, 8), (0.5, 1), (0.5, 0.5)), image(None, '#E6C9A0')]),
        obj('PlayerAbilityExplain', [rect((0, -460), (760, 250), (0.5, 1), (0.5, 1)),
                                     text('', 34, '#3B2A20', 'top-left')], oid='playerAbilityExplain'),
        obj('StartButton', [rect((0, 60), (380, 140), (0.5, 0), (0.5, 0)), image('select/btn_start', raycast=True),
                            {'type': 'Button', 'onClick': [{'target': {'ref': 'select'}, 'operation': 'GameStart'}]}], [
            obj('Caption', [rect((0, 6), (360, 120)), text('출발!', 56, '#FFFFFF', 'center', '#3B2A20', 4)])]),
        obj('CloseButton', [rect((30, 30), (112, 112), (0, 1), (0.5, 0.5)), image('select/btn_close', raycast=True),
                            {'type': 'Button'},
                            {'type': 'ChickenSelectSlotButton', 'script': {'ref': 'select'}, 'selectIdx': -1}]),
    ], oid='abilityPanel')

def scene():
    sets = {f'chickens_{k}BtnSprites': [f'select/pose{k}_{c}' for c in COLOURS] for k in POSE_SETS}
    script = {'type': 'ChickenSelectScript',
              'BGMSource': {'ref': 'bgm'},
              'Stage': [{'ref': f'stage{i}'} for i in range(5)],
              'chickens': [{'ref': f'pic{i}'} for i in range(5)],
              **sets,
              'chickenSprites': [f'select/portrait_{c}' for c in COLOURS],
              'abilityIconSprites': [f'select/icon_{c}' for c in COLOURS],
              'selectImgs': {'ref': 'selectImgs'},
              'abilityPanel': {'ref': 'abilityPanel'},
              'playerSprite': {'ref': 'playerSprite'},
              'abilityIcon': {'ref': 'abilityIcon'},
              'playerName': {'ref': 'playerName'},
              'playerAbilityName': {'ref': 'playerAbilityName'},
              'playerAbilityExplain': {'ref': 'playerAbilityExplain'},
              'blackBG': {'ref': 'blackBG'},
              'selectTxt': {'ref': 'selectTxt'},
              'blockTouchPanel': {'ref': 'blockTouchPanel'},
              'goOnHint': {'ref': 'goOnHint'}}
    canvas = obj('Canvas', [{'type': 'Canvas', 'sortingOrder': 0}], [
        obj('Backdrops', [full()], [backdrop(i, t, g, l) for i, (t, g, l, _) in enumerate(CHAPTERS)]),
        obj('BlackBG', [full(), image('select/white', '#00000000')], active=False, oid='blackBG'),
        pictures(),
        select_buttons(),
        obj('SelectTxt', [rect((0, -150), (1000, 180), (0.5, 1), (0.5, 0.5)), image('select/ribbon')], [
            obj('Caption', [rect((0, 12), (900, 120)), text('함께 떠날 닭을 골라 주세요!', 54, '#FFFFFF', 'center', '#3B2A20', 4)])],
            active=False, oid='selectTxt'),
        obj('BlockTouchPanel', [full(), image(None, '#00000000', raycast=True),
                                {'type': 'Button', 'normalColor': '#FFFFFF', 'pressedColor': '#FFFFFF',
                                 'onClick': [{'target': {'ref': 'select'}, 'operation': 'SelectReadyBtn'}]}],
            oid='blockTouchPanel'),
        obj('GoOnHint', [rect((0, 36), (900, 70), (0.5, 0), (0.5, 0)),
                         text('화면을 터치하세요', 40, '#FFFFFF', 'center', '#3B2A20', 4),
                         {'type': 'Animator', 'controller': 'anim/select_hint.json'}], active=False, oid='goOnHint'),
        panel(),
    ])
    return {'objects': [
        obj('Main Camera', [{'type': 'Camera', 'orthographicSize': 5, 'backgroundColor': '#8ED3F5'}]),
        obj('BGM', [{'type': 'AudioSource', 'clip': 'bgm_select', 'loop': True, 'playOnAwake': True,
                     'outputGroup': 'BGM', 'volume': 0.7}], oid='bgm'),
        obj('ChickenSelect', [script, {'type': 'AudioSource', 'clip': 'select_chick', 'playOnAwake': False,
                                       'outputGroup': 'SFX'}], oid='select'),
        canvas,
    ]}

with open(SCENE, 'w') as f:
    json.dump(scene(), f, ensure_ascii=False, indent=1)
    f.write('\n')
print('wrote', os.path.normpath(SCENE))
