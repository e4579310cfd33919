#!/usr/bin/env python3
"""Writes assets/maps/test_items.tmj: the test map of the item blocks, the items, the portals and the
sleeping stage chicken, a short farm course from the start to the goal.

    python3 assets/maps/make_test_items.py

World x of each piece (the ground's top is at y 3; blocks hang 2.5 above it):
   3.5  start
   7.5  a cardboard box (breaks, releases nothing)
   9.5  a red brick that releases the extra time (it stays where the brick was, in reach from the ground)
  13.5  a question block with the extra life; it rises onto the block, taken from the ledge behind
  15-18 a one-high ledge
  21.5  portal A, before a pit too wide to jump; portal B at 30.5 across it
  36.5  the brown chicken asleep in its nest: touch it, then L swaps
  46.5  the goal
"""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
W, H, T = 64, 12, 128
GROUND_ROW = 9          # the ground's top row: world y 3
PIT = range(24, 29)     # columns without ground
LEDGE = range(15, 19)   # columns of the one-high ledge (row 8)

# farm.tsj tile ids + 1
GRASS, GRASS_L, GRASS_R = 1, 2, 3
DIRT, DIRT_ALT, DIRT_L, DIRT_R = 5, 6, 7, 8
FLOWERS, BUSH = 23, 24


def world_to_tiled(x, y):
    return x * T, (H - y) * T


def ground_layer():
    data = [0] * (W * H)
    def put(c, r, gid):
        data[r * W + c] = gid
    for c in range(W):
        if c in PIT:
            continue
        left_open = c == 0 or (c - 1) in PIT
        right_open = c == W - 1 or (c + 1) in PIT
        top = GROUND_ROW - 1 if c in LEDGE else GROUND_ROW
        if c in LEDGE:
            put(c, top, GRASS_L if c == LEDGE[0] else GRASS_R if c == LEDGE[-1] else GRASS)
        else:
            put(c, top, GRASS_L if left_open else GRASS_R if right_open else GRASS)
        for r in range(top + 1, H):
            body = DIRT_L if left_open else DIRT_R if right_open else (DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT)
            put(c, r, body)
    return data


class Objects:
    def __init__(self):
        self.items = []
        self.next_id = 1

    def add(self, cls, x, y, name='', props=None, w=0, h=0, point=True, gid=None):
        tx, ty = world_to_tiled(x, y)
        o = {'id': self.next_id, 'name': name, 'type': cls, 'rotation': 0, 'visible': True,
             'width': w, 'height': h, 'x': tx, 'y': ty}
        if point:
            o['point'] = True
        if gid is not None:
            o['gid'] = gid
        if props:
            o['properties'] = props
        self.items.append(o)
        self.next_id += 1
        return o['id']

    def rect(self, cls, x0, y0, x1, y1, name='', props=None):
        # Tiled rectangles are placed by their top-left corner.
        tx, ty = world_to_tiled(x0, y1)
        o = {'id': self.next_id, 'name': name, 'type': cls, 'rotation': 0, 'visible': True,
             'width': (x1 - x0) * T, 'height': (y1 - y0) * T, 'x': tx, 'y': ty}
        if props:
            o['properties'] = props
        self.items.append(o)
        self.next_id += 1
        return o['id']

    def deco(self, gid, x, ground=3):
        tx, ty = world_to_tiled(x, ground)
        self.items.append({'id': self.next_id, 'name': '', 'type': '', 'rotation': 0, 'visible': True,
                           'width': 128.0, 'height': 128.0, 'gid': gid, 'x': tx - 64, 'y': ty})
        self.next_id += 1


def prop(name, kind, value):
    return {'name': name, 'type': kind, 'value': value}


def sign(objs, x, text, ground=3):
    objs.add('TutorialSign', x, ground + 1.34, props=[prop('TextLabel.text', 'string', text)])


