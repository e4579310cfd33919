#!/usr/bin/env python3
"""Records the bat boss run again (after the map, the boss or the chicken's tuning changes).

    tests/bosses/record_bat.py BUILD/henloop         -> tests/replays/bat_clear.replay
    tests/bosses/record_bat.py BUILD/henloop death   -> tests/bosses/bat_death.replay
    tests/bosses/record_bat.py BUILD/henloop bite    -> tests/bosses/bat_bite.replay
    tests/bosses/record_bat.py BUILD/henloop barrier -> tests/bosses/bat_barrier.replay

The white chicken walks from the start of map 12 (jumping the pit) into the boss trigger, is carried
into the arena, and then lives through the 120 s by reading the driver: it keeps to the half the swing
does not cover, stands between the diving columns, steps out from under falling stalactites and away
from where a bite is aimed (it never stands still while the bat bites, and turns round only as a slow
bite is aimed). The death recording stands still in the middle of the arena, is caught by the first
swing and ends after the stage has loaded again. The bite recordings live through the first attacks as
the solution does and then stand still where the first bite is aimed, the white chicken bare, the
brown one behind its barrier raised a moment before; they end once those jaws have closed. The
recording header carries the stored map and chicken.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import driver_client  # noqa: E402
from driver_client import Game  # noqa: E402

PREFS = [('inGame.saveMapid', 12), ('inGame.saveCurrentChickenIndex', 0)]
PIT_JUMP_X = 13.6
ARENA_X = 49.0  # the middle of the bat's arena (and where the camera is held)


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    mode = sys.argv[2] if len(sys.argv) > 2 else 'clear'
    death = mode == 'death'
    tapes = {'clear': os.path.join(here, '..', 'replays', 'bat_clear.replay'),
             'death': os.path.join(here, 'bat_death.replay'),
             'bite': os.path.join(here, 'bat_bite.replay'),
             'barrier': os.path.join(here, 'bat_barrier.replay')}
    tape = tapes[mode]
    prefs = dict(PREFS)
    if mode == 'barrier':
        prefs['inGame.saveCurrentChickenIndex'] = 1  # the brown chicken, with the barrier on boss runs
    data = tempfile.mkdtemp(prefix='henloop-record-')
    driver_client.store_prefs(exe, data, prefs, scene=None)

    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    s = g.state()
    while not (s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart']):
        g.step(5)
        s = g.state()
    # To the trigger.
    g.key('Right', True)
    jumped = False
    while not s['boss']['isTrigger']:
        p = s['player']
        if not jumped and p['x'] >= PIT_JUMP_X and p['isGround']:
            g.key('Jump', True)
            g.step(1)
            g.key('Jump', False)
            jumped = True
        g.step(1)
        s = g.state()
    g.key('Right', False)
    if death:
        while s['player']['playerState'] == 'NORMAL':
            g.step(5)
            s = g.state()
        while not (s['game'] and s['game']['isGameStart'] and s['player']['playerState'] == 'NORMAL'):
            g.step(5)
            s = g.state()
        g.step(30)
        return finish(g, tape, data, s, prefs)
    steer = Steer(g)
    while s['scene'] == 'InGame' and not s['boss']['cleared']:
        p = s['player']
        if p['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at x %.2f in pattern %s' % (p['x'], s['boss'].get('playing')))
        steer.frame(s)
        if mode in ('bite', 'barrier') and steer.bite_frames >= 170:
            return stand_for_a_bite(g, steer, tape, data, s, prefs, mode == 'barrier')
        g.step(1)
        s = g.state()
    steer.release()
    for _ in range(400):
        g.step(5)
        s = g.state()
        if s['scene'] != 'InGame':
            break
    g.step(5)
    return finish(g, tape, data, s, prefs)


def stand_for_a_bite(g, steer, tape, data, s, prefs, shield):
    """The bites have begun: stand still (with the barrier raised first) until the next bite has closed."""
    steer.release()
    if shield:
        g.key('K', True)
        g.step(1)
        g.key('K', False)
    aimed = s['boss']['bitesAimed']
    while s['boss']['bitesAimed'] == aimed:
        g.step(1)
        s = g.state()
    # The jaws close 0.44 s after the aim and stay shut 0.3 s.
    g.step(50)
    return finish(g, tape, data, g.state(), prefs)


def finish(g, tape, data, s, prefs=None):
    print(json.dumps(s.get('boss')), s['scene'], (s.get('player') or {}).get('playerState'))
    g.quit()
    driver_client.add_prefs(tape, prefs or PREFS)
    shutil.rmtree(data, ignore_errors=True)
    print('wrote', tape)


class Steer:
    """Holds Left or Right towards a target x. The controls may be swapped (the scream)."""

    def __init__(self, g):
        self.g = g
        self.held = None
        self.rightward = False
        self.bite_frames = 0
        self.bites_before = 0
        self.seen = 0

    def hold(self, key):
        if key == self.held:
            return
        if self.held:
            self.g.key(self.held, False)
        if key:
            self.g.key(key, True)
        self.held = key

    def release(self):
        self.hold(None)

    def frame(self, s):
        p, b = s['player'], s['boss']
        target = self.target(s)
        dx = target - p['x']
        if abs(dx) < 0.15:
            self.hold(None)
            return
        want_right = dx > 0
        if p.get('reverseKey'):
            want_right = not want_right
        self.hold('Right' if want_right else 'Left')

    def target(self, s):
        b, p = s['boss'], s['player']
        c = ARENA_X
        playing = b.get('playing', -1)
        if playing == 4:
            return c + 4.5        # between the middle column and the right one
        if playing == 1:
            return self.dodge(p['x'], b.get('falling', []), c)
        if playing == 2:
            self.bite_frames += 1
            return self.pace(s, p['x'], c)
        self.bite_frames = 0
        self.rightward = False
        return c + 8.0            # beyond the reach of the swings

    # The bites: the bat follows for 3 s, then aims five slow bites 0.8 s apart and five fast ones about
    # 0.23 s apart, each where the chicken stands as it is aimed; the jaws close there a moment later and
    # stay shut a while. So the chicken never stands still once the bites begin, turns round only at the
    # moment a slow bite is aimed (the jaws behind it are open again by then), and before the fast ones
    # turns so that it has room to run through all of them without turning.
    SLOW_ROOM = 4.8
    WALL = 8.6

    def pace(self, s, x, c):
        b = s['boss']
        if self.bite_frames == 1:
            self.bites_before = b['bitesAimed']
            self.seen = 0
            self.rightward = False
        if self.bite_frames < 160:  # the last stalactites are still about: wait beyond the swings' reach
            return c + 8.0
        aimed = b['bitesAimed'] - self.bites_before
        if aimed != self.seen:
            self.seen = aimed
            right, left = c + self.WALL - x, x - (c - self.WALL)
            if aimed == 5:
                self.rightward = right > left
            elif aimed < 5 and (right if self.rightward else left) < self.SLOW_ROOM:
                self.rightward = not self.rightward
        return c + 9.5 if self.rightward else c - 9.5

    def dodge(self, x, falling, c):
        """The spot near the chicken farthest from the stalactites still above it."""
        above = [f['x'] for f in falling if f['y'] > 3.2]
        if not any(abs(fx - x) < 1.2 for fx in above):
            return x
        best, best_score = x, -1.0
        for i in range(-16, 17):
            cand = c + i * 0.5
            if abs(cand - x) > 3.0:
                continue
            score = min([abs(fx - cand) for fx in above] + [9.0]) - 0.15 * abs(cand - x)
            if score > best_score:
                best, best_score = cand, score
        return best

if __name__ == '__main__':
    main()
