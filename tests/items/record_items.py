#!/usr/bin/env python3
"""Records the item course's solution again (after the map or the chicken's tuning changes).

    tests/items/record_items.py BUILD/henloop   -> tests/replays/items_clear.replay

The white chicken on map 16: it breaks the cardboard box and the brick from below and takes the
extra time the brick lets out, hits the question block and takes the extra life from the ledge
behind it, stands two seconds in the portal to cross the pit, wakes the brown chicken asleep on
the far side and swaps with it (L), and reaches the goal as the brown chicken.

The recording starts in "Loading" with the map and the chicken already stored; its header carries
those keys ("prefs"), so the program stores them again when it plays the recording back.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from driver_client import Game, add_prefs, store_prefs  # noqa: E402

PREFS = [('inGame.saveMapid', 16), ('inGame.saveCurrentChickenIndex', 0), ('inGame.tempLife', 9)]
UNDER_BOX = 7.1           # x where a running jump meets the cardboard box
UNDER_BRICK = 9.3         # x where the chicken stops under the brick with the extra time
UNDER_QUESTION = 13.3     # x under the question block with the extra life
LEDGE_JUMP = 14.2         # x of the running jump onto the ledge
LEDGE_BACK = 15.8         # x on the ledge of the running leap back over the block, through the heart
PORTAL = 21.45            # x inside portal A


def course(g, at=0):
    """The blocks, items, portals and the sleeping chicken, the course laid from x = at; ends swapped, before
    the goal."""
    x = lambda s: s['player']['x'] - at
    ground = lambda s: s['player']['isGround']
    items = lambda s: s['items']

    # The box breaks on a running jump.
    g.key('Right', True)
    g.until(lambda s: x(s) >= UNDER_BOX)
    g.tap('Jump')
    g.until(lambda s: items(s)['broken'] == 1)
    # Under the brick: a standing jump breaks it, a second one takes the clock it leaves.
    g.until(lambda s: x(s) >= UNDER_BRICK and ground(s))
    g.key('Right', False)
    g.tap('Jump')
    g.until(lambda s: items(s)['broken'] == 2)
    g.until(ground)
    g.step(30)
    timer = g.state()['game']['timer']
    g.tap('Jump')
    g.until(lambda s: s['game']['timer'] >= timer + 5)
    g.until(ground)

    # The question block: hit it, climb the ledge, leap back over the block through the heart.
    g.key('Right', True)
    g.until(lambda s: x(s) >= UNDER_QUESTION)
    g.key('Right', False)
    g.tap('Jump')
    g.until(lambda s: items(s)['used'] == 1)
    g.until(ground)
    g.step(30)
    lives = g.state()['game']['tempLife']
    g.key('Right', True)
    g.until(lambda s: x(s) >= LEDGE_JUMP)
    g.tap('Jump')
    g.until(lambda s: x(s) > 15.0 and ground(s))
    g.key('Right', False)
    g.key('Left', True)
    g.until(lambda s: x(s) <= LEDGE_BACK)
    g.tap('Jump')
    g.until(lambda s: s['game']['tempLife'] == lives + 1)
    # On over the block and down to the ground in front of it.
    g.until(lambda s: ground(s) and s['player']['y'] < 3.6)
    g.key('Left', False)

    # Over the ledge again to the portal; two seconds in it carry the chicken over the pit.
    g.key('Right', True)
    def at_portal(s):
        if ground(s) and s['player']['y'] < 3.6 and LEDGE_JUMP <= x(s) < 15.0:
            g.tap('Jump')
        return x(s) >= PORTAL and ground(s)
    g.until(at_portal)
    g.key('Right', False)
    g.until(lambda s: x(s) > 29.0)

    # The brown chicken asleep: the touch stops the chicken, L swaps.
    g.key('Right', True)
    g.until(lambda s: items(s)['offeredSwap'] is not None)
    g.key('Right', False)
    g.step(10)
    g.tap('L')
    g.until(lambda s: s['player']['abilityNumber'] == 1)
    g.step(10)


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, '..', 'replays', 'items_clear.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    store_prefs(exe, data, PREFS, scene=None)

    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    g.until(lambda s: s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart'])
    course(g)

    s = g.run_to_goal()  # as the brown chicken
    g.quit()
    add_prefs(tape, PREFS)  # the header carries the stored keys the run began with
    print(json.dumps({'frame': s['frame'], 'tempLife': s['game']['tempLife'], 'timer': s['game']['timer'],
                      'items': s['items']}))
    shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main()
