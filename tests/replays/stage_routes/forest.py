"""The forest's stages (maps 4 and 5, assets/maps/make_forest_stages.py): how a chicken without its power clears
them, steering by what the driver shows of the chicken, the enemies and the platforms.

A stretch is run holding Right, jumping where the stage's layout asks (jump windows) and reacting to the
cats and weasels ahead: a cat is hopped onto or over when it will be under the chicken as it comes down; a
chasing weasel is let come, and jumped onto while it crouches to leap. Rafts are ridden standing still until
their front is over the far bank; a dropping bridge is jumped off as soon as the chicken is on it.
"""
from .steering import Steer

WEASEL_WAIT = 6.0          # a chasing weasel nearer than this: stand and let it come
WEASEL_JUMP = (1.6, 4.6)   # a crouching weasel this far ahead: jump onto it
CAT_JUMP = (3.0, 4.0)      # where a cat will be as the chicken comes down from a jump (about 0.8 s at 5 a second)
CAT_STEP = 1.6             # how far a walking cat goes in that time
CAT_BACK = 2.6             # a cat nearer than this ahead, too near to jump onto: back off
CAT_AGAIN = 4.8            # ... until it is this far ahead
STUCK_FRAMES = 3           # frames held against a wall before the chicken jumps up it


def decide(p, enemies, backing):
    """Which way to walk this frame (1 right, 0 stand, -1 back) and whether to jump, from the enemies ahead
    at the chicken's level. backing: the names of the cats the chicken backs off from (until it is far enough
    to come at them with a jump again)."""
    move, jump = 1, False
    for e in enemies:
        if e['isDie'] or e['doing'] == 'dead':
            continue
        dx = e['x'] - p['x']
        level = abs(e['y'] - p['y'])
        if not p['isGround'] and -0.5 < dx < 5 and p['y'] > e['y'] + 0.5:
            if move > 0 and dx <= 0.1:
                move = 0                        # over its back: come down on it, not past it
        elif e['kind'] == 'WeaselEnemy':
            if 0 < dx < 9 and level < 1.3:
                crouched = not e['canAnything'] and not e['isAttacking']
                if crouched and WEASEL_JUMP[0] <= dx <= WEASEL_JUMP[1]:
                    jump = True
                elif dx < (WEASEL_JUMP[0] if crouched else WEASEL_WAIT):
                    move = min(move, 0)
        elif e['kind'] == 'CatEnemy' and level < 0.8 and dx > -0.5:
            drift = (-CAT_STEP if e['facingLeft'] else CAT_STEP) if e['state'] == 'Walk' else 0.0
            if CAT_JUMP[0] <= dx + drift <= CAT_JUMP[1]:
                jump = True
            elif p['isGround'] and (dx < CAT_BACK or (e['name'] in backing and dx < CAT_AGAIN)):
                move = -1                       # too near to come down on it: back off and try again
                backing.add(e['name'])
                continue
        backing.discard(e['name'])
    return move, jump


def run(st, to_x, jumps=(), limit=3000, await_enemy=None):
    """Runs right to x to_x (then lets go), jumping in the windows [a, b) of x and past the enemies ahead.
    With await_enemy, stands at to_x (walking no further right) until that enemy is stomped."""
    g = st.g
    held = None
    backing = set()
    stuck, last_x = 0, None
    keys = {1: 'Right', -1: 'Left'}
    try:
        for _ in range(limit):
            p = st.player()
            s = g.state()
            enemies = (s.get('enemies') or {}).get('enemies', [])
            if await_enemy is None and p['x'] >= to_x:
                return
            if await_enemy is not None and any(e['name'] == await_enemy and e['isDie'] for e in enemies):
                return
            move, jump = decide(p, enemies, backing)
            if await_enemy is not None and p['x'] >= to_x and p['isGround']:
                move = min(move, 0)
            if move > 0 and any(a <= p['x'] < b for a, b in jumps):
                jump = True
            # Held against a step or a bank without getting on: up it.
            stuck = stuck + 1 if move > 0 and held == 1 and abs(p['x'] - last_x) < 0.005 else 0
            last_x = p['x']
            if stuck >= STUCK_FRAMES:
                jump = True
            if move != held:
                for m, k in keys.items():
                    g.key(k, m == move)
                held = move
            if jump and st.landed(p):
                g.key('Jump', True)
                g.step(1)
                g.key('Jump', False)
            g.step(1)
        raise SystemExit('map %s: did not reach x %.1f: %s' % (st.map_id, to_x, st.player()))
    finally:
        g.key('Right', False)
        g.key('Left', False)


def raft(st, name, board_x, off_when):
    """Steps onto the raft, stands on it while it goes and walks off once its centre is past off_when."""
    st.hold('Right', lambda p: p['x'] >= board_x, what='boarding %s' % name)
    st.wait_state(lambda s: next(m for m in s['platforms']['moveTraps'] if m['name'] == name)['position'][0]
                  >= off_when, what='%s over the far bank' % name)


def bridge(st, on_x, landed_x):
    """Onto the dropping bridge and straight off it with a running jump."""
    g = st.g
    g.key('Right', True)
    st.wait(lambda p: p['x'] >= on_x and p['isGround'], what='on the bridge')
    g.key('Jump', True)
    g.step(1)
    g.key('Jump', False)
    st.wait(lambda p: p['x'] >= landed_x and st.landed(p), what='past the bridge')
    g.key('Right', False)


def map_04(g):
    st = Steer(g, 4)
    run(st, 38.0, jumps=[(31.0, 31.6)])        # through the sap, past the cat, up the bank
    st.go_to(38.5)
    run(st, 52.0)                               # onto the spring, over the high bank, down
    run(st, 87.0, jumps=[(68.6, 70.1)])         # the weasel, the pit, the save point
    raft(st, 'Raft1', 89.0, 97.2)
    run(st, 113.0, jumps=[(105.0, 105.6)])      # the cat and its step
    run(st, 121.0)                              # over the crumbling bridge before it goes
    run(st, 150.0, jumps=[(141.0, 141.6), (145.0, 145.6)])  # sap, the weasel, the steps
    run(st, 168.0, jumps=[(159.0, 160.1)])      # the cat, the pit, the sap
    run(st, 186.0)                              # the spring, the bank, over the crumbling strip before it goes
    st.run_to_clear()


def map_05(g):
    st = Steer(g, 5)
    run(st, 22.2)                                # past the cat and through the sap
    run(st, 27.0, jumps=[(22.6, 24.1)])          # out of the sap before the pit's jump
    run(st, 40.0)                                # onto the spring, over the high bank, down
    run(st, 63.0)                                # the crumbling strip, the weasel, the save point
    raft(st, 'Raft1', 64.5, 72.5)
    run(st, 85.0)
    bridge(st, 87.6, 91.5)
    run(st, 117.0, await_enemy='Weasel2')        # the cats, the save point; the sap's weasel met before the sap
    run(st, 128.5, jumps=[(125.35, 126.0)])      # through the sap, a step up
    run(st, 143.0)                               # the spring over the wall, the crumbling strip
    raft(st, 'Raft2', 144.5, 154.0)
    run(st, 173.5, jumps=[(169.0, 170.1)])       # the pit
    run(st, 196.0)                               # the sap and the weasel beyond it
    st.run_to_clear()


ROUTES = {4: map_04, 5: map_05}
