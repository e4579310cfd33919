#!/usr/bin/env python3
"""Records the whole-run replay again (after a screen, a stage or the chicken's tuning changes).

    tests/replays/record_full_run.py BUILD/henloop     -> tests/replays/full_run.replay

A player's start from an empty data folder, steered through the headless driver one frame at a time with
the keys and taps a player would use: the title, the intro (every line typed out by one tap and closed by
the next), the tutorial, then every chapter: chicken select (the pink chicken for the farm, the blue one
for the forest, the brown one for the mountain, the white one for the cave), the chapter's stages, its boss
run and its farewell cutscene; the last chicken (sky-blue) plays the temple stage to its door, the first
ending is tapped through and the run ends on the title.
Every chapter stage is played by its route (tests/replays/stage_routes/), the boss runs as their own
recordings steer them (tests/replays/record_weasel.py, tests/bosses/record_eagle.py and record_bat.py); a
stage without a route, like the tutorial, is run by holding Right and jumping before every gap and step
of its ground.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'bosses'))
import driver_client  # noqa: E402
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from record_bat import Steer  # noqa: E402  the boss runs are steered as their own recordings steer them
import record_eagle  # noqa: E402
import record_weasel  # noqa: E402
from stage_routes import ROUTES  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..')

CENTRE = (960, 540)


class Game(driver_client.Game):
    def press(self, k):
        self.key(k, True)
        self.step(1)
        self.key(k, False)
        self.step(1)

    def tap(self, x=CENTRE[0], y=CENTRE[1]):
        self.cmd(cmd='pointer', x=x, y=y, down=True)
        self.step(1)
        self.cmd(cmd='pointer', x=x, y=y, down=False)
        self.step(1)

    def wait(self, cond, limit=20000, every=5, what='?'):
        for _ in range(limit // every):
            s = self.state()
            if cond(s):
                return s
            self.step(every)
        raise SystemExit('waited too long for ' + what + ' in ' + json.dumps({k: s.get(k) for k in ('scene', 'frame')}))


class Ground:
    """The solid cells of a map (its "Ground" layer and colliding layers), by column and level from the bottom."""

    def __init__(self, map_id):
        m = json.load(open(os.path.join(ROOT, 'assets', 'maps', 'map_%02d.tmj' % map_id)))
        self.w, self.h = m['width'], m['height']
        self.solid = set()
        for layer in m['layers']:
            collide = layer['type'] == 'tilelayer' and (
                layer['name'] == 'Ground' or any(p['name'] == 'collision' and p['value'] for p in layer.get('properties', [])))
            if collide:
                for i, gid in enumerate(layer['data']):
                    if gid:
                        self.solid.add((i % self.w, self.h - 1 - i // self.w))

    def at(self, x, level):
        return (x, level) in self.solid

    def must_jump(self, p):
        """On the ground before a block at body height or before a gap."""
        free = round(p['y'] - 0.5)  # the first free level: the feet are half a unit under the body's centre
        wall = int(p['x'] + 0.75)
        if self.at(wall, free) or self.at(wall, free + 1):
            return True
        edge = int(p['x'] + 1.0)
        return edge < self.w and not (self.at(edge, free - 1) or self.at(edge, free - 2))


def in_stage(s):
    return s['scene'] == 'InGame' and s.get('game') and s['game']['isGameStart'] and s.get('player')


def run_stage(g, done, stop=None):
    s = g.wait(in_stage, what='the stage start')
    start_map = s['statics']['targetMapId']
    ground = Ground(start_map)
    g.key('Right', True)
    stall = 0  # frames pressed against something the map does not show: jump it
    last_x = -1.0
    for _ in range(6000):
        p = s['player']
        if p and p['playerState'] == 'DEAD':
            raise SystemExit('the chicken died on map %d at x %.2f' % (start_map, p['x']))
        if done(s) or (stop and stop(s)) or (s.get('statics') or {}).get('targetMapId') != start_map:
            break
        stalled = p and p['isGround'] and abs(p['x'] - last_x) < 0.01
        stall = stall + 1 if stalled else 0
        last_x = p['x'] if p else last_x
        if p and p['isGround'] and (ground.must_jump(p) or stall >= 8):
            g.key('Jump', True)
            g.step(1)
            g.key('Jump', False)
            stall = 0
        g.step(1)
        s = g.state()
    g.key('Right', False)
    print('map %d: %s at frame %d, x %.1f' % (start_map, 'cleared' if done(s) else 'stopped', s['frame'],
                                              s['player']['x'] if s.get('player') else -1))
    return s


def close_advert(g, s):
    """The interstitial after a clear: closed with Escape (the east button) once it may be closed."""
    ad = s.get('adverts') and s['adverts'].get('showing')
    if ad and ad.get('closable'):
        g.press('Escape')
        return True
    return False


def after_clear(g, leave_to=None):
    """Through the clear's advert until the next stage starts or another scene opens."""
    s = g.state()
    for _ in range(4000):
        close_advert(g, s)
        if s['scene'] not in ('InGame', 'Loading') or (in_stage(s) and not s['game']['isCleared']):
            return s
        g.step(5)
        s = g.state()
    raise SystemExit('stuck after a clear at frame %d' % s['frame'])


