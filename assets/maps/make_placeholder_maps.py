"""Placeholder stages 1-13: a start, a few gaps and platforms, a goal, dressed in their chapter's theme:
farm (1-3), forest (4-6), mountain (7-9), cave (10-12) and the temple (13, the ending stage).
Each map differs a little by its id so the stages can be told apart. The ground and platforms depend on
the id only, never on the theme: the stage tests drive the chicken through them by frame counts.
Also writes the theme tilesets (tilesets/<theme>.tsj), which give every tile the farm tileset has the
farm's id, so a map changes theme by changing its tileset reference.
Run: python3 assets/maps/make_placeholder_maps.py"""
import json, os, re
HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "..", "art")
T = 128
W, H = 64, 12
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
PLAT_L, PLAT_M, PLAT_R = 12, 13, 14
GROUND_TOP = 9  # row of the grass surface (rows count from the top)
GOAL_COLUMN = W - 6

CHAPTERS = [("farm", range(1, 4)), ("forest", range(4, 7)), ("mountain", range(7, 10)), ("cave", range(10, 13)),
            ("temple", range(13, 14))]
THEMES = [name for name, _ in CHAPTERS]
BACKGROUND = {"farm": "#8ed3f5", "forest": "#a9e4d7", "mountain": "#6fb3f2", "cave": "#1e1a2b", "temple": "#ffc9a6"}

# Props of each theme scattered along the ground, with how often each is picked. Hanging drawings
# (stalactite, vines, banner) and the doors are placed on purpose, not scattered.
SCATTER = {
    "farm": [("flowers", 3), ("bush", 2), ("hay_bale", 1)],
    "forest": [("tree", 3), ("mushroom", 2), ("bush", 2), ("stump", 1), ("log", 1)],
    "mountain": [("pine", 3), ("boulder", 2), ("snow_rock", 1), ("ice_block", 1)],
    "cave": [("crystal", 2), ("crystal_amber", 2), ("stalagmite", 2), ("glow_mushroom", 2), ("torch", 1)],
    "temple": [("column", 2), ("statue", 1), ("steps", 1)],
}
# The first things in view at the start, so every chapter shows its look at once: (column, prop).
OPENING = {
    "farm": [(1, "flowers"), (6, "fence"), (7, "fence"), (8, "fence"), (11, "bush")],
    "forest": [(1, "tree"), (6, "mushroom"), (9, "stump")],
    "mountain": [(1, "pine"), (6, "snow_rock"), (10, "pine")],
    "cave": [(1, "stalagmite"), (6, "torch"), (8, "crystal"), (11, "glow_mushroom")],
    "temple": [(1, "column"), (6, "statue"), (10, "column")],
}
# Themes whose near hills rise high enough above their lower edge that a copy of them set lower, to fill the
# pits, hides its outline behind them; elsewhere the pits show the sky below the hills.
HILLS_BELOW = {"farm"}
# Props that block when drawn on a colliding layer; every other prop is scenery the chicken passes.
SOLID_PROPS = {"crate", "hay_bale", "log", "stump", "boulder", "ice_block"}


def svg_size(path):
    head = open(path).read(600)
    w = re.search(r'<svg[^>]*\swidth="([0-9.]+)"', head)
    h = re.search(r'<svg[^>]*\sheight="([0-9.]+)"', head)
    return int(float(w.group(1))), int(float(h.group(1)))


def atlas_sprites(theme):
    with open(os.path.join(ART, f"{theme}.atlas.json")) as f:
        return [s["name"] for s in json.load(f)["sprites"]]


def farm_tile_ids():
    with open(os.path.join(HERE, "tilesets", "farm.tsj")) as f:
        return {os.path.splitext(os.path.basename(t["image"]))[0]: t["id"] for t in json.load(f)["tiles"]}


FARM_IDS = farm_tile_ids()


def theme_tile_ids(theme):
    """Tile id of every tile drawing of the theme: the farm's id for a name the farm has, the rest after
    the farm's last id, in atlas order."""
    if theme == "farm":
        return dict(FARM_IDS)
    ids, next_id = {}, max(FARM_IDS.values()) + 1
    for name in atlas_sprites(theme):
        if name.startswith("bg_"):
            continue
        if name in FARM_IDS:
            ids[name] = FARM_IDS[name]
        else:
            ids[name] = next_id
            next_id += 1
    return ids


