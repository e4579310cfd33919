"""Routes through the farm chapter's stages 1-1, 1-2 and 1-3 (assets/maps/make_farm_stages.py): walking, running
jumps from fixed places, waits for each pitchfork to drop and for each cat to come near enough to be jumped on."""
from .steering import Steer


class Farm(Steer):
    def leap(self, x, stop_at=None):
        """Walks to x and makes a running jump from there."""
        self.go_to(x, what='the take-off at %.1f' % x)
        self.jump_right(stop_at)

    def enemy(self, s, name):
        for e in s.get('enemies', {}).get('enemies', []):
            if e['name'] == name:
                return e
        return None

    def stomp(self, name, x, reach=2.4):
        """Walks on from x until the cat is within reach ahead, then jumps over it (or onto it)."""
        self.go_to(x, what='the way to %s' % name)

        def near(s):
            e = self.enemy(s, name)
            return e is None or e['isDie'] or e['x'] - s['player']['x'] <= reach

        self.g.key('Right', True)
        try:
            self.wait_state(near, what='%s to come near' % name)
        finally:
            self.g.key('Right', False)
        self.jump_right()

    def pitchfork(self, name, stand_at, jump_at=None):
        """Walks under the edge of a pitchfork's reach, lets it drop and lie, then hops over it (from jump_at)."""
        self.go_to(stand_at, what='the edge of %s' % name)
        self.wait_state(lambda s: self.g.fields(name, 'StalactiteTrap')['state'] == 'broken', what=name + ' to drop')
        if jump_at is not None:
            self.go_to(jump_at, what='the take-off over %s' % name)
        self.jump_right()

    def spring_onto(self, spring_x, onto_x, top):
        """Steps onto a spring and lets go of Right, steers over a wall once above its top, lets go past onto_x."""
        self.hold('Right', lambda p: p['x'] >= spring_x - 0.3, what='the spring')
        self.wait(lambda p: p['y'] > top + 0.8, what='the spring throw')
        self.hold('Right', lambda p: p['x'] >= onto_x, what='over the wall')
        self.wait(self.landed, what='landing on the wall')

    def ride(self, name, board_x, off_at):
        """Steps onto a raft, rides it until its middle is past off_at, then walks off its front."""
        self.go_to(board_x, what='boarding %s' % name)
        self.wait_state(lambda s: self.platform(s, name)['position'][0] >= off_at, what=name + ' to cross')
        self.hold('Right', lambda p: p['x'] >= off_at + 2.0 and self.landed(p), what='off ' + name)

    def platform(self, s, name):
        for p in s['platforms']['moveTraps']:
            if p['name'] == name:
                return p
        raise SystemExit('map %s: no moving platform %s' % (self.map_id, name))

    def run_jump(self, x, until_x):
        """Runs on from where the chicken is and jumps once past x (off a bridge that has begun to drop),
        holding Right until landed past until_x."""
        self.g.key('Right', True)
        try:
            self.wait(lambda p: p['x'] >= x and p['isGround'], what='the take-off at %.1f' % x)
            self.g.key('Jump', True)
            self.g.step(1)
            self.g.key('Jump', False)
            self.wait(lambda p: p['x'] >= until_x and self.landed(p), what='landing past %.1f' % until_x)
        finally:
            self.g.key('Right', False)

    def climb(self, top):
        """Jumps up steps until standing on ground whose top is at world y top."""
        for _ in range(4):
            if self.player()['y'] > top + 0.3:
                return
            self.jump_right()
        raise SystemExit('map %s: could not climb to %.1f' % (self.map_id, top))

    def run_to(self, x):
        """Holds Right until past x without stopping (over crumbling ground, onto a spring)."""
        self.hold('Right', lambda p: p['x'] >= x and self.landed(p), what='running past %.1f' % x)


