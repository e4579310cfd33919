"""Running a designed stage from its map: the chicken holds Right and jumps where the ground ahead drops into a
pit or rises, read from the map's Ground layer and its crumbling pieces, and meets the enemies as they come
(the steering of the enemies' own course): it lets a chasing bat come and jumps onto it, hops over a star
spirit's dash, hops onto or over a wandering cat and over a bear trap or the red scarecrow. A stalactite is baited: the chicken walks in until it
lets go, stands back from it until it has shattered, then goes on. It never stops on crumbling ground. A stage's route adds what is its own (a wait for a platform) through `hold_back`.
"""
import json
import os

from .steering import Steer

MAPS = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'assets', 'maps')

LOOK_AHEAD = (0.35, 1.05)   # the ground this far ahead decides a jump
BAT_WAIT = 5.0              # a chasing bat nearer than this: stand and let it come
BAT_JUMP = 1.8              # nearer than this: jump onto it
SPIRIT_JUMP = 6.0           # a star spirit winding up this near ahead: jump its dash
STALACTITE_ZONE = (-2.6, 0.8)   # where a hanging stalactite drops onto a chicken that stops
STALACTITE_NEAR = 2.8       # a stalactite this far ahead is watched
HURDLE_JUMP = (1.8, 2.2)    # a trap on the ground this far ahead: jump it
HURDLES = ('BearTrap', 'RedHeosuTrap')
CAT_TOO_NEAR = 2.2          # a cat this near ahead, missed by the timed jump, is jumped at once


class StageMap:
    """The ground of a map as a runner needs it: each column's surface (None over a pit), which columns
    crumble, and where the stalactites hang."""

    def __init__(self, map_id):
        with open(os.path.join(MAPS, 'map_%02d.tmj' % map_id)) as f:
            m = json.load(f)
        self.w, self.h = m['width'], m['height']
        ground = next(l for l in m['layers'] if l['name'] == 'Ground')['data']
        self.surface = []
        for c in range(self.w):
            r = self.h - 1
            if not ground[r * self.w + c]:
                self.surface.append(None)
                continue
            while r > 0 and ground[(r - 1) * self.w + c]:
                r -= 1
            self.surface.append(self.h - r)
        self.crumbles, self.stalactites, self.hurdles, self.objects = set(), [], [], {}
        for layer in m['layers']:
            for o in layer.get('objects', []):
                x, y = o['x'] / 128.0, self.h - o['y'] / 128.0
                self.objects[o['name']] = (x, y)
                if o['type'].startswith('DisappearGround'):
                    c = int(x)
                    self.crumbles.add(c)
                    self.surface[c] = y + 0.5
                elif o['type'] in HURDLES:
                    self.hurdles.append(x)
                elif o['type'] == 'StalactiteTrap':
                    self.stalactites.append((x, o['name']))

    def at(self, x):
        c = int(x)
        return self.surface[c] if 0 <= c < self.w else None

    def needs_jump(self, x):
        here = self.at(x)
        if here is None:
            return False
        if any(HURDLE_JUMP[0] <= h - x <= HURDLE_JUMP[1] for h in self.hurdles):
            return True
        for d in (LOOK_AHEAD[0], (LOOK_AHEAD[0] + LOOK_AHEAD[1]) / 2, LOOK_AHEAD[1]):
            ahead = self.at(x + d)
            if ahead is None or ahead > here + 0.01:
                return True
        return False

    def must_keep_moving(self, x):
        if int(x) in self.crumbles or int(x + 0.3) in self.crumbles or int(x - 0.3) in self.crumbles:
            return True
        return any(STALACTITE_ZONE[0] < x - s < STALACTITE_ZONE[1] for s, _ in self.stalactites)

    def stalactite_ahead(self, x):
        for s, name in self.stalactites:
            if 0 < s - x < STALACTITE_NEAR:
                return name
        return None


def meet_enemies(p, enemies, right, jump, keep_moving):
    for e in enemies:
        if e['isDie']:
            continue
        dx = e['x'] - p['x']
        level = abs(e['y'] - p['y'])
        if e['kind'] == 'BatEnemy' and e['doing'] == 'chasing' and -1.0 < dx < BAT_WAIT:
            if not p['isGround'] and p['y'] > e['y'] + 0.3:
                right = dx > 0.1 or keep_moving   # over it: come down on its back
            elif dx < BAT_JUMP:
                right, jump = True, True  # near: up and onto it
            elif not keep_moving:
                right = False             # let it come
        elif e['kind'] == 'StarSpiritEnemy' and 0 < dx < SPIRIT_JUMP and e['doing'] == 'winding up':
            jump = True
        elif e['kind'] == 'CatEnemy' and level < 0.8:
            walking = e['state'] == 'Walk'
            drift = (-1.6 if e['facingLeft'] else 1.6) if walking else 0.0
            if 3.0 <= dx + drift <= 4.0:
                jump = True
            elif 0.6 < dx < CAT_TOO_NEAR:
                jump = True               # it turned back into the chicken's way: up and onto it now
    return right, jump


def run(g, map_id, hold_back=None, limit=12000):
    """Steers the chicken of map map_id to the stage clear (or into the ending stage's door). hold_back(state, player) -> True keeps it from
    going on this frame (it stands, or falls as it was)."""
    steer = Steer(g, map_id)
    ground = StageMap(map_id)
    held = False
    shattered = set()
    try:
        for _ in range(limit):
            s = g.state()
            if (s.get('game') or {}).get('isCleared'):
                return
            p = steer.player()
            door = ground.objects.get('TempleDoor')
            if door and p['x'] > door[0] - 1.5 and g.fields('TempleDoor', 'Ending_TempleDoor')['isTrigger']:
                return                           # the ending stage's door has opened
            # never let go of Right over a pit or crumbling ground
            keep = ground.must_keep_moving(p['x']) or (not p['isGround'] and ground.at(p['x']) is None)
            right = True
            jump = p['isGround'] and ground.needs_jump(p['x'])
            right, jump = meet_enemies(p, (s.get('enemies') or {}).get('enemies', []), right, jump, keep)
            if hold_back and not keep and hold_back(s, p):
                right, jump = False, False
            hanging = ground.stalactite_ahead(p['x'])
            if hanging and hanging not in shattered:
                state = g.fields(hanging, 'StalactiteTrap')['state']
                if state == 'broken':
                    shattered.add(hanging)
                elif state == 'falling' and p['isGround']:
                    right, jump = False, False   # it let go: stand back until it has shattered
                else:
                    jump = False                 # walk in under it to bait it
            if right != held:
                g.key('Right', right)
                held = right
            if jump and p['isGround']:
                g.key('Jump', True)
                g.step(1)
                g.key('Jump', False)
            g.step(1)
    finally:
        g.key('Right', False)
    raise SystemExit('map %d: the goal was not reached' % map_id)
