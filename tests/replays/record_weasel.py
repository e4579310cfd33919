#!/usr/bin/env python3
"""Records the weasel boss run replay again (after map 6, the weasel boss or the chicken's tuning changes).

    tests/replays/record_weasel.py BUILD/henloop         -> tests/replays/weasel_clear.replay
    tests/replays/record_weasel.py BUILD/henloop bomb    -> tests/bosses/weasel_bomb.replay
    tests/replays/record_weasel.py BUILD/henloop death   -> tests/bosses/weasel_death.replay
    tests/replays/record_weasel.py BUILD/henloop smash   -> tests/bosses/weasel_smash.replay

The white chicken plays map 6 from the loading screen: the map id and the chicken are stored in a fresh
data folder first and written into the recording's header, so the replay plays back from an empty one. It
runs right from the start into the boss trigger, waits out the appearance, and from the encounter on keeps
running with the scrolling camera: it jumps the pits, steps and boulders of the map (read from
assets/maps/make_boss_weasel.py), jumps when the boss's smash starts (the "JUMP!" warning has gone), runs
on out of the energy strike and hops over a dropped weasel that comes close behind it. The recording ends
in the chapter's cutscene after the boss clear.

The bomb recording plays the pink chicken: while the boss appears it throws a time bomb back at it (the
blast reaches the boss, so the cycle's first pattern, the smash, is skipped), then runs as above until the
energy strike has come and gone. The death recording walks into the trigger, steps out of it and back in
once the chase has begun, then stands still until the boss catches the chicken, and ends after the stage
has loaded again. The smash recording runs as the solution does but does not jump the first smash: it
ends half a second after the slam killed the chicken on the ground.
"""
import importlib.util, json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from driver_client import Game  # noqa: E402

MAP_ID = 6
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'assets', 'maps'))  # the run's generator imports its Tiled writer
_spec = importlib.util.spec_from_file_location('run_map', os.path.join(HERE, '..', '..', 'assets', 'maps',
                                                                        'make_boss_weasel.py'))
RUN = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(RUN)
# Where a running jump takes off before each obstacle: a pit's edge, a one-tile rise or a boulder.
TAKE_OFF_PIT, TAKE_OFF_WALL = 0.7, 1.3
OBSTACLES = sorted([(a, TAKE_OFF_PIT) for a, _ in RUN.GAPS] + [(a, TAKE_OFF_WALL) for a, _ in RUN.STEPS] +
                   [(c, TAKE_OFF_WALL) for c in RUN.BOULDERS])
WEASEL_CLOSE = 2.2  # a dropped weasel this near behind is jumped


def store_map(exe, data, chicken):
    g = Game(exe, ['--data-dir', data, '--scene', 'Title'])
    g.cmd(cmd='set_pref', key='inGame.saveMapid', int=MAP_ID)
    g.cmd(cmd='set_pref', key='inGame.saveCurrentChickenIndex', int=chicken)
    g.quit()


def add_prefs(tape, chicken):
    """The stored keys go into the header, so the replay needs no prepared data folder."""
    with open(tape) as f:
        lines = f.read().splitlines()
    head = json.loads(lines[0])
    head['prefs'] = {'inGame.saveMapid': MAP_ID, 'inGame.saveCurrentChickenIndex': chicken}
    lines[0] = json.dumps(head, separators=(',', ':'), sort_keys=True)
    with open(tape, 'w') as f:
        f.write('\n'.join(lines) + '\n')


