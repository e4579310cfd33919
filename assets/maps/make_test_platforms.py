"""Test map 15 (maps/test_platforms.tmj): a short farm course over every moving, hidden and vanishing
platform, from the start to a goal flag. In order: a windmill whose sails spin; a balloon raft that sets
off when the chicken steps on and carries it up and over a wide pit; a hidden block that shows when the
chicken jumps up into it and is the only way up the cliff beyond; two stepping stones over a pit, one that
shows when landed on and one that never does; a plank bridge that drops under the chicken; a strip of
ground that crumbles after it is stepped on; and a barn in front of the path that turns see-through while
the chicken walks behind it. The replay tests/replays/platforms_clear.replay plays it through.
Run: python3 assets/maps/make_test_platforms.py"""
import json, os

HERE = os.path.dirname(os.path.abspath(__file__))
T = 128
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


def world_to_tiled(x, y):
    return x * T, (H - y) * T


def point(oid, name, cls, x, y, props=None):
    tx, ty = world_to_tiled(x, y)
    o = {"id": oid, "name": name, "type": cls, "x": tx, "y": ty, "width": 0, "height": 0, "point": True,
         "rotation": 0, "visible": True}
    if props:
        o["properties"] = props
    return o


def rect(oid, name, cls, x0, y0, x1, y1, props=None):
    """A rectangle from world (x0, y0) to (x1, y1)."""
    tx, ty = world_to_tiled(x0, y1)
    o = {"id": oid, "name": name, "type": cls, "x": tx, "y": ty, "width": (x1 - x0) * T, "height": (y1 - y0) * T,
         "rotation": 0, "visible": True}
    if props:
        o["properties"] = props
    return o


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

    def tile_layer(lid, name, data, props):
        return {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": data, "properties": props}

    def image_layer(lid, name, image, offy, parallax, layer, order):
        return {"id": lid, "name": name, "type": "imagelayer", "image": f"../art/farm/{image}.svg",
                "offsetx": 0, "offsety": offy, "opacity": 1.0, "parallaxx": parallax, "repeatx": True,
                "visible": True, "x": 0, "y": 0,
                "properties": [{"name": "sortingLayer", "type": "string", "value": layer},
                               {"name": "order", "type": "int", "value": order}]}

    def sorting(layer, order):
        return [{"name": "sortingLayer", "type": "string", "value": layer},
                {"name": "order", "type": "int", "value": order}]

    layers = [
        image_layer(9, "Sky Below", "bg_sky", H * T - 1080, 0.0, "Background", -1),
        image_layer(1, "Sky", "bg_sky", 0, 0.0, "Background", 0),
        image_layer(2, "Clouds", "bg_clouds", 40, 0.1, "Background", 1),
        image_layer(3, "Far Hills", "bg_hills_far", 712, 0.25, "Far", 0),
        image_layer(10, "Hills Below", "bg_hills_near", H * T - 720, 0.5, "Far", -1),
        image_layer(4, "Near Hills", "bg_hills_near", 592, 0.5, "Far", 1),
        tile_layer(5, "Ground", ground, sorting("Ground", 0)),
        tile_layer(7, "Decoration", deco, sorting("Object", 0)),
        {"id": 8, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": True,
         "x": 0, "y": 0, "objects": objects, "properties": sorting("Object", 2)},
    ]
    m = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "nextlayerid": 11,
         "nextobjectid": oid + 1, "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2",
         "tileheight": T, "tilewidth": T, "type": "map", "version": "1.8", "backgroundcolor": "#8ed3f5",
         "tilesets": [{"firstgid": 1, "source": "tilesets/farm.tsj"}], "layers": layers}
    with open(os.path.join(HERE, "test_platforms.tmj"), "w") as f:
        json.dump(m, f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    make()
