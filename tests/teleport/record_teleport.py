#!/usr/bin/env python3
"""Records the teleport course's solution again (after the map or the teleport's tuning changes).

    tests/teleport/record_teleport.py BUILD/henloop   -> tests/replays/teleport_clear.replay

The sky-blue chicken on map 21: walks to the wall, holds K and aims over it with the arrows (right,
then up), lets go; walks to the gap, waits for the power to come back, aims across with up, then
right, lets go, and walks to the goal.

The recording starts in "Loading" with the map and the chicken already stored; its header carries
those keys ("prefs"), so the program stores them again when it plays the recording back.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import driver_client  # noqa: E402
from driver_client import Game  # noqa: E402

PREFS = [('inGame.saveMapid', 21), ('inGame.saveCurrentChickenIndex', 4)]
BEFORE_WALL = 11.8     # x where the chicken stops in front of the wall (columns 14-15)
OVER_WALL = 17.6       # the marker's x past the wall
GAP_EDGE = 27.3        # x where the chicken stops at the gap (columns 28-35)
ACROSS_GAP = 37.3      # the marker's x on the far side


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, '..', 'replays', 'teleport_clear.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    driver_client.store_prefs(exe, data, PREFS, scene=None)

    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    x = lambda s: s['player']['x']
    aim = lambda s: s['abilities']['teleportPos']
    g.until(lambda s: s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart'])

    # Over the wall: right, then up, with K held.
    g.hold_until('Right', lambda s: x(s) >= BEFORE_WALL)
    g.step(20)
    g.key('K', True)
    g.until(lambda s: s['abilities']['isAiming'])
    g.hold_until('Right', lambda s: aim(s)[0] >= OVER_WALL)
    start_y = g.state()['player']['y']
    g.hold_until('Up', lambda s: aim(s)[1] >= start_y + 1.0)
    g.step(10)
    s = g.state()
    assert not s['abilities']['isDestinationRefused'], s['abilities']
    g.key('K', False)
    g.until(lambda s: x(s) >= OVER_WALL - 0.5 and s['player']['isGround'])
    g.step(20)

    # Across the gap, once the power is back: a little up first, then right.
    g.hold_until('Right', lambda s: x(s) >= GAP_EDGE)
    g.until(lambda s: s['abilities']['isReady'])
    g.step(10)
    g.key('K', True)
    g.until(lambda s: s['abilities']['isAiming'])
    start_y = g.state()['player']['y']
    g.hold_until('Up', lambda s: aim(s)[1] >= start_y + 0.6)
    g.hold_until('Right', lambda s: aim(s)[0] >= ACROSS_GAP)
    g.step(10)
    s = g.state()
    assert not s['abilities']['isDestinationRefused'], s['abilities']
    g.key('K', False)
    g.until(lambda s: x(s) >= ACROSS_GAP - 0.5 and s['player']['isGround'])
    g.step(20)

    # To the goal.
    g.key('Right', True)
    g.until(lambda s: s['game']['isCleared'])
    g.key('Right', False)
    g.step(30)
    s = g.state()
    g.quit()
    # The header carries the stored keys the run began with.
    driver_client.add_prefs(tape, PREFS)
    print(json.dumps({'frame': s['frame'], 'tempLife': s['game']['tempLife'], 'timer': s['game']['timer'],
                      'x': s['player']['x']}))
    shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main()
