#!/usr/bin/env python3
"""Records the whole-run replay again (after a screen, a stage or the chicken's tuning changes).

    tests/replays/record_full_run.py BUILD/henloop     -> tests/replays/full_run.replay

A development start (--dev; the recording's header says so, and its replay is one too) from an empty data
folder, steered through the
headless driver one frame at a time with the keys and taps a player would use: the title, the intro
(every line typed out by one tap and closed by the next), the tutorial, chicken select (the pink chicken),
the farm's three stages and its farewell cutscene, chicken select again (the blue chicken), the forest's
first two stages; on the weasel's boss run (map 6, which has no solution replay of its own yet) the
overlay's title button and the title's DEV button lead to the developers' panel, whose row "동굴 장부터"
writes the cave chapter's start (map 10, the white and sky-blue chickens left, the white one chosen): the
forest's boss run and cutscene and the whole mountain chapter (maps 7 to 9) are skipped there. Then the
cave's two stages, the bat's boss run (steered as tests/bosses/record_bat.py steers it), the cave's farewell,
chicken select (the sky-blue chicken, the last one), the temple stage and its door, the first ending
(tapped through) and the title again.
Stages are run by holding Right and jumping just before every gap and step of the map's ground.
"""
import json, os, shutil, sys, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'bosses'))
import driver_client  # noqa: E402
from record_bat import Steer  # noqa: E402  the bat run is steered as its own recording steers it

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
        if done(s) or (stop and stop(s)):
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


def choose_chicken(g, tap_at):
    s = g.wait(lambda s: s['scene'] == 'ChickenSelectScene', what='chicken select')
    while close_advert(g, g.state()):
        g.step(5)
    g.wait(lambda s: s['scene'] == 'ChickenSelectScene' and s['chickenSelect'] and s['chickenSelect']['canSkipTalk'],
           what='the talk')
    g.tap()                           # the talk is over: the prompt
    g.step(300)
    g.tap(*tap_at)                    # the chicken's place: its card slides in
    g.step(90)
    g.press('Enter')                  # the card's start button has the focus
    leave_scene(g, 'ChickenSelectScene')


def main():
    exe = sys.argv[1]
    tape = os.path.join(HERE, 'full_run.replay')
    data = tempfile.mkdtemp(prefix='henloop-record-')
    g = Game(exe, ['--data-dir', data, '--seed', '1', '--dev', '--record', tape])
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
    run_stage(g, cleared)
    after_clear(g)
    choose_chicken(g, (1275, 315))    # the pink chicken, fourth of five
    for _ in range(3):                # the farm
        run_stage(g, cleared)
        s = after_clear(g)
    assert s['scene'] == 'CutScenes', s['scene']
    leave_scene(g, 'CutScenes')
    choose_chicken(g, (1140, 315))    # the blue chicken, third of the four left
    for _ in range(2):                # the forest's first two stages
        run_stage(g, cleared)
        s = after_clear(g)
    # The weasel's run: the overlay's menu (Up), its title button (Right until it has the focus, Enter).
    g.wait(in_stage, what='the weasel run')
    g.step(30)
    g.press('Up')
    g.step(30)
    for _ in range(6):                # step the menu's focus to its title button
        group = g.cmd(cmd='find', name='Menu')['components'].get('FocusGroup', {})
        if group.get('focusedName') == 'TitleButton' and group.get('frameShown'):
            break
        g.press('Right')
    g.press('Enter')
    g.wait(lambda s: s['scene'] == 'Title', what='the title')
    g.step(150)
    g.press('Up')                     # the overlay's menu stays open over the title: close it
    g.step(10)
    g.tap(129, 85)                    # DEV
    g.wait(lambda s: s['scene'] == 'DebugPanel', what='the panel')
    g.step(30)
    g.tap(960 - 520, 540 + 250 - 4 * 120)  # the row that starts the cave chapter
    g.step(10)
    g.tap(174, 90)                    # back to the title
    g.wait(lambda s: s['scene'] == 'Title', what='the title again')
    g.step(150)
    g.tap()
    for _ in range(2):                # the cave's first two stages
        run_stage(g, cleared)
        s = after_clear(g)
    # The bat's run.
    run_stage(g, cleared, stop=lambda s: s.get('boss') and s['boss']['isTrigger'])
    steer = Steer(g)
    s = g.state()
    while s['scene'] == 'InGame' and not s['boss']['cleared']:
        if s['player']['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died in the bat run at x %.2f' % s['player']['x'])
        steer.frame(s)
        g.step(1)
        s = g.state()
    steer.release()
    s = g.wait(lambda s: s['scene'] == 'CutScenes', what='the cave farewell')
    leave_scene(g, 'CutScenes')
    choose_chicken(g, (960, 315))     # the sky-blue chicken, the last one
    run_stage(g, cleared)             # the temple, to its door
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
    head['about'] = ('A whole run from an empty data folder to the title after the first ending. It is a development start '
                     '("development": true, as recorded with --dev): '
                     "on the weasel's boss run (map 6) it goes to the title and the developers' panel, whose row "
                     "writes the cave chapter's start (map 10, the white and sky-blue chickens left), so the "
                     "forest's boss run and farewell and the mountain chapter (maps 7 to 9) are skipped; every "
                     'other screen and stage is played.')
    lines[0] = json.dumps(head, separators=(',', ':'), sort_keys=True, ensure_ascii=False)
    with open(tape, 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
