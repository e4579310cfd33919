#!/usr/bin/env python3
"""Writes the two farm courses of the time powers:

maps/test_timefaster.tmj (map 19), for the blue chicken: a cliff four tiles high and, from
its top, a pit fourteen tiles wide. Neither can be beaten at the chicken's own pace (a jump
rises about 2.5 tiles and carries about 5); sped up, it jumps 1.6 times as hard and runs four
times as far, so it climbs the cliff and flies the pit, and a second press slows it down
again before the goal.

maps/test_timebomb.tmj (map 20), for the pink chicken: a wall of bramble four blocks high
across the way, deadly to touch and too high to jump. A bomb thrown against it breaks the
whole wall: the blast takes the blocks it reaches and every block in the column above them.

Run: python3 assets/maps/make_test_timepowers.py"""
import tiled_map as tm

T = tm.T
H = 12
GROUND_TOP = 9                      # row of the grass surface (rows count from the top)
GROUND_Y = GROUND_TOP * T            # its Tiled y, the feet of everything standing on it
# Tile gids of the farm tileset (its tile id + 1).
GRASS, GRASS_L, GRASS_R, GRASS_SINGLE, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 4, 5, 6, 7, 8
FENCE, FLOWERS, BUSH, HAY = 17, 23, 24, 18


def fill_ground(layer, w, tops, seed=0):
    """Grass on each column's top row (None: no ground), dirt below it; a side shows its edge
    wherever the neighbouring column does not reach that high."""
    def exposed(c, r):
        return c < 0 or c >= w or tops[c] is None or tops[c] > r
    for c, top in enumerate(tops):
        if top is None:
            continue
        for r in range(top, H):
            left, right = exposed(c - 1, r), exposed(c + 1, r)
            if r == top:
                gid = GRASS_SINGLE if left and right else GRASS_L if left else GRASS_R if right else GRASS
            else:
                gid = DIRT_L if left and not right else DIRT_R if right and not left else (
                    DIRT_ALT if (c * 7 + r + seed) % 5 == 0 else DIRT)
            layer[r * w + c] = gid


point = tm.tiled_point


def sign(oid, col, top_row, text):
    # The board stands on the grass of its column; the text sits on it.
    return point(oid, "", "TutorialSign", col * T + T / 2, top_row * T - 1.34 * T,
                 [{"name": "TextLabel.text", "type": "string", "value": text}])


def tile_layer(lid, name, data, w, layer, order, collision=False):
    return tm.tile_layer(lid, name, w, H, data, tm.sorting(layer, order, [tm.collision()] if collision else []))


def write_map(file, w, ground, deco, objects):
    pit = {"id": 3, "name": "Pit", "type": "FallingZone", "x": 0, "y": (H - 1) * T + T / 2, "width": w * T,
           "height": T, "rotation": 0, "visible": True}
    objects = [pit] + objects
    layers = [
        *tm.farm_backdrop(H),
        tile_layer(5, "Ground", ground, w, "Ground", 0),
        tile_layer(7, "Decoration", deco, w, "Object", 0),
        tm.object_layer(objects),
    ]
    tm.write(file, tm.document(w, H, layers, max(o["id"] for o in objects) + 1), ascii_only=False)


# ---------------------------------------------------------------- map 19: the cliff and the pit
CLIFF = range(15, 23)               # the raised ground, four tiles above the grass
CLIFF_TOP = GROUND_TOP - 4
PIT = range(23, 37)                 # fourteen tiles of nothing, from the cliff's foot
FASTER_W = 64
FASTER_GOAL = FASTER_W - 6


def make_timefaster():
    w = FASTER_W
    ground, deco = [0] * (w * H), [0] * (w * H)
    tops = [None if c in PIT else CLIFF_TOP if c in CLIFF else GROUND_TOP for c in range(w)]
    fill_ground(ground, w, tops, 19)
    for c, gid in [(1, FLOWERS), (8, BUSH), (12, FLOWERS), (17, HAY), (20, FLOWERS),
                   (39, BUSH), (44, FLOWERS), (48, FENCE), (49, FENCE), (50, FENCE), (54, FLOWERS)]:
        top = CLIFF_TOP if c in CLIFF else GROUND_TOP
        deco[(top - 1) * w + c] = gid
    objects = [
        point(1, "StartPos", "StartPos", 3 * T + T / 2, GROUND_Y),
        sign(4, 6, GROUND_TOP, "K : 시간 가속\n빨라져요!"),
        sign(5, 11, GROUND_TOP, "높은 절벽...\n빠르면 올라가요"),
        sign(6, 21, CLIFF_TOP, "넓은 구덩이!\n가속이 끝나기 전에"),
        sign(7, 42, GROUND_TOP, "한 번 더 누르면\n천천히!"),
        point(2, "FinishFlag", "FinishFlag", FASTER_GOAL * T + T / 2, GROUND_Y),
    ]
    write_map("test_timefaster.tmj", w, ground, deco, objects)


# ---------------------------------------------------------------- map 20: the bramble wall
WALL_COLUMN = 16
WALL_HEIGHT = 4
BOMB_W = 48
BOMB_GOAL = BOMB_W - 6


def make_timebomb():
    w = BOMB_W
    ground, deco = [0] * (w * H), [0] * (w * H)
    fill_ground(ground, w, [GROUND_TOP] * w, 20)
    for c, gid in [(1, FLOWERS), (13, BUSH), (22, FLOWERS), (27, BUSH), (31, FENCE), (32, FENCE), (36, FLOWERS)]:
        deco[(GROUND_TOP - 1) * w + c] = gid
    objects = [
        point(1, "StartPos", "StartPos", 3 * T + T / 2, GROUND_Y),
        sign(4, 5, GROUND_TOP, "K : 시간 폭탄\n꾹 눌렀다 떼면 던져요"),
        sign(5, 8, GROUND_TOP, "가시덤불은 위험해!\n폭탄으로 없애요"),
        sign(6, 25, GROUND_TOP, "시간이\n부서졌어요!"),
        point(2, "FinishFlag", "FinishFlag", BOMB_GOAL * T + T / 2, GROUND_Y),
    ]
    for i in range(WALL_HEIGHT):
        row = GROUND_TOP - 1 - i
        objects.append(point(10 + i, f"Bramble{i + 1}", "ThornBlock", WALL_COLUMN * T + T / 2, row * T + T / 2))
    write_map("test_timebomb.tmj", w, ground, deco, objects)


if __name__ == "__main__":
    make_timefaster()
    make_timebomb()
