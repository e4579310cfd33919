#!/usr/bin/env python3
"""Records the weasel boss run replay again (after map 6, the weasel boss or the chicken's tuning changes).

    tests/replays/record_weasel.py BUILD/henloop     -> tests/replays/weasel_clear.replay

The white chicken plays map 6 from the loading screen: the map id and the chicken are stored in a fresh
data folder first and written into the recording's header, so the replay plays back from an empty one. It
runs right from the start into the boss trigger, waits out the appearance, and from the encounter on keeps
running with the scrolling camera: it jumps the pits, steps and boulders of the map (read from
assets/maps/make_boss_weasel.py), jumps when the boss's smash starts (the "JUMP!" warning has gone), runs
on out of the energy strike and hops over a dropped weasel that comes close behind it. The recording ends
in the chapter's cutscene after the boss clear.
"""
import importlib.util, json, os, shutil, subprocess, sys, tempfile

MAP_ID, CHICKEN = 6, 0
HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location('run_map', os.path.join(HERE, '..', '..', 'assets', 'maps',
                                                                        'make_boss_weasel.py'))
RUN = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(RUN)
# Where a running jump takes off before each obstacle: a pit's edge, a one-tile rise or a boulder.
TAKE_OFF_PIT, TAKE_OFF_WALL = 0.7, 1.3
OBSTACLES = sorted([(a, TAKE_OFF_PIT) for a, _ in RUN.GAPS] + [(a, TAKE_OFF_WALL) for a, _ in RUN.STEPS] +
                   [(c, TAKE_OFF_WALL) for c in RUN.BOULDERS])
WEASEL_CLOSE = 2.2  # a dropped weasel this near behind is jumped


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


def store_map(exe, data):
    g = Game(exe, ['--data-dir', data, '--scene', 'Title'])
    g.cmd(cmd='set_pref', key='inGame.saveMapid', int=MAP_ID)
    g.cmd(cmd='set_pref', key='inGame.saveCurrentChickenIndex', int=CHICKEN)
    g.quit()


def add_prefs(tape):
    """The stored keys go into the header, so the replay needs no prepared data folder."""
    with open(tape) as f:
        lines = f.read().splitlines()
    head = json.loads(lines[0])
    head['prefs'] = {'inGame.saveMapid': MAP_ID, 'inGame.saveCurrentChickenIndex': CHICKEN}
    lines[0] = json.dumps(head, separators=(',', ':'), sort_keys=True)
    with open(tape, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def main():
    exe = sys.argv[1]
    tape = os.path.join(HERE, 'weasel_clear.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    store_map(exe, data)
    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    s = g.state()
    while not (s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart']):
        g.step(5)
        s = g.state()
    g.key('Right', True)
    smashes_jumped = 0
    jump_held = 0
    while s['scene'] == 'InGame' and not s['boss']['cleared']:
        p, b = s['player'], s['boss']
        if p['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at frame %d x %.2f: %s' % (s['frame'], p['x'], json.dumps(b)))
        want = False
        if p['isGround'] and b['started']:
            x = p['x']
            want = any(c - off <= x < c - off + 0.3 for c, off in OBSTACLES)
            if b.get('animation') == 'JokJeBi_Pattern1' and b.get('playing') == 1:
                want = True
            for e in (s.get('enemies') or {}).get('enemies', []):
                if e.get('kind') == 'WeaselEnemy' and not e.get('isDie') and 0 < x - e['x'] < WEASEL_CLOSE:
                    want = True
        if want and jump_held == 0:
            g.key('Jump', True)
            jump_held = 12
        elif jump_held > 0:
            jump_held -= 1
            if jump_held == 0:
                g.key('Jump', False)
        g.step(1)
        s = g.state()
    g.key('Right', False)
    for _ in range(600):
        g.step(5)
        s = g.state()
        if s['scene'] != 'InGame':
            break
    g.step(30)
    s = g.state()
    print('ends in', s['scene'], 'at frame', s['frame'])
    g.quit()
    add_prefs(tape)
    shutil.rmtree(data, ignore_errors=True)
    print('wrote', tape)


if __name__ == '__main__':
    main()
