#!/usr/bin/env python3
"""Records the solutions of the two time-power courses again (after the maps or the tuning change).

    tests/powers/record_timepowers.py BUILD/henloop faster  -> tests/replays/timefaster_clear.replay
    tests/powers/record_timepowers.py BUILD/henloop bomb    -> tests/replays/timebomb_clear.replay

faster: the blue chicken on map 19 speeds up before the cliff, jumps onto it, flies the
pit from its edge, presses again to slow down and walks to the goal.
bomb: the pink chicken on map 20 stops before the bramble wall, raises a bomb, charges the
throw for a second and throws it against the wall, waits for the blast and walks through
to the goal.

Each recording starts in "Loading" from an empty data folder with the map and the chicken
stored from its header ("prefs"), so the program stores them again when it plays it back.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from driver_client import Game  # noqa: E402

COURSES = {
    'faster': {'tape': 'timefaster_clear', 'map': 19, 'chicken': 2},
    'bomb': {'tape': 'timebomb_clear', 'map': 20, 'chicken': 3},
}
# map 19 (world units): where to speed up, where to jump onto the cliff, where to take off over the pit.
SPEED_UP_AT = 10.0
CLIMB_AT = 13.4
PIT_EDGE_AT = 21.6
SLOW_DOWN_PAST = 40.0
# map 20: where to stand before the bramble wall, and how long to charge the throw.
THROW_FROM = 11.0
CHARGE_FRAMES = 60


def x(s): return s['player']['x']
def grounded(s): return s['player']['isGround']
def cleared(s): return s['game'] and s['game']['isCleared']


def faster(g):
    g.key('Right', True)
    g.until(lambda s: x(s) >= SPEED_UP_AT)
    g.tap('K')
    g.until(lambda s: s['abilities']['isAbilityEnable'] and x(s) >= CLIMB_AT and grounded(s))
    g.tap('Jump')
    g.until(lambda s: x(s) >= PIT_EDGE_AT and grounded(s))
    g.tap('Jump')
    g.until(lambda s: x(s) >= SLOW_DOWN_PAST and grounded(s))
    g.tap('K')
    g.until(lambda s: not s['abilities']['isAbilityEnable'])
    g.until(cleared)
    g.key('Right', False)


def bomb(g):
    g.key('Right', True)
    g.until(lambda s: x(s) >= THROW_FROM)
    g.key('Right', False)
    g.step(10)
    g.tap('K')
    g.until(lambda s: not s['abilities']['isAnimationPlaying'])
    g.key('K', True)
    g.step(CHARGE_FRAMES)
    g.key('K', False)
    g.until(lambda s: s['abilities']['explosions'] >= 1)
    g.step(30)
    g.key('Right', True)
    g.until(cleared)
    g.key('Right', False)


def main():
    exe, which = sys.argv[1], sys.argv[2]
    course = COURSES[which]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, '..', 'replays', course['tape'] + '.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    # An empty recording carries the map and the chicken in its header; the one made over it keeps them.
    start = os.path.join(data, 'start.replay')
    with open(start, 'w') as f:
        f.write(json.dumps({'henloopReplay': 1, 'seed': 1, 'scene': 'Loading', 'frameStep': 1 / 60,
                            'prefs': {'inGame.saveMapid': course['map'],
                                      'inGame.saveCurrentChickenIndex': course['chicken']}}) + '\n')
    g = Game(exe, ['--data-dir', os.path.join(data, 'store'), '--replay', start, '--record', tape])
    g.until(lambda s: s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart'])
    faster(g) if which == 'faster' else bomb(g)
    g.step(30)
    s = g.state()
    print(json.dumps({'frame': s['frame'], 'game': s['game'], 'abilities': s['abilities']}))
    g.quit()
    shutil.rmtree(data, ignore_errors=True)
    print('wrote', os.path.normpath(tape))


if __name__ == '__main__':
    main()
