#!/usr/bin/env python3
"""Writes maps/test_teleport.tmj (map 21): a night course on the farm that only the sky-blue chicken's
teleport gets through.

- A wall six tiles high, far past any jump: hold the ability control, aim over it, let go.
- A save point, and a sign saying the power is back after 30 seconds.
- A gap eight tiles wide over a pit, too wide to jump: aim across it.
- The goal on the far side.

The night sky turns slowly and its shooting stars fall now and then (SkyStars); the clouds drift.
Both are background layers with BackgroundMove set from the layers' properties.

Run: python3 assets/maps/make_test_teleport.py"""
import tiled_map as tm

T = tm.T
W, H = 64, 12
GROUND_TOP = 9                      # row of the grass surface (rows count from the top)
GROUND_Y = GROUND_TOP * T            # its Tiled y, the feet of everything standing on it
# Tile gids of the farm tileset (its tile id + 1).
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
FENCE, SIGN, FLOWERS, BUSH, HAY = 17, 22, 23, 24, 18

WALL = range(14, 16)                # the wall's columns
WALL_TOP = 3                        # its top row: six tiles above the grass
GAP = range(28, 36)                 # the gap over the pit
SAVE_COLUMN = 21
GOAL_COLUMN = W - 6


def grid():
    return [0] * (W * H)


def column(layer, c, top, left_edge, right_edge, seed=0):
    layer[top * W + c] = GRASS_L if left_edge and not right_edge else GRASS_R if right_edge and not left_edge else GRASS
    for r in range(top + 1, H):
        dirt = DIRT_L if left_edge else DIRT_R if right_edge else (DIRT_ALT if (c * 7 + r + seed) % 5 == 0 else DIRT)
        layer[r * W + c] = dirt


def make():
    ground, deco = grid(), grid()
    for c in range(W):
        if c in GAP:
            continue
        if c in WALL:
            column(ground, c, WALL_TOP, c == WALL[0], c == WALL[-1], 4)
            continue
        column(ground, c, GROUND_TOP, (c - 1) in GAP or c == 0, (c + 1) in GAP or c == W - 1, 4)

    row = GROUND_TOP - 1
    for c, gid in [(1, FLOWERS), (9, BUSH), (12, FLOWERS), (18, HAY), (24, FLOWERS), (26, FENCE), (27, FENCE),
                   (36, FENCE), (37, FENCE), (42, BUSH), (47, FLOWERS), (52, HAY), (55, FLOWERS)]:
        deco[row * W + c] = gid

    point = tm.tiled_point

    def sign(oid, c, text):
        # The board stands on the grass; the text sits on it.
        return point(oid, "", "TutorialSign", c * T + T / 2, GROUND_Y - 1.34 * T,
                     [{"name": "TextLabel.text", "type": "string", "value": text}])

    objects = [
        point(1, "StartPos", "StartPos", 3 * T + T / 2, GROUND_Y),
        # Along the bottom: a chicken that drops into the gap dies.
        {"id": 3, "name": "Pit", "type": "FallingZone", "x": 0, "y": (H - 1) * T + T / 2, "width": W * T,
         "height": T, "rotation": 0, "visible": True},
        sign(4, 6, "K : 순간이동\n꾹 누르고 조준!"),
        sign(5, 11, "방향키로 옮기고\n놓으면 슝!"),
        point(6, "SavePoint", "SavePointFlag", SAVE_COLUMN * T + T / 2, GROUND_Y),
        sign(7, 24, "30초 뒤에\n또 쓸 수 있어요"),
        sign(8, 44, "순간이동\n성공!"),
        point(2, "FinishFlag", "FinishFlag", GOAL_COLUMN * T + T / 2, GROUND_Y),
        point(9, "SkyStars", "SkyStars", 2 * T, T),
    ]

    def tile_layer(lid, name, data, layer, order):
        return tm.tile_layer(lid, name, W, H, data, tm.sorting(layer, order))

    def drift(speed, drift_factor):
        # Stage layers lag behind the camera already (parallax): they only drift, and a
        # repeating picture wraps by itself, so its offset needs no clamp.
        return [{"name": "BackgroundMove.type", "type": "string", "value": "MAIN"},
                {"name": "BackgroundMove.speed", "type": "float", "value": speed},
                {"name": "BackgroundMove.autoMoveDefault", "type": "float", "value": drift_factor},
                {"name": "BackgroundMove.isPlayerFollow", "type": "bool", "value": False},
                {"name": "BackgroundMove.isNeedClamp", "type": "bool", "value": False}]

    image_layer = tm.image_layer

    layers = [
        image_layer(9, "Sky Below", "sky/bg_night", H * T - 1080, 0.0, "Background", -1, extra=drift(0.01, 0.5)),
        image_layer(1, "Sky", "sky/bg_night", 0, 0.0, "Background", 0, extra=drift(0.01, 0.5)),
        image_layer(2, "Clouds", "farm/bg_clouds", 40, 0.1, "Background", 1, 0.35, drift(0.1, 0.5)),
        image_layer(3, "Far Hills", "sky/hills_night_far", 712, 0.25, "Far", 0),
        image_layer(10, "Hills Below", "sky/hills_night_near", H * T - 720, 0.5, "Far", -1),
        image_layer(4, "Near Hills", "sky/hills_night_near", 592, 0.5, "Far", 1),
        tile_layer(5, "Ground", ground, "Ground", 0),
        tile_layer(7, "Decoration", deco, "Object", 0),
        tm.object_layer(objects),
    ]
    tm.write("test_teleport.tmj", tm.document(W, H, layers, 10, background="#18204a"), ascii_only=False)


if __name__ == "__main__":
    make()
