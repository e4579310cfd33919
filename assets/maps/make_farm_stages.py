"""The farm chapter's stages 1-1, 1-2 and 1-3 (maps/map_01.tmj .. map_03.tmj), laid out as sections a designer
can move: each section is a list of pieces at world columns (x from the map's left edge, the ground's top at
world y 3 unless a piece raises or lowers it).

1-1 is the first stage after the tutorial: every farm danger met alone first, with room around it (hops, a
first pit, head-bumped blocks, a cat, hay to climb, a bear trap, a pitchfork dropping from a loft, the red
scarecrow), an upper route of slabs to an extra life and one save point. 1-2 mixes them and adds the
balloon raft, the drop bridge, crumbling ground, a spring over a high wall and a hidden block up to an extra
life, with two save points. 1-3 is the chapter's hardest: dangers back to back, a raft up to a ledge, slabs
over a long pit, a hidden block and the chapter's goal at the far end.

The routes that clear them are tests/replays/stage_routes/farm.py.
Run: python3 assets/maps/make_farm_stages.py"""
import tiled_map as tm

T = tm.T
H = 12
BASE = 3                                   # the ground's usual top, world y

# farm.tsj tile ids + 1
GRASS, GRASS_L, GRASS_R, GRASS_ONE = 1, 2, 3, 4
DIRT, DIRT_ALT, DIRT_L, DIRT_R = 5, 6, 7, 8
PLAT_L, PLAT_M, PLAT_R, PLAT_ONE = 12, 13, 14, 15
CRATE, FENCE, HAY = 16, 17, 18
SIGN_POST, FLOWERS, BUSH, HAY_FAR = 22, 23, 24, 25
PROPS = {"flowers": FLOWERS, "bush": BUSH, "fence": FENCE, "hay_far": HAY_FAR}

BLOCK_RISE = 2.5       # an item block hangs this far over the ground it is hit from
TRAP_RISE = 0.5        # a bear trap or scarecrow stands at the chicken's height
LOFT_DROP = 0.95       # a pitchfork hangs this far under its loft's top, its handle in the loft


