"""Steering a chicken through a stage, shared by the stage routes and the recorders that play them.

A route is a function route(g) of a driver_client.Game: called in "InGame" once play has begun (the start
screen gone), it steers the chicken with the keys a player would press (Left, Right, Jump; never the ability
key, so every chicken can follow it) and returns once the stage clear has begun. It may read the game between
frames (the chicken, the platforms, the enemies) to wait for a platform or an enemy, so the same route plays
the stage from a recording of that stage alone and inside the whole run.
"""
import json


class Steer:
    def __init__(self, g, map_id=None):
        self.g = g
        self.map_id = map_id

    # --- reading -------------------------------------------------------------------------------------------
    def state(self):
        return self.g.state()

    def player(self):
        """The chicken's state; a dead chicken stops the recording."""
        s = self.g.state()
        p = s.get('player')
        if p is None or p['playerState'] != 'NORMAL':
            raise SystemExit('map %s: the chicken died at frame %d: %s' % (self.map_id, s['frame'], json.dumps(p)))
        return p

    def cleared(self):
        return bool((self.g.state().get('game') or {}).get('isCleared'))

    @staticmethod
    def landed(p):
        return p['isGround'] and abs(p['vy']) < 1.5

    # --- waiting -------------------------------------------------------------------------------------------
    def wait(self, until, limit=1800, what='?'):
        """Steps a frame at a time until until(player) holds."""
        for _ in range(limit):
            if until(self.player()):
                return
            self.g.step(1)
        raise SystemExit('map %s: waited too long for %s at frame %d: %s'
                         % (self.map_id, what, self.g.state()['frame'], json.dumps(self.player())))

    def wait_state(self, until, limit=1800, what='?'):
        """Steps a frame at a time until until(state) holds (a platform's place, an enemy gone)."""
        for _ in range(limit):
            s = self.g.state()
            if until(s):
                return s
            self.player()
            self.g.step(1)
        raise SystemExit('map %s: waited too long for %s at frame %d' % (self.map_id, what, self.g.state()['frame']))

    def frames(self, n):
        for _ in range(n):
            self.player()
            self.g.step(1)

    # --- moving --------------------------------------------------------------------------------------------
    def hold(self, key, until, limit=1800, what='?'):
        """Holds a key until until(player), then lets go."""
        self.g.key(key, True)
        try:
            self.wait(until, limit, what)
        finally:
            self.g.key(key, False)

    def go_to(self, x, what='?'):
        """Walks along the ground to x (within a frame's step)."""
        self.wait(self.landed, what='landing before walking to %.1f' % x)
        if self.player()['x'] < x:
            self.hold('Right', lambda p: p['x'] >= x, what=what)
        else:
            self.hold('Left', lambda p: p['x'] <= x, what=what)

    def jump(self, hold_frames=1):
        """A jump from the ground; a longer hold of Jump jumps higher where the chicken's jump allows it."""
        self.wait(self.landed, what='landing before a jump')
        self.g.key('Jump', True)
        self.g.step(hold_frames)
        self.g.key('Jump', False)
        self.g.step(1)

    def jump_right(self, stop_at=None, hold_frames=1):
        """Jumps holding Right; lets go of Right once past stop_at (to drop onto something narrow); returns landed."""
        self.wait(self.landed, what='landing before a running jump')
        self.g.key('Right', True)
        self.jump(hold_frames)
        if stop_at is not None:
            self.wait(lambda p: p['x'] >= stop_at, what='passing %.1f' % stop_at)
            self.g.key('Right', False)
        self.wait(lambda p: self.landed(p), what='landing after a running jump')
        self.g.key('Right', False)

    def run_to_clear(self, limit=3600):
        """Holds Right until the stage clear begins."""
        self.g.key('Right', True)
        try:
            for _ in range(limit):
                if self.cleared():
                    return
                self.player()
                self.g.step(1)
        finally:
            self.g.key('Right', False)
        raise SystemExit('map %s: the goal was not reached' % self.map_id)
