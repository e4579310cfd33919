"""The mountain chapter's stages 3-1 (map_07.tmj) and 3-2 (map_08.tmj), on the mountain set.

The chicken climbs the mountain towards the eagle's peak (map 9, the eagle run). Each stage is laid out
below as data, left to right, in world units (one cell is one unit, y up from the map's bottom edge):

    LAND      (x0, x1, top)         ground from the bottom of the map up to `top`
    CHUNKS    (x0, x1, y0, y1)      a floating block of rock and snow (overhangs, ledges in the air)
    SLABS     (x0, x1, y)           a plank of stone whose top is at y
    ICE       (x0, x1)              the top cell of the land there is ice: it slides (SlideTrap)
    SOLID     (x, y, prop)          a solid prop on the ground layer (an ice block standing on the ground)
    PROPS     (x, prop)             scenery standing on the ground top at column x (pines, snowy rocks)
    OBJECTS   (kind, x, y, name, properties)   stage objects: traps, blocks, save points, the goal

Everything else follows from these: the ground's tiles (snow on top, rock edges, undersides), the falling
zone along the bottom under every pit, the backdrops set for the map's height.

3-1, gentle: the ice taught on flat ground, a climb with a rock that falls again and again, the drop back
down over a pit, two storm clouds, a hidden block up to a ledge with the extra life, the eagle's first
flight out of a block high up, and an ice run to the goal.
3-2, harder: the eagle flies with the chicken from the start and drops rocks on it; ice that ends at a pit, a
storm cloud over a slide, a ridge under a falling rock, a chasm of stepping stones whose middle one is hidden,
another rock, a hidden block up to the ledge of the extra life, and a last ice run under two storm clouds to
the goal, where the eagle's peak begins.

Run: python3 assets/maps/make_mountain_stages.py"""
import tiled_map as tm

T = tm.T

# mountain.tsj tile ids + 1
GRASS, GRASS_L, GRASS_R, GRASS_1 = 1, 2, 3, 4
DIRT, DIRT_ALT, DIRT_L, DIRT_R = 5, 6, 7, 8
BOTTOM, BOTTOM_L, BOTTOM_R = 9, 10, 11
PLAT_L, PLAT_M, PLAT_R, PLAT_1 = 12, 13, 14, 15
PROP_GID = {"pine": 25, "boulder": 26, "snow_rock": 27, "ice_block": 29}
PROP_WIDE = {"pine": 1, "boulder": 1, "snow_rock": 2, "ice_block": 1}

BACKGROUND = "#6fb3f2"   # the top colour of the mountain sky, so a tall map's sky runs on above the picture
GOAL_FROM_END = 5.5      # the goal flag stands this far from the map's right edge
BLOCK_ABOVE = 2.5        # an item block hangs this high over the ground it is hit from
EAGLE_ABOVE = 6.6        # an eagle flies this high over the ground it watches


def s(name, value):
    return tm.prop(name, "string", value)


def ref(name, oid):
    return tm.prop(name, "object", oid)


# --- 3-1 -------------------------------------------------------------------------------------------------
STAGE_7 = dict(
    map_id=7, width=116, height=16,
    LAND=[
        (0, 11, 3),          # the start
        (11, 13, 4),         # a step to take the extra time from the top of its block
        (13, 30, 3),         # the ice taught on the flat
        (30, 33, 4),         # the foot of the climb
        (33, 36, 5),
        (36, 39, 6),
        (39, 56, 8),         # the first shoulder: the falling rock
        (59, 63, 6),         # over a pit, down a step
        (63, 75, 3),         # the valley of the storm clouds
        (77, 94, 3),         # past a pit: the hidden block up to the ledge of the extra life
        (94, 116, 4),        # the ice run to the goal
    ],
    CHUNKS=[
        (44, 49, 12, 14),    # the overhang the rock hangs from
        (82, 89, 6, 7),      # the ledge of the extra life, reached from the hidden block
    ],
    SLABS=[],
    ICE=[(16, 23), (100, 108)],
    SOLID=[(86, 7, "ice_block")],   # on the ledge: a step up to the top of the life block
    PROPS=[(1, "pine"), (5, "snow_rock"), (14, "pine"), (25, "pine"), (27, "snow_rock"), (40, "pine"),
           (52, "snow_rock"), (55, "pine"), (61, "pine"), (67, "snow_rock"), (73, "pine"), (78, "pine"),
           (91, "snow_rock"), (96, "pine"), (108, "snow_rock"), (114, "pine")],
    OBJECTS=[
        ("QuestionBlock_Mountain", 9.5, 3 + BLOCK_ABOVE, "TimeBlock", [s("item", "Item_timeUp")]),
        ("MoveRepeatTrap", 46.5, 12 - 0.55 - 0.5, "FallingRock1", None),
        ("SavePointFlag", 65.5, 3 + 1, "SavePoint1", None),
        ("LightningTrap", 69.5, 3 + 4.5, "Storm1", None),
        ("LightningTrap", 73.5, 3 + 4.5, "Storm2", None),
        ("InvisibleBlockTrap", 80.5, 3 + 1.6, "HiddenStep", [s("InvisibleBlockTrap.type", "TRIGGERIFUP")]),
        ("QuestionBlock_Mountain", 84.5, 7 + BLOCK_ABOVE, "LifeBlock", [s("item", "Item_1up")]),
        # the eagle's first flight: out of a block over the ledge, for a chicken that hits every block
        ("QuestionBlock_Mountain", 82.5, 7 + BLOCK_ABOVE, "EagleBlock", [s("item", "EagleEnemy")]),
        ("FinishFlag", 116 - GOAL_FROM_END, 4, "FinishFlag", None),
    ],
)

