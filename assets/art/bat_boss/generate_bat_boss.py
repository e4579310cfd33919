#!/usr/bin/env python3
"""The bat boss's sheet: the cave bat's frames drawn four times as large, in
the darker fur of the old bat that rules the cave. Run from this folder:
    python3 generate_bat_boss.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SMALL = os.path.join(HERE, "..", "bat")
SCALE = 4
# Fur and wing colours of the small bat -> the boss's.
RECOLOUR = {"#4E4068": "#2E2440", "#8472AB": "#5B4A80", "#7A6A9C": "#4A3D66",
            "#5A4B7A": "#3A2F55", "#A796C4": "#7C6AA0", "#FFD23F": "#FF5A3C"}
FRAMES = {"idle_0": "idle_0", "idle_1": "idle_1", "fly_0": "fly_0", "fly_1": "fly_1",
          "fly_2": "fly_2", "fly_3": "fly_3"}

for name, source in FRAMES.items():
    with open(os.path.join(SMALL, source + ".svg")) as f:
        svg = f.read()
    head, rest = svg.split(">", 1)
    # Same drawing space (viewBox), four times the pixels.
    head = head.replace('width="192" height="128"', 'width="%d" height="%d"' % (192 * SCALE, 128 * SCALE))
    for a, b in RECOLOUR.items():
        rest = rest.replace(a, b)
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(head + ">" + rest)
