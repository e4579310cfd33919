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
import tiled_map as tm

T = tm.T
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

    point = tm.tiled_point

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
        return tm.tile_layer(lid, name, W, H, data, tm.sorting(layer, order, [tm.collision()] if collision else []),
                             opacity)

    layers = [
        *tm.farm_backdrop(H),
        tile_layer(5, "Ground", ground, "Ground", 0),
        # Solid but unseen: walking on air is what the future shows.
        tile_layer(11, "Unseen Bridge", bridge, "Ground", 1, collision=True, opacity=0),
        tile_layer(7, "Decoration", deco, "Object", 0),
        tm.object_layer(objects),
        # Painted only, in front of the chicken: it sinks out of sight through the false grass.
        tile_layer(12, "Painted Ground", fake, "Foreground", 0),
    ]
    tm.write("test_foresight.tmj", tm.document(W, H, layers, 9, next_layer=13), ascii_only=False)


if __name__ == "__main__":
    make()
