#!/usr/bin/env python3
"""Records the solution replay of chapter stages again (after a stage, its objects or the chicken's tuning change).

    tests/replays/record_stage.py BUILD/henloop MAP [MAP ...]     -> tests/replays/map_NN_clear.replay

Each stage is played from the loading screen by the chicken its chapter is played with in the whole-run
recording, with the party left at that point (the stage routes press no ability key, so any chicken would do): the map id and the chicken are
stored in a fresh data folder and written into the recording's header, so the replay plays back from an
empty one. The route of the stage (tests/replays/stage_routes/) steers it; the recording ends half a second
into the clear (the ending stage's, into the ending story its door opens).
"""
import os, sys
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'support'))
sys.path.insert(0, HERE)
from driver_client import finish_recording, start_recording  # noqa: E402
from stage_routes import ROUTES  # noqa: E402
from stage_routes.steering import Steer  # noqa: E402

# The chicken each chapter is played with in the whole run: pink on the farm, blue in the forest, brown on
# the mountain, white in the cave, sky-blue in the temple.
CHICKEN_OF_MAP = {1: 3, 2: 3, 3: 3, 4: 2, 5: 2, 7: 1, 8: 1, 10: 0, 11: 0, 13: 4}
# The party left when each chapter is played in the whole run (what the stage shows of the party, and the
# random picks made for it, follow from it).
PARTY_OF_MAP = {**dict.fromkeys((1, 2, 3), '0 1 2 3 4'), **dict.fromkeys((4, 5), '0 1 2 4'),
                **dict.fromkeys((7, 8), '0 1 4'), **dict.fromkeys((10, 11), '0 4'), 13: '4'}
# Frames a route waits into play before it sets off: 1-3's route, set off on play's very first frame, reaches
# its first pitchfork as it lands on the ledge beneath it (a frame later, or up to five, it clears).
START_DELAY = {3: 1}
# The ending stage ends at the temple door, not in a clear: it is recorded until the ending story begins.
ENDING_MAP = 13


def record(exe, map_id):
    tape = os.path.join(HERE, 'map_%02d_clear.replay' % map_id)
    prefs = {'inGame.saveMapid': map_id, 'inGame.saveCurrentChickenIndex': CHICKEN_OF_MAP[map_id],
             'inGame.remainChicken': PARTY_OF_MAP[map_id]}
    g, data = start_recording(exe, tape, prefs, first_frame=True)
    if START_DELAY.get(map_id):
        g.step(START_DELAY[map_id])
    ROUTES[map_id](g)
    if map_id == ENDING_MAP:
        g.until(lambda s: s['scene'] == 'TextCutScenes', 900)
    elif not Steer(g, map_id).cleared():
        raise SystemExit('map %d: the route returned before the clear' % map_id)
    g.step(30)
    print('map %d: cleared at frame %d -> %s' % (map_id, g.state()['frame'], os.path.relpath(tape)))
    finish_recording(g, tape, prefs, data)


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    for m in sys.argv[2:]:
        record(sys.argv[1], int(m))


if __name__ == '__main__':
    main()
