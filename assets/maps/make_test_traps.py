"""Test map 14 (maps/test_traps.tmj): a short farm course past every trap, from the start to a goal flag.
In order: a spring that throws the chicken over a high wall, a bear trap and the red scarecrow to jump
over, a pitchfork that drops from a loft and then lies harmless, a stalactite that shatters, a rock that
drops again and again, a stretch of sticky sap, a stretch of ice that ends at a pit, and a storm cloud
that strikes once as the chicken comes near. The replay tests/traps/traps_clear.replay plays it through.
Run: python3 assets/maps/make_test_traps.py"""
import tiled_map as tm

T = tm.T
W, H = 100, 12
GROUND_TOP = 9                 # row of the grass surface (rows from the top): the ground is at world y 3
GROUND_Y = H - GROUND_TOP      # 3
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
PLAT_L, PLAT_M, PLAT_R = 12, 13, 14
FLOWERS, BUSH, FENCE, HAY = 23, 24, 17, 18

WALL = (10, 12)                # the high wall the spring throws the chicken over: columns 10 and 11
WALL_TOP_ROW = 6               # its grass is 3 units above the ground: out of reach of a jump
SAP = (52, 58)                 # the sticky surface, columns 52..57
ICE = (62, 70)                 # the slippery surface, columns 62..69
PIT = (71, 73)                 # where the ice ends: a two-wide pit
LOFTS = [(27, 30, 4), (35, 38, 4), (45, 48, 3)]  # hanging places: columns, row (drawn only, not solid)


def point(oid, name, cls, x, y, props=None):
    return tm.world_point(H, oid, name, cls, x, y, props)


def rect(oid, name, cls, x0, y0, x1, y1, props=None):
    """A rectangle from world (x0, y0) to (x1, y1)."""
    return tm.world_rect(H, oid, name, cls, x0, y0, x1, y1, props)


def make():
    ground = [0] * (W * H)
    ceiling = [0] * (W * H)
    deco = [0] * (W * H)

    def put(layer, c, r, gid):
        layer[r * W + c] = gid

    surfaces = set(range(*SAP)) | set(range(*ICE))
    pit = set(range(*PIT))
    for c in range(W):
        if c in pit:
            continue
        left, right = (c - 1) in pit or c == 0, (c + 1) in pit or c == W - 1
        top = GRASS_L if left and not right else GRASS_R if right and not left else GRASS
        if c in surfaces or WALL[0] <= c < WALL[1]:
            top = DIRT_L if left else DIRT_R if right else DIRT
        if c not in surfaces:
            put(ground, c, GROUND_TOP, top)
        else:
            put(ground, c, GROUND_TOP, 0)  # the trap object is the surface here
        for r in range(GROUND_TOP + 1, H):
            put(ground, c, r, DIRT_L if left else DIRT_R if right else (DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT))
    # the wall: grass on its top, dirt down its sides
    for c in range(*WALL):
        first, last = c == WALL[0], c == WALL[1] - 1
        put(ground, c, WALL_TOP_ROW, GRASS_L if first else GRASS_R if last else GRASS)
        for r in range(WALL_TOP_ROW + 1, GROUND_TOP):
            put(ground, c, r, DIRT_L if first else DIRT_R if last else DIRT)
    for (c0, c1, r) in LOFTS:
        for c in range(c0, c1):
            put(ceiling, c, r, PLAT_L if c == c0 else PLAT_R if c == c1 - 1 else PLAT_M)
    for (c, gid) in [(1, FLOWERS), (5, BUSH), (14, FLOWERS), (24, HAY), (41, BUSH), (60, FLOWERS), (76, BUSH),
                     (90, FENCE), (91, FENCE), (97, FLOWERS)]:
        put(deco, c, GROUND_TOP - 1, gid)

    g = GROUND_Y
    objects = [
        point(1, "StartPos", "StartPos", 3.5, g),
        rect(3, "Pit", "FallingZone", 0, -0.5, W, 0.5),
        point(4, "Spring", "Spring", 8.5, g),
        point(5, "BearTrap", "BearTrap", 17.5, g + 0.5),
        point(6, "RedHeosu", "RedHeosuTrap", 22.5, g + 0.5),
        # hung under the lofts: the piece's top at the loft's underside
        point(7, "NongGiGu", "NongGiGuTrap", 28.5, 8 - 0.55 - 0.75),
        point(8, "Stalactite", "StalactiteTrap", 36.5, 8 - 0.55 - 0.75),
        point(9, "RepeatRock", "MoveRepeatTrap", 46.5, 9 - 0.55 - 0.5),
        rect(10, "Sap", "SlowTrap", SAP[0], g - 1, SAP[1], g),
        rect(11, "Ice", "SlideTrap", ICE[0], g - 1, ICE[1], g),
        point(12, "Lightning", "LightningTrap", 84.5, g + 4.5),
        point(2, "FinishFlag", "FinishFlag", 94.5, g),
    ]

    sorting = tm.sorting

    def tile(lid, name, data, props):
        return tm.tile_layer(lid, name, W, H, data, props)

    layers = [
        *tm.farm_backdrop(H),
        tile(5, "Ground", ground, sorting("Ground", 0)),
        # the lofts the pieces hang from: drawn, not solid, so a piece never starts out touching ground
        tile(6, "Lofts", ceiling, sorting("Ground", 1)),
        tile(7, "Decoration", deco, sorting("Object", 0)),
        tm.object_layer(objects),
    ]
    tm.write("test_traps.tmj", tm.document(W, H, layers, 13))


if __name__ == "__main__":
    make()