# --- 3-2 -------------------------------------------------------------------------------------------------
# The eagle flies over the whole stage at EAGLE_HEIGHT, just inside the top of the view from the valley floor;
# the ridges and ledges keep a chicken standing on them below it, and a jump from the high ledge reaches it.
EAGLE_HEIGHT = 3 + EAGLE_ABOVE
STAGE_8 = dict(
    map_id=8, width=150, height=12,
    LAND=[
        (0, 20, 3),          # the start, the eagle overhead
        (23, 30, 3),         # ice that ends at a pit
        (32, 44, 3),         # the storm over the slide, which ends at the foot of the ridge
        (44, 47, 4),
        (47, 62, 5),         # the ridge: a rock falls again and again
        (76, 84, 5),         # past the chasm of the stepping stones: another rock
        (84, 88, 4),         # down
        (88, 108, 3),        # the hidden block up to the ledge of the extra life
        (111, 150, 3),       # the last ice run under the storm clouds to the goal
    ],
    CHUNKS=[
        (53, 58, 8, 9),      # the overhangs the rocks fall from
        (78, 82, 8, 9),
        (94, 101, 5, 6),     # the ledge of the extra life, in a brick
    ],
    SLABS=[
        (65, 66, 5),         # the chasm's first and last stepping stones; the middle one is hidden
        (73, 74, 5),
    ],
    ICE=[(24, 30), (35, 44), (115, 128)],
    SOLID=[],
    PROPS=[(1, "pine"), (5, "snow_rock"), (13, "pine"), (16, "snow_rock"), (33, "pine"), (48, "pine"),
           (59, "snow_rock"), (83, "pine"), (86, "pine"), (90, "snow_rock"), (103, "pine"), (112, "pine"),
           (130, "pine"), (139, "snow_rock"), (147, "pine")],
    OBJECTS=[
        ("EagleEnemy", 14.5, EAGLE_HEIGHT, "Eagle1", None),
        ("Brick", 8.5, 3 + BLOCK_ABOVE, "TimeBrick", [s("item", "Item_timeUp")]),
        ("LightningTrap", 40.5, 3 + 4.5, "Storm1", None),
        ("MoveRepeatTrap", 55.5, 8 - 0.55 - 0.5, "FallingRock1", None),
        ("InvisibleBlockTrap", 69.5, 4.5, "HiddenStone", [s("InvisibleBlockTrap.type", "TRIGGER")]),
        # the one restart point of the stage (a stage attempt lights one): past the chasm, before the rock
        ("SavePointFlag", 77.5, 5 + 1, "SavePoint1", None),
        ("MoveRepeatTrap", 80.5, 8 - 0.55 - 0.5, "FallingRock2", None),
        ("InvisibleBlockTrap", 92.5, 3 + 1.6, "HiddenStep", [s("InvisibleBlockTrap.type", "TRIGGERIFUP")]),
        # a brick: the heart stays where it was, taken by a jump from the ledge (the block's top would stand
        # a chicken in the eagle's flight)
        ("Brick", 96.5, 6 + BLOCK_ABOVE, "LifeBrick", [s("item", "Item_1up")]),
        ("LightningTrap", 121.5, 3 + 4.5, "Storm2", None),
        ("LightningTrap", 133.5, 3 + 4.5, "Storm3", None),
        ("FinishFlag", 150 - GOAL_FROM_END, 3, "FinishFlag", None),
    ],
)


