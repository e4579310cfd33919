#!/usr/bin/env python3
"""Records the bat boss run again (after the map, the boss or the chicken's tuning changes).

    tests/bosses/record_bat.py BUILD/henloop   -> tests/replays/bat_clear.replay

The white chicken walks from the start of map 12 (jumping the pit) into the boss trigger, is carried
into the arena, and then lives through the 120 s by reading the driver: it keeps to the half the swing
does not cover, stands between the diving columns, steps out from under falling stalactites and away
from where a bite is aimed. The recording header carries the stored map and chicken.
"""
import json, os, shutil, subprocess, sys, tempfile

PREFS = [('inGame.saveMapid', 12), ('inGame.saveCurrentChickenIndex', 0)]
PIT_JUMP_X = 13.6


class Game:
    def __init__(self, exe, args):
        self.p = subprocess.Popen([exe, '--headless', '--drive'] + args, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def cmd(self, **c):
        self.p.stdin.write(json.dumps(c) + '\n')
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def step(self, n=1): return self.cmd(cmd='step', frames=n)
    def state(self): return self.cmd(cmd='state')
    def key(self, k, down): return self.cmd(cmd='key', key=k, down=down)

    def quit(self):
        self.cmd(cmd='quit')
        self.p.wait()


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, '..', 'replays', 'bat_clear.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    setup = Game(exe, ['--data-dir', data])
    for key, value in PREFS:
        setup.cmd(cmd='set_pref', key=key, int=value)
    setup.quit()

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
    steer = Steer(g)
    while s['scene'] == 'InGame' and not s['boss']['cleared']:
        p = s['player']
        if p['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at x %.2f in pattern %s' % (p['x'], s['boss'].get('playing')))
        steer.frame(s)
        g.step(1)
        s = g.state()
    steer.release()
    for _ in range(400):
        g.step(5)
        s = g.state()
        if s['scene'] != 'InGame':
            break
    g.step(5)
    print(json.dumps(s['boss']), s['scene'])
    g.quit()
    with open(tape) as f:
        lines = f.read().splitlines()
    head = json.loads(lines[0])
    head['prefs'] = dict(PREFS)
    lines[0] = json.dumps(head, separators=(',', ':'), sort_keys=True)
    with open(tape, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    shutil.rmtree(data, ignore_errors=True)
    print('wrote', tape)


class Steer:
    """Holds Left or Right towards a target x. The controls may be swapped (the scream)."""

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
        b = s['boss']
        centre = b.get('arenaX', s['player']['x'])
        return centre + 4.2


if __name__ == '__main__':
    main()
