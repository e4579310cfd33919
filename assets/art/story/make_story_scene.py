"""Writes assets/scenes/TextCutScenes.json: the intro (a night panorama in the world that the camera
pans over, the pictures, the goddess's glow, the message box, the logo and the skip button) and the
endings (the rising backdrop, the clock and farm pictures, the pictures the lines walk through with the
story chicken in them, the gift, the caption backdrop and the message box), each behind its black panel.
Run from anywhere: python3 assets/art/story/make_story_scene.py"""
import json, os
HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, '..', '..', 'scenes', 'TextCutScenes.json')

INTRO_PICTURES = 7
ENDING_SLOTS = 7
PICTURE = (1000, 600)
PICTURE_Y = 130
# The camera's stops over the 35-unit panorama: one per intro picture, then the logo's.
CAMERA = [[round(-6.5 + i * 13.0 / 7, 3), 0] for i in range(8)]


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


def text(t, size, color='#F4F0E6', align='center', outline=None, width=0):
    c = {'type': 'UiText', 'text': t, 'fontSize': size, 'color': color, 'alignment': align}
    if outline:
        c['outlineColor'] = outline
        c['outlineWidth'] = width
    return c


def group(alpha=1.0):
    return {'type': 'CanvasGroup', 'alpha': alpha, 'blocksRaycasts': False}


def obj(name, comps, children=None, active=True, oid=None):
    o = {'name': name}
    if oid: o['id'] = oid
    if not active: o['active'] = False
    o['components'] = comps
    if children: o['children'] = children
    return o


def ref(i):
    return {'ref': i}


def message_box(prefix):
    # A dark rounded box along the bottom; the marker blinks at its lower right once a line is typed.
    return obj(f'{prefix} Message Box', [rect((0, 40), (1560, 250), (0.5, 0), (0.5, 0)),
                                         image('ui/panel', '#2B2140E6', imageType='sliced'), group(0.0)], [
        obj(f'{prefix} Caption', [rect((0, 10), (-120, -70), (0, 0), (0.5, 0.5), (1, 1)),
                                  text('', 46, '#F4F0E6', 'center', '#1A1326', 3)], oid=f'{prefix}caption'),
        obj(f'{prefix} Marker', [rect((-46, 40), (48, 48), (1, 0), (0.5, 0.5)), image('story/marker'), group(0.0)],
            active=False, oid=f'{prefix}marker'),
    ], oid=f'{prefix}box')


def intro_group():
    pictures = [obj(f'Intro Picture {i}', [rect((0, PICTURE_Y), PICTURE), image(f'story/intro_{i}', [1, 1, 1, 0])],
                    active=False, oid=f'ipic{i}') for i in range(INTRO_PICTURES)]
    return obj('Intro', [full()], [
        obj('Goddess Bless', [rect((0, PICTURE_Y), (1500, 1000)), image('story/bless'), group(0.0)], oid='bless'),
        obj('Intro Pictures', [full()], pictures),
        obj('Intro Logo', [rect((0, 120), (1126, 484)), image('ui/title_logo', [1, 1, 1, 0])], active=False, oid='ilogo'),
        message_box('Intro'),
        obj('Skip Button', [rect((-40, -40), (280, 104), (1, 1), (1, 1)),
                            image('title/btn_cream', raycast=True, imageType='sliced'), {'type': 'Button'}], [
            obj('Skip Label', [full(), text('건너뛰기  ▶', 40, '#3B2A20')])], active=False, oid='skip'),
        obj('Intro Block Panel', [full(), image(color='#000000')], oid='iblock'),
    ], oid='intro')


def ending_slot(i):
    return obj(f'Ending Picture {i}', [rect((0, PICTURE_Y), PICTURE), group(0.0)], [
        obj('Picture', [full(), image()], oid=f'epicimg{i}'),
        obj('Story Chicken', [rect((0, 0), (260, 260), (0.5, 0.5), (0.5, 0)), image(preserveAspect=True)],
            oid=f'echick{i}'),
    ], active=False, oid=f'epic{i}')


