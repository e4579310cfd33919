#!/usr/bin/env python3
"""Writes maps/test_foresight.tmj (map 18): a short farm course the brown chicken beats by
looking ahead first.

- A stretch of grass that is only painted (drawn in front, no collider): a pit hides under it.
  Walked in the future, the chicken sinks through and the rehearsal rewinds; the ghost keeps
  showing where the grass gives way.
- A wide gap with a tempting floating platform that is painted too, and a bridge nobody can see
  at the height of the grass: the way across is to walk straight on, which the future shows.
- Signs, a save point between the two, the goal at the end.

Run: python3 assets/maps/make_test_foresight.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
T = 128
W, H = 64, 12
GROUND_TOP = 9                      # row of the grass surface (rows count from the top)
GROUND_Y = GROUND_TOP * T            # its Tiled y, the feet of everything standing on it
# Tile gids of the farm tileset (its tile id + 1).
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
PLAT_L, PLAT_M, PLAT_R = 12, 13, 14
FENCE, SIGN, FLOWERS, BUSH, HAY = 17, 22, 23, 24, 18

HIDDEN_PIT = range(16, 19)          # painted grass over nothing
GAP = range(29, 36)                 # the wide gap, with the unseen bridge across it
DECOY = range(31, 34)               # the painted platform over the gap
DECOY_ROW = GROUND_TOP - 2
GOAL_COLUMN = W - 6
SAVE_COLUMN = 22


def grid():
    return [0] * (W * H)


def ground_column(layer, c, left_edge, right_edge, seed=0):
    layer[GROUND_TOP * W + c] = GRASS_L if left_edge and not right_edge else GRASS_R if right_edge and not left_edge else GRASS
    for r in range(GROUND_TOP + 1, H):
        dirt = DIRT_L if left_edge else DIRT_R if right_edge else (DIRT_ALT if (c * 7 + r + seed) % 5 == 0 else DIRT)
        layer[r * W + c] = dirt


def make():
    ground, fake, bridge, deco = grid(), grid(), grid(), grid()
    holes = set(HIDDEN_PIT) | set(GAP)
    for c in range(W):
        if c in holes:
            continue
        ground_column(ground, c, (c - 1) in holes and (c - 1) in GAP or c == 0,
                      (c + 1) in holes and (c + 1) in GAP or c == W - 1, 18)
    # The painted grass looks like the grass on either side of it: no edges.
    for c in HIDDEN_PIT:
        ground_column(fake, c, False, False, 18)
    for i, c in enumerate(DECOY):
        fake[DECOY_ROW * W + c] = PLAT_L if i == 0 else PLAT_R if i == len(DECOY) - 1 else PLAT_M
    # The unseen bridge: solid, drawn at no opacity.
    for c in GAP:
        bridge[GROUND_TOP * W + c] = GRASS

    row = GROUND_TOP - 1
    for c, gid in [(1, FLOWERS), (8, BUSH), (13, FLOWERS), (20, FLOWERS), (26, BUSH),
                   (38, FLOWERS), (42, FENCE), (43, FENCE), (44, FENCE), (48, BUSH), (52, FLOWERS)]:
        deco[row * W + c] = gid

    def point(oid, name, kind, x, y, props=None):
        o = {"id": oid, "name": name, "type": kind, "x": x, "y": y, "width": 0, "height": 0, "point": True,
             "rotation": 0, "visible": True}
        if props:
            o["properties"] = props
        return o

    def sign(oid, column, text):
        # The board stands on the grass; the text sits on it.
        return point(oid, "", "TutorialSign", column * T + T / 2, GROUND_Y - 1.34 * T,
                     [{"name": "TextLabel.text", "type": "string", "value": text}])

    objects = [
        point(1, "StartPos", "StartPos", 3 * T + T / 2, GROUND_Y),
        # Along the bottom: a chicken that drops through a gap dies.
        {"id": 3, "name": "Pit", "type": "FallingZone", "x": 0, "y": (H - 1) * T + T / 2, "width": W * T,
         "height": T, "rotation": 0, "visible": True},
        sign(4, 6, "K : 미래 예지\n15초 앞을 봐요"),
        sign(5, 11, "이 길, 수상해...\n미래를 보고 와!"),
        # The flag's origin is a tile above its foot.
        point(6, "SavePoint", "SavePointFlag", SAVE_COLUMN * T + T / 2, GROUND_Y - T),
        sign(7, 26, "진짜 길은\n어디일까?"),
        sign(8, 50, "미래를 본\n닭은 강하다!"),
        point(2, "FinishFlag", "FinishFlag", GOAL_COLUMN * T + T / 2, GROUND_Y),
    ]

    def tile_layer(lid, name, data, layer, order, collision=False, opacity=1):
        props = [{"name": "sortingLayer", "type": "string", "value": layer},
                 {"name": "order", "type": "int", "value": order}]
        if collision:
            props.append({"name": "collision", "type": "bool", "value": True})
        return {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                "opacity": opacity, "visible": True, "data": data, "properties": props}

    def image_layer(lid, name, image, offy, parallax, layer, order):
        return {"id": lid, "name": name, "type": "imagelayer", "image": f"../art/farm/{image}.svg",
                "offsetx": 0, "offsety": offy, "opacity": 1.0, "parallaxx": parallax, "repeatx": True,
                "visible": True, "x": 0, "y": 0,
                "properties": [{"name": "sortingLayer", "type": "string", "value": layer},
                               {"name": "order", "type": "int", "value": order}]}

    layers = [
        image_layer(9, "Sky Below", "bg_sky", H * T - 1080, 0.0, "Background", -1),
        image_layer(1, "Sky", "bg_sky", 0, 0.0, "Background", 0),
        image_layer(2, "Clouds", "bg_clouds", 40, 0.1, "Background", 1),
        image_layer(3, "Far Hills", "bg_hills_far", 712, 0.25, "Far", 0),
        image_layer(10, "Hills Below", "bg_hills_near", H * T - 720, 0.5, "Far", -1),
        image_layer(4, "Near Hills", "bg_hills_near", 592, 0.5, "Far", 1),
        tile_layer(5, "Ground", ground, "Ground", 0),
        # Solid but unseen: walking on air is what the future shows.
        tile_layer(11, "Unseen Bridge", bridge, "Ground", 1, collision=True, opacity=0),
        tile_layer(7, "Decoration", deco, "Object", 0),
        {"id": 8, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": True,
         "x": 0, "y": 0, "objects": objects,
         "properties": [{"name": "sortingLayer", "type": "string", "value": "Object"},
                        {"name": "order", "type": "int", "value": 2}]},
        # Painted only, in front of the chicken: it sinks out of sight through the false grass.
        tile_layer(12, "Painted Ground", fake, "Foreground", 0),
    ]
    m = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "nextlayerid": 13,
         "nextobjectid": 9, "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
         "tileheight": T, "tilewidth": T, "type": "map", "version": "1.8", "backgroundcolor": "#8ed3f5",
         "tilesets": [{"firstgid": 1, "source": "tilesets/farm.tsj"}], "layers": layers}
    with open(os.path.join(HERE, "test_foresight.tmj"), "w") as f:
        json.dump(m, f, separators=(",", ":"), ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    make()