class Stage:
    def __init__(self, name, w):
        self.name, self.w = name, w
        self.top = [BASE] * w          # world y of each column's ground; None over a pit
        self.plats = {}                # (column, row) -> gid: solid slabs, hay and crates
        self.lofts = {}                # drawn-only lofts the pitchforks hang from
        self.deco = {}                 # column -> gid: props standing on the ground
        self.objects = []
        self.next_id = 1

    # --- ground -------------------------------------------------------------------------------------------
    def ground(self, c0, c1, y):
        for c in range(c0, c1):
            self.top[c] = y

    def pit(self, c0, c1):
        for c in range(c0, c1):
            self.top[c] = None

    def slab(self, c0, c1, y):
        """A floating platform whose top is at world y."""
        r = H - y
        for c in range(c0, c1):
            one = c1 - c0 == 1
            self.plats[(c, r)] = PLAT_ONE if one else PLAT_L if c == c0 else PLAT_R if c == c1 - 1 else PLAT_M
        return self

    def stack(self, c, gid, high):
        """Hay bales or crates piled on the ground of column c, solid, high cells tall."""
        y = self.top[c]
        for k in range(high):
            self.plats[(c, H - y - 1 - k)] = gid

    def loft(self, c0, c1, y):
        r = H - y
        for c in range(c0, c1):
            self.lofts[(c, r)] = PLAT_L if c == c0 else PLAT_R if c == c1 - 1 else PLAT_M

    def prop(self, c, name):
        self.deco[c] = PROPS[name]

    # --- objects ------------------------------------------------------------------------------------------
    def add(self, cls, x, y, name="", props=None):
        oid = self.next_id
        self.next_id += 1
        self.objects.append(tm.world_point(H, oid, name, cls, x, y, props))
        return oid

    def rect(self, cls, x0, y0, x1, y1, name=""):
        oid = self.next_id
        self.next_id += 1
        self.objects.append(tm.world_rect(H, oid, name, cls, x0, y0, x1, y1))
        return oid

    def floor(self, x):
        return self.top[int(x)]

    def block(self, cls, x, name, item=None, over=None):
        """An item block hung to be hit from the ground under it (or from height over)."""
        y = (self.floor(x) if over is None else over) + BLOCK_RISE
        return self.add(cls, x, y, name, [tm.prop("item", "string", item)] if item else None)

    def trap(self, cls, x, name):
        return self.add(cls, x, self.floor(x) + TRAP_RISE, name)

    def pitchfork(self, x, loft_top, name):
        return self.add("NongGiGuTrap", x, loft_top - LOFT_DROP, name)

    def cat(self, name, x, a, b):
        y = self.floor(x) + 0.5
        start = self.add("", a, y, name + "From")
        end = self.add("", b, y, name + "To")
        return self.add("CatEnemy", x, y, name, [tm.prop("startPosObj", "object", start),
                                                 tm.prop("endPosObj", "object", end)])

    def sign(self, x, text):
        return self.add("TutorialSign", x, self.floor(x) + 1.34, props=[tm.prop("TextLabel.text", "string", text)])

    def on_ground(self, cls, x, name="", props=None, lift=0.0):
        return self.add(cls, x, self.floor(x) + lift, name, props)

    def crumble(self, c0, c1, y=BASE, name="Crumble"):
        for c in range(c0, c1):
            self.add("DisappearGround", c + 0.5, y - 0.5, f"{name}{c - c0}")

    # --- writing ------------------------------------------------------------------------------------------
    def ground_layer(self):
        data = [0] * (self.w * H)

        def top(c):
            return None if c < 0 or c >= self.w else self.top[c]

        for c in range(self.w):
            y = self.top[c]
            if y is None:
                continue
            r0 = H - y
            lt, rt = top(c - 1), top(c + 1)
            for r in range(r0, H):
                cell_y = H - r        # the cell's top
                # a side is open where the neighbour's ground is lower than this cell (or a pit); the map's
                # own edges are closed
                open_l = c > 0 and (lt is None or lt < cell_y)
                open_r = c < self.w - 1 and (rt is None or rt < cell_y)
                if r == r0:
                    gid = GRASS_ONE if open_l and open_r else GRASS_L if open_l else GRASS_R if open_r else GRASS
                else:
                    gid = DIRT_L if open_l else DIRT_R if open_r else (DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT)
                data[r * self.w + c] = gid
        return data

    def cells(self, table):
        data = [0] * (self.w * H)
        for (c, r), gid in table.items():
            data[r * self.w + c] = gid
        return data

    def deco_layer(self):
        data = [0] * (self.w * H)
        for c, gid in self.deco.items():
            y = self.top[c]
            assert y is not None, f"{self.name}: a prop over the pit at column {c}"
            data[(H - y - 1) * self.w + c] = gid
        return data

    def write(self, file):
        self.rect("FallingZone", 0, -0.5, self.w, 0.5, name="Pit")   # under every pit
        s = tm.sorting
        layers = [
            *tm.farm_backdrop(H),
            tm.tile_layer(5, "Ground", self.w, H, self.ground_layer(), s("Ground", 0)),
            tm.tile_layer(6, "Platforms", self.w, H, self.cells(self.plats), s("Ground", 1, [tm.collision()])),
            # the lofts the pitchforks hang from: drawn, not solid, so a piece never starts out touching ground
            tm.tile_layer(11, "Lofts", self.w, H, self.cells(self.lofts), s("Ground", 1)),
            tm.tile_layer(7, "Decoration", self.w, H, self.deco_layer(), s("Object", 0)),
            tm.object_layer(self.objects),
        ]
        tm.write(file, tm.document(self.w, H, layers, self.next_id, next_layer=12), ascii_only=False)


def dress(st, cols):
    for c, name in cols:
        st.prop(c, name)