def cleared(s):
    return s['scene'] != 'InGame' or s['game']['isCleared']


def leave_scene(g, scene):
    return g.wait(lambda s: s['scene'] != scene, what='leaving ' + scene)


STEP = 0.02  # seconds of game time per physics step


def step_phase(s):
    """How far the game's clock stands into its next physics step."""
    return (s['time'] - STEP * s['fixedSteps']) % STEP


def same_phase(a, b):
    d = (a - b) % STEP
    return min(d, STEP - d) < 1e-4


# The phase a chapter's stages must be entered with: the stage recordings start the game on the loading
# screen with the clock at zero, and a route meets the stage exactly as recorded only when the physics
# steps fall on the same frames. The whole run reaches the loading screen from chicken select, so it
# presses the card's start on the frame that brings it there at that phase (measured once, see calibrate).
ENTER_PHASE = None


def calibrate(exe):
    """Measures the phase chicken select's start must be pressed at for the loading screen to open at zero."""
    data = tempfile.mkdtemp(prefix='henloop-calibrate-')
    g = Game(exe, ['--data-dir', data, '--seed', '1', '--scene', 'Title'])
    g.cmd(cmd='set_pref', key='newbie', bool=False)
    g.cmd(cmd='set_pref', key='inGame.saveMapid', int=1)
    g.cmd(cmd='load', scene='ChickenSelectScene')
    pressed, loading = choose_chicken(g, 3, measure=True)
    g.quit()
    shutil.rmtree(data, ignore_errors=True)
    return (pressed - loading) % STEP


def choose_chicken(g, chicken, measure=False):
    """Taps the chicken's place on chicken select (where the screen laid it out), then its card's start."""
    s = g.wait(lambda s: s['scene'] == 'ChickenSelectScene', what='chicken select')
    while close_advert(g, g.state()):
        g.step(5)
    s = g.wait(lambda s: s['scene'] == 'ChickenSelectScene' and s['chickenSelect'] and s['chickenSelect']['canSkipTalk'],
               what='the talk')
    slot = [int(c) for c in s['chickenSelect']['livingChicken']].index(chicken)
    x, y = g.cmd(cmd='find', name='SelectBtn%d' % slot)['components']['RectTransform']['anchoredPosition']
    g.tap()                           # the talk is over: the prompt
    g.step(300)
    g.tap(x, y)                       # the chicken's place: its card slides in
    g.step(90)
    if ENTER_PHASE is not None:
        for _ in range(6):            # the phase comes round every six frames
            if same_phase(step_phase(g.state()), ENTER_PHASE):
                break
            g.step(1)
        else:
            raise SystemExit('chicken select never came to the phase %.4f' % ENTER_PHASE)
    pressed = step_phase(g.state())
    g.press('Enter')                  # the card's start button has the focus
    s = g.state()
    while s['scene'] == 'ChickenSelectScene':
        g.step(1)
        s = g.state()
    if measure:
        return pressed, step_phase(s)
    if ENTER_PHASE is not None and not same_phase(step_phase(s), 0.0):
        raise SystemExit('the loading screen opened at phase %.4f' % step_phase(s))


def play_stage(g):
    """One chapter stage from its start to the clear, by its route where it has one."""
    s = g.wait(in_stage, every=1, what='the stage start')   # the route starts on play's first frame
    map_id = s['statics']['targetMapId']
    route = ROUTES.get(map_id)
    if route is None:
        return run_stage(g, cleared)
    for attempt in range(3):
        try:
            route(g)
            break
        except SystemExit as death:
            # A whole run meets a stage at another time of day than the stage's own recording (the game's
            # clock has run for minutes), so an enemy may turn a frame earlier: like a player, the run loses
            # a life and goes on from the restart point.
            if 'died' not in str(death) or attempt == 2:
                raise
            print('map %d: %s; again from the restart point' % (map_id, str(death)[:80]))
            g.wait(lambda s: s['scene'] == 'InGame' and s.get('player') and s['player']['playerState'] == 'NORMAL'
                   and s['game']['isGameStart'] and not s['game']['isCleared'], every=1, what='the restart')
    s = g.state()
    print('map %d: cleared at frame %d' % (map_id, s['frame']))
    return s


