"""A designed stage laid out as data: stretches of ground at their heights, pits between them, a rock ceiling
where it hangs low, floating slabs, props and the stage's objects. The cave and temple generators describe
their stages with it; tiled_map.py writes the document.

Heights are world units of the ground's surface (the map's bottom is y 0); a column without ground is a pit,
and a FallingZone runs along the whole bottom of the map. Columns are cells from the map's left edge.
"""
import tiled_map as tm

T = tm.T
H = 12
# Tile ids + 1 of the ground and platform drawings every theme tileset shares with the farm.
GRASS, GRASS_L, GRASS_R, GRASS_ONE = 1, 2, 3, 4
DIRT, DIRT_ALT, DIRT_L, DIRT_R = 5, 6, 7, 8
DIRT_BOTTOM, DIRT_BOTTOM_L, DIRT_BOTTOM_R = 9, 10, 11
PLAT_L, PLAT_M, PLAT_R, PLAT_ONE = 12, 13, 14, 15


def string_prop(name, value):
    return tm.prop(name, "string", value)


class Course:
    def __init__(self, width, theme, background):
        self.w = width
        self.theme = theme
        self.background = background
        self.surface = [None] * width      # the ground's top per column, None over a pit
        self.ceiling = [None] * width      # the underside of the rock above, None where the roof is out of view
        self.slabs = []                    # (from column, to column, top y)
        self.props = []                    # (column, tile gid) standing on the ground
        self.hanging = []                  # (column, tile gid) hung under the ceiling
        self.objects = []
        self.next_id = 10

    # --- the ground ----------------------------------------------------------------------------------------
    def ground(self, c0, c1, y):
        for c in range(c0, c1):
            self.surface[c] = y

    def pit(self, c0, c1):
        for c in range(c0, c1):
            self.surface[c] = None

    def roof(self, c0, c1, y):
        for c in range(c0, c1):
            self.ceiling[c] = y

    def slab(self, c0, c1, y):
        self.slabs.append((c0, c1, y))

    def prop(self, c, gid):
        self.props.append((c, gid))

    def hang(self, c, gid):
        self.hanging.append((c, gid))

    # --- objects -------------------------------------------------------------------------------------------
    def add(self, cls, name, x, y, props=None):
        oid = self.next_id
        self.next_id += 1
        self.objects.append(tm.world_point(H, oid, name, cls, x, y, props))
        return oid

    def add_rect(self, cls, name, x0, y0, x1, y1, props=None):
        oid = self.next_id
        self.next_id += 1
        self.objects.append(tm.world_rect(H, oid, name, cls, x0, y0, x1, y1, props))
        return oid

    def crumble(self, name, c0, c1, y):
        """Ground that crumbles a moment after it is stepped on, over a pit: one piece per cell, top at y, drawn
        in the stage's theme."""
        for c in range(c0, c1):
            self.surface[c] = None
            self.add("DisappearGround_" + self.theme.capitalize(), "%s%d" % (name, c - c0), c + 0.5, y - 0.5)

    def stalactite(self, name, x):
        """A stalactite that drops when the chicken passes under it, hung from the ceiling above column x."""
        c = int(x)
        self.add("StalactiteTrap", name, x, self.ceiling[c] - 1.3)

    def block(self, cls, name, x, y, item):
        return self.add(cls, name, x, y, [string_prop("item", item)] if item else None)

    # --- the document --------------------------------------------------------------------------------------
    def _ground_layer(self):
        w, data = self.w, [0] * (self.w * H)
        s = self.surface

        def put(c, r, gid):
            if 0 <= r < H:
                data[r * w + c] = gid

        for c in range(w):
            y = s[c]
            if y is not None:
                left = s[c - 1] if c > 0 else H      # the map's edges count as walls
                right = s[c + 1] if c < w - 1 else H
                open_l = left is None or left < y
                open_r = right is None or right < y
                top = H - int(y)
                put(c, top, GRASS_ONE if open_l and open_r else GRASS_L if open_l else GRASS_R if open_r else GRASS)
                for r in range(top + 1, H):
                    depth_y = H - r                   # the world y of this cell's top
                    side_l = left is None or (left < depth_y)
                    side_r = right is None or (right < depth_y)
                    put(c, r, DIRT_L if side_l and not side_r else DIRT_R if side_r and not side_l else
                        DIRT_ALT if (c * 7 + r) % 5 == 0 else DIRT)
            roof = self.ceiling[c]
            if roof is not None:
                bottom = H - int(roof) - 1            # the row whose underside is the roof
                for r in range(0, bottom):
                    put(c, r, DIRT_ALT if (c * 3 + r) % 4 == 0 else DIRT)
                left = self.ceiling[c - 1] if c > 0 else None
                right = self.ceiling[c + 1] if c < w - 1 else None
                lo_l = left is None or left > roof
                lo_r = right is None or right > roof
                put(c, bottom, DIRT_BOTTOM_L if lo_l and not lo_r else DIRT_BOTTOM_R if lo_r and not lo_l else DIRT_BOTTOM)
        return data

    def _tiles(self, cells):
        data = [0] * (self.w * H)
        for c, r, gid in cells:
            data[r * self.w + c] = gid
        return data

    def document(self, backdrops):
        w = self.w
        slabs = []
        for c0, c1, y in self.slabs:
            r = H - int(y)
            for c in range(c0, c1):
                gid = PLAT_ONE if c1 - c0 == 1 else PLAT_L if c == c0 else PLAT_R if c == c1 - 1 else PLAT_M
                slabs.append((c, r, gid))
        props = [(c, H - int(self.surface[c]) - 1, gid) for c, gid in self.props]
        hanging = [(c, H - int(self.ceiling[c]), gid) for c, gid in self.hanging]
        objects = [
            tm.world_point(H, 1, "StartPos", "StartPos", 3.5, 3),
            tm.world_rect(H, 2, "Pit", "FallingZone", 0, -0.5, w, 0.5),
            # the grid the bats find their paths on
            tm.world_rect(H, 3, "PathGrid", "PathGridArea", 0, 0, w, H),
        ] + self.objects
        sort = tm.sorting
        layers = list(backdrops) + [
            tm.tile_layer(5, "Ground", w, H, self._ground_layer(), sort("Ground", 0)),
            tm.tile_layer(6, "Platforms", w, H, self._tiles(slabs), sort("Ground", 1, [tm.collision()])),
            tm.tile_layer(7, "Decoration", w, H, self._tiles(props), sort("Object", 0)),
            # drawings hung under the roof, behind the objects, never solid
            tm.tile_layer(11, "Hanging", w, H, self._tiles(hanging), sort("Object", -1)),
            tm.object_layer(objects),
        ]
        return tm.document(w, H, layers, self.next_id, tileset=self.theme, background=self.background,
                           next_layer=13)
