"""Test map 22 (maps/test_stage_objects.tmj): every stage object of the game on one farm course, met in turn
by a chicken walking right. It is the three object courses laid end to end, read from their own maps so the
objects stand exactly where those courses were tuned:
  - the traps (maps/test_traps.tmj): spring, bear trap, red scarecrow, pitchfork, stalactite, repeating rock,
    sticky sap, ice over a pit and the storm cloud;
  - the platforms (maps/test_platforms.tmj): windmill, balloon raft, hidden blocks, drop bridge, crumbling
    ground and the see-through barn;
  - the blocks and items (maps/test_items.tmj): box, brick with extra time, question block with an extra
    life, the portal pair and the sleeping brown chicken, then the goal.
Each course loses its own start and goal (the last keeps its goal); one falling zone runs under the whole map.
The replay tests/replays/stage_objects_clear.replay plays it through.
Run after the three courses' generators: python3 assets/maps/make_test_stage_objects.py"""
import json
import os

import tiled_map as tm

T = tm.T
H = 12
# (map, first column, columns taken): each course is cut before its goal flag, the last is taken whole.
COURSES = [("test_traps.tmj", 0, 92), ("test_platforms.tmj", 0, 60), ("test_items.tmj", 0, 64)]
TILE_LAYERS = ["Ground", "Lofts", "Decoration"]
DROPPED = {"StartPos", "FinishFlag", "FallingZone"}   # per course; the map gets its own


def read(name):
    with open(os.path.join(tm.HERE, name)) as f:
        m = json.load(f)
    if m["height"] != H:
        raise SystemExit("%s: height %d, the course needs %d" % (name, m["height"], H))
    return m


def layer(m, name):
    return next((l for l in m["layers"] if l["name"] == name), None)


def make():
    maps = [read(name) for name, _, _ in COURSES]
    width = sum(n for _, _, n in COURSES)
    tiles = {name: [0] * (width * H) for name in TILE_LAYERS}
    objects, decorations = [], []
    ids = iter(range(10, 10000))
    at = 0
    for i, ((name, first, n), m) in enumerate(zip(COURSES, maps)):
        w = m["width"]
        for lname in TILE_LAYERS:
            src = layer(m, lname)
            if src is None or src["type"] != "tilelayer":
                continue
            for r in range(H):
                for c in range(n):
                    tiles[lname][r * width + at + c] = src["data"][r * w + first + c]
        if i > 0:
            # where two courses meet the ground runs on: the seam column looks like the one after it
            for r in range(H):
                tiles["Ground"][r * width + at] = tiles["Ground"][r * width + at + 1]
        last = i == len(COURSES) - 1
        renumber = {}
        kept = []
        for group, into in (("Objects", objects), ("Decoration", decorations)):
            src = layer(m, group)
            if src is None or src["type"] != "objectgroup":
                continue
            for o in src["objects"]:
                if o.get("type") in DROPPED and not (last and o["type"] == "FinishFlag"):
                    continue
                o = dict(o, x=o["x"] + (at - first) * T)
                renumber[o["id"]] = o["id"] = next(ids)
                into.append(o)
                kept.append(o)
        # object references (a portal's partner) follow the renumbering
        for o in kept:
            for p in o.get("properties", []):
                if p["type"] == "object":
                    p["value"] = renumber[p["value"]]
        at += n

    front = [tm.world_point(H, 1, "StartPos", "StartPos", 3.5, 3.0),
             tm.world_rect(H, 3, "Pit", "FallingZone", -8, -0.5, width + 8, 0.5)]
    layers = tm.farm_backdrop(H) + [
        tm.tile_layer(5, "Ground", width, H, tiles["Ground"], tm.sorting("Ground", 0)),
        # the lofts the falling pieces hang from: drawn, not solid
        tm.tile_layer(6, "Lofts", width, H, tiles["Lofts"], tm.sorting("Ground", 1)),
        tm.tile_layer(7, "Decoration", width, H, tiles["Decoration"], tm.sorting("Object", 0)),
        dict(tm.object_layer(decorations, lid=11, props=tm.sorting("Object", 0)), name="Decoration Objects"),
        tm.object_layer(front + objects),
    ]
    tm.write("test_stage_objects.tmj", tm.document(width, H, layers, next(ids), next_layer=12), ascii_only=False)
    return width


if __name__ == "__main__":
    print("width", make())
