#!/usr/bin/env python3
"""Records the eagle boss run again (after the map, the boss or the chicken's tuning changes).

    tests/bosses/record_eagle.py BUILD/henloop   -> tests/replays/eagle_clear.replay

The white chicken walks from the start of map 9 into the boss trigger and, once the chase begins, runs
with the camera by reading the driver: it jumps the pits (and the pits the ground breaks leave), hops
a rock lying in its way, steps back left of the piece the eagle is about to smash and, while the swoop
is announced, waits in the strip of ground between the eagle's place and the swept ground ahead. It
ends after the chapter's cutscene has loaded. The recording header carries the stored map and chicken.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import driver_client  # noqa: E402
from driver_client import Game  # noqa: E402

PREFS = [('inGame.saveMapid', 9), ('inGame.saveCurrentChickenIndex', 0)]
# The run as assets/maps/make_boss_eagle.py lays it out.
PITS = [28, 40, 70, 81, 108, 119, 146]
BREAKS = [54.5, 94.5, 134.5]


def holes(boss):
    """(first column, width) of every open hole in the ground now."""
    out = [(c, 2) for c in PITS]
    for m, whole in zip(BREAKS, boss['groundPieces']):
        if not whole:
            out.append((int(m + 1.5), 3))
    return out


def over_hole(x, boss, margin=0.35):
    return any(c - margin <= x <= c + w + margin for c, w in holes(boss))


class Runner:
    def __init__(self, g):
        self.g = g
        self.held = None

    def hold(self, key):
        if key == self.held:
            return
        if self.held:
            self.g.key(self.held, False)
        if key:
            self.g.key(key, True)
        self.held = key

    def jump(self):
        self.g.key('Jump', True)
        self.g.step(1)
        self.g.key('Jump', False)

    def target(self, s):
        b, p = s['boss'], s['player']
        cam = b['cameraX']
        if b['playing'] == 3 and b['cameraStop']:
            # The swoop sweeps the sky and the ground ahead: wait between it and the eagle's place.
            spots = [-1.3 - 0.1 * i for i in range(30)]
            for dx in sorted(spots, key=lambda d: abs(d + 2.8)):
                if not over_hole(cam + dx, b):
                    return cam + dx
        if b['isPattern2Playing']:
            # The smash takes the piece right of the middle: keep left of it until the eagle is home.
            return min(p['x'], cam - 0.6)
        return cam + 3.0

    def frame(self, s):
        b, p = s['boss'], s['player']
        t = self.target(s)
        dx = t - p['x']
        going = None if abs(dx) < 0.15 else ('Right' if dx > 0 else 'Left')
        self.hold(going)
        if not p['isGround'] or going != 'Right':
            return 0
        # Jump a hole just ahead, or a rock lying in the way.
        if any(c - 1.2 <= p['x'] <= c - 0.45 for c, w in holes(b)):
            self.jump()
            return 1
        r = b['rock']
        if r['active'] and r['y'] < 4.6 and 0.6 < r['x'] - p['x'] < 1.9:
            self.jump()
            return 1
        return 0


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    bomb = len(sys.argv) > 2 and sys.argv[2] == 'bomb'
    tape = os.path.join(here, 'eagle_bomb.replay') if bomb else os.path.join(here, '..', 'replays', 'eagle_clear.replay')
    prefs = dict(PREFS)
    if bomb:
        prefs['inGame.saveCurrentChickenIndex'] = 3  # the pink chicken, with the time bomb
    data = tempfile.mkdtemp(prefix='henloop-record-')
    driver_client.store_prefs(exe, data, prefs, scene=None)

    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    s = g.state()
    while not (s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart']):
        g.step(5)
        s = g.state()
    g.key('Right', True)
    while not s['boss']['isTrigger']:
        g.step(1)
        s = g.state()
    g.key('Right', False)
    while not s['boss']['started']:
        g.step(5)
        s = g.state()
    run = Runner(g)
    while s['scene'] == 'InGame' and not s['boss']['cleared']:
        p = s['player']
        if p['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at x %.2f (camera %.2f) in attack %s' %
                             (p['x'], s['boss']['cameraX'], s['boss']['playing']))
        if bomb and s['boss']['playing'] == 3 and s['boss']['cameraStop'] and run.held is None:
            return throw_bomb(g, run, s, tape, data, prefs)
        run.frame(s)
        g.step(1)
        s = g.state()
    run.hold(None)
    for _ in range(400):
        g.step(5)
        s = g.state()
        if s['scene'] != 'InGame':
            break
    g.step(5)
    finish(g, s, tape, data, prefs)


def throw_bomb(g, run, s, tape, data, prefs):
    """Waiting out the swoop's warnings in front of the eagle, the pink chicken raises its bomb and lobs
    it back at the eagle; the run goes on a little past the moment the skipped attack was due."""
    g.key('K', True)
    g.step(1)
    g.key('K', False)
    s = g.state()
    while s['abilities']['isAnimationPlaying']:
        g.step(1)
        s = g.state()
    g.key('Left', True)
    g.step(1)
    g.key('Left', False)
    g.key('K', True)
    g.step(2)
    g.key('K', False)
    s = g.state()
    skipped, after = False, 0
    while s.get('player') and s['player']['playerState'] == 'NORMAL' and after < 20:
        b = s['boss']
        skipped = skipped or b['pendingSkip']
        if skipped and not b['pendingSkip']:
            after += 1  # the skip is used up: a little more of the chase
        run.frame(s)
        g.step(1)
        s = g.state()
    run.hold(None)
    g.step(5)
    finish(g, g.state(), tape, data, prefs)


def finish(g, s, tape, data, prefs):
    print(json.dumps(s.get('boss')), s['scene'], (s.get('player') or {}).get('playerState'))
    g.quit()
    driver_client.add_prefs(tape, prefs)
    shutil.rmtree(data, ignore_errors=True)
    print('wrote', tape)


if __name__ == '__main__':
    main()