def write_tileset(theme):
    ids = theme_tile_ids(theme)
    tiles, max_w, max_h = [], 0, 0
    for name, tid in sorted(ids.items(), key=lambda kv: kv[1]):
        w, h = svg_size(os.path.join(ART, theme, name + ".svg"))
        max_w, max_h = max(max_w, w), max(max_h, h)
        tile = {"id": tid, "image": f"../../art/{theme}/{name}.svg", "imageheight": h, "imagewidth": w}
        is_ground = name.startswith(("grass_", "dirt", "platform_"))
        if not is_ground and name not in SOLID_PROPS:
            tile["properties"] = [{"name": "solid", "type": "bool", "value": False}]
        tiles.append(tile)
    ts = {"columns": 0, "grid": {"height": 1, "orientation": "orthogonal", "width": 1}, "margin": 0, "name": theme,
          "spacing": 0, "tilecount": len(tiles), "tiledversion": "1.8.2", "tileheight": max_h, "tiles": tiles,
          "tilewidth": max_w, "type": "tileset", "version": "1.8"}
    with open(os.path.join(HERE, "tilesets", f"{theme}.tsj"), "w") as f:
        json.dump(ts, f, indent=1, sort_keys=True)
        f.write("\n")


def theme_of(mid):
    for name, maps in CHAPTERS:
        if mid in maps:
            return name
    raise ValueError(mid)


