"""The ending stage (map 13): the last chicken runs the temple road, jumping the pits, the bear trap and the red
scarecrow, letting the spring throw it up the terrace wall, crossing the crumbling floors without a stop,
stomping or hopping the cats, the bat and the star spirits, into the great door (course_runner.py)."""
from .course_runner import run


def stage_13(g):
    run(g, 13)


ROUTES = {13: stage_13}
