"""Map 9 (map_09.tmj): the mountain's boss run, the eagle's chase, on the mountain set.

    3.5        start
    16         the eagle's trigger: it swoops in behind the chicken and the chase begins; from here the
               camera scrolls right on its own, the eagle keeping to the left of the view
    28 ... 147 two-wide pits to jump (one each 10 to 14 units), a few floating slabs over the ground
    54.5, 94.5, 134.5
               the three ground breaks: when the camera reaches a marker the chase halts and the eagle
               smashes away the three columns of ground right of it (x + 1.5 to x + 4.5, a piece placed
               over a gap of the ground layer); the pit it leaves is jumped when the chase goes on
    150        the end x: the chicken reaching it wins the run

The map's lower-left corner is the world's origin; the ground's surface is at y = 3. The eagle, its rock,
its spawn height mark and the trigger are objects of their own, the boss pointing at the others.
Run: python3 assets/maps/make_boss_eagle.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
T = 128
W, H = 164, 12
GROUND_TOP = 9            # row of the grass (rows count from the top): the surface is at y = H - 9 = 3
SURFACE = H - GROUND_TOP
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
PLAT_L, PLAT_M, PLAT_R = 12, 13, 14
PINE, SNOW_ROCK = 25, 27
START_X = 3.5
TRIGGER_X = 16
END_X = 150
EAGLE_HEIGHT = 1.4        # the eagle keeps this high over the ground: its body sweeps the chicken's height
BREAKS = [54.5, 94.5, 134.5]
PITS = [28, 40, 70, 81, 108, 119, 146]          # first column of each two-wide pit
SLABS = [(33, 6), (63, 6), (101, 6), (126, 6)]  # (first column, row) of three-wide floating slabs
PROPS = [(1, PINE), (6, SNOW_ROCK), (10, PINE), (22, PINE), (36, SNOW_ROCK), (47, PINE), (66, PINE),
         (77, SNOW_ROCK), (88, PINE), (104, PINE), (114, SNOW_ROCK), (124, PINE), (140, PINE), (153, PINE),
         (157, SNOW_ROCK)]


def py(y):
    """Tiled pixel y of a world height."""
    return (H - y) * T


def pits():
    g = set()
    for c in PITS:
        g.update((c, c + 1))
    return g


def pieces():
    """The columns the breaking pieces cover: the ground layer leaves them open, and the ground either side
    runs on flat (no edge), as if whole, until a piece falls away."""
    g = set()
    for m in BREAKS:
        first = int(m + 1.5)
        g.update(range(first, first + 3))
    return g


def make():
    edges = pits()
    open_cols = edges | pieces()
    ground = [0] * (W * H)
    for c in range(W):
        if c in open_cols:
            continue
        left, right = (c - 1) in edges or c == 0, (c + 1) in edges or c == W - 1
        ground[GROUND_TOP * W + c] = GRASS_L if left and not right else GRASS_R if right and not left else GRASS
        for r in range(GROUND_TOP + 1, H):
            ground[r * W + c] = DIRT_L if left else DIRT_R if right else (DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT)
    plats = [0] * (W * H)
    for c, r in SLABS:
        for i, t in enumerate((PLAT_L, PLAT_M, PLAT_R)):
            plats[r * W + c + i] = t
    deco = [0] * (W * H)
    for c, gid in PROPS:
        assert c not in open_cols and c + 1 not in open_cols, c
        deco[(GROUND_TOP - 1) * W + c] = gid

    objects = []

    def obj(oid, name, kind, x, y, props=None, w=0, h=0):
        o = {"id": oid, "name": name, "type": kind, "x": x * T, "y": py(y), "width": w * T, "height": h * T,
             "rotation": 0, "visible": True}
        if not w:
            o["point"] = True
        if props:
            o["properties"] = props
        objects.append(o)

    obj(1, "StartPos", "StartPos", START_X, SURFACE)
    # Along the bottom: a chicken (or a rock) that drops through a gap is gone.
    objects.append({"id": 2, "name": "Pit", "type": "FallingZone", "x": 0, "y": (H - 1) * T + T / 2, "width": W * T,
                    "height": T, "rotation": 0, "visible": True})
    obj(3, "EagleSpawn", "", TRIGGER_X - 6, SURFACE + EAGLE_HEIGHT)
    obj(4, "EagleRock", "EagleBossRock", TRIGGER_X - 6, SURFACE + 5)
    for i, m in enumerate(BREAKS):
        obj(10 + i, "GroundBreak%d" % (i + 1), "EagleBreakGround", m, SURFACE)
    refs = json.dumps([{"ref": str(10 + i)} for i in range(len(BREAKS))])
    obj(5, "EagleBoss", "EagleBoss", TRIGGER_X - 6, SURFACE + EAGLE_HEIGHT, [
        {"name": "DokSuRiBoss.startAndEnd", "type": "string", "value": json.dumps([0, END_X])},
        {"name": "DokSuRiBoss.spawnPoint", "type": "object", "value": 3},
        {"name": "DokSuRiBoss.rock", "type": "object", "value": 4},
        {"name": "DokSuRiBoss.pattern2Poss", "type": "string", "value": refs},
        {"name": "DokSuRiBoss.frontWall", "type": "object", "value": 7}])
    # The chase's right-hand wall (the boss keeps it at the view's right edge once the chase begins), so a
    # chicken that ran ahead while the chase was held cannot leave the view.
    obj(7, "EagleFrontWall", "EagleFrontWall", TRIGGER_X + 9.5, SURFACE + 5)
    # The trigger: a wall of air from the ground up, drawn as a rectangle.
    objects.append({"id": 6, "name": "EagleBossAppear", "type": "EagleBossAppear", "x": (TRIGGER_X - 0.5) * T,
                    "y": 0, "width": T, "height": GROUND_TOP * T, "rotation": 0, "visible": True,
                    "properties": [{"name": "BossAppear.currentBoss", "type": "object", "value": 5}]})

    def tile_layer(lid, name, data, props):
        return {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": data, "properties": props}

    def image_layer(lid, name, image, offy, parallax, layer, order, extra=()):
        return {"id": lid, "name": name, "type": "imagelayer", "image": f"../art/mountain/{image}.svg",
                "offsetx": 0, "offsety": offy, "opacity": 1.0, "parallaxx": parallax, "repeatx": True,
                "visible": True, "x": 0, "y": 0,
                "properties": [{"name": "sortingLayer", "type": "string", "value": layer},
                               {"name": "order", "type": "int", "value": order}] + list(extra)}
    drift = [{"name": "BackgroundMove.type", "type": "string", "value": "MAIN"},
             {"name": "BackgroundMove.speed", "type": "float", "value": 0.1},
             {"name": "BackgroundMove.autoMoveDefault", "type": "float", "value": 0.5},
             {"name": "BackgroundMove.isPlayerFollow", "type": "bool", "value": False},
             {"name": "BackgroundMove.isNeedClamp", "type": "bool", "value": False}]
    layers = [
        image_layer(9, "Sky Below", "bg_sky", H * T - 1080, 0.0, "Background", -1),
        image_layer(1, "Sky", "bg_sky", 0, 0.0, "Background", 0),
        image_layer(2, "Clouds", "bg_clouds", 40, 0.1, "Background", 1, drift),
        image_layer(3, "Far Hills", "bg_hills_far", 712, 0.25, "Far", 0),
        image_layer(4, "Near Hills", "bg_hills_near", 592, 0.5, "Far", 1),
        tile_layer(5, "Ground", ground, [{"name": "sortingLayer", "type": "string", "value": "Ground"},
                                         {"name": "order", "type": "int", "value": 0}]),
        tile_layer(6, "Platforms", plats, [{"name": "sortingLayer", "type": "string", "value": "Ground"},
                                           {"name": "order", "type": "int", "value": 1},
                                           {"name": "collision", "type": "bool", "value": True}]),
        tile_layer(7, "Decoration", deco, [{"name": "sortingLayer", "type": "string", "value": "Object"},
                                           {"name": "order", "type": "int", "value": 0}]),
        {"id": 8, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "opacity": 1, "visible": True,
         "x": 0, "y": 0, "objects": objects,
         "properties": [{"name": "sortingLayer", "type": "string", "value": "Object"},
                        {"name": "order", "type": "int", "value": 2}]},
    ]
    m = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "nextlayerid": 10, "nextobjectid": 13,
         "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": T,
         "tilewidth": T, "type": "map", "version": "1.8", "backgroundcolor": "#6fb3f2",
         "tilesets": [{"firstgid": 1, "source": "tilesets/mountain.tsj"}], "layers": layers}
    with open(os.path.join(HERE, "map_09.tmj"), "w") as f:
        json.dump(m, f, separators=(",", ":"))
        f.write("\n")


make()