def stage_1_1():
    """1-1: each farm danger alone, with room around it."""
    st = Stage("1-1", 166)
    # The yard: the start, a fence, a first look ahead.
    st.add("StartPos", 3.5, BASE, "StartPos")
    dress(st, [(1, "flowers"), (6, "fence"), (7, "fence"), (8, "fence"), (11, "bush"), (14, "flowers")])
    # The first pit, two wide, where the yard ends.
    st.pit(17, 19)
    dress(st, [(21, "flowers")])
    # Hops: a step up and down, a hay bale to jump.
    st.ground(22, 26, 4)
    st.stack(28, HAY, 1)
    dress(st, [(23, "flowers"), (30, "hay_far")])
    # Head-bumped blocks: two boxes and a brick with extra time between them.
    st.block("Brick_Box", 32.5, "Box1")
    st.block("Brick", 34.5, "TimeBrick", "Item_timeUp")
    st.block("Brick_Box", 36.5, "Box2")
    dress(st, [(31, "bush"), (38, "flowers")])
    # The first cat, wandering open ground.
    st.cat("Cat1", 44.5, 41.5, 48.0)
    dress(st, [(41, "flowers"), (47, "bush")])
    # Hay to climb: a crate, then bales two high, then down.
    st.stack(51, CRATE, 1)
    st.stack(52, HAY, 2)
    st.stack(53, HAY, 1)
    # The save point.
    st.on_ground("SavePointFlag", 57.5, "SavePoint1")
    dress(st, [(55, "flowers"), (60, "fence"), (61, "fence")])
    # The bear trap, to jump.
    st.sign(62.5, "덫은 뛰어넘어요")
    st.trap("BearTrap", 66.5, "BearTrap1")
    dress(st, [(69, "bush")])
    # An upper route: two slabs up to where the question block's extra life is taken; the ground route
    # walks under them, hits the block and jumps the pit beyond.
    st.slab(71, 74, 5)
    st.slab(75, 78, 7)
    st.block("QuestionBlock", 80.5, "LifeBlock", "Item_1up")
    st.pit(83, 85)
    dress(st, [(72, "flowers"), (87, "hay_far")])
    # A pitchfork hung under a loft: stop short, let it drop, then hop it.
    st.sign(86.5, "위를 조심!")
    st.loft(91, 95, 8)
    st.pitchfork(92.5, 8, "Pitchfork1")
    dress(st, [(89, "flowers"), (97, "bush")])
    st.pit(99, 101)
    # The red scarecrow.
    st.trap("RedHeosuTrap", 106.5, "Scarecrow1")
    dress(st, [(103, "flowers"), (109, "fence")])
    # A climb, then a drop over a pit.
    st.ground(111, 114, 4)
    st.ground(114, 118, 5)
    st.pit(118, 120)
    dress(st, [(112, "flowers"), (116, "hay_far")])
    # A last cat before the goal.
    st.cat("Cat2", 125.5, 123.0, 128.0)
    dress(st, [(121, "flowers"), (129, "flowers")])
    # A crate stair up to a high meadow with the goal in view, down in steps and over a last pit.
    st.stack(132, CRATE, 1)
    st.stack(133, CRATE, 2)
    st.ground(134, 142, 6)
    st.ground(142, 145, 5)
    st.ground(145, 147, 4)
    st.pit(149, 151)
    dress(st, [(135, "flowers"), (138, "bush"), (140, "fence"), (141, "fence"), (143, "flowers"), (153, "bush")])
    st.add("FinishFlag", 157.5, BASE, "FinishFlag")
    dress(st, [(163, "flowers")])
    return st


