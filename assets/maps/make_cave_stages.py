"""The cave chapter's stages, maps 10 (4-1) and 11 (4-2): dark passages under a low rock roof, lit by torches,
crystals and glowing mushrooms, where stalactites drop on a chicken that dawdles, bats come down from the roof,
star spirits dash, and the ground crumbles under a chicken that stands on it.

Each stage is a list of sections, left to right, each a function that lays its stretch of a Course
(stage_course.py) from its first column. The routes that clear them are tests/replays/stage_routes/cave.py.
Run: python3 assets/maps/make_cave_stages.py"""
import tiled_map as tm
from stage_course import Course, H

BACKGROUND = "#1e1a2b"
# cave.tsj ids + 1
CRYSTAL, AMBER, STALAGMITE, STALACTITE, MUSHROOM, TORCH = 25, 26, 27, 28, 29, 30
BLOCK, BRICK = "QuestionBlock_Cave", "Brick_Dark"
ROOF = 10          # the rock roof over the passages: out of view while the chicken is on the low ground
LOW_ROOF = 8       # where it hangs low, over the stalactites


def backdrops():
    def layer(lid, name, image, offy, parallax, sort, order, extra=()):
        return tm.image_layer(lid, name, "cave/" + image, offy, parallax, sort, order, extra=extra)
    return [
        layer(9, "Sky Below", "bg_sky", 456, 0.0, "Background", -1),
        layer(1, "Sky", "bg_sky", 0, 0.0, "Background", 0),
        # the cave's far roof, hung where the top of the view rests while the chicken is on the ground
        layer(2, "Clouds", "bg_clouds", 256, 0.1, "Background", 1),
        layer(3, "Far Hills", "bg_hills_far", 712, 0.25, "Far", 0),
        layer(4, "Near Hills", "bg_hills_near", 592, 0.5, "Far", 1),
    ]


def stalactites(k, name, xs, roof=LOW_ROOF, lump=1):
    """A stretch of low roof over each x, with a stalactite hanging from it, and rock teeth beside it."""
    for i, x in enumerate(xs):
        c = int(x)
        k.roof(c - lump, c + lump + 1, roof)
        k.stalactite("%s%d" % (name, i), x)
        for side in (c - lump, c + lump):
            if (side + i) % 2 == 0:
                k.hang(side, STALACTITE)