def boss_run(g, runner, walk_in, hold_right):
    """A boss run: walk into its trigger, then steer frame by frame until the chapter's farewell begins
    (holding Right all the while where the runner only jumps)."""
    s = g.wait(in_stage, what='the boss run')
    if walk_in:
        g.key('Right', True)
        s = g.wait(lambda s: s['boss'] and s['boss']['isTrigger'], every=1, what='the boss trigger')
        g.key('Right', False)
    else:
        s = run_stage(g, cleared, stop=lambda s: s.get('boss') and s['boss']['isTrigger'])
    s = g.wait(lambda s: s['boss']['started'], what='the chase')
    if hold_right:
        g.key('Right', True)
    while s['scene'] == 'InGame' and not s['boss']['cleared']:
        if s['player']['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died in the boss run of map %d at x %.2f'
                             % (s['statics']['targetMapId'], s['player']['x']))
        runner.frame(s)
        g.step(1)
        s = g.state()
    for k in ('Left', 'Right', 'Jump'):
        g.key(k, False)
    print('boss run of map %d: cleared at frame %d' % (s['statics']['targetMapId'], s['frame']))
    return g.wait(lambda s: s['scene'] == 'CutScenes', what='the farewell')


def chapter(g, chicken, stages, runner=None, walk_in=True, hold_right=False):
    choose_chicken(g, chicken)
    for _ in range(stages):
        play_stage(g)
        s = after_clear(g)
    if runner is not None:
        s = boss_run(g, runner, walk_in, hold_right)
    assert s['scene'] == 'CutScenes', s['scene']
    leave_scene(g, 'CutScenes')


def main():
    global ENTER_PHASE
    exe = sys.argv[1]
    ENTER_PHASE = calibrate(exe)
    tape = os.path.join(HERE, 'full_run.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    g = Game(exe, ['--data-dir', data, '--seed', '1', '--record', tape])
    # Title.
    g.step(130)
    g.tap()
    g.wait(lambda s: s['scene'] == 'TextCutScenes' and s['story'] and s['story']['waitingForTap'], what='the intro')
    # The intro, line by line.
    while True:
        s = g.state()
        if s['scene'] != 'TextCutScenes':
            break
        if s['story']['waitingForTap']:
            g.tap()
        g.step(5)
    print('intro done', g.state()['frame'])
    run_stage(g, cleared)             # the tutorial
    after_clear(g)
    chapter(g, 3, 3)                                          # the farm with the pink chicken
    chapter(g, 2, 2, record_weasel.Runner(g), hold_right=True)  # the forest with the blue one
    chapter(g, 1, 2, record_eagle.Runner(g))                  # the mountain with the brown one
    chapter(g, 0, 2, Steer(g), walk_in=False)                 # the cave with the white one
    choose_chicken(g, 4)              # the sky-blue chicken, the last one
    play_stage(g)                     # the temple, to its door
    g.wait(lambda s: s['scene'] == 'TextCutScenes', what='the ending')
    while True:
        s = g.state()
        if s['scene'] != 'TextCutScenes':
            break
        if s['story']['waitingForTap']:
            g.tap()
        g.step(5)
    g.wait(lambda s: s['scene'] == 'Title', what='the title at the end')
    g.step(120)
    s = g.state()
    print('end', s['scene'], s['frame'], json.dumps(g.cmd(cmd='prefs')['secure'], ensure_ascii=False))
    g.cmd(cmd='quit')
    g.p.wait()
    shutil.rmtree(data, ignore_errors=True)
    note_header(tape)
    print('wrote', tape)


def note_header(tape):
    with open(tape) as f:
        lines = f.read().splitlines()
    head = json.loads(lines[0])
    head['about'] = ('A whole run from an empty data folder to the title after the first ending: every screen, '
                     'chapter stage, boss run and cutscene is played.')
    lines[0] = json.dumps(head, separators=(',', ':'), sort_keys=True, ensure_ascii=False)
    with open(tape, 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