def ending_group():
    wide = (2600, 1300)
    return obj('Ending', [full()], [
        obj('Ending Backdrop', [rect((0, -300), (2600, 1600)), image('story/ending_bg')], oid='ebg'),
        obj('Clock Picture', [rect((0, 0), wide), image('story/clock_bg'), group(0.0)], active=False, oid='eclock'),
        obj('Farm Picture', [rect((0, 0), wide), image('story/farm_bg'), group(0.0)], active=False, oid='efarm'),
        obj('Half Black', [full(), image(color=[0, 0, 0, 0])], oid='ehalf'),
        obj('Warp Flash', [rect((0, PICTURE_Y), (2200, 1500)), image('story/bless', [1, 1, 1, 0])], active=False,
            oid='ewarp'),
        obj('Ending Pictures', [full()], [ending_slot(i) for i in range(ENDING_SLOTS)]),
        obj('Gift', [rect((0, PICTURE_Y + 20), (460, 460)), image('story/gift', [1, 1, 1, 0])], active=False, oid='egift'),
        obj('Caption Backdrop', [rect((0, 0), (0, 330), (0, 0), (0.5, 0), (1, 0)), image(color=[0, 0, 0, 0])],
            active=False, oid='ecapbg'),
        message_box('Ending'),
        obj('Ending Logo', [rect((0, 120), (1126, 484)), image('ui/title_logo', [1, 1, 1, 0])], active=False, oid='elogo'),
        obj('Ending Block Panel', [full(), image(color='#000000')], oid='eblock'),
    ], active=False, oid='ending')


def scene():
    story = {
        'type': 'IntroCutScene',
        'BGMSource': ref('bgm'), 'SFXSource': ref('sfx'),
        'IntroBGM': 'bgm_story_intro', 'EndingBGM': 'bgm_story_ending',
        'intro': ref('intro'), 'ending': ref('ending'),
        'intro_blockPanelAll': ref('iblock'), 'intro_skipBtn': ref('skip'), 'intro_msgBox': ref('Introbox'),
        'intro_subtitleTxt': ref('Introcaption'), 'intro_subtitleConfirm': ref('Intromarker'),
        'intro_cutScenes': [ref(f'ipic{i}') for i in range(INTRO_PICTURES)],
        'intro_godnessBless': ref('bless'), 'intro_logoImg': ref('ilogo'), 'intro_cameraPositions': CAMERA,
        'ending_blockPanelAll': ref('eblock'), 'endingMoveBG': ref('ebg'), 'ending_msgBox': ref('Endingbox'),
        'ending_subtitleTxt': ref('Endingcaption'), 'ending_subtitleConfirm': ref('Endingmarker'),
        'ending_cutScenes': [ref(f'epic{i}') for i in range(ENDING_SLOTS)],
        'ending_halfBlack': ref('ehalf'), 'ending_cutScene_bg': ref('ecapbg'), 'ending_logoImg': ref('elogo'),
        'ending_clockBG': ref('eclock'), 'ending_clockBG_warpEnter': ref('ewarp'), 'ending_farmBG': ref('efarm'),
        'ending_pictureImgs': [ref(f'epicimg{i}') for i in range(ENDING_SLOTS)],
        'ending_chickenImgs': [ref(f'echick{i}') for i in range(ENDING_SLOTS)],
        'ending_subImages': [ref('egift')],
    }
    return {'objects': [
        obj('Main Camera', [{'type': 'Camera', 'orthographicSize': 5, 'backgroundColor': '#0C1433'}]),
        obj('Intro Sky', [{'type': 'SpriteRenderer', 'sprite': 'story/intro_sky', 'sortingLayer': 'Background'}]),
        obj('Story', [story]),
        obj('BGM Source', [{'type': 'AudioSource', 'loop': True, 'playOnAwake': False, 'outputGroup': 'BGM',
                            'volume': 0.8}], oid='bgm'),
        obj('SFX Source', [{'type': 'AudioSource', 'playOnAwake': False, 'outputGroup': 'SFX'}], oid='sfx'),
        obj('Canvas', [{'type': 'Canvas', 'sortingOrder': 0}], [intro_group(), ending_group()]),
    ]}


if __name__ == '__main__':
    s = scene()
    s['objects'][1]['scale'] = [2, 2]
    with open(SCENE, 'w') as f:
        json.dump(s, f, ensure_ascii=False, indent=1)
        f.write('\n')
    print('wrote', SCENE)