def build():
    deco = Objects()
    for x, gid in [(2.5, BUSH), (5.5, FLOWERS), (11.5, FLOWERS), (20, BUSH), (33.5, FLOWERS), (40.5, BUSH),
                   (44, FLOWERS), (52.5, BUSH), (58.5, FLOWERS)]:
        deco.deco(gid, x)

    objs = Objects()
    objs.next_id = deco.next_id
    block_y = 3 + 2.5
    objs.add('StartPos', 3.5, 3, name='StartPos')
    sign(objs, 5.5, '아래에서 머리로 쿵!')
    objs.add('Brick_Box', 7.5, block_y, name='Box')
    objs.add('Brick', 9.5, block_y, name='TimeBrick', props=[prop('item', 'string', 'Item_timeUp')])
    objs.add('QuestionBlock', 13.5, block_y, name='LifeBlock', props=[prop('item', 'string', 'Item_1up')])
    sign(objs, 20.0, '문 안에서 2초!')
    portal_y = 3 + 0.5
    a = objs.next_id
    b = a + 1
    objs.add('PortalObj', 21.5, portal_y, name='PortalA', props=[prop('targetPotal', 'object', b)])
    objs.add('PortalObj', 30.5, portal_y, name='PortalB', props=[prop('targetPotal', 'object', a)])
    sign(objs, 34.0, 'L : 친구와 바꾸기')
    objs.add('SleepingChicken', 36.5, 3, name='SleepingBrown', props=[prop('chickenId', 'int', 1)])
    objs.add('FinishFlag', 46.5, 3, name='FinishFlag')
    objs.rect('FallingZone', -8, -0.5, W + 8, 0.5, name='Pit')

    return {
        'compressionlevel': -1, 'height': H, 'width': W, 'infinite': False,
        'nextlayerid': 11, 'nextobjectid': objs.next_id, 'orientation': 'orthogonal', 'renderorder': 'right-down',
        'tiledversion': '1.8.2', 'tileheight': T, 'tilewidth': T, 'type': 'map', 'version': '1.8',
        'backgroundcolor': '#8ed3f5',
        'tilesets': [{'firstgid': 1, 'source': 'tilesets/farm.tsj'}],
        'layers': [
            image_layer(9, 'Sky Below', 'bg_sky', 0, 456, 0.0, 'Background', -1),
            image_layer(1, 'Sky', 'bg_sky', 0, 0, 0.0, 'Background', 0),
            image_layer(2, 'Clouds', 'bg_clouds', 0, 40, 0.1, 'Background', 1),
            image_layer(3, 'Far Hills', 'bg_hills_far', 0, 712, 0.25, 'Far', 0),
            image_layer(10, 'Hills Below', 'bg_hills_near', 0, 816, 0.5, 'Far', -1),
            image_layer(4, 'Near Hills', 'bg_hills_near', 0, 592, 0.5, 'Far', 1),
            {'id': 5, 'name': 'Ground', 'type': 'tilelayer', 'width': W, 'height': H, 'x': 0, 'y': 0, 'opacity': 1,
             'visible': True, 'data': ground_layer(),
             'properties': [prop('sortingLayer', 'string', 'Ground'), prop('order', 'int', 0)]},
            {'id': 7, 'name': 'Decoration', 'type': 'objectgroup', 'draworder': 'topdown', 'opacity': 1,
             'visible': True, 'x': 0, 'y': 0, 'objects': deco.items,
             'properties': [prop('sortingLayer', 'string', 'Object'), prop('order', 'int', 0)]},
            {'id': 8, 'name': 'Objects', 'type': 'objectgroup', 'draworder': 'topdown', 'opacity': 1,
             'visible': True, 'x': 0, 'y': 0, 'objects': objs.items,
             'properties': [prop('sortingLayer', 'string', 'Object'), prop('order', 'int', 2)]},
        ],
    }


def image_layer(lid, name, sprite, ox, oy, parallax, sorting, order):
    return {'id': lid, 'name': name, 'type': 'imagelayer', 'image': f'../art/farm/{sprite}.svg',
            'offsetx': ox, 'offsety': oy, 'opacity': 1.0, 'parallaxx': parallax, 'repeatx': True, 'visible': True,
            'x': 0, 'y': 0,
            'properties': [prop('sortingLayer', 'string', sorting), prop('order', 'int', order)]}


def main():
    path = os.path.join(HERE, 'test_items.tmj')
    with open(path, 'w') as f:
        json.dump(build(), f, indent=1, ensure_ascii=False)
        f.write('\n')
    print('wrote', path)


if __name__ == '__main__':
    main()
