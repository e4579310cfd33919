"""The mountain chapter's stages 3-1 (map 7) and 3-2 (map 8), played with Left, Right and Jump only.

The routes wait for what moves: the falling rocks to land before jumping over them, the storm clouds to
strike before passing under them, and on 3-2 the eagle's rock to come down before walking on under it.
"""
from .steering import Steer


class Mountain(Steer):
    def jump_toward(self, key, past):
        """A running jump holding key until past(p) (or until it lands); waits for the take-off first, so a
        chicken still on the ground a frame after the press is not taken for one that has landed."""
        self.wait(self.landed, what='landing before a running jump')
        self.g.key(key, True)
        self.jump()
        self.wait(lambda p: not p['isGround'], limit=30, what='the take-off')
        if past is not None:
            self.wait(past, what='the jump passing its mark')
            self.g.key(key, False)
        self.wait(self.landed, what='landing after a running jump')
        self.g.key(key, False)

    def jump_right(self, stop_at=None, hold_frames=1):
        self.jump_toward('Right', None if stop_at is None else (lambda p: p['x'] >= stop_at))

    def jump_left(self, stop_at=None):
        self.jump_toward('Left', None if stop_at is None else (lambda p: p['x'] <= stop_at))

    def hop(self, x, stop_at=None):
        """Walks to x, then a running jump to the right (up a step, over a pit or a rock)."""
        self.go_to(x, what='the take-off at %.1f' % x)
        self.jump_right(stop_at)

    def fields(self, obj, comp):
        return self.g.fields(obj, comp)

    def rock_landed(self, name):
        """Waits for a falling rock that drops again and again to land afresh (it lies 1.5 s, then goes back)."""
        self.wait(lambda p: self.fields(name, 'MoveRepeatTrap')['state'] == 'falling', what=name + ' falling')
        self.wait(lambda p: self.fields(name, 'MoveRepeatTrap')['state'] == 'landed', what=name + ' landing')

    def storm_struck(self, name, strikes=1):
        """Waits for a storm cloud's strike and for its bolt to be gone."""
        self.wait(lambda p: self.fields(name, 'LightningBolt')['strikes'] >= strikes, what=name + ' striking')
        self.frames(30)

    def eagle_rock_falling(self, s, reach=2.5):
        for e in (s.get('enemies') or {}).get('enemies') or []:
            rock = e.get('rock') or {}
            p = s.get('player') or {}
            if rock.get('falling') and abs(rock.get('x', 1e9) - p.get('x', 0)) < reach:
                return True
        return False

    def clear_of_eagle_rock(self):
        """Stands still while the eagle's rock comes down near the chicken."""
        self.wait_state(lambda s: not self.eagle_rock_falling(s), limit=600, what="the eagle's rock")

    def eagle_away(self, reach=3.0):
        """Waits, before a jump up into the eagle's flight, for it to hover (it keeps still a while) away from
        over the chicken, without a rock to drop."""
        def away(s):
            p = s.get('player') or {}
            return all(e.get('isDie') or (not e.get('havingRock') and e.get('doing') == 'hovering'
                                          and abs(e['x'] - p.get('x', 0)) > reach)
                       for e in (s.get('enemies') or {}).get('enemies') or [])
        self.wait_state(away, limit=1200, what='the eagle to fly off')

    def go_safe(self, x):
        """Walks to x along the ground, stopping while the eagle's rock falls near."""
        self.wait(self.landed, what='landing before walking to %.1f' % x)
        for _ in range(1800):
            p = self.player()
            if p['x'] >= x:
                break
            if self.eagle_rock_falling(self.state()):
                self.g.key('Right', False)
                self.clear_of_eagle_rock()
            self.g.key('Right', True)
            self.g.step(1)
        self.g.key('Right', False)

    def hop_safe(self, x, stop_at=None):
        self.go_safe(x)
        self.clear_of_eagle_rock()
        self.jump_right(stop_at)


def stage_3_1(g):
    r = Mountain(g, 7)
    # The extra time: hit its block, hop onto the step, back onto the block, take it.
    r.go_to(9.5)
    r.jump()
    r.hop(10.4, stop_at=11.6)
    r.jump_left(stop_at=10.0)
    r.jump_right(stop_at=13.0)
    # Over the ice, up the steps of the climb.
    r.hop(29.3)
    r.hop(32.3)
    r.hop(35.3)
    r.hop(38.2)
    # The falling rock: wait for it to land, jump over it.
    r.go_to(43.5)
    r.rock_landed('FallingRock1')
    r.hop(44.6)
    # Down over the pit; the two storm clouds strike as the chicken comes near.
    r.hop(55.2)
    r.go_to(62.0)
    r.storm_struck('Storm1')
    r.go_to(66.0)
    r.storm_struck('Storm2')
    r.hop(74.2)
    # The hidden block under the ledge: up into it, onto it, onto the ledge.
    r.go_to(80.5)
    r.jump()
    r.go_to(79.0)
    r.jump_right(stop_at=80.3)
    r.jump_right()
    # The extra life: hit its block from the ledge, hop onto the ice block, onto the life block.
    r.go_to(84.5)
    r.jump()
    r.hop(85.5, stop_at=86.4)
    r.jump_left(stop_at=84.6)
    # Off the ledge, up the last step and over the ice to the goal.
    r.hop(93.2)
    r.run_to_clear()


def stage_3_2(g):
    r = Mountain(g, 8)
    r.go_safe(8.5)
    r.jump()                                  # the brick with the extra time
    r.frames(20)
    r.jump()                                  # the clock it left
    r.hop_safe(19.0)                          # the first pit
    r.hop_safe(29.0)                          # the end of the ice: the second pit
    r.go_safe(32.6)                           # the storm strikes before the slide
    r.storm_struck('Storm1')
    r.clear_of_eagle_rock()
    r.hop_safe(43.0)                          # the slide ends at the foot of the ridge
    r.hop_safe(46.0)
    r.go_safe(51.5)                           # the rock ahead falls again and again
    r.rock_landed('FallingRock1')
    r.hop(54.0)
    r.hop_safe(61.2, stop_at=65.2)            # the stepping stones over the chasm: the middle one hidden
    r.clear_of_eagle_rock()
    r.jump_right(stop_at=69.2)                # (from where it lands: an edge of a stone catches the jump)
    r.clear_of_eagle_rock()
    r.jump_right(stop_at=73.2)
    r.clear_of_eagle_rock()
    r.jump_right()                            # onto the save point
    r.rock_landed('FallingRock2')
    r.hop(78.8)
    r.go_safe(92.5)                           # down to the hidden block
    r.jump()
    r.go_to(91.0)
    r.jump_right(stop_at=92.3)
    r.jump_right(stop_at=94.8)
    r.go_safe(96.5)                           # the extra life: break its brick, jump for the heart it left
    r.jump()
    r.frames(20)
    r.eagle_away()                            # the top of that jump reaches the eagle's flight
    r.jump()
    r.hop_safe(107.3)                         # the last pit
    r.go_safe(113.8)                          # the first storm over the last ice
    r.storm_struck('Storm2')
    r.clear_of_eagle_rock()
    r.go_safe(128.6)                          # the slide; stop as it ends, for the second storm
    r.storm_struck('Storm3')
    r.run_to_clear()


ROUTES = {7: stage_3_1, 8: stage_3_2}