def stage_1_2():
    """1-2: the dangers two at a time, the balloon raft, the drop bridge, crumbling ground and a spring."""
    st = Stage("1-2", 190)
    st.add("StartPos", 3.5, BASE, "StartPos")
    st.add("Windmill", 9.5, BASE - 0.3, "Windmill")
    dress(st, [(1, "flowers"), (5, "bush"), (12, "fence"), (13, "fence")])
    # A bear trap, a pit, a bear trap.
    st.trap("BearTrap", 15.5, "BearTrap1")
    st.pit(19, 21)
    st.trap("BearTrap", 25.5, "BearTrap2")
    dress(st, [(18, "flowers"), (23, "flowers")])
    # A cat, then a step under three blocks: boxes either side of the extra time.
    st.cat("Cat1", 33.5, 30.0, 37.0)
    st.ground(39, 45, 4)
    st.block("Brick_Box", 40.5, "Box1")
    st.block("QuestionBlock", 41.5, "TimeBlock", "Item_timeUp")
    st.block("Brick_Box", 42.5, "Box2")
    dress(st, [(29, "bush"), (44, "flowers")])
    # The balloon raft over a wide pit: it sets off as the chicken steps on and rises as it goes.
    st.pit(47, 57)
    st.add("MoveTrap", 48.5, BASE - 0.25, "Raft")
    # The first save point.
    st.on_ground("SavePointFlag", 61.5, "SavePoint1")
    dress(st, [(58, "flowers"), (63, "hay_far")])
    # Two pitchforks under one loft, then the red scarecrow.
    st.loft(66, 74, 8)
    st.pitchfork(67.5, 8, "Pitchfork1")
    st.pitchfork(72.5, 8, "Pitchfork2")
    st.trap("RedHeosuTrap", 79.5, "Scarecrow1")
    dress(st, [(65, "bush"), (76, "flowers"), (82, "fence")])
    # A bridge that drops under the chicken, a pit beyond it, and a strip of crumbling ground.
    st.pit(84, 89)
    st.add("MoveTrap_Bridge", 85.5, BASE - 0.25, "DropBridge")
    st.pit(93, 97)
    st.crumble(93, 97)
    dress(st, [(91, "flowers")])
    # A spring over a high wall; beyond it a hidden block, hit from below, is the step up to an extra life.
    st.on_ground("Spring", 102.5, "Spring1")
    st.ground(104, 106, 6)
    st.add("InvisibleBlockTrap", 111.5, BASE + 1.6, "HiddenStep",
           [tm.prop("InvisibleBlockTrap.type", "string", "TRIGGERIFUP")])
    st.block("Brick", 111.5, "HiddenLifeBrick", "Item_1up", over=BASE + 2.1)
    dress(st, [(99, "bush"), (112, "flowers")])
    # The second save point.
    st.on_ground("SavePointFlag", 115.5, "SavePoint2")
    # A cat on open ground, then hay to climb and a pit from its top.
    st.cat("Cat2", 124.5, 121.0, 128.0)
    st.stack(132, HAY, 1)
    st.stack(133, HAY, 2)
    st.stack(134, CRATE, 1)
    st.pit(136, 139)
    dress(st, [(118, "flowers"), (120, "hay_far"), (130, "bush")])
    # Terraces up to a cat on the upper one, then down over a pit.
    st.ground(141, 144, 4)
    st.ground(144, 156, 5)
    st.cat("Cat3", 150.5, 147.0, 154.0)
    st.pit(156, 158)
    dress(st, [(142, "flowers"), (145, "bush"), (153, "hay_far")])
    # A bear trap and the red scarecrow close together, then the barn and the goal.
    st.trap("BearTrap", 165.5, "BearTrap3")
    st.trap("RedHeosuTrap", 171.5, "Scarecrow2")
    st.add("BarnFront", 177.5, BASE, "Barn")
    st.add("FinishFlag", 182.5, BASE, "FinishFlag")
    dress(st, [(161, "flowers"), (168, "bush"), (188, "flowers")])
    return st