def cells_wide(theme, name):
    w, _ = svg_size(os.path.join(ART, theme, name + ".svg"))
    return max(1, -(-w // T))


class Hash:
    """A small fixed generator (no clock, no library seeding rules) so the same map comes out every run."""
    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


def dress(mid, theme, gaps, starts, has_goal):
    """The Decoration layer: props standing on the grass, never over a pit edge, under a platform or
    where the goal flag stands."""
    ids = theme_tile_ids(theme)
    deco = [0] * (W * H)
    row = GROUND_TOP - 1
    blocked = set()
    for g in starts:
        blocked.update(range(g + 5, g + 13))  # the step and the ledge above it, with a cell of air each side
    if has_goal:
        blocked.update(range(GOAL_COLUMN - 2, GOAL_COLUMN + 3))
    taken = set()

    def fits(c, wide):
        span = range(c - 1, c + wide + 1)  # the grass either side too: a pit edge is no place for a prop
        return (c >= 0 and c + wide <= W and all(x not in gaps and (x < 0 or x >= W or x not in taken) for x in span)
                and all(x not in blocked for x in range(c, c + wide)))

    def put(c, name, wide=None, force=False):
        wide = wide or cells_wide(theme, name)
        if not force and not fits(c, wide):
            return False
        deco[row * W + c] = ids[name] + 1
        taken.update(range(c, c + wide))
        return True

    if theme == "temple":  # the ending stage closes at the temple door, with a column either side
        door = GOAL_COLUMN - 1
        put(door, "door_closed", force=True)
        put(door - 2, "column", force=True)
        put(door + 4, "column", force=True)
    for c, name in OPENING[theme]:
        put(c, name, force=name == "fence")  # the farm's fence is three cells in a row
    # Then a scattering along the rest of the stage, three to six cells apart.
    rnd = Hash(mid)
    pool = [name for name, weight in SCATTER[theme] for _ in range(weight)]
    c = 13 + rnd.next(3)
    while c < W - 2:
        name = pool[rnd.next(len(pool))]
        if put(c, name):
            c += cells_wide(theme, name) + 2 + rnd.next(4)
        else:
            c += 1
    return deco


def make(mid):
    theme = theme_of(mid)
    ground = [0] * (W * H)
    plats = [0] * (W * H)
    # gaps: a few two-wide pits (a running jump clears them), further on for later maps
    gaps = set()
    starts = []
    for k in range(1 + mid % 3):
        start = 14 + k * 14 + (mid * 3) % 5
        if start < W - 10:
            starts.append(start)
            gaps.update((start, start + 1))
    for c in range(W):
        if c in gaps:
            continue
        left, right = (c - 1) in gaps or c == 0, (c + 1) in gaps or c == W - 1
        ground[GROUND_TOP * W + c] = GRASS_L if left and not right else GRASS_R if right and not left else GRASS
        for r in range(GROUND_TOP + 1, H):
            ground[r * W + c] = DIRT_L if left else DIRT_R if right else (DIRT_ALT if (c * 7 + r + mid) % 5 == 0 else DIRT)
    # after each pit: a one-tile step, then a ledge that can be reached from it
    for g in starts:
        step_row, ledge_row = GROUND_TOP - 1, GROUND_TOP - 2
        for i, t in enumerate((PLAT_L, PLAT_M, PLAT_R)):
            plats[step_row * W + g + 6 + i] = t
            plats[ledge_row * W + g + 9 + i] = t
    has_goal = mid != 13  # the ending stage ends at the temple door, not at a goal flag
    deco = dress(mid, theme, gaps, starts, has_goal)
    ground_y = GROUND_TOP * T
    objects = [
        {"id": 1, "name": "StartPos", "type": "StartPos", "x": 3 * T + T / 2, "y": ground_y,
         "width": 0, "height": 0, "point": True, "rotation": 0, "visible": True},
        # along the bottom: a chicken that drops through a gap dies
        {"id": 3, "name": "Pit", "type": "FallingZone", "x": 0, "y": (H - 1) * T + T / 2, "width": W * T, "height": T,
         "rotation": 0, "visible": True},
    ]
    def tile_layer(lid, name, data, props):
        return {"id": lid, "name": name, "type": "tilelayer", "width": W, "height": H, "x": 0, "y": 0,
                "opacity": 1, "visible": True, "data": data, "properties": props}
    def image_layer(lid, name, image, offy, parallax, layer, order):
        return {"id": lid, "name": name, "type": "imagelayer", "image": f"../art/{theme}/{image}.svg",
                "offsetx": 0, "offsety": offy, "opacity": 1.0, "parallaxx": parallax, "repeatx": True,
                "visible": True, "x": 0, "y": 0,
                "properties": [{"name": "sortingLayer", "type": "string", "value": layer},
                               {"name": "order", "type": "int", "value": order}]}
    # The cave's "clouds" are its ceiling: hung where the top of the view rests while the chicken is on the ground.
    clouds_y = 2 * T if theme == "cave" else 40
    layers = [
        # Behind the others, reaching the bottom of the map: a pit shows the chapter's sky all the way down, not
        # the camera's plain colour below where the hills end.
        image_layer(9, "Sky Below", "bg_sky", H * T - 1080, 0.0, "Background", -1),
        image_layer(1, "Sky", "bg_sky", 0, 0.0, "Background", 0),
        image_layer(2, "Clouds", "bg_clouds", clouds_y, 0.1, "Background", 1),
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
    if theme in HILLS_BELOW:  # the near hills carried on down the pits, under their own outline
        layers.insert(4, image_layer(10, "Hills Below", "bg_hills_near", H * T - 720, 0.5, "Far", -1))
    if has_goal:
        objects.append({"id": 2, "name": "FinishFlag", "type": "FinishFlag", "x": (W - 6) * T + T / 2, "y": ground_y,
                        "width": 0, "height": 0, "point": True, "rotation": 0, "visible": True})
    else:  # the last chicken walks into the temple door, standing where the others' goal flag does
        objects.append({"id": 4, "name": "TempleDoor", "type": "TempleDoor", "x": (GOAL_COLUMN + 0.5) * T, "y": ground_y,
                        "width": 0, "height": 0, "point": True, "rotation": 0, "visible": True})
    m = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "nextlayerid": 11,
         "nextobjectid": 4 if has_goal else 5,
         "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": T,
         "tilewidth": T, "type": "map", "version": "1.8", "backgroundcolor": BACKGROUND[theme],
         "tilesets": [{"firstgid": 1, "source": f"tilesets/{theme}.tsj"}], "layers": layers,
         "properties": [{"name": "placeholder", "type": "bool", "value": True}]}
    with open(os.path.join(HERE, f"map_{mid:02d}.tmj"), "w") as f:
        json.dump(m, f, separators=(",", ":"))
        f.write("\n")


for theme in THEMES:
    if theme != "farm":  # the farm tileset is drawn in the editor; the others follow its ids
        write_tileset(theme)
def is_placeholder(mid):
    """A stage another generator wrote (a chapter's real stages, the boss runs) is left alone: only a map
    that is missing or still carries the "placeholder" property is written here."""
    path = os.path.join(HERE, f"map_{mid:02d}.tmj")
    if not os.path.exists(path):
        return True
    with open(path) as f:
        props = json.load(f).get("properties", [])
    return any(p.get("name") == "placeholder" and p.get("value") for p in props)


for mid in range(1, 14):
    if is_placeholder(mid):
        make(mid)
