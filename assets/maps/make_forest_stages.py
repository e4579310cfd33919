"""The forest chapter's stages: map 4 (2-1) and map 5 (2-2), written as data a designer can move a piece of.
The weasel boss's run (map 6) has its own generator.

A stage is laid out in sections, left to right. Each piece names its columns (world x = column, the map's
lower-left corner is the world's origin, y up) and the height of the ground's surface there:
    GROUND      (from, to, surface): solid ground, [from, to) columns, grass on top, dirt down to the bottom;
                columns no piece covers are pits (one falling zone runs along the bottom of the map)
    SAP         (from, to): the grass row of those columns is sticky sap (SlowTrap): the chicken wades slowly
                and hops low while it stands in it
    LEDGES      (surface, from, to): floating wooden ledges, one tile thick
    CRUMBLE     (from, to, surface): ground that crumbles a second after the chicken touches it (over a pit)
    DECORATION  (column, prop): props standing on the surface of their column (never over a pit or in a ledge)
    OBJECTS     the stage's objects: start, save points, goal, springs, rafts, bridges, hidden blocks, item
                blocks, cats and weasels (see the helpers below)

2-1 teaches the forest: sap on the way, a cat, a spring up a bank, a weasel, a raft over a wide pit, a
crumbling bridge, a hidden block up to a reward ledge; 2-2 asks it again, harder and combined, and leads into
the weasel's run. Tests: tests/stagemaps (the stages' content), tests/replays/stage_routes/forest.py (the
routes that clear them) and their solution replays tests/replays/map_04_clear.replay, map_05_clear.replay.
Run: python3 assets/maps/make_forest_stages.py"""
import tiled_map as tm

T = tm.T
H = 12
BASE = 3                      # the usual height of the ground's surface

# forest.tsj tile ids + 1
GRASS, GRASS_L, GRASS_R, GRASS_ONE = 1, 2, 3, 4
DIRT, DIRT_ALT, DIRT_L, DIRT_R = 5, 6, 7, 8
LEDGE_L, LEDGE_M, LEDGE_R, LEDGE_ONE = 12, 13, 14, 15
PROPS = {"bush": (24, 2), "tree": (25, 2), "mushroom": (26, 1), "log": (27, 2), "stump": (28, 1)}


# --- the objects a stage places -------------------------------------------------------------------------------
def start(x, y=BASE):
    return ("StartPos", "StartPos", x, y, None)


def save(name, x, surface=BASE):
    # The flag's picture hangs a unit under the flag's place: its foot stands on the surface.
    return (name, "SavePointFlag", x, surface + 1, None)


def goal(x, surface=BASE):
    return ("FinishFlag", "FinishFlag", x, surface, None)


def spring(name, x, surface=BASE):
    return (name, "Spring", x, surface, None)


def raft(name, left_col, surface, dx=1.0, dy=0.0, speed=2.5):
    """A raft three wide whose deck starts level with the surface at its left column; it sets off when the
    chicken steps on and keeps going along (dx, dy)."""
    return (name, "MoveTrap", left_col + 1.5, surface - 0.25,
            [tm.prop("MoveTrap.dir", "string", "[%g, %g]" % (dx, dy)), tm.prop("MoveTrap.speed", "float", speed)])


def bridge(name, left_col, surface=BASE):
    """A plank bridge three wide that drops a moment after the chicken steps on it."""
    return (name, "MoveTrap_Bridge", left_col + 1.5, surface - 0.25, None)


def hidden(name, x, y, kind="TRIGGERIFUP"):
    return (name, "InvisibleBlockTrap", x, y, [tm.prop("InvisibleBlockTrap.type", "string", kind)])


def block(name, cls, x, y, item):
    return (name, cls, x, y, [tm.prop("item", "string", item)])


def cat(name, x, a, b, surface=BASE):
    return (name, "CatEnemy", x, surface + 0.5, (a, b))


def weasel(name, x, a, b, surface=BASE):
    return (name, "WeaselEnemy", x, surface + 0.5, (a, b))