class Stage:
    def __init__(self, d):
        self.d = d
        self.w, self.h = d["width"], d["height"]
        self.solid = set()      # (column, world row) cells of the ground layer; row r spans y r..r+1
        self.ice = set()
        self.plats = [0] * (self.w * self.h)
        self.ground = [0] * (self.w * self.h)
        self.deco = [0] * (self.w * self.h)
        self.tops = {}          # column -> the land's top
        self.solid_props = {}

    def cell(self, c, y):
        """Index of the cell of column c whose bottom is at world y."""
        return (self.h - 1 - y) * self.w + c

    def build_ground(self):
        for x0, x1, top in self.d["LAND"]:
            for c in range(x0, x1):
                self.tops[c] = top
                self.solid.update((c, y) for y in range(top))
        for x0, x1, y0, y1 in self.d["CHUNKS"]:
            self.solid.update((c, y) for c in range(x0, x1) for y in range(y0, y1))
        for x0, x1 in self.d["ICE"]:
            for c in range(x0, x1):
                self.ice.add((c, self.tops[c] - 1))
        for c, y, name in self.d["SOLID"]:
            self.solid_props[(c, y)] = PROP_GID[name]

        def filled(c, y):
            return (c, y) in self.solid or y < 0 or (c < 0 and y < 3) or (c >= self.w and y < self.tops[self.w - 1])

        for (c, y) in self.solid:
            up, down = filled(c, y + 1), filled(c, y - 1)
            left, right = filled(c - 1, y), filled(c + 1, y)
            if (c, y) in self.ice:
                continue  # the ice object is the surface here
            if not up:
                gid = GRASS_1 if not left and not right else GRASS_L if not left else GRASS_R if not right else GRASS
            elif not down:
                gid = BOTTOM_L if not left else BOTTOM_R if not right else BOTTOM
            else:
                gid = DIRT_L if not left else DIRT_R if not right else (DIRT_ALT if (c * 7 + y) % 5 == 0 else DIRT)
            self.ground[self.cell(c, y)] = gid
        for (c, y), gid in self.solid_props.items():
            self.ground[self.cell(c, y)] = gid
        for x0, x1, y in self.d["SLABS"]:
            for c in range(x0, x1):
                gid = PLAT_1 if x1 - x0 == 1 else PLAT_L if c == x0 else PLAT_R if c == x1 - 1 else PLAT_M
                self.plats[self.cell(c, y - 1)] = gid
        for c, name in self.d["PROPS"]:
            top = self.tops[c]
            for k in range(PROP_WIDE[name]):
                assert self.tops.get(c + k) == top and (c + k, top - 1) not in self.ice, (self.d["map_id"], c)
            self.deco[self.cell(c, top)] = PROP_GID[name]

    def objects(self):
        h = self.h
        objs = [tm.world_point(h, 1, "StartPos", "StartPos", 3.5, self.tops[3]),
                tm.world_rect(h, 2, "Pit", "FallingZone", 0, -0.5, self.w, 0.5)]
        oid = 3
        for x0, x1 in self.d["ICE"]:
            top = self.tops[x0]
            objs.append(tm.world_rect(h, oid, "Ice%d" % x0, "SlideTrap", x0, top - 1, x1, top))
            oid += 1
        for kind, x, y, name, props in self.d["OBJECTS"]:
            objs.append(tm.world_point(h, oid, name, kind, x, y, props))
            oid += 1
        return objs, oid

    def backdrop(self):
        """The mountain's sky, clouds and hills set on the lowest ground, the plain sky colour above it (also
        above the map's top, where a jump from a ridge lifts the view); a second row of clouds higher up where
        the map climbs."""
        dy = (self.h - 12) * T   # the pictures sit where they sit on a 12-high map, measured from the bottom
        drift = [s("BackgroundMove.type", "MAIN"), tm.prop("BackgroundMove.speed", "float", 0.1),
                 tm.prop("BackgroundMove.autoMoveDefault", "float", 0.5),
                 tm.prop("BackgroundMove.isPlayerFollow", "bool", False),
                 tm.prop("BackgroundMove.isNeedClamp", "bool", False)]
        layers = [
            tm.image_layer(11, "High Sky", "mountain/bg_sky_high", dy - 1080, 0.0, "Background", -2),
            tm.image_layer(9, "Sky Below", "mountain/bg_sky", self.h * T - 1080, 0.0, "Background", -1),
            tm.image_layer(1, "Sky", "mountain/bg_sky", dy, 0.0, "Background", 0),
            tm.image_layer(2, "Clouds", "mountain/bg_clouds", dy + 40, 0.1, "Background", 1, extra=drift),
        ]
        if dy > 0:
            layers.append(tm.image_layer(10, "High Clouds", "mountain/bg_clouds", max(0, dy - 560), 0.05,
                                         "Background", 2, extra=drift))
        layers += [
            tm.image_layer(3, "Far Hills", "mountain/bg_hills_far", dy + 712, 0.25, "Far", 0),
            tm.image_layer(4, "Near Hills", "mountain/bg_hills_near", dy + 592, 0.5, "Far", 1),
        ]
        return layers

    def write(self):
        self.build_ground()
        objs, next_id = self.objects()
        w, h = self.w, self.h
        layers = self.backdrop() + [
            tm.tile_layer(5, "Ground", w, h, self.ground, tm.sorting("Ground", 0)),
            tm.tile_layer(6, "Platforms", w, h, self.plats, tm.sorting("Ground", 1, [tm.collision()])),
            tm.tile_layer(7, "Decoration", w, h, self.deco, tm.sorting("Object", 0)),
            tm.object_layer(objs),
        ]
        tm.write("map_%02d.tmj" % self.d["map_id"],
                 tm.document(w, h, layers, next_id, tileset="mountain", background=BACKGROUND,
                             next_layer=12))


if __name__ == "__main__":
    for stage in (STAGE_7, STAGE_8):
        Stage(stage).write()
