"""Test map 17 (test_enemies.tmj): the enemies, one stretch each, on the farm set.

    3.5   start
    12    a cat wandering the open ground: stomp it or hop over it
    19-27 a cat whose range reaches across a pit: it turns back at the edge (the chicken jumps the pit)
    30-44 a cat wandering both sides of a one-tile step, jumping up and down it
    48-64 a weasel: it runs at the chicken once it is near and leaps when it is nearer
    70-86 a weasel behind a one-tile step: it chases up the step along the path it finds
    88-96 two floating slabs up to a question block high over the second: out of it comes an eagle,
          which from then on keeps near the chicken, dives for a rock now and then and drops it on it
    103   a bat at its home over the ground: it flies at the chicken along found paths when it is near
    112.5 a star spirit: it winds up and dashes at the chicken when it comes within 5, then rests
    122.5 the goal

The map's lower-left corner is the world's origin; the ground's surface is at y = 3. Markers of each
walker's wander range are points of their own (no class) that the walker's startPosObj/endPosObj point
at. A rectangle over the whole map lays the path grid the weasels search.
Run: python3 assets/maps/make_test_enemies.py"""
import json
import os

import tiled_map as tm

HERE = tm.HERE
T = tm.T
W, H = 128, 12
GROUND_TOP = 9            # row of the grass (rows count from the top): the surface is at y = H - 9 = 3
SURFACE = H - GROUND_TOP
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
PLAT_L, PLAT_M, PLAT_R = 12, 13, 14
FLOWERS, BUSH = 23, 24
GOAL_X = 122.5

STEPS = [(34, 40), (72, 76)]                 # one-tile rises of the ground, [from, to) columns
GAPS = [(27, 29)]                            # pits, [from, to) columns
PLATFORMS = [(7, 89, 92), (6, 93, 96)]       # (row, from, to): floating slabs (tops at y = 5 and 6)
DECORATION = [(2, FLOWERS), (7, BUSH), (17, FLOWERS), (46, BUSH), (66, FLOWERS), (88, BUSH), (104, FLOWERS),
              (114, BUSH), (119, FLOWERS)]

# (name, prefab, x, y, range from, range to, extra properties)
ENEMIES = [
    ("Cat1", "CatEnemy", 12.5, SURFACE + 0.5, 9.0, 16.0, []),
    ("Cat2", "CatEnemy", 23.5, SURFACE + 0.5, 19.0, 32.0, []),
    ("Cat3", "CatEnemy", 31.5, SURFACE + 0.5, 30.0, 44.0, []),
    ("Weasel1", "WeaselEnemy", 57.5, SURFACE + 0.5, 52.0, 63.0, []),
    ("Weasel2", "WeaselEnemy", 81.5, SURFACE + 0.5, 78.0, 86.0, []),
]
# The fliers need no wander range: (name, prefab, x, y, extra properties).
FLYERS = [
    ("Bat1", "BatEnemy", 103.0, SURFACE + 2.0, []),
    ("StarSpirit1", "StarSpiritEnemy", 112.5, SURFACE + 1.2, []),
]
# The eagle's block: high over the upper slab, where only a jump from a slab reaches it. The eagle rises
# out of it to fly 6.6 over the ground, just inside the top of the view, so its 7-unit dives for a rock
# reach down behind the grass (the eagle is drawn behind the ground).
EAGLE_BLOCK = ("EagleBlock", 94.5, SURFACE + 5.6)


def point(oid, name, cls, x, y, props=None):
    return tm.world_point(H, oid, name, cls, x, y, props)


def make():
    ground = [0] * (W * H)
    plats = [0] * (W * H)
    deco = [0] * (W * H)
    raised = {c for a, b in STEPS for c in range(a, b)}
    gaps = {c for a, b in GAPS for c in range(a, b)}
    for c in range(W):
        if c in gaps:
            continue
        top = GROUND_TOP - 1 if c in raised else GROUND_TOP
        pit_left, pit_right = c - 1 in gaps, c + 1 in gaps
        left_edge = (c in raised and c - 1 not in raised) or pit_left
        right_edge = (c in raised and c + 1 not in raised) or pit_right
        ground[top * W + c] = GRASS_L if left_edge else GRASS_R if right_edge else GRASS
        for r in range(top + 1, H):
            ground[r * W + c] = (DIRT_L if pit_left else DIRT_R if pit_right else
                                 DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT)
    for row, a, b in PLATFORMS:
        for c in range(a, b):
            plats[row * W + c] = PLAT_L if c == a else PLAT_R if c == b - 1 else PLAT_M
    for c, tile in DECORATION:
        deco[(GROUND_TOP - 1) * W + c] = tile

    objects = [point(1, "StartPos", "StartPos", 3.5, SURFACE),
               {"id": 2, "name": "Pit", "type": "FallingZone", "x": 0, "y": (H - 1) * T, "width": W * T, "height": T,
                "rotation": 0, "visible": True},
               point(3, "FinishFlag", "FinishFlag", GOAL_X, SURFACE),
               {"id": 4, "name": "PathGrid", "type": "PathGridArea", "x": 0, "y": 0, "width": W * T, "height": H * T,
                "rotation": 0, "visible": True}]
    oid = 10
    for name, prefab, x, y, a, b, extra in ENEMIES:
        start, end = oid + 1, oid + 2
        objects.append(point(start, name + "From", "", a, y))
        objects.append(point(end, name + "To", "", b, y))
        props = [{"name": "startPosObj", "type": "object", "value": start},
                 {"name": "endPosObj", "type": "object", "value": end}] + extra
        objects.append(point(oid, name, prefab, x, y, props))
        oid += 3
    for name, prefab, x, y, extra in FLYERS:
        objects.append(point(oid, name, prefab, x, y, extra or None))
        oid += 1
    block, bx, by = EAGLE_BLOCK
    objects.append(point(oid, block, "QuestionBlock", bx, by, [{"name": "item", "type": "string", "value": "EagleEnemy"}]))
    oid += 1

    with open(os.path.join(HERE, "test_enemies.tmj")) as f:
        old = json.load(f)
    backdrops = [l for l in old["layers"] if l["type"] == "imagelayer"]

    def tile_layer(lid, name, data, props):
        return tm.tile_layer(lid, name, W, H, data, props)

    order = tm.sorting

    layers = backdrops + [
        tile_layer(5, "Ground", ground, order("Ground", 0)),
        tile_layer(6, "Platforms", plats, order("Ground", 1, [tm.collision()])),
        tile_layer(7, "Decoration", deco, order("Object", 0)),
        tm.object_layer(objects),
    ]
    tm.write("test_enemies.tmj", tm.document(W, H, layers, oid, background=old.get("backgroundcolor", "#8ed3f5")))


if __name__ == "__main__":
    make()
