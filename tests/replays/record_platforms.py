#!/usr/bin/env python3
"""Records the platform course replay again (after test map 15, a platform or the chicken's tuning changes).

    tests/replays/record_platforms.py BUILD/henloop     -> tests/replays/platforms_clear.replay

The white chicken plays map 15 from the loading screen: the map id and the chicken are stored in a fresh
data folder first and written into the recording's header, so the replay plays back from an empty one. It
steers through the headless driver one frame at a time, reading the platforms from the driver's
"platforms" section: it steps onto the balloon raft and rides it over the pit, jumps up into the hidden
block and climbs it to the cliff, hops over the two stepping stones, runs over the drop bridge and jumps
off it, runs over the crumbling ground before it goes, and walks behind the barn to the goal. The recording
ends half a second into the clear.
"""
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from driver_client import finish_recording, start_recording  # noqa: E402

MAP_ID, CHICKEN = 15, 0
PREFS = {'inGame.saveMapid': MAP_ID, 'inGame.saveCurrentChickenIndex': CHICKEN}


def course(g, at=0):
    """The platforms from the start over the drop bridge, the course laid from x = at; ends landed past the
    bridge, before the crumbling ground."""
    def x(p):
        return p['x'] - at

    def hold(direction, until, limit=900):
        g.key(direction, True)
        for _ in range(limit):
            if until(g.player()):
                g.key(direction, False)
                return
            g.step(1)
        raise SystemExit('waited too long at frame %d: %s' % (g.state()['frame'], g.player()))

    def wait(until, limit=900):
        for _ in range(limit):
            if until(g.player()):
                return
            g.step(1)
        raise SystemExit('waited too long at frame %d: %s' % (g.state()['frame'], g.player()))

    def go_to(x_to):
        """Walks along the ground to x (within a step)."""
        wait(landed)
        if x(g.player()) < x_to:
            hold('Right', lambda p: x(p) >= x_to)
        else:
            hold('Left', lambda p: x(p) <= x_to)

    def landed(p):
        return p['isGround'] and abs(p['vy']) < 1.5

    def jump():
        wait(landed)
        g.key('Jump', True)
        g.step(1)
        g.key('Jump', False)
        g.step(1)

    def jump_right(stop_at=None):
        """Jumps holding Right; lets go once past stop_at (to drop onto something narrow)."""
        wait(landed)
        g.key('Right', True)
        jump()
        if stop_at is not None:
            wait(lambda p: x(p) >= stop_at)
            g.key('Right', False)
        wait(lambda p: landed(p) and g.state()['frame'] > 0)

    # On to the raft, which sets off as the chicken steps on; ride it until its front is over the far ground.
    hold('Right', lambda p: x(p) >= 10.2)
    wait(lambda p: g.platform('moveTraps', 'Raft')['position'][0] - at >= 19.2)
    # Off its front edge, down to the ground and under the hidden block.
    hold('Right', lambda p: x(p) >= 21.0)
    go_to(23.5)
    jump()
    wait(lambda p: g.platform('invisibleBlocks', 'BlockFromBelow')['revealed'] and landed(p))
    # Back a little, then up onto the block and on up to the cliff.
    go_to(21.0)
    jump_right(stop_at=23.4)
    jump_right()
    # Over the stepping stones: the one that shows, the one that never does, then the ground.
    hold('Right', lambda p: x(p) >= 31.3)
    jump_right(stop_at=33.9)
    jump_right(stop_at=37.0)
    jump_right(stop_at=41.0)
    # Onto the drop bridge and off it before it has gone far.
    # (the bridge falls under the chicken, so jump as soon as it is past the middle, without waiting to stand still)
    g.key('Right', True)
    wait(lambda p: x(p) >= 45.0 and p['isGround'])
    g.key('Jump', True)
    g.step(1)
    g.key('Jump', False)
    wait(lambda p: x(p) >= 48.5 and landed(p))


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, 'platforms_clear.replay')
    g, data = start_recording(exe, tape, PREFS)

    course(g)
    # Over the crumbling ground without stopping, behind the barn and to the goal.
    g.key('Right', True)
    for _ in range(900):
        g.step(1)
        s = g.state()
        if s['game']['isCleared']:
            break
        if s['player'] is None or s['player']['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at frame %d' % s['frame'])
    g.key('Right', False)
    # Half a second into the clear (the banner falls; the next map comes later, on real time).
    g.step(30)
    s = g.state()
    print('ends at frame', s['frame'], 'cleared', s['game']['isCleared'])
    finish_recording(g, tape, PREFS, data, compact=False)
    print('wrote', tape)


if __name__ == '__main__':
    main()
