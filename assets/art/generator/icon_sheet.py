"""What the power and icon drawings' generators share: an atlas being written (each drawing saved as
<atlas>/<name>.svg, then <atlas>.atlas.json with one sprite per line) and the shapes they all draw."""
import json
import math
import os

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTLINE = "#3B2A20"


class Sheet:
    def __init__(self, atlas):
        self.atlas = atlas
        self.sprites = []

    def svg(self, name, w, h, body, pivot=(0.5, 0.5), border=None):
        text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                + body.strip() + "\n</svg>\n")
        with open(os.path.join(ART, self.atlas, name + ".svg"), "w") as f:
            f.write(text)
        entry = {"name": name, "svg": f"{self.atlas}/{name}.svg", "pivot": list(pivot)}
        if border:
            entry["border"] = border
        self.sprites.append(entry)

    def write_atlas(self):
        with open(os.path.join(ART, self.atlas + ".atlas.json"), "w") as f:
            f.write('{"name":"' + self.atlas + '","pixelsPerUnit":128,\n "sprites":[\n')
            f.write(",\n".join("  " + json.dumps(s, separators=(",", ":")) for s in self.sprites))
            f.write("\n]}\n")


def circle(cx, cy, r, fill, stroke=None, sw=0, extra=""):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>\n'


def star(cx, cy, r1, r2, n=4, rot=-90.0):
    """The points of an n-pointed star (outer radius r1, inner r2), the first point at rot degrees."""
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)