class Runner:
    """Holds Right and jumps where the run asks for it; the jump is held for 12 frames."""

    def __init__(self, g, jump_smash=True):
        self.g = g
        self.jump_smash = jump_smash
        self.jump_held = 0

    def frame(self, s):
        p, b = s['player'], s['boss']
        if p['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at frame %d x %.2f: %s' % (s['frame'], p['x'], json.dumps(b)))
        want = False
        if p['isGround'] and b['started']:
            x = p['x']
            want = any(c - off <= x < c - off + 0.3 for c, off in OBSTACLES)
            if self.jump_smash and b.get('animation') == 'JokJeBi_Pattern1' and b.get('playing') == 1:
                want = True
            for e in (s.get('enemies') or {}).get('enemies', []):
                if e.get('kind') == 'WeaselEnemy' and not e.get('isDie') and 0 < x - e['x'] < WEASEL_CLOSE:
                    want = True
        if want and self.jump_held == 0:
            self.g.key('Jump', True)
            self.jump_held = 12
        elif self.jump_held > 0:
            self.jump_held -= 1
            if self.jump_held == 0:
                self.g.key('Jump', False)


def until(g, s, done, every=1):
    while not done(s):
        g.step(every)
        s = g.state()
    return s


def throw_bomb_back(g, s):
    """While the boss shows itself: face left, raise the bomb, charge it a moment and throw it at the boss."""
    s = until(g, s, lambda s: s['boss']['active'])
    g.key('Left', True)
    g.step(2)
    g.key('K', True)
    g.step(2)
    g.key('K', False)
    s = until(g, g.state(), lambda s: s['abilities'].get('hasTimeBoom') and not s['abilities'].get('isAnimationPlaying'))
    g.key('K', True)
    g.step(10)
    g.key('K', False)
    g.key('Left', False)
    s = until(g, g.state(), lambda s: s['abilities'].get('explosions', 0) > 0)
    if not s['boss']['pendingSkip']:
        raise SystemExit('the bomb missed the boss: %s' % json.dumps(s['abilities']))
    return s


def main():
    exe = sys.argv[1]
    mode = sys.argv[2] if len(sys.argv) > 2 else 'clear'
    chicken = 3 if mode == 'bomb' else 0
    tape = (os.path.join(HERE, 'weasel_clear.replay') if mode == 'clear' else
            os.path.join(HERE, '..', 'bosses', 'weasel_%s.replay' % mode))
    data = tempfile.mkdtemp(prefix='henloop-record-')
    store_map(exe, data, chicken)
    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    s = until(g, g.state(), lambda s: s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart'], 5)
    g.key('Right', True)
    if mode == 'death':
        s = until(g, s, lambda s: s['boss']['started'])
        g.step(24)   # out of the trigger ...
        g.key('Right', False)
        g.key('Left', True)
        g.step(12)   # ... and back into it
        g.key('Left', False)
        s = until(g, g.state(), lambda s: s['player']['playerState'] != 'NORMAL')
        s = until(g, s, lambda s: s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart']
                  and s['player']['playerState'] == 'NORMAL', 5)
        g.step(30)
    else:
        if mode == 'bomb':
            s = until(g, s, lambda s: s['boss']['isTrigger'])
            g.key('Right', False)
            s = throw_bomb_back(g, s)
            s = until(g, s, lambda s: s['boss']['started'])
            g.key('Right', True)
        runner = Runner(g, jump_smash=mode != 'smash')
        if mode == 'smash':
            finished = lambda s: s['player']['playerState'] != 'NORMAL'
        elif mode == 'bomb':
            finished = lambda s: s['boss'].get('pattern') == 2 and not s['boss'].get('isStriking') and \
                s['boss'].get('playing') == 0
        else:
            finished = lambda s: s['scene'] != 'InGame' or s['boss']['cleared']
        while not finished(s):
            runner.frame(s)
            g.step(1)
            s = g.state()
        g.key('Right', False)
        if mode == 'clear':
            s = until(g, s, lambda s: s['scene'] != 'InGame', 5)
        g.step(30)
    s = g.state()
    print('ends in', s['scene'], 'at frame', s['frame'])
    g.quit()
    add_prefs(tape, chicken)
    shutil.rmtree(data, ignore_errors=True)
    print('wrote', tape)


if __name__ == '__main__':
    main()
