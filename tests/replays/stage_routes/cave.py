"""The cave's stages (maps 10 and 11): the chicken runs the passages, jumping the pits and steps, crossing the
crumbling bridges without a stop, letting each bat come down to it and landing on its back, and hopping over
a star spirit's dash (course_runner.py)."""
from .course_runner import run


def stage_10(g):
    run(g, 10)


def stage_11(g):
    run(g, 11)


ROUTES = {10: stage_10, 11: stage_11}
