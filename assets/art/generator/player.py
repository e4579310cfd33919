#!/usr/bin/env python3
"""Player extras: one feather per chicken (the death burst), the cool-time dial
and the extra-life sign. Writes assets/art/player/ and player.atlas.json."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "player")
OUTLINE = "#3B2A20"

# Body and shade of each chicken, in chicken index order.
CHICKENS = [
    ("white", "#FEFEFE", "#E4E4E4"),
    ("brown", "#C8894E", "#A86C38"),
    ("blue", "#4F7BE0", "#3A5FBF"),
    ("pink", "#F7A1C0", "#E07FA3"),
    ("skyblue", "#8ED8F2", "#62BCE0"),
]


def feather(body, shade):
    # A rounded feather leaning right, quill down, shade along the lower edge.
    vane = "M32 6 C46 14 50 34 40 50 C36 56 32 58 30 58 C28 50 20 36 22 22 C23 14 27 8 32 6 Z"
    inner = "M32 10 C43 17 45 32 38 46 C35 51 33 53 31 53 C29 46 24 34 26 22 C27 16 29 11 32 10 Z"
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <path d="{vane}" fill="{shade}" stroke="{OUTLINE}" stroke-width="3" stroke-linejoin="round"/>
  <path d="{inner}" fill="{body}" transform="translate(-1.5 -1.5)"/>
  <path d="M31 58 C31 44 32 26 32 8" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linecap="round"/>
</svg>
'''


def ring():
    # The cool-time dial: a cream disc with a dark rim; the UI fills it radially.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <circle cx="48" cy="48" r="42" fill="#FFF4DC" stroke="{OUTLINE}" stroke-width="5"/>
  <circle cx="48" cy="48" r="30" fill="#F7A531" stroke="{OUTLINE}" stroke-width="3"/>
</svg>
'''


def one_up():
    # A heart for the extra-life sign.
    heart = "M48 82 C20 62 8 46 12 30 C16 16 34 12 48 28 C62 12 80 16 84 30 C88 46 76 62 48 82 Z"
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96" viewBox="0 0 96 96">
  <path d="{heart}" fill="#C4302C" stroke="{OUTLINE}" stroke-width="4" stroke-linejoin="round"/>
  <path d="{heart}" fill="#E8413C" transform="translate(6 4) scale(0.86)"/>
  <ellipse cx="30" cy="32" rx="6" ry="4" fill="#FEFEFE"/>
</svg>
'''


def main():
    os.makedirs(OUT, exist_ok=True)
    sprites = []
    for name, body, shade in CHICKENS:
        with open(os.path.join(OUT, f"feather_{name}.svg"), "w") as f:
            f.write(feather(body, shade))
        sprites.append({"name": f"feather_{name}", "svg": f"player/feather_{name}.svg", "pivot": [0.5, 0.5]})
    for name, text in (("cooltime_ring", ring()), ("one_up", one_up())):
        with open(os.path.join(OUT, f"{name}.svg"), "w") as f:
            f.write(text)
        sprites.append({"name": name, "svg": f"player/{name}.svg", "pivot": [0.5, 0.5]})
    lines = ",\n".join("  " + json.dumps(s, separators=(",", ":")) for s in sprites)
    with open(os.path.join(HERE, "..", "player.atlas.json"), "w") as f:
        f.write('{"name":"player","pixelsPerUnit":128,\n "sprites":[\n' + lines + "\n]}\n")


if __name__ == "__main__":
    main()