def stage_1_1(g):
    r = Farm(g, 1)
    r.leap(15.6)                  # the first pit
    r.leap(20.6)                  # up the step
    r.leap(26.4)                  # the hay bale
    r.stomp('Cat1', 38.0)
    r.leap(49.4)                  # the crate and the bales
    r.leap(64.3)                  # the bear trap
    r.leap(81.6)                  # the pit after the question block
    r.pitchfork('Pitchfork1', 90.3)
    r.leap(97.4)                  # the pit
    r.leap(104.3)                 # the red scarecrow
    r.leap(109.6)                 # the climb
    r.leap(112.8)
    r.leap(117.2)                 # down over the pit
    r.stomp('Cat2', 121.0)
    r.go_to(130.6)
    r.climb(6.0)           # up the crates to the meadow
    r.leap(147.6)                 # down the steps and over the last pit
    r.run_to_clear()


def stage_1_2(g):
    r = Farm(g, 2)
    r.leap(13.3)                  # the bear trap
    r.leap(17.6)                  # the pit
    r.leap(23.3)                  # the second bear trap
    r.stomp('Cat1', 27.5)
    r.leap(37.4)                  # up the step under the blocks
    r.go_to(45.0)
    r.ride('Raft', 48.3, 56.0)
    r.pitchfork('Pitchfork1', 65.3)
    r.pitchfork('Pitchfork2', 70.3)
    r.leap(77.3)                  # the red scarecrow
    r.go_to(82.8)
    r.run_jump(85.6, 89.2)        # over the dropping bridge and the pit beyond
    r.run_to(98.5)                # over the crumbling ground
    r.run_to(107.0)               # the spring throws the chicken over the wall
    r.stomp('Cat2', 118.0)
    r.leap(130.6)                 # onto the hay
    r.go_to(134.4)
    r.jump_right()                # from the crate over the pit
    r.go_to(139.6)
    r.climb(5.0)                  # up the terraces
    r.stomp('Cat3', 145.0)
    r.leap(155.4)                 # down over the pit
    r.leap(163.3)                 # the bear trap
    r.leap(169.3)                 # the red scarecrow
    r.run_to_clear()


def stage_1_3(g):
    r = Farm(g, 3)
    r.leap(11.6)                  # the pit
    r.leap(18.3)                  # the bear trap where it lands
    r.run_to(28.6)                # over the crumbling ground
    r.leap(29.3)                  # the red scarecrow
    r.leap(34.8)                  # up the terraces
    if r.player()['y'] < 5.0:
        r.leap(37.0)
    r.pitchfork('Pitchfork1', 39.3, jump_at=40.4)   # and down over the pit beyond it
    r.leap(47.3)                  # the bear trap
    r.stomp('Cat1', 51.5)
    r.leap(60.3)                  # the second bear trap
    r.ride('Raft', 66.3, 74.0)    # up to the ledge
    r.go_to(86.0)
    r.pitchfork('Pitchfork2', 90.3)
    r.pitchfork('Pitchfork3', 95.3)
    r.go_to(100.8)
    r.run_jump(103.6, 107.2)      # over the dropping bridge and the pit
    r.leap(108.6)                 # the next pit
    r.run_to(119.0)               # over the crumbling ground
    r.leap(120.3)                 # the red scarecrow
    r.spring_onto(131.5, 134.0, 6.0)
    r.go_to(136.5)
    r.jump_right(stop_at=139.6)   # slab to slab over the long pit
    r.go_to(141.5)
    r.jump_right(stop_at=144.6)
    r.go_to(146.5)
    r.jump_right(stop_at=149.4)
    r.go_to(151.5)
    r.jump_right()                # down to the ground
    r.stomp('Cat2', 159.5)
    r.leap(169.3)                 # the bear trap
    r.go_to(173.4)
    r.climb(5.0)                  # up the hay to the ledge
    r.pitchfork('Pitchfork4', 179.3)
    r.leap(184.6)                 # down over the pit
    r.stomp('Cat3', 189.5)
    r.leap(202.3)                 # the last bear trap
    r.run_to_clear()


ROUTES = {1: stage_1_1, 2: stage_1_2, 3: stage_1_3}
