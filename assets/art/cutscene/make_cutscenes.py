#!/usr/bin/env python3
"""Writes the chapter cutscene scene (assets/scenes/CutScenes.json) and its four
timelines (assets/anim/cutscene_<chapter>.json).

Each chapter's group stands on that chapter's backdrop: the survivors on the left,
the chicken that played the chapter in the middle. The leaving chicken looks back
at the others, a halo lights over it and it rises out of the picture; a grave is
left where it stood, the survivors shed a tear, and the timeline switches on the
group's EndingEnd, which moves on to the chicken select.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))

CHAPTERS = [("Farm", "farm"), ("Forest", "forest"), ("Mountian", "mountain"), ("Cave", "cave")]
CHICKENS = ["chicken_white", "chicken_brown", "chicken_blue", "chicken_pink", "chicken_skyblue"]
FRAMES = ["idle_0", "idle_1", "idle_2", "idle_3", "dead_0", "cheer_0"]
GROUND_Y = -3.0
LEAVING_X = 3.0
LENGTH = 7.0
END_AT = 6.5  # EndingEnd goes on here; the last half second holds the grave


def figure(name, fid, x, flip, order):
    return {
        "name": name, "id": fid, "position": [x, GROUND_Y], "scale": [2, 2],
        "components": [
            {"type": "SpriteRenderer", "sprite": "chicken_white/idle_0", "flipX": flip,
             "sortingLayer": "Player", "sortingOrder": order},
            {"type": "PlayerSprites", "targetSheet": 0,
             "spriteSheet": [{"sprites": [f"{c}/{f}" for f in FRAMES]} for c in CHICKENS]},
        ],
    }


def sprite(name, spr, pos, scale=(1, 1), layer="Object", order=0, active=True, **extra):
    comp = {"type": "SpriteRenderer", "sprite": spr, "sortingLayer": layer, "sortingOrder": order}
    comp.update(extra)
    o = {"name": name, "position": list(pos), "scale": list(scale), "components": [comp]}
    if not active:
        o["active"] = False
    return o


def chapter_group(index, title, theme):
    survivors = 4 - index
    children = [
        sprite(f"{title} Sky", f"{theme}/bg_sky", (-9, -5.07), (1.2, 1.2), "Background", 0),
        sprite(f"{title} Hills", f"{theme}/bg_hills_far", (-9, -3.2), (1.2, 1.2), "Background", 1),
        sprite(f"{title} Ground", f"{theme}/grass_top", (-9, GROUND_Y - 1), (1, 1), "Object", 0,
               drawMode="tiled", size=[18, 1]),
        sprite(f"{title} Earth", f"{theme}/dirt", (-9, GROUND_Y - 3), (1, 1), "Object", 0,
               drawMode="tiled", size=[18, 2]),
    ]
    dack = []
    for i in range(survivors):
        fid = f"{theme}_survivor_{i}"
        f = figure(f"{title} Survivor {i}", fid, -6.5 + 1.9 * i, False, i)
        f["children"] = [sprite(f"{title} Tear {i}", "cutscene/tear", (0.12, 0.62), (0.5, 0.5),
                                "Effect", 0, active=False)]
        children.append(f)
        dack.append({"ref": fid})
    leaving_id = f"{theme}_leaving"
    leaving = figure(f"{title} Leaving", leaving_id, LEAVING_X, True, 10)
    leaving["children"] = [sprite(f"{title} Halo", "cutscene/halo", (0, 1.02), (0.7, 0.7), "Effect", 1,
                                  active=False)]
    children.append(leaving)
    dack.insert(len(dack) // 2, {"ref": leaving_id})  # the dying figure need not come last
    children.append(sprite(f"{title} Grave", "cutscene/grave", (LEAVING_X, GROUND_Y), (1.2, 1.2),
                           "Object", 5, active=False))
    children.append(sprite(f"{title} Feather", "cutscene/feather", (LEAVING_X, 0), (0.8, 0.8),
                           "Effect", 2, active=False))
    children.append({"name": f"{title} End", "active": False, "components": [{"type": "EndingEnd"}]})
    group = {"name": title, "id": f"{theme}_group", "children": children}
    return group, dack, leaving_id


def timeline(index, title):
    survivors = 4 - index
    tracks = [
        {"type": "activation", "object": f"{title} Halo", "start": 1.5, "end": LENGTH},
        # Rises out of the picture, growing faint as it goes.
        {"type": "position", "object": f"{title} Leaving",
         "keys": [{"time": 0, "value": [LEAVING_X, GROUND_Y]},
                  {"time": 0.6, "value": [LEAVING_X, GROUND_Y + 0.4]},
                  {"time": 0.9, "value": [LEAVING_X, GROUND_Y]},
                  {"time": 2.0, "value": [LEAVING_X, GROUND_Y]},
                  {"time": 5.0, "value": [LEAVING_X + 1.5, 6.5]}]},
        {"type": "scale", "object": f"{title} Leaving",
         "keys": [{"time": 2.0, "value": [2, 2]}, {"time": 5.0, "value": [1.2, 1.2]}]},
        {"type": "activation", "object": f"{title} Grave", "start": 3.0, "end": LENGTH},
        {"type": "activation", "object": f"{title} Feather", "start": 2.2, "end": 5.2},
        {"type": "position", "object": f"{title} Feather",
         "keys": [{"time": 2.2, "value": [LEAVING_X + 0.5, 0.5]},
                  {"time": 3.5, "value": [LEAVING_X - 0.6, -0.6]},
                  {"time": 5.2, "value": [LEAVING_X + 0.4, GROUND_Y + 0.1]}]},
        {"type": "signal", "object": "Cutscene Sfx",
         "keys": [{"time": 1.5, "signal": "PlayOneShot", "string": "death"}]},
    ]
    for i in range(survivors):
        x = -6.5 + 1.9 * i
        t = 0.3 + 0.15 * i
        tracks.append({"type": "position", "object": f"{title} Survivor {i}",
                       "keys": [{"time": t, "value": [x, GROUND_Y]},
                                {"time": t + 0.25, "value": [x, GROUND_Y + 0.5]},
                                {"time": t + 0.5, "value": [x, GROUND_Y]},
                                {"time": 3.0, "value": [x, GROUND_Y]},
                                {"time": 4.5, "value": [x + 0.8, GROUND_Y]}]})
        tracks.append({"type": "activation", "object": f"{title} Tear {i}", "start": 3.6 + 0.2 * i,
                       "end": LENGTH})
    tracks.append({"type": "activation", "object": f"{title} End", "start": END_AT, "end": LENGTH})
    return {"duration": LENGTH, "tracks": tracks}


def main():
    groups, dacks, dying = [], [], []
    for index, (title, theme) in enumerate(CHAPTERS):
        group, dack, leaving_id = chapter_group(index, title, theme)
        groups.append(group)
        dacks.append({"dack": dack})
        dying.append({"ref": leaving_id})
        path = os.path.join(ASSETS, "anim", f"cutscene_{theme}.json")
        with open(path, "w") as f:
            json.dump(timeline(index, title), f, indent=1)
            f.write("\n")
    scene = {"objects": [
        {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5,
                                                "backgroundColor": "#07060F"}]},
        {"name": "Cutscene Music", "components": [
            {"type": "AudioSource", "clip": "bgm_select", "loop": True, "playOnAwake": True,
             "outputGroup": "BGM", "volume": 0.5}]},
        {"name": "Cutscene Sfx", "components": [{"type": "AudioSource", "outputGroup": "SFX"}]},
        {"name": "CutScene", "components": [
            {"type": "TimelinePlayer", "wrapMode": "hold"},
            {"type": "CutScene",
             "Timelines": [f"anim/cutscene_{theme}.json" for _, theme in CHAPTERS],
             "CutSceneObjs": [{"ref": f"{theme}_group"} for _, theme in CHAPTERS],
             "dieChickenObjs": dying,
             "scene": dacks}]},
    ] + groups}
    with open(os.path.join(ASSETS, "scenes", "CutScenes.json"), "w") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