def stage_1_3():
    """1-3: the chapter's hardest: dangers back to back, a raft up to a ledge, slabs over a long pit."""
    st = Stage("1-3", 216)
    st.add("StartPos", 3.5, BASE, "StartPos")
    dress(st, [(1, "flowers"), (6, "fence"), (7, "fence"), (10, "bush")])
    # A three-wide pit with a bear trap where the jump lands.
    st.pit(13, 16)
    st.trap("BearTrap", 20.5, "BearTrap1")
    # Crumbling ground over a pit, straight into the red scarecrow.
    st.pit(23, 28)
    st.crumble(23, 28)
    st.trap("RedHeosuTrap", 31.5, "Scarecrow1")
    # Terraces under a pitchfork, then down over a pit.
    st.ground(36, 38, 4)
    st.ground(38, 43, 5)
    st.loft(39, 43, 9)
    st.pitchfork(41.5, 9, "Pitchfork1")
    st.pit(43, 45)
    # A cat between two bear traps.
    st.trap("BearTrap", 49.5, "BearTrap2")
    st.cat("Cat1", 55.5, 53.0, 59.0)
    st.trap("BearTrap", 62.5, "BearTrap3")
    dress(st, [(47, "flowers"), (52, "bush"), (60, "flowers")])
    # The raft up to a ledge two high; the first save point on it.
    st.pit(65, 75)
    st.add("MoveTrap", 66.5, BASE - 0.25, "Raft")
    st.ground(75, 83, 5)
    st.on_ground("SavePointFlag", 78.5, "SavePoint1")
    st.block("Brick", 81.5, "LifeBrick", "Item_1up")
    dress(st, [(76, "flowers"), (82, "bush")])
    # Down again: the extra time, then two pitchforks under one loft.
    st.block("QuestionBlock", 86.5, "TimeBlock", "Item_timeUp")
    st.loft(90, 99, 8)
    st.pitchfork(92.5, 8, "Pitchfork2")
    st.pitchfork(97.5, 8, "Pitchfork3")
    dress(st, [(85, "hay_far"), (89, "flowers")])
    # The drop bridge, a pit, crumbling ground and the scarecrow.
    st.pit(102, 107)
    st.add("MoveTrap_Bridge", 103.5, BASE - 0.25, "DropBridge")
    st.pit(110, 112)
    st.pit(114, 118)
    st.crumble(114, 118, name="Crumble2_")
    st.trap("RedHeosuTrap", 122.5, "Scarecrow2")
    dress(st, [(100, "bush"), (113, "flowers"), (119, "flowers")])
    # The second save point.
    st.on_ground("SavePointFlag", 127.5, "SavePoint2")
    # A spring onto a wall, then slabs over a long pit.
    st.on_ground("Spring", 131.5, "Spring1")
    st.ground(133, 137, 6)
    st.pit(137, 154)
    st.slab(139, 142, 6)
    st.slab(144, 147, 6)
    st.slab(149, 152, 5)
    dress(st, [(125, "flowers"), (130, "bush"), (134, "flowers")])
    # A hidden block hit from below is the step up to a brick with an extra life.
    st.add("InvisibleBlockTrap", 157.5, BASE + 1.6, "HiddenStep",
           [tm.prop("InvisibleBlockTrap.type", "string", "TRIGGERIFUP")])
    st.block("Brick", 157.5, "HiddenLifeBrick", "Item_1up", over=BASE + 2.1)
    # A cat and a bear trap.
    st.cat("Cat2", 164.5, 161.0, 168.0)
    st.trap("BearTrap", 171.5, "BearTrap4")
    dress(st, [(155, "flowers"), (160, "bush"), (169, "flowers")])
    # Hay up to a high ledge under a last pitchfork, down over a pit to a last cat, a bear trap and the goal.
    st.stack(175, HAY, 1)
    st.stack(176, HAY, 2)
    st.ground(177, 185, 5)
    st.loft(180, 184, 10)
    st.pitchfork(181.5, 10, "Pitchfork4")
    st.pit(185, 188)
    st.cat("Cat3", 196.5, 193.0, 200.0)
    st.trap("BearTrap", 204.5, "BearTrap5")
    st.add("FinishFlag", 209.5, BASE, "FinishFlag")
    dress(st, [(178, "flowers"), (190, "bush"), (201, "flowers"), (215, "bush")])
    return st


STAGES = {1: stage_1_1, 2: stage_1_2, 3: stage_1_3}


def main():
    for mid, build in STAGES.items():
        build().write(f"map_{mid:02d}.tmj")


if __name__ == "__main__":
    main()
