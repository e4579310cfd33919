"""The headless driver as the recording scripts use it: one game process steered over its stdin and stdout.

A recorder puts this folder on its path and imports what it needs:

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
    from driver_client import Game, store_prefs, add_prefs

Every command waits for its answer, so a recorder steps the game frame by frame and reads its state between.
"""
import json, shutil, subprocess, tempfile


class Game:
    def __init__(self, exe, args):
        self.p = subprocess.Popen([exe, '--headless', '--drive'] + args, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def cmd(self, **c):
        self.p.stdin.write(json.dumps(c) + '\n')
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def step(self, n=1): return self.cmd(cmd='step', frames=n)
    def state(self): return self.cmd(cmd='state')
    def key(self, k, down): return self.cmd(cmd='key', key=k, down=down)
    def fields(self, obj, comp): return self.cmd(cmd='find', name=obj)['components'][comp]

    def tap(self, k):
        """Presses a key for one frame."""
        self.key(k, True)
        self.step(1)
        self.key(k, False)

    def until(self, done, limit=6000):
        """Steps a frame at a time until done(state); a course that never gets there stops the recording."""
        for _ in range(limit):
            self.step(1)
            s = self.state()
            if done(s):
                return s
        raise SystemExit('the course did not go as planned: ' + json.dumps(self.state()))

    def hold_until(self, k, done):
        self.key(k, True)
        s = self.until(done)
        self.key(k, False)
        return s

    def run_to_goal(self, limit=6000):
        """Holds Right until the stage is cleared, then half a second more (the banner falls); the state then."""
        self.key('Right', True)
        self.until(lambda s: s['game']['isCleared'], limit)
        self.key('Right', False)
        self.step(30)
        return self.state()

    def player(self):
        """The chicken's state; a dead chicken stops the recording."""
        s = self.state()
        p = s['player']
        if p is None or p['playerState'] != 'NORMAL':
            raise SystemExit('the chicken died at frame %d: %s' % (s['frame'], p))
        return p

    def platform(self, kind, name):
        for p in self.state()['platforms'][kind]:
            if p['name'] == name:
                return p
        raise SystemExit('no %s named %s' % (kind, name))

    def quit(self):
        self.cmd(cmd='quit')
        self.p.wait()


def store_prefs(exe, data, prefs, scene='Title'):
    """Stores the saved keys (the map id, the chicken, ...) in a fresh data folder before a recording."""
    args = ['--data-dir', data] + (['--scene', scene] if scene else [])
    g = Game(exe, args)
    for key, value in dict(prefs).items():
        kind = 'bool' if isinstance(value, bool) else 'string' if isinstance(value, str) else 'int'
        g.cmd(cmd='set_pref', key=key, **{kind: value})
    g.quit()


def add_prefs(tape, prefs, compact=True):
    """Writes the stored keys into the recording's header, so the replay plays back from an empty data folder."""
    with open(tape) as f:
        lines = f.read().splitlines()
    head = json.loads(lines[0])
    head['prefs'] = dict(prefs)
    lines[0] = json.dumps(head, separators=(',', ':'), sort_keys=True) if compact else json.dumps(head)
    with open(tape, 'w') as f:
        f.write('\n'.join(lines) + '\n')


def playing(s):
    return s['scene'] == 'InGame' and bool((s.get('game') or {}).get('isGameStart'))


def step_to_play(g):
    """Steps to the first frame of play (the start screen gone), exactly: a route that starts there meets the
    stage the same way wherever the stage was entered from."""
    while not playing(g.state()):
        g.step(1)


def start_recording(exe, tape, prefs, first_frame=False):
    """A recording of a stage from the loading screen: the saved keys stored in a fresh data folder, the game
    started with seed 1 recording to tape, stepped until play starts (in steps of five frames, or to its very
    first frame). Returns the game and its data folder."""
    data = tempfile.mkdtemp(prefix='henloop-record-')
    store_prefs(exe, data, prefs)
    g = Game(exe, ['--data-dir', data, '--scene', 'Loading', '--seed', '1', '--record', tape])
    if first_frame:
        step_to_play(g)
    else:
        while not (g.state().get('game') or {}).get('isGameStart'):
            g.step(5)
    return g, data


def finish_recording(g, tape, prefs, data, compact=True):
    """Ends the game, writes the saved keys into the recording's header and removes the data folder."""
    g.quit()
    add_prefs(tape, prefs, compact)
    shutil.rmtree(data, ignore_errors=True)
