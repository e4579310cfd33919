#!/usr/bin/env python3
"""Records the tutorial replays again (after the map or the chicken's tuning changes).

    tests/replays/record_tutorial.py BUILD/henloop clear    -> tests/replays/tutorial_clear.replay
    tests/replays/record_tutorial.py BUILD/henloop deaths   -> tests/replays/tutorial_deaths.replay

It steers through the headless driver, one frame at a time: holds Right, jumps where the map needs it,
and lets the program write the keys it was fed by frame.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import driver_client  # noqa: E402

# x positions (world units) where the chicken jumps: the two steps, the pit, over the crates, the last step.
JUMPS = [14.6, 18.6, 38.4, 50.6, 69.0]


class Game(driver_client.Game):
    def wait_start(self):
        while not self.state()['game']['isGameStart']:
            self.step(5)

    def run_right(self, jumps, until, limit=3000):
        self.key('Right', True)
        s = self.state()
        for _ in range(limit):
            self.step(1)
            s = self.state()
            p = s['player']
            if p and jumps and p['x'] >= jumps[0] and p['isGround']:
                self.key('Jump', True)
                self.step(1)
                self.key('Jump', False)
                jumps.pop(0)
            if until(s):
                break
        self.key('Right', False)
        return s


def main():
    exe, which = sys.argv[1], sys.argv[2]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, 'tutorial_%s.replay' % which)
    data = tempfile.mkdtemp(prefix='henloop-record-')
    g = Game(exe, ['--data-dir', data, '--scene', 'InGame', '--seed', '1', '--record', tape])
    g.wait_start()
    if which == 'clear':
        g.run_right(list(JUMPS), lambda s: s['game']['isCleared'])
        for _ in range(2000):
            g.step(1)
            if g.state()['scene'] != 'InGame':
                break
        g.step(5)
    else:
        for death in range(2):
            # Over the steps, past the save point and into the pit; the second time from the save point.
            jumps = JUMPS[:2] if death == 0 else []
            s = g.run_right(jumps, lambda s: s['player'] is None or s['player']['playerState'] == 'DEAD')
            dead_at = s['frame']
            while True:
                g.step(5)
                s = g.state()
                if s['player'] and s['player']['playerState'] == 'NORMAL' and s['frame'] > dead_at + 10:
                    break
            g.wait_start()
        g.step(10)
    print(json.dumps(g.state()['statics']), json.dumps(g.cmd(cmd='prefs')['secure']))
    g.cmd(cmd='quit')
    g.p.wait()
    shutil.rmtree(data, ignore_errors=True)
    print('wrote', tape)


if __name__ == '__main__':
    main()