# --- 2-1: the forest edge ------------------------------------------------------------------------------------
#     3.5     start
#    12-18    sap on the path: wading slowly, a low hop
#    22-31    a cat on the open ground under a block with the extra time; a one-tile bank up at 32
#    40.5     a spring up the high bank (42-50, surface 7)
#    51-69    down again; a weasel that runs at the chicken (58-68); a two-wide pit at 70
#    75.5     the save point
#    80-86    a hidden block over the path (jump up into it) up to a ledge with the extra life in a brick
#    88-98    a raft over the wide pit, rising a little to the higher bank beyond
#    98-112   a cat on the bank before a one-tile step
#   114-120   a crumbling bridge over a pit
#   120-124   sap again, then a weasel on the far bank (131-141)
#   142-150   two steps up, down to a cat (151-157) and a three-wide pit
#   170.5     a spring up a bank (172-180, surface 6) that ends in a crumbling strip over a pit (180-185)
#   185-212   down the last steps to the goal at 204.5
STAGE_4 = dict(
    file="map_04.tmj", width=212,
    ground=[(0, 32, 3), (32, 42, 4), (42, 51, 7), (51, 70, 3), (72, 88, 3), (98, 106, 4), (106, 112, 5),
            (112, 114, 3), (120, 142, 3), (142, 146, 4), (146, 150, 5), (150, 160, 3), (163, 172, 3), (172, 180, 6),
            (185, 192, 5), (192, 212, 3)],
    sap=[(12, 19), (120, 125), (164, 168)],
    ledges=[(7, 82, 86)],
    crumble=[(114, 120, 3), (180, 185, 6)],
    decoration=[(1, "tree"), (5, "mushroom"), (8, "bush"), (20, "stump"), (24, "tree"), (29, "mushroom"),
                (33, "bush"), (37, "tree"), (43, "mushroom"), (46, "tree"), (49, "stump"), (53, "bush"),
                (56, "tree"), (62, "mushroom"), (66, "log"), (73, "tree"), (77, "mushroom"), (79, "bush"),
                (87, "stump"), (99, "tree"), (102, "mushroom"), (107, "bush"), (110, "stump"), (126, "mushroom"),
                (130, "tree"), (134, "bush"), (138, "mushroom"), (143, "stump"), (147, "tree"), (152, "bush"),
                (157, "mushroom"), (169, "stump"), (173, "mushroom"), (176, "tree"), (186, "bush"), (189, "stump"),
                (194, "tree"), (198, "mushroom"), (201, "bush"), (207, "tree"), (210, "stump")],
    objects=[
        start(3.5),
        cat("Cat1", 27.5, 22.0, 31.5),
        block("TimeBlock", "QuestionBlock_Forest", 30.5, 5.5, "Item_timeUp"),
        spring("Spring1", 40.5, 4),
        weasel("Weasel1", 64.5, 58.0, 68.5),
        save("SavePoint1", 75.5),
        hidden("HiddenStep", 80.5, 4.6),
        block("LifeBrick", "Brick", 84.5, 9.5, "Item_1up"),
        raft("Raft1", 88, 3, 1.0, 0.2),
        cat("Cat2", 102.5, 98.5, 105.5, 4),
        weasel("Weasel2", 136.5, 131.0, 141.0),
        cat("Cat3", 154.5, 151.0, 157.5),
        spring("Spring2", 170.5),
        goal(204.5),
    ],
)

