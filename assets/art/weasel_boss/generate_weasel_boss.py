#!/usr/bin/env python3
"""The weasel boss's sheet: the forest weasel's frames drawn three times as large, in the darker fur
of the old weasel that rules the forest, and the pieces of its attacks: the ground warning band,
the "JUMP!" sign that blinks with it, the energy strike bursting out of the ground (two frames) and
the cracked boulder it runs through. Run from this folder:
    python3 generate_weasel_boss.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SMALL = os.path.join(HERE, "..", "weasel")
SCALE = 3
OUT = "#3B2A20"
# Fur of the small weasel -> the boss's.
RECOLOUR = {"#B8743C": "#8C4A26", "#93572A": "#6A341A", "#6B3F22": "#4A2412"}
FRAMES = {"idle_0": "idle_0", "idle_1": "idle_1", "walk_0": "walk_0", "walk_1": "walk_1", "walk_2": "walk_2",
          "walk_3": "walk_3", "crouch_0": "attack_0", "leap_0": "attack_1", "slam_0": "recover_0"}


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (w, h, w, h, body))


def warning_ground():
    """A hazard band along the ground, 24 units wide (wider than the widest phone's view): red with
    yellow chevrons, a dark rim."""
    w, h = 3072, 96
    parts = ['<rect x="4" y="10" width="%d" height="%d" rx="30" fill="#E8413C" opacity="0.7" stroke="%s" '
             'stroke-width="4"/>' % (w - 8, h - 20, OUT)]
    # Chevrons pointing up: get off the ground.
    for x in range(40, w - 60, 80):
        parts.append('<polygon points="%d,78 %d,20 %d,78 %d,78 %d,50 %d,78" fill="#FFD23F" opacity="0.85"/>'
                     % (x, x + 30, x + 60, x + 44, x + 30, x + 16))
    return svg(w, h, "\n".join(parts) + "\n")


# Block letters as centre lines (x, y in a 100 x 140 cell), stroked twice: a dark rim, a yellow core.
LETTERS = {
    "J": [[(70, 20), (70, 100), (55, 122), (30, 122), (15, 102)]],
    "U": [[(18, 20), (18, 98), (35, 122), (65, 122), (82, 98), (82, 20)]],
    "M": [[(12, 122), (12, 20), (50, 80), (88, 20), (88, 122)]],
    "P": [[(18, 122), (18, 20), (62, 20), (82, 38), (82, 56), (62, 74), (18, 74)]],
    "!": [[(50, 20), (50, 88)]],
}


def warning_jump():
    w, h = 640, 200
    layers = []
    for width, colour in ((34, OUT), (20, "#FFD23F")):
        x0 = 30
        for ch in "JUMP!":
            for line in LETTERS[ch]:
                pts = " ".join("%d,%d" % (x0 + x, 30 + y) for x, y in line)
                layers.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="%d" '
                              'stroke-linejoin="round" stroke-linecap="round"/>' % (pts, colour, width))
            if ch == "!":
                layers.append('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x0 + 50, 150, width // 2 + 1, colour))
            x0 += 60 if ch == "!" else 120
    return svg(w, h, "\n".join(layers) + "\n")


def energy(frame):
    """The strike: golden spikes of energy and chunks of earth bursting out along 8.5 units of ground
    (pivot at the foot, so it grows out of the ground)."""
    w, h = 1088, 272
    parts = ['<ellipse cx="%d" cy="%d" rx="%d" ry="40" fill="#FFF1A0" opacity="0.45"/>' % (w // 2, h - 34, w // 2 - 20)]
    spikes = 13
    for i in range(spikes):
        cx = 60 + i * (w - 120) / (spikes - 1)
        tall = (150 if i % 2 == 0 else 110) + (25 if (i + frame) % 3 == 0 else 0) - (20 if frame else 0)
        half = 46 if i % 2 == 0 else 36
        base = h - 24
        for colour, grow, shrink in ((OUT, 5, 0), ("#FF8A3C", 0, 0), ("#FFD23F", -14, 34)):
            parts.append('<polygon points="%.0f,%d %.0f,%d %.0f,%d" fill="%s" stroke="%s" stroke-width="%s" '
                         'stroke-linejoin="round"/>'
                         % (cx - half - grow + shrink * 0.4, base, cx, base - tall - grow + shrink,
                            cx + half + grow - shrink * 0.4, base, colour, OUT if colour == OUT else "none",
                            "3.5" if colour == OUT else "0"))
    for i, x in enumerate(range(90, w - 60, 150)):
        y = h - 60 - (40 if (i + frame) % 2 else 90)
        parts.append('<circle cx="%d" cy="%d" r="16" fill="#7B5A3A" stroke="%s" stroke-width="3.5"/>' % (x, y, OUT))
        parts.append('<circle cx="%d" cy="%d" r="9" fill="#9C7350"/>' % (x - 4, y - 4))
    parts.append('<rect x="10" y="%d" width="%d" height="22" rx="11" fill="#5C4129" stroke="%s" stroke-width="3.5"/>'
                 % (h - 30, w - 20, OUT))
    return svg(w, h, "\n".join(parts) + "\n")


def boulder():
    """A cracked, mossy boulder that fills one cell: solid to the chicken, rubble to the boss."""
    body = ('<path d="M10 124 L6 70 Q10 24 56 10 Q104 6 120 50 L124 124 Z" fill="#6F6A60" stroke="%s" '
            'stroke-width="3.5" stroke-linejoin="round"/>\n'
            '<path d="M20 112 L18 72 Q22 34 58 22 Q96 20 108 54 L110 100 Z" fill="#8E877A"/>\n'
            '<path d="M8 58 Q30 30 60 26 Q40 16 22 30 Z" fill="#8CC152" stroke="%s" stroke-width="2.5"/>\n'
            '<path d="M64 12 Q96 8 118 44 Q100 30 78 28 Z" fill="#6B9E3A" stroke="%s" stroke-width="2.5"/>\n'
            '<polyline points="60,40 70,62 58,78 72,100" fill="none" stroke="%s" stroke-width="3" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n'
            '<polyline points="70,62 90,70" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n'
            % (OUT, OUT, OUT, OUT, OUT))
    return svg(128, 128, body)


def main():
    names = []
    for name, source in FRAMES.items():
        with open(os.path.join(SMALL, source + ".svg")) as f:
            text = f.read()
        head, rest = text.split(">", 1)
        head = head.replace('width="256" height="128"', 'width="%d" height="%d"' % (256 * SCALE, 128 * SCALE))
        for a, b in RECOLOUR.items():
            rest = rest.replace(a, b)
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(head + ">" + rest)
        names.append((name, [0.5, 0.5]))
    extra = {"warning_ground": (warning_ground(), [0.5, 0.5]), "warning_jump": (warning_jump(), [0.5, 0.5]),
             "energy_0": (energy(0), [0.5, 0.0]), "energy_1": (energy(1), [0.5, 0.0]),
             "boulder": (boulder(), [0.5, 0.5])}
    for name, (text, pivot) in extra.items():
        with open(os.path.join(HERE, name + ".svg"), "w") as f:
            f.write(text)
        names.append((name, pivot))
    with open(os.path.join(HERE, "..", "weasel_boss.atlas.json"), "w") as f:
        f.write('{"name":"weasel_boss","pixelsPerUnit":128,\n "sprites":[\n')
        f.write(",\n".join("  " + json.dumps({"name": n, "svg": "weasel_boss/%s.svg" % n, "pivot": p},
                                             separators=(",", ":")) for n, p in names))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