# --- 4-1: the first descent ---------------------------------------------------------------------------------
def stage_10():
    k = Course(200, "cave", BACKGROUND)
    k.roof(0, 200, ROOF)
    # 0-16 the entrance: a torch-lit stretch, then the first small pit
    k.ground(0, 15, 3)
    for c, gid in [(1, STALAGMITE), (6, TORCH), (9, CRYSTAL), (12, MUSHROOM)]:
        k.prop(c, gid)
    # 17-30 the first stalactite over open ground, taught where nothing else is near; a block with extra time
    k.ground(17, 30, 3)
    stalactites(k, "FirstStalactite", [23.5])
    k.block(BLOCK, "TimeBlock", 27.5, 5.5, "Item_timeUp")
    k.prop(18, AMBER)
    k.prop(29, MUSHROOM)
    # 30-48 a step up, then the first bat hanging over the low ground beyond
    k.ground(30, 37, 4)
    k.ground(37, 49, 3)
    k.add("BatEnemy", "Bat1", 44.0, 6.0)
    k.prop(32, CRYSTAL)
    k.prop(39, STALAGMITE)
    k.prop(47, TORCH)
    # 49-56 the first crumbling bridge over a pit: keep moving
    k.pit(49, 51)
    k.crumble("Crumble1_", 51, 54, 3)
    k.pit(54, 55)
    # 55-64 a breather and the first save point
    k.ground(55, 65, 3)
    k.add("SavePointFlag", "SavePoint1", 60.5, 3)
    k.prop(57, MUSHROOM)
    k.prop(63, CRYSTAL)
    # 65-85 a climb in two steps to a high ledge, stalactites over it; slabs above lead to an extra life
    k.ground(65, 68, 4)
    k.ground(68, 86, 5)
    stalactites(k, "LedgeStalactite", [74.5, 80.5], roof=9)
    k.slab(76, 79, 7)
    k.block(BRICK, "LifeBrick", 77.5, 9.5 - 1.0, "Item_1up")
    k.prop(66, AMBER)
    k.prop(70, MUSHROOM)
    k.prop(84, TORCH)
    # 86-101 down into a hollow with a star spirit hovering over it
    k.pit(86, 88)
    k.ground(88, 101, 3)
    k.add("StarSpiritEnemy", "StarSpirit1", 95.5, 4.2)
    k.prop(89, CRYSTAL)
    k.prop(99, STALAGMITE)
    # 101-118 a wider pit, then a bat over a stalactite: meet the bat first
    k.pit(101, 104)
    k.ground(104, 119, 3)
    k.add("BatEnemy", "Bat2", 110.0, 6.0)
    stalactites(k, "BatStalactite", [116.5])
    k.prop(105, TORCH)
    k.prop(108, MUSHROOM)
    # 119-126 crumbling ground with a stalactite over it
    k.crumble("Crumble2_", 119, 125, 3)
    stalactites(k, "CrumbleStalactite", [120.5])
    # 125-141 the second save point, a step up
    k.ground(125, 133, 3)
    k.add("SavePointFlag", "SavePoint2", 128.5, 3)
    k.ground(133, 141, 4)
    k.prop(126, CRYSTAL)
    k.prop(131, TORCH)
    k.prop(137, AMBER)
    # 141-161 over a pit onto a long stretch: a star spirit, then a bat
    k.pit(141, 143)
    k.ground(143, 161, 4)
    k.add("StarSpiritEnemy", "StarSpirit2", 149.5, 5.2)
    k.add("BatEnemy", "Bat3", 157.0, 7.0)
    k.prop(144, MUSHROOM)
    k.prop(153, STALAGMITE)
    # 161-176 a last crumbling bridge down to the low ground, a hidden block beside the path
    k.crumble("Crumble3_", 161, 165, 4)
    k.ground(165, 176, 3)
    k.add("InvisibleBlockTrap", "HiddenBlock", 170.5, 5.6, [tm.prop("InvisibleBlockTrap.type", "string", "TRIGGERIFUP")])
    k.prop(167, CRYSTAL)
    k.prop(174, MUSHROOM)
    # 176-200 the last pit and the way out
    k.pit(176, 179)
    k.ground(179, 200, 3)
    k.add("FinishFlag", "FinishFlag", 194.5, 3)
    for c, gid in [(180, TORCH), (184, CRYSTAL), (188, AMBER), (198, STALAGMITE)]:
        k.prop(c, gid)
    return k