# --- 2-2: deep in the forest ---------------------------------------------------------------------------------
#     3.5     start; a cat on the first stretch (8-17)
#    17-21    sap up to a two-wide pit: the low hop from sap falls short, so step out of it first
#    29.5     a spring up the high bank (31-36, surface 6), down again
#    41-45    a crumbling strip over a pit, then a weasel (47-57)
#    60.5     the first save point
#    64-73    a raft that climbs over a wide pit to the upper bank (surface 6) with the extra time in a brick
#    86-90    a plank bridge that drops under the chicken: run on and jump for the bank beyond
#    97-113   two cats under a ledge; a hidden block up to it and the extra life in a brick
#   115.5     the second save point
#   118-124   sap on a weasel's ground
#   129.5     a spring over a wall (131-132, surface 7) onto a crumbling strip over a pit (133-137)
#   144-155   the last wide pit, crossed on a raft
#   156-170   a breather, then a three-wide pit
#   173-196   sap on a bank, a weasel beyond it (185-195)
#   196-212   down to the goal at 204.5
STAGE_5 = dict(
    file="map_05.tmj", width=212,
    ground=[(0, 24, 3), (26, 31, 3), (31, 37, 6), (37, 41, 3), (46, 64, 3), (74, 86, 6), (91, 97, 5),
            (97, 114, 3), (114, 126, 3), (126, 131, 4), (131, 133, 7), (138, 144, 4), (156, 170, 3), (173, 196, 4), (196, 212, 3)],
    sap=[(17, 22), (118, 125), (174, 180)],
    ledges=[(7, 101, 105)],
    crumble=[(41, 46, 3), (133, 138, 4)],
    decoration=[(1, "tree"), (5, "bush"), (10, "mushroom"), (14, "tree"), (27, "mushroom"), (32, "tree"),
                (35, "mushroom"), (39, "stump"), (48, "bush"), (52, "tree"), (57, "mushroom"), (61, "stump"),
                (75, "tree"), (80, "mushroom"), (83, "bush"), (92, "tree"), (95, "stump"), (98, "mushroom"),
                (106, "log"), (111, "tree"), (117, "mushroom"), (127, "stump"), (140, "mushroom"),
                (157, "bush"), (162, "mushroom"), (167, "stump"), (181, "tree"), (186, "mushroom"), (192, "bush"),
                (198, "tree"), (202, "mushroom"), (207, "bush"), (210, "stump")],
    objects=[
        start(3.5),
        cat("Cat1", 12.5, 8.0, 17.5),
        spring("Spring1", 29.5),
        weasel("Weasel1", 52.5, 47.0, 57.5),
        save("SavePoint1", 60.5),
        raft("Raft1", 64, 3, 1.0, 0.5),
        block("TimeBrick", "Brick", 78.5, 8.5, "Item_timeUp"),
        bridge("DropBridge", 86, 6),
        cat("Cat2", 101.5, 97.5, 105.0),
        cat("Cat3", 109.5, 105.5, 113.5),
        hidden("HiddenStep", 99.5, 4.6),
        block("LifeBrick", "Brick", 103.5, 9.5, "Item_1up"),
        save("SavePoint2", 115.5),
        weasel("Weasel2", 122.5, 117.0, 126.0),
        spring("Spring2", 129.5, 4),
        raft("Raft2", 144, 4),
        weasel("Weasel4", 190.5, 185.0, 195.5, 4),
        goal(204.5),
    ],
)
STAGES = [STAGE_4, STAGE_5]


# --- writing a stage -----------------------------------------------------------------------------------------
def surfaces(stage):
    """The surface of every column's ground (None over a pit)."""
    top = [None] * stage["width"]
    for a, b, s in stage["ground"]:
        for c in range(a, b):
            top[c] = s
    return top


def row_of(y):
    """The row (from the top) of the cell whose top is at world y."""
    return H - y


def ground_layer(stage, top):
    w = stage["width"]
    data = [0] * (w * H)
    sap = {c for a, b in stage["sap"] for c in range(a, b)}

    def solid(c, r):
        return 0 <= c < w and top[c] is not None and r >= row_of(top[c])

    for c in range(w):
        if top[c] is None:
            continue
        for r in range(row_of(top[c]), H):
            left, right = not solid(c - 1, r), not solid(c + 1, r)
            if c == 0:
                left = False  # the map's edge: the wall beyond it closes the left
            if r == row_of(top[c]):
                if c in sap:
                    continue  # the sap is the surface here
                gid = GRASS_ONE if left and right else GRASS_L if left else GRASS_R if right else GRASS
            else:
                gid = DIRT_L if left and not right else DIRT_R if right and not left else (
                    DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT)
            data[r * w + c] = gid
    return data


def ledge_layer(stage):
    w = stage["width"]
    data = [0] * (w * H)
    for s, a, b in stage["ledges"]:
        r = row_of(s)
        for c in range(a, b):
            data[r * w + c] = LEDGE_ONE if b - a == 1 else LEDGE_L if c == a else LEDGE_R if c == b - 1 else LEDGE_M
    return data


