#!/usr/bin/env python3
"""Records the trap course replay again (after test map 14, a trap or the chicken's tuning changes).

    tests/traps/record_traps.py BUILD/henloop        -> tests/replays/traps_clear.replay

The white chicken plays map 14 from the loading screen: the stored map id 14 and chicken 0 are put in a
fresh data folder first, and the recording's header carries those keys ("prefs"), so the program stores
them again when it plays the recording back. Its final hash belongs in the table of
tests/replays/TutorialReplay_test.cpp. It steers through the headless driver one frame
at a time, reading the traps' state with "find": it holds Right, jumps over the bear trap and the
scarecrow, waits for the pitchfork and the stalactite to come down, jumps the rock while it lies harmless,
jumps the pit at the end of the ice, waits out the lightning strike and runs to the goal.
"""
import json, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from driver_client import finish_recording, start_recording  # noqa: E402

PREFS = {'inGame.saveMapid': 14, 'inGame.saveCurrentChickenIndex': 0}


def course(g, at=0):
    """The traps from the start to the storm cloud, the course laid from x = at; ends standing after the
    strike, before the goal."""
    def run_to(x):
        g.key('Right', True)
        while g.player()['x'] < at + x:
            g.step(1)

    def stop():
        g.key('Right', False)
        g.step(1)

    def jump():
        while not g.player()['isGround']:
            g.step(1)
        g.key('Jump', True)
        g.step(1)
        g.key('Jump', False)

    def until(test, limit=600):
        for _ in range(limit):
            if test():
                return
            g.step(1)
        raise SystemExit('waited too long at frame %d' % g.state()['frame'])

    # The spring throws the chicken over the wall.
    run_to(15.6)
    jump()                                   # the bear trap
    run_to(20.4)
    jump()                                   # the red scarecrow
    run_to(26.3)                             # under the loft: the pitchfork drops
    stop()
    until(lambda: g.fields('NongGiGu', 'StalactiteTrap')['state'] == 'broken')
    run_to(26.6)
    jump()                                   # over the pitchfork lying harmless
    run_to(34.3)                             # the stalactite drops
    stop()
    until(lambda: g.fields('Stalactite', 'StalactiteTrap')['state'] == 'broken')
    run_to(44.3)                             # the rock has begun to drop again and again
    stop()
    until(lambda: g.fields('RepeatRock', 'MoveRepeatTrap')['state'] == 'falling')
    until(lambda: g.fields('RepeatRock', 'MoveRepeatTrap')['state'] == 'landed')
    g.key('Right', True)
    jump()
    run_to(69.3)                             # over the sap, then gliding on the ice
    jump()                                   # the pit where the ice ends
    run_to(77.0)                             # the storm cloud strikes once
    stop()
    until(lambda: g.fields('Lightning', 'LightningBolt')['strikes'] == 1)
    until(lambda: not g.cmd(cmd='find', name='Bolt')['active'])


def main():
    exe = sys.argv[1]
    here = os.path.dirname(os.path.abspath(__file__))
    tape = os.path.join(here, '..', 'replays', 'traps_clear.replay')
    g, data = start_recording(exe, tape, PREFS)

    course(g)
    print(json.dumps(g.run_to_goal(limit=900)['game']))
    finish_recording(g, tape, PREFS, data)
    print('wrote', os.path.normpath(tape))


if __name__ == '__main__':
    main()
