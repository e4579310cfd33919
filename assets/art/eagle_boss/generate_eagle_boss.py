#!/usr/bin/env python3
"""The eagle boss's sheet: the mountain eagle's frames drawn two and a half
times as large, in the dark plumage and gold nape of the old eagle that rules
the peak, with red eyes. Its rock is the eagle's rock drawn three times as
large. Run from this folder:
    python3 generate_eagle_boss.py
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
SMALL = os.path.join(HERE, "..", "eagle")
SCALE = 2.5
ROCK_SCALE = 3
# Plumage of the small eagle -> the boss's (fills only: the outlines stay).
RECOLOUR = {'fill="#6B4229"': 'fill="#3E2718"', 'fill="#8B5A3C"': 'fill="#563420"',
            'fill="#74482E"': 'fill="#4A2C19"', 'fill="#A87452"': 'fill="#D39A3A"',
            'fill="#4A2C1C"': 'fill="#2E1A0F"', 'fill="#2B1D16"': 'fill="#B3261E"',
            'stroke="#6B4229"': 'stroke="#2E1A0F"'}
FRAMES = ["fly_0", "fly_1", "fly_2", "fly_3", "glide_0", "glide_1", "down_0", "down_1",
          "carry_0", "carry_1", "carry_2", "carry_3"]


def scaled(svg, scale):
    head, rest = svg.split(">", 1)

    def grow(m):
        return '%s="%d"' % (m.group(1), round(float(m.group(2)) * scale))
    # Same drawing space (viewBox), more pixels.
    head = re.sub(r'\b(width|height)="([0-9.]+)"', grow, head)
    return head, rest


for name in FRAMES:
    with open(os.path.join(SMALL, name + ".svg")) as f:
        head, rest = scaled(f.read(), SCALE)
    for a, b in RECOLOUR.items():
        rest = rest.replace(a, b)
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(head + ">" + rest)

with open(os.path.join(SMALL, "rock.svg")) as f:
    head, rest = scaled(f.read(), ROCK_SCALE)
with open(os.path.join(HERE, "rock.svg"), "w") as f:
    f.write(head + ">" + rest)
