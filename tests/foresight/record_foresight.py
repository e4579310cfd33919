#!/usr/bin/env python3
"""Records the foresight course's solution again (after the map or the chicken's tuning changes).

    tests/foresight/record_foresight.py BUILD/henloop   -> tests/replays/foresight_clear.replay

The brown chicken on map 18: it looks ahead at the painted grass, sinks through it in the future
and comes back to its sleeping body without losing a life; jumps the hidden pit for real, takes
the save point, waits for the power, walks the unseen bridge in the future and comes back early
with a second press; then crosses for real and reaches the goal.

The recording starts in "Loading" from an empty data folder with the map and the chicken stored
from its header ("prefs"), so the program stores them again when it plays the recording back.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from driver_client import Game  # noqa: E402

PREFS = [('inGame.saveMapid', 18), ('inGame.saveCurrentChickenIndex', 1)]
LOOK_AHEAD_AT = 13.0      # x where the chicken stops to look ahead at the painted grass
JUMP_HIDDEN_PIT_AT = 15.2  # x of the take-off over the pit under the painted grass (columns 16-18)
BRIDGE_EDGE = 27.4        # x where the chicken waits before the wide gap
ACROSS = 38.0             # x past the unseen bridge


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, '..', 'replays', 'foresight_clear.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    # The run starts from the stored map and chicken alone: an empty recording carries them in its
    # header, and the recording made over it keeps them.
    start = os.path.join(tempfile.mkdtemp(prefix='henloop-start-'), 'start.replay')
    with open(start, 'w') as f:
        f.write(json.dumps({'henloopReplay': 1, 'seed': 1, 'scene': 'Loading', 'frameStep': 1 / 60,
                            'prefs': dict(PREFS)}) + '\n')
    g = Game(exe, ['--data-dir', data, '--replay', start, '--record', tape])
    x = lambda s: s['player']['x']
    power = lambda s: s['abilities']
    g.until(lambda s: s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart'])

    # Look ahead at the painted grass: the future sinks through it and rewinds.
    g.key('Right', True)
    g.until(lambda s: x(s) >= LOOK_AHEAD_AT)
    g.key('Right', False)
    g.step(5)
    g.tap('K')
    g.key('Right', True)
    g.until(lambda s: s['player']['playerState'] == 'DEAD')
    g.key('Right', False)
    g.until(lambda s: s['player']['playerState'] == 'NORMAL' and not power(s)['isAbilityEnable'])

    # For real now: over the pit the ghost keeps falling into, past the save point, to the gap.
    g.step(30)
    g.key('Right', True)
    g.until(lambda s: x(s) >= JUMP_HIDDEN_PIT_AT)
    g.tap('Jump')
    g.until(lambda s: x(s) >= BRIDGE_EDGE)
    g.key('Right', False)

    # Once the power is back: walk the unseen bridge in the future, then come back with a press.
    g.until(lambda s: power(s)['isReady'])
    g.tap('K')
    g.key('Right', True)
    g.until(lambda s: x(s) >= ACROSS)
    g.key('Right', False)
    g.step(10)
    g.tap('K')
    g.step(30)

    # Across for real, to the goal.
    g.key('Right', True)
    g.until(lambda s: s['game']['isCleared'])
    g.key('Right', False)
    g.step(30)
    s = g.state()
    g.quit()
    print(json.dumps({'frame': s['frame'], 'tempLife': s['game']['tempLife'], 'timer': s['game']['timer'],
                      'statics': s['statics']}))
    shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main()
