#!/usr/bin/env python3
"""Records the enemies course's solution again (after the map, the enemies' or the chicken's tuning changes).

    tests/enemies/record_enemies.py BUILD/henloop   -> tests/replays/enemies_clear.replay

The white chicken on map 17 runs right, steered frame by frame from what the driver shows of it and
of the enemies ("enemies" section): it jumps the pit and the two steps, hops onto a cat or over it when one walks
into its way, and lets each weasel come to it, jumping onto the weasel's back while it crouches to
leap (steering in the air so it comes down on it, not past it). Among the fliers it climbs the two slabs
and lets the eagle out of its block, lets the bat come and jumps onto it, jumps over the star spirit's
dash, then waits until the eagle has dropped a rock (stepping out from under it) and the rock has gone
back under the eagle. It ends at the goal.

The recording starts in "Loading" with the map and the chicken already stored; its header carries
those keys ("prefs"), so the program stores them again when it plays the recording back.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import driver_client  # noqa: E402
from driver_client import Game  # noqa: E402

PREFS = [('inGame.saveMapid', 17), ('inGame.saveCurrentChickenIndex', 0)]
# From where to where the chicken jumps the pit and up the two one-tile steps (it jumps at the first
# moment it stands on the ground in there: a stomp's bounce may carry it past the first x).
STEPS = [(25.6, 27.0), (33.2, 34.0), (71.2, 72.0)]
# A jump carries the chicken about this far before it comes down on a cat's back (5 units/s, ~0.8 s).
CAT_JUMP = (3.0, 4.0)
WEASEL_WAIT = 6.0      # a chasing weasel nearer than this: stand and let it come
WEASEL_JUMP = (1.6, 4.6)


def ahead(p, e):
    return e['x'] - p['x']


def decide(p, enemies, steps):
    """What to do this frame: (hold right, jump)."""
    right, jump = True, False
    if any(a - 0.25 < p['x'] < b for a, b in steps):
        jump = True
    for e in enemies:
        if e['isDie']:
            continue
        dx = ahead(p, e)
        level = abs(e['y'] - p['y'])
        if e['kind'] == 'WeaselEnemy' and not p['isGround'] and -0.5 < dx < 5 and p['y'] > e['y'] + 0.5:
            # In the air over it: come down on its back, not past it.
            right = right and dx > 0.1
        elif e['kind'] == 'WeaselEnemy' and 0 < dx < 9 and level < 1.3:
            crouched = not e['canAnything'] and not e['isAttacking']
            if crouched and WEASEL_JUMP[0] <= dx <= WEASEL_JUMP[1]:
                jump = True
            elif dx < (WEASEL_JUMP[0] if crouched else WEASEL_WAIT):
                right = False
        elif e['kind'] == 'CatEnemy' and level < 0.8:
            # Where the cat will be when the chicken comes down.
            walking = e['state'] == 'Walk'
            drift = (-1.6 if e['facingLeft'] else 1.6) if walking else 0.0
            if CAT_JUMP[0] <= dx + drift <= CAT_JUMP[1]:
                jump = True
    return right, jump


# The fliers' stretch.
EAGLE_SLABS = [(88.3, 89.4), (92.1, 93.0)]   # where the chicken jumps onto the low slab and then the high one
EAGLE_BLOCK_X = 94.5                         # under the eagle's block, on the high slab
BAT_WAIT = 5.0      # a chasing bat nearer than this: stand and let it come
BAT_JUMP = 1.8      # nearer than this: jump onto it
GRAVITY = 9.81 * 1.2   # the rock's fall (its prefab's gravity scale)
RUN = 5.0                # the chicken's running speed
EAGLE_WATCH = (115.0, 119.0)   # past the star spirit: wait here until a dropped rock has broken and gone back


def rock_danger(p, rock, moving):
    """Whether a falling rock lands on the chicken if it keeps moving (or stands)."""
    drop = rock['y'] - p['y']
    if drop < 0:
        return False
    t = (2 * drop / GRAVITY) ** 0.5
    at = p['x'] + (RUN * t if moving else 0.0)
    return abs(rock['x'] - at) < 1.1


def decide_flyers(p, enemies, seen, right, jump):
    """The fliers' stretch, over what decide() chose. `seen` is what happened so far: the block hit, a rock let go
    of, a rock back under the eagle."""
    if EAGLE_WATCH[0] < p['x'] < EAGLE_WATCH[1] and not seen['rockBack']:
        right = False
    if 87.5 < p['x'] < 97 and not seen['released']:
        # Up the slabs to the block, and a jump under it.
        if any(a <= p['x'] < b for a, b in EAGLE_SLABS):
            jump = True
        if p['y'] > 6.0 and p['x'] > EAGLE_BLOCK_X - 0.15:
            right = False
            jump = p['x'] < EAGLE_BLOCK_X + 0.4
    for e in enemies:
        if e['isDie']:
            continue
        dx = e['x'] - p['x']
        if e['kind'] == 'BatEnemy' and e['doing'] == 'chasing' and -1.0 < dx < BAT_WAIT:
            if not p['isGround'] and p['y'] > e['y'] + 0.3:
                right = dx > 0.1          # over it: come down on its back
            elif dx < BAT_JUMP:
                right, jump = True, True  # near: up and onto it
            else:
                right = False             # let it come
        elif e['kind'] == 'StarSpiritEnemy' and 0 < dx < 6 and e['doing'] == 'winding up':
            jump = True
        elif e['kind'] == 'EagleEnemy' and e['rock']['falling']:
            rock = e['rock']
            if rock_danger(p, rock, right):
                right = not right
                if rock_danger(p, rock, right):
                    right = True
    return right, jump


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, '..', 'replays', 'enemies_clear.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    driver_client.store_prefs(exe, data, PREFS, scene=None)

    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    s = g.state()
    while not (s['scene'] == 'InGame' and s['game'] and s['game']['isGameStart']):
        g.step(5)
        s = g.state()
    held = False
    seen = {'released': False, 'rockDropped': False, 'rockBack': False}
    for _ in range(6000):
        p = s['player']
        if p['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at x %.2f: %s' % (p['x'], json.dumps(s['enemies'])))
        if s['game']['isCleared']:
            break
        right, jump = decide(p, s['enemies']['enemies'], STEPS)
        for e in s['enemies']['enemies']:
            if e['kind'] == 'EagleEnemy':
                seen['released'] = True
                seen['rockDropped'] = seen['rockDropped'] or e['rock']['falling']
                seen['rockBack'] = seen['rockBack'] or (seen['rockDropped'] and not e['havingRock'])
        right, jump = decide_flyers(p, s['enemies']['enemies'], seen, right, jump)
        if right != held:
            g.key('Right', right)
            held = right
        if jump and p['isGround']:
            g.key('Jump', True)
            g.step(1)
            g.key('Jump', False)
        g.step(1)
        s = g.state()
    else:
        raise SystemExit('the goal was not reached: ' + json.dumps(s['player']))
    g.key('Right', False)
    g.step(30)
    s = g.state()
    g.quit()
    # The header carries the stored keys the run began with.
    driver_client.add_prefs(tape, PREFS)
    dead = [e['name'] for e in s['enemies']['enemies'] if e['isDie']]
    print(json.dumps({'frame': s['frame'], 'cleared': s['game']['isCleared'], 'stomped': dead}))
    shutil.rmtree(data, ignore_errors=True)


if __name__ == '__main__':
    main()