def decoration_layer(stage, top):
    w = stage["width"]
    data = [0] * (w * H)
    for c, name in stage["decoration"]:
        gid, wide = PROPS[name]
        s = top[c]
        assert s is not None and all(top[x] == s for x in range(c, c + wide)), (stage["file"], c, name)
        data[(row_of(s) - 1) * w + c] = gid
    return data


def objects_of(stage):
    w = stage["width"]
    objs = [tm.world_rect(H, 2, "Pit", "FallingZone", 0, -0.5, w, 0.5),
            tm.world_rect(H, 3, "PathGrid", "PathGridArea", 0, 0, w, H)]
    oid = 10
    for name, cls, x, y, extra in stage["objects"]:
        if cls == "StartPos":
            objs.append(tm.world_point(H, 1, name, cls, x, y))
            continue
        props = None
        if isinstance(extra, tuple):  # a walker's wander range: two markers it turns back at
            a, b = extra
            objs.append(tm.world_point(H, oid + 1, name + "From", "", a, y))
            objs.append(tm.world_point(H, oid + 2, name + "To", "", b, y))
            props = [tm.prop("startPosObj", "object", oid + 1), tm.prop("endPosObj", "object", oid + 2)]
            objs.append(tm.world_point(H, oid, name, cls, x, y, props))
            oid += 3
            continue
        objs.append(tm.world_point(H, oid, name, cls, x, y, extra))
        oid += 1
    for i, (a, b) in enumerate(stage["sap"]):
        s = surfaces(stage)[a]
        objs.append(tm.world_rect(H, oid, "Sap%d" % (i + 1), "SlowTrap", a, s - 1, b, s))
        oid += 1
    for i, (a, b, s) in enumerate(stage["crumble"]):
        for c in range(a, b):
            objs.append(tm.world_point(H, oid, "Crumble%d_%d" % (i + 1, c - a), "DisappearGround", c + 0.5, s - 0.5))
            oid += 1
    return objs, oid


def backdrops():
    """The forest's sky (above the map too: a spring's throw can carry the view past the map's top before the
    camera's bounds catch up), clouds and two rows of hills; the clouds drift."""
    drift = [tm.prop("BackgroundMove.type", "string", "MAIN"), tm.prop("BackgroundMove.speed", "float", 0.1),
             tm.prop("BackgroundMove.autoMoveDefault", "float", 0.5),
             tm.prop("BackgroundMove.isPlayerFollow", "bool", False),
             tm.prop("BackgroundMove.isNeedClamp", "bool", False)]
    return [tm.image_layer(10, "Sky Above", "forest/bg_sky", -1000, 0.0, "Background", -2),
            tm.image_layer(9, "Sky Below", "forest/bg_sky", H * T - 1080, 0.0, "Background", -1),
            tm.image_layer(1, "Sky", "forest/bg_sky", 0, 0.0, "Background", 0),
            tm.image_layer(2, "Clouds", "forest/bg_clouds", 40, 0.1, "Background", 1, extra=drift),
            tm.image_layer(3, "Far Hills", "forest/bg_hills_far", 712, 0.25, "Far", 0),
            tm.image_layer(4, "Near Hills", "forest/bg_hills_near", 592, 0.5, "Far", 1)]


def make(stage):
    w = stage["width"]
    top = surfaces(stage)
    objs, next_id = objects_of(stage)
    layers = backdrops() + [
        tm.tile_layer(5, "Ground", w, H, ground_layer(stage, top), tm.sorting("Ground", 0)),
        tm.tile_layer(6, "Platforms", w, H, ledge_layer(stage), tm.sorting("Ground", 1, [tm.collision()])),
        tm.tile_layer(7, "Decoration", w, H, decoration_layer(stage, top), tm.sorting("Object", 0)),
        tm.object_layer(objs),
    ]
    tm.write(stage["file"], tm.document(w, H, layers, next_id, tileset="forest", background="#a9e4d7"))


if __name__ == "__main__":
    for s in STAGES:
        make(s)
