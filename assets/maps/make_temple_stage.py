"""The ending stage, map 13: the road through the old temple to its great door, played by the last chicken.
Calm and bright, but every kind of danger the chapters taught comes back once: cats on the terraces, a bear
trap and the red scarecrow at the gate, a spring up a wall the chicken cannot jump, crumbling floors, a star
spirit and a bat among the columns. It ends at the TempleDoor, which opens the ending.

The stage is a list of sections, left to right, on a Course (stage_course.py); the route that clears it is
tests/replays/stage_routes/temple.py.
Run: python3 assets/maps/make_temple_stage.py"""
import tiled_map as tm
from stage_course import Course

BACKGROUND = "#ffc9a6"
# temple.tsj ids + 1
COLUMN, STEPS, DOOR, STATUE, VINES, BANNER = 25, 26, 27, 29, 30, 31
BLOCK = "QuestionBlock_Temple"
DOOR_COLUMN = 213          # the door's drawing is three cells wide from here; the trigger stands in its middle
LINTEL = 9                 # the underside of the stone beams over the halls


def backdrops():
    def layer(lid, name, image, offy, parallax, sort, order, extra=()):
        return tm.image_layer(lid, name, "temple/" + image, offy, parallax, sort, order, extra=extra)
    drift = [tm.prop("BackgroundMove.type", "string", "MAIN"), tm.prop("BackgroundMove.speed", "float", 0.1),
             tm.prop("BackgroundMove.autoMoveDefault", "float", 0.5),
             tm.prop("BackgroundMove.isPlayerFollow", "bool", False),
             tm.prop("BackgroundMove.isNeedClamp", "bool", False)]
    return [
        layer(9, "Sky Below", "bg_sky", 456, 0.0, "Background", -1),
        # over the sky's top edge, where the view rests while the chicken is up on the terrace
        layer(12, "Sky Above", "bg_sky", -64, 0.0, "Background", -2),
        layer(1, "Sky", "bg_sky", 0, 0.0, "Background", 0),
        layer(2, "Clouds", "bg_clouds", 40, 0.1, "Background", 1, drift),
        layer(3, "Far Hills", "bg_hills_far", 712, 0.25, "Far", 0),
        layer(4, "Near Hills", "bg_hills_near", 592, 0.5, "Far", 1),
    ]


def cat(k, name, x, y, x0, x1):
    a = k.add("", name + "From", x0, y + 0.5)
    b = k.add("", name + "To", x1, y + 0.5)
    k.add("CatEnemy", name, x, y + 0.5, [tm.prop("startPosObj", "object", a), tm.prop("endPosObj", "object", b)])


def hall(k, c0, c1, hangings):
    """A stone beam over a stretch of the road, hung with banners and vines."""
    k.roof(c0, c1, LINTEL)
    for c, gid in hangings:
        k.hang(c, gid)


def stage_13():
    k = Course(225, "temple", BACKGROUND)
    # 0-14 the approach
    k.ground(0, 14, 3)
    for c, gid in [(1, COLUMN), (5, STATUE), (11, COLUMN)]:
        k.prop(c, gid)
    # 14-28 a pit, a cat on the forecourt, a block with extra time
    k.pit(14, 16)
    k.ground(16, 28, 3)
    cat(k, "Cat1", 24.5, 3, 18.0, 27.0)
    k.block(BLOCK, "TimeBlock", 20.5, 5.5, "Item_timeUp")
    k.prop(17, COLUMN)
    # 28-40 steps up into the first hall
    k.ground(28, 31, 4)
    k.ground(31, 40, 5)
    hall(k, 32, 40, [(33, BANNER), (36, VINES), (38, BANNER)])
    k.prop(34, STATUE)
    # 40-56 a crumbling floor out of the hall, down to the gate with its bear trap
    k.crumble("Crumble1_", 40, 44, 5)
    k.ground(44, 56, 3)
    k.add("BearTrap", "BearTrap", 49.5, 3.5)
    k.prop(45, COLUMN)
    k.prop(53, STEPS)
    # 56-66 the first save point
    k.ground(56, 66, 3)
    k.add("SavePointFlag", "SavePoint1", 60.5, 3)
    k.prop(63, COLUMN)
    # 66-90 a spring up the terrace wall; slabs over the terrace lead to an extra life
    k.ground(66, 69, 3)
    k.add("Spring", "Spring", 67.5, 3)
    k.ground(69, 90, 6)
    k.slab(79, 82, 8)
    k.block(BLOCK, "LifeBlock", 80.5, 10.5, "Item_1up")
    for c, gid in [(71, COLUMN), (75, STATUE), (85, COLUMN)]:
        k.prop(c, gid)
    # 90-106 down into the court of the star spirit
    k.pit(90, 92)
    k.ground(92, 106, 3)
    k.add("StarSpiritEnemy", "StarSpirit1", 101.5, 4.2)
    k.prop(93, COLUMN)
    k.prop(103, STATUE)
    # 106-125 a wide pit, a cat and a bat in the long hall
    k.pit(106, 109)
    k.ground(109, 125, 3)
    hall(k, 110, 125, [(111, VINES), (115, BANNER), (119, VINES), (123, BANNER)])
    cat(k, "Cat2", 113.5, 3, 110.0, 118.0)
    k.add("BatEnemy", "Bat1", 122.0, 6.5)
    # 125-140 a crumbling floor, the second save point
    k.crumble("Crumble2_", 125, 131, 3)
    k.ground(131, 140, 3)
    k.add("SavePointFlag", "SavePoint2", 134.5, 3)
    k.prop(132, STEPS)
    k.prop(138, COLUMN)
    # 140-152 the red scarecrow before a pit, a hidden block over it
    k.ground(140, 150, 3)
    k.add("RedHeosuTrap", "RedHeosu", 145.5, 3.5)
    k.add("InvisibleBlockTrap", "HiddenBlock", 142.5, 5.6, [tm.prop("InvisibleBlockTrap.type", "string", "TRIGGERIFUP")])
    k.prop(141, COLUMN)
    k.pit(150, 152)
    # 152-170 the upper walk: a star spirit, a crumbling edge
    k.ground(152, 166, 4)
    k.add("StarSpiritEnemy", "StarSpirit2", 160.5, 5.2)
    k.prop(153, STATUE)
    k.prop(163, COLUMN)
    k.crumble("Crumble3_", 166, 170, 4)
    k.pit(170, 173)
    # 173-195 the colonnade: a cat among the columns, a second bear trap, a crumbling floor
    k.ground(173, 189, 3)
    hall(k, 174, 183, [(175, BANNER), (178, VINES), (181, BANNER)])
    cat(k, "Cat3", 178.5, 3, 174.0, 183.0)
    k.add("BearTrap", "BearTrap2", 187.0, 3.5)
    k.prop(184, COLUMN)
    k.crumble("Crumble4_", 189, 193, 3)
    k.pit(193, 195)
    # 195-225 the temple's front and its great door
    k.ground(195, 225, 3)
    k.prop(DOOR_COLUMN, DOOR)
    k.prop(DOOR_COLUMN - 2, COLUMN)
    k.prop(DOOR_COLUMN + 4, COLUMN)
    for c, gid in [(197, STATUE), (202, COLUMN), (205, STEPS), (222, STATUE)]:
        k.prop(c, gid)
    k.add("TempleDoor", "TempleDoor", DOOR_COLUMN + 1.5, 3)
    return k


def main():
    tm.write("map_13.tmj", stage_13().document(backdrops()))


if __name__ == "__main__":
    main()
