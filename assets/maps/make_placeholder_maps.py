"""Placeholder stages 1-13: farm tiles, a start, a few gaps and platforms, a goal.
Each map differs a little by its id so the stages can be told apart.
Run: python3 assets/maps/make_placeholder_maps.py"""
import json, os
HERE = os.path.dirname(os.path.abspath(__file__))
T = 128
W, H = 64, 12
GRASS, GRASS_L, GRASS_R, DIRT, DIRT_ALT, DIRT_L, DIRT_R = 1, 2, 3, 5, 6, 7, 8
PLAT_L, PLAT_M, PLAT_R = 12, 13, 14
FENCE, HAY, CRATE = 17, 18, 16
GROUND_TOP = 9  # row of the grass surface (rows count from the top)

def make(mid):
    ground = [0] * (W * H)
    plats = [0] * (W * H)
    deco = [0] * (W * H)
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
    for c in (6, 7, 8):
        deco[(GROUND_TOP - 1) * W + c] = FENCE
    deco[(GROUND_TOP - 1) * W + 10 + mid % 4] = HAY
    deco[(GROUND_TOP - 1) * W + W - 14] = CRATE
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
    def image_layer(lid, name, image, offy, layer, order):
        return {"id": lid, "name": name, "type": "imagelayer", "image": image, "offsetx": 0, "offsety": offy,
                "opacity": 1.0, "repeatx": True, "visible": True, "x": 0, "y": 0,
                "properties": [{"name": "sortingLayer", "type": "string", "value": layer},
                               {"name": "order", "type": "int", "value": order}]}
    layers = [
        image_layer(1, "Sky", "../art/farm/bg_sky.svg", 0, "Background", 0),
        image_layer(2, "Clouds", "../art/farm/bg_clouds.svg", 40, "Background", 1),
        image_layer(3, "Far Hills", "../art/farm/bg_hills_far.svg", 712, "Far", 0),
        image_layer(4, "Near Hills", "../art/farm/bg_hills_near.svg", 592, "Far", 1),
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
    if mid != 13:  # the ending stage ends at the temple door, not at a goal flag
        objects.append({"id": 2, "name": "FinishFlag", "type": "FinishFlag", "x": (W - 6) * T + T / 2, "y": ground_y,
                        "width": 0, "height": 0, "point": True, "rotation": 0, "visible": True})
    m = {"compressionlevel": -1, "height": H, "width": W, "infinite": False, "nextlayerid": 9, "nextobjectid": 4,
         "orientation": "orthogonal", "renderorder": "right-down", "tiledversion": "1.8.2", "tileheight": T,
         "tilewidth": T, "type": "map", "version": "1.8", "backgroundcolor": "#8ed3f5",
         "tilesets": [{"firstgid": 1, "source": "tilesets/farm.tsj"}], "layers": layers,
         "properties": [{"name": "placeholder", "type": "bool", "value": True}]}
    with open(os.path.join(HERE, f"map_{mid:02d}.tmj"), "w") as f:
        json.dump(m, f, separators=(",", ":"))
        f.write("\n")

for mid in range(1, 14):
    make(mid)