# --- 4-2: the deep galleries --------------------------------------------------------------------------------
def stage_11():
    k = Course(260, "cave", BACKGROUND)
    k.roof(0, 260, ROOF)
    # 0-15 the way down, then a three-wide pit at once
    k.ground(0, 15, 3)
    for c, gid in [(1, TORCH), (5, CRYSTAL), (8, STALAGMITE), (12, AMBER)]:
        k.prop(c, gid)
    # 18-30 two stalactites close together: no dawdling between them
    k.ground(18, 30, 3)
    stalactites(k, "TwinStalactite", [22.5, 26.5])
    k.prop(19, MUSHROOM)
    k.prop(29, CRYSTAL)
    # 30-46 a crumbling bridge up onto a shelf where a bat hangs
    k.crumble("Crumble1_", 30, 33, 3)
    k.ground(33, 46, 4)
    k.add("BatEnemy", "Bat1", 41.0, 7.0)
    k.prop(34, TORCH)
    k.prop(44, AMBER)
    # 46-60 a pit, then a star spirit over the low ground and a block with extra time
    k.pit(46, 48)
    k.ground(48, 61, 3)
    k.add("StarSpiritEnemy", "StarSpirit1", 56.5, 4.2)
    k.block(BLOCK, "TimeBlock", 51.5, 5.5, "Item_timeUp")
    k.prop(49, STALAGMITE)
    k.prop(59, MUSHROOM)
    # 61-71 a long crumbling bridge: bait the stalactite over its head, then run it, and bait the next at once
    k.crumble("Crumble2_", 61, 71, 3)
    stalactites(k, "BridgeStalactite", [62.5])
    # 71-80 the first save point
    k.ground(71, 80, 3)
    stalactites(k, "LandingStalactite", [74.0])
    k.add("SavePointFlag", "SavePoint1", 77.5, 3)
    k.prop(72, CRYSTAL)
    k.prop(78, TORCH)
    # 80-100 a climb to a high gallery under a higher roof; slabs over it lead to an extra life
    k.roof(80, 101, 11)
    k.ground(80, 83, 4)
    k.ground(83, 86, 5)
    k.ground(86, 100, 6)
    k.slab(87, 90, 8)
    k.block(BRICK, "LifeBrick", 88.5, 10.0, "Item_1up")
    k.add("BatEnemy", "Bat2", 98.0, 8.5)
    k.prop(81, MUSHROOM)
    k.prop(92, AMBER)
    k.prop(95, CRYSTAL)
    # 100-120 a drop into a hollow: a star spirit, then a bat
    k.pit(100, 104)
    k.ground(104, 120, 3)
    k.add("StarSpiritEnemy", "StarSpirit2", 112.5, 4.2)
    k.add("BatEnemy", "Bat3", 118.5, 6.0)
    k.prop(105, TORCH)
    k.prop(113, STALAGMITE)
    # 120-141 a pit, a row of stalactites, a crumbling stretch
    k.pit(120, 123)
    k.ground(123, 135, 3)
    stalactites(k, "RowStalactite", [126.5, 129.5, 132.5])
    k.crumble("Crumble3_", 135, 141, 3)
    k.prop(124, CRYSTAL)
    # 141-150 the second save point
    k.ground(141, 150, 3)
    k.add("SavePointFlag", "SavePoint2", 144.5, 3)
    k.prop(142, MUSHROOM)
    k.prop(148, AMBER)
    # 150-168 a pit onto a shelf with two star spirits
    k.pit(150, 152)
    k.ground(152, 168, 4)
    k.add("StarSpiritEnemy", "StarSpirit3", 157.5, 5.2)
    k.add("StarSpiritEnemy", "StarSpirit4", 164.5, 5.6)
    k.prop(153, TORCH)
    k.prop(161, CRYSTAL)
    # 168-190 crumbling ground off the shelf, a pit, two bats together
    k.crumble("Crumble4_", 168, 173, 4)
    k.pit(173, 175)
    k.ground(175, 190, 3)
    k.add("BatEnemy", "Bat4", 181.0, 6.0)
    k.add("BatEnemy", "Bat5", 186.5, 6.5)
    k.prop(176, STALAGMITE)
    k.prop(184, MUSHROOM)
    # 190-205 a pit, a bat, then a stalactite to bait
    k.pit(190, 193)
    k.ground(193, 205, 3)
    k.add("BatEnemy", "Bat6", 197.5, 6.5)
    stalactites(k, "LastStalactite", [203.5])
    k.prop(194, CRYSTAL)
    k.prop(200, TORCH)
    # 205-222 crumbling ground up to a ledge in two steps, a star spirit guarding its top
    k.crumble("Crumble5_", 205, 209, 3)
    k.ground(209, 212, 4)
    k.ground(212, 222, 5)
    k.add("StarSpiritEnemy", "StarSpirit5", 219.0, 6.2)
    k.prop(210, MUSHROOM)
    k.prop(214, AMBER)
    # 222-260 the last pit, a hidden block with a secret, the way out
    k.pit(222, 225)
    k.ground(225, 260, 3)
    k.add("InvisibleBlockTrap", "HiddenBlock", 230.5, 5.6, [tm.prop("InvisibleBlockTrap.type", "string", "TRIGGERIFUP")])
    k.add("FinishFlag", "FinishFlag", 254.5, 3)
    for c, gid in [(226, CRYSTAL), (233, TORCH), (237, AMBER), (241, STALAGMITE), (246, MUSHROOM), (250, CRYSTAL),
                   (258, TORCH)]:
        k.prop(c, gid)
    return k


def main():
    for mid, stage in [(10, stage_10), (11, stage_11)]:
        tm.write("map_%02d.tmj" % mid, stage().document(backdrops()))


if __name__ == "__main__":
    main()
