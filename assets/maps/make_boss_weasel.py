"""Map 6 (map_06.tmj): the forest's boss run, where the weasel boss chases the chicken.

    3.5      start
    12       the boss trigger: the chicken stops, the camera is held, the weasel boss leaps in behind it
    12-180   the chase: the camera scrolls right at 5 units a second, as fast as the chicken runs, over
             two-wide pits, one-tile steps and cracked boulders (solid to the chicken, rubble to the boss).
             The ground stays open where the boss's attacks come for a chicken that keeps running from
             the trigger: its first smash (about x 40-54), its energy strike (64-82), the weasels it drops
             (from about x 100 on) and its second smash (140-158)
    180      the run's end x (the boss bar full): the boss clear

The map's lower-left corner is the world's origin; the ground's surface is at y = 3. A rectangle over the
whole map lays the path grid the dropped weasels search. The end x lives on the run's prefab
(JokJeBiBossRun: the boss's startAndEnd), which the map places at the trigger.
Run: python3 assets/maps/make_boss_weasel.py"""
import tiled_map as tm

T = tm.T
W, H = 194, 12
GROUND_TOP = 9            # row of the grass (rows count from the top): the surface is at y = H - 9 = 3
SURFACE = H - GROUND_TOP
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
BUSH, TREE, MUSHROOM, STUMP = 24, 25, 26, 28
TRIGGER_X = 12.0
END_X = 180.0

GAPS = [(28, 30), (90, 92), (132, 134), (170, 172)]     # pits, [from, to) columns
STEPS = [(34, 38), (118, 124)]                           # one-tile rises of the ground, [from, to) columns
BOULDERS = [22, 58, 100, 110, 162]                       # cracked boulders on the ground, by column
# Scenery on the grass (never over a pit edge, a step edge or a boulder).
DECORATION = [(1, TREE), (6, MUSHROOM), (9, BUSH), (17, TREE), (25, MUSHROOM), (41, TREE), (47, BUSH), (53, TREE),
              (62, MUSHROOM), (67, TREE), (73, BUSH), (79, TREE), (85, MUSHROOM), (96, TREE), (105, BUSH),
              (114, TREE), (128, MUSHROOM), (138, TREE), (144, BUSH), (150, TREE), (156, MUSHROOM), (166, TREE),
              (176, BUSH), (182, TREE), (188, MUSHROOM)]


def point(oid, name, cls, x, y, props=None):
    return tm.world_point(H, oid, name, cls, x, y, props)


prop = tm.prop


def backdrops():
    """The forest's sky, clouds and hills. The clouds drift as on every forest stage; on the run the boss
    sets every layer drifting (the hills too, which stand still before it)."""
    def layer(lid, name, image, offy, parallax, sorting, order, move=None):
        props = []
        if move:
            speed, drift = move
            props += [prop("BackgroundMove.type", "string", "MAIN"), prop("BackgroundMove.speed", "float", speed),
                      prop("BackgroundMove.autoMoveDefault", "float", drift),
                      prop("BackgroundMove.isPlayerFollow", "bool", False),
                      prop("BackgroundMove.isNeedClamp", "bool", False)]
        return tm.image_layer(lid, name, "forest/" + image, offy, parallax, sorting, order, extra=props)
    return [layer(9, "Sky Below", "bg_sky", 456, 0.0, "Background", -1),
            layer(1, "Sky", "bg_sky", 0, 0.0, "Background", 0),
            layer(2, "Clouds", "bg_clouds", 40, 0.1, "Background", 1, (0.1, 0.5)),
            layer(3, "Far Hills", "bg_hills_far", 712, 0.25, "Far", 0, (0.02, 0.0)),
            layer(4, "Near Hills", "bg_hills_near", 592, 0.5, "Far", 1, (0.04, 0.0))]


def make():
    ground = [0] * (W * H)
    deco = [0] * (W * H)
    raised = {c for a, b in STEPS for c in range(a, b)}
    gaps = {c for a, b in GAPS for c in range(a, b)}
    for c in range(W):
        if c in gaps:
            continue
        top = GROUND_TOP - 1 if c in raised else GROUND_TOP
        pit_left, pit_right = c - 1 in gaps, c + 1 in gaps
        left_edge = (c in raised and c - 1 not in raised) or pit_left or c == 0
        right_edge = (c in raised and c + 1 not in raised) or pit_right or c == W - 1
        ground[top * W + c] = GRASS_L if left_edge else GRASS_R if right_edge else GRASS
        for r in range(top + 1, H):
            ground[r * W + c] = (DIRT_L if pit_left else DIRT_R if pit_right else
                                 DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT)
    for c, tile in DECORATION:
        top = GROUND_TOP - 1 if c in raised else GROUND_TOP
        deco[(top - 1) * W + c] = tile

    objects = [point(1, "StartPos", "StartPos", 3.5, SURFACE),
               {"id": 2, "name": "Pit", "type": "FallingZone", "x": 0, "y": (H - 0.5) * T, "width": W * T, "height": T,
                "rotation": 0, "visible": True},
               {"id": 3, "name": "PathGrid", "type": "PathGridArea", "x": 0, "y": 0, "width": W * T, "height": H * T,
                "rotation": 0, "visible": True},
               point(4, "JokJeBiBossRun", "JokJeBiBossRun", TRIGGER_X, SURFACE)]
    oid = 10
    for c in BOULDERS:
        top = SURFACE + (1 if c in raised else 0)
        objects.append(point(oid, "Boulder%d" % c, "JokJeBi_BreakGorund", c + 0.5, top + 0.5))
        oid += 1

    def tile_layer(lid, name, data, props):
        return tm.tile_layer(lid, name, W, H, data, props)

    order = tm.sorting

    layers = backdrops() + [
        tile_layer(5, "Ground", ground, order("Ground", 0)),
        tile_layer(6, "Platforms", [0] * (W * H), order("Ground", 1, [tm.collision()])),
        tile_layer(7, "Decoration", deco, order("Object", 0)),
        tm.object_layer(objects),
    ]
    tm.write("map_06.tmj", tm.document(W, H, layers, oid, tileset="forest", background="#a9e4d7"))


if __name__ == "__main__":
    make()
