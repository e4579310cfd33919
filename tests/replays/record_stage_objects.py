#!/usr/bin/env python3
"""Records the stage-object course's solution again (after test map 22, one of its objects or the chicken's
tuning changes).

    tests/replays/record_stage_objects.py BUILD/henloop     -> tests/replays/stage_objects_clear.replay

The white chicken plays map 22, the traps, the platforms and the blocks and items laid end to end, meeting
each object in turn: the spring throws it over the wall; it jumps the bear trap and the scarecrow, waits for
the pitchfork, the stalactite and the repeating rock to come down, crosses the sap and the ice, waits out
the lightning; rides the raft over the pit, climbs by the hidden block, hops the stepping stones, runs over
the drop bridge and the crumbling ground and behind the barn; breaks the box and the brick (and takes the
extra time), hits the question block (and takes the extra life), crosses the pit by the portals, swaps with
the sleeping brown chicken (L) and reaches the goal. It steers through the headless driver one frame at a
time, reading the objects through the driver, with the three courses' own steering
(course() of tests/traps/record_traps.py, tests/replays/record_platforms.py and tests/items/record_items.py). The map id and the chicken go into the recording's header.
"""
import importlib.util, json, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from driver_client import finish_recording, start_recording  # noqa: E402

PREFS = {'inGame.saveMapid': 22, 'inGame.saveCurrentChickenIndex': 0, 'inGame.tempLife': 9}
# where each course begins on the map (assets/maps/make_test_stage_objects.py COURSES)
TRAPS, PLATFORMS, ITEMS = 0, 92, 152
HERE = os.path.dirname(os.path.abspath(__file__))


def recorder(path):
    """The single course's recorder, whose course() this run plays at the course's place on the long map."""
    spec = importlib.util.spec_from_file_location(os.path.basename(path)[:-3], os.path.join(HERE, path))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


TRAPS_RUN = recorder('../traps/record_traps.py')
PLATFORMS_RUN = recorder('record_platforms.py')
ITEMS_RUN = recorder('../items/record_items.py')


def main():
    exe = sys.argv[1]
    tape = os.path.join(HERE, 'stage_objects_clear.replay')
    g, data = start_recording(exe, tape, PREFS)

    TRAPS_RUN.course(g, TRAPS)
    PLATFORMS_RUN.course(g, PLATFORMS)
    # over the crumbling ground without stopping, behind the barn, on into the blocks and items
    ITEMS_RUN.course(g, ITEMS)
    s = g.run_to_goal()                                          # as the brown chicken
    print(json.dumps({'frame': s['frame'], 'game': s['game']}))
    finish_recording(g, tape, PREFS, data)
    print('wrote', os.path.normpath(tape))


if __name__ == '__main__':
    main()
