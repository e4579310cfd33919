"""Test map 15 (maps/test_platforms.tmj): a short farm course over every moving, hidden and vanishing
platform, from the start to a goal flag. In order: a windmill whose sails spin; a balloon raft that sets
off when the chicken steps on and carries it up and over a wide pit; a hidden block that shows when the
chicken jumps up into it and is the only way up the cliff beyond; two stepping stones over a pit, one that
shows when landed on and one that never does; a plank bridge that drops under the chicken; a strip of
ground that crumbles after it is stepped on; and a barn in front of the path that turns see-through while
the chicken walks behind it. The replay tests/replays/platforms_clear.replay plays it through.
Run: python3 assets/maps/make_test_platforms.py"""
import tiled_map as tm

T = tm.T
W, H = 64, 12
GROUND_TOP = 9                 # row of the grass surface (rows from the top): the ground is at world y 3
GROUND_Y = H - GROUND_TOP      # 3
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
FLOWERS, BUSH, HAY = 23, 24, 18

# Pits (columns c0..c1-1 have no ground). Each platform spans its pit or part of it.
RAFT_PIT = (9, 19)             # the raft sets off at its left edge and carries the chicken over
STONES_PIT = (32, 40)          # the two stepping stones
BRIDGE_PIT = (43, 48)          # the drop bridge over its first three columns, a jump beyond
CRUMBLE_PIT = (51, 55)         # four cells of crumbling ground
PITS = [RAFT_PIT, STONES_PIT, BRIDGE_PIT, CRUMBLE_PIT]
CLIFF = (26, 32)               # four units above the ground: reached only from the hidden block
CLIFF_TOP_ROW = 5              # its grass at world y 7


def point(oid, name, cls, x, y, props=None):
    return tm.world_point(H, oid, name, cls, x, y, props)


def rect(oid, name, cls, x0, y0, x1, y1, props=None):
    """A rectangle from world (x0, y0) to (x1, y1)."""
    return tm.world_rect(H, oid, name, cls, x0, y0, x1, y1, props)


def string_prop(name, value):
    return tm.prop(name, "string", value)



def string_prop(name, value):
    return {"name": name, "type": "string", "value": value}


def make():
    ground = [0] * (W * H)
    deco = [0] * (W * H)

    def put(layer, c, r, gid):
        layer[r * W + c] = gid

    pit = set()
    for c0, c1 in PITS:
        pit.update(range(c0, c1))
    for c in range(W):
        if c in pit:
            continue
        left, right = (c - 1) in pit or c == 0, (c + 1) in pit or c == W - 1
        top_row = CLIFF_TOP_ROW if CLIFF[0] <= c < CLIFF[1] else GROUND_TOP
        if CLIFF[0] <= c < CLIFF[1]:
            left, right = left or c == CLIFF[0], right or c == CLIFF[1] - 1
        put(ground, c, top_row, GRASS_L if left and not right else GRASS_R if right and not left else GRASS)
        for r in range(top_row + 1, H):
            if r >= GROUND_TOP and CLIFF[0] <= c < CLIFF[1]:
                # below the ground line the cliff is the ground's dirt, open only where a pit is beside it
                l2, r2 = (c - 1) in pit, (c + 1) in pit
                put(ground, c, r, DIRT_L if l2 else DIRT_R if r2 else DIRT)
            else:
                put(ground, c, r, DIRT_L if left else DIRT_R if right else (DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT))
    for (c, gid) in [(1, FLOWERS), (20, BUSH), (41, FLOWERS), (49, HAY)]:
        put(deco, c, GROUND_TOP - 1, gid)

    g = GROUND_Y
    objects = [
        point(1, "StartPos", "StartPos", 3.5, g),
        rect(3, "Pit", "FallingZone", 0, -0.5, W, 0.5),
        point(4, "Windmill", "Windmill", 6.5, g - 0.3),
        # the raft's deck level with the ground at its left edge, its centre half a deck below the top
        point(5, "Raft", "MoveTrap", RAFT_PIT[0] + 1.5, g - 0.25),
        point(6, "BlockFromBelow", "InvisibleBlockTrap", 23.5, 4.6,
              [string_prop("InvisibleBlockTrap.type", "TRIGGERIFUP")]),
        point(7, "StoneShown", "InvisibleBlockTrap", 34.0, 5.5, [string_prop("InvisibleBlockTrap.type", "TRIGGER")]),
        point(8, "StoneHidden", "InvisibleBlockTrap", 37.0, 4.5,
              [string_prop("InvisibleBlockTrap.type", "INVISIBLE")]),
        point(9, "DropBridge", "MoveTrap_Bridge", BRIDGE_PIT[0] + 1.5, g - 0.25),
    ]
    oid = 10
    for c in range(*CRUMBLE_PIT):
        objects.append(point(oid, f"Crumble{c - CRUMBLE_PIT[0]}", "DisappearGround", c + 0.5, g - 0.5))
        oid += 1
    objects.append(point(oid, "Barn", "BarnFront", 57.5, g))
    objects.append(point(2, "FinishFlag", "FinishFlag", 61.5, g))

    sorting = tm.sorting

    def tile(lid, name, data, props):
        return tm.tile_layer(lid, name, W, H, data, props)

    layers = [
        *tm.farm_backdrop(H),
        tile(5, "Ground", ground, sorting("Ground", 0)),
        tile(7, "Decoration", deco, sorting("Object", 0)),
        tm.object_layer(objects),
    ]
    tm.write("test_platforms.tmj", tm.document(W, H, layers, oid + 1))


if __name__ == "__main__":
    make()
