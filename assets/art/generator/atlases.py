"""Writes the chicken atlas files: one frame list, five chickens by recolouring the body keys."""
import json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
import chicken

ART = os.path.join(os.path.dirname(__file__), '..')
CHICKENS = [
    ('chicken_white', None),
    ('chicken_brown', ('#C8894E', '#A86C38')),
    ('chicken_blue', ('#4F7BE0', '#3A5FBF')),
    ('chicken_pink', ('#F7A1C0', '#E07FA3')),
    ('chicken_skyblue', ('#8ED8F2', '#62BCE0')),
]

def write(name, sprites, recolor=None):
    doc = {'name': name, 'pixelsPerUnit': 128}
    if recolor:
        doc['recolor'] = recolor
    doc['sprites'] = sprites
    with open(os.path.join(ART, name + '.atlas.json'), 'w') as f:
        f.write('{"name":%s,"pixelsPerUnit":128,' % json.dumps(name))
        if recolor:
            f.write('"recolor":%s,' % json.dumps(recolor, separators=(',', ':')))
        f.write('\n "sprites":[\n')
        f.write(',\n'.join('  ' + json.dumps(s, separators=(',', ':')) for s in sprites))
        f.write('\n]}\n')

if __name__ == '__main__':
    sprites = [{'name': n, 'svg': f'chicken/{n}.svg', 'pivot': [0.5, 0.0]} for n in chicken.ORDER]
    for name, cols in CHICKENS:
        write(name, sprites, {chicken.BODY: cols[0], chicken.SHADE: cols[1]} if cols else None)
