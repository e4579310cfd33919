#!/usr/bin/env python3
"""Checks the include boundary between the engine layer and the game.

    scripts/check-boundary.py [--src DIR]      # DIR defaults to the src/ beside scripts/

Two rules, one line `file:line: message` per break, exit 1 if there is any:

  * Game code -- src/flow, player, abilities, stage, enemies, bosses,
    frontend, debug and the top-level src/*.cpp|h such as main.cpp -- reaches
    the engine through platform/ public headers only: no SDL, Box2D or OpenAL
    header (<SDL...>, <box2d/...>, <AL/...>) and no platform/<module>/detail/
    header.
  * Engine code -- everything under src/platform -- never includes game code:
    nothing from the game folders above and no top-level src/ header.

EngineComponents.* and GameRegistration.* are the program's wiring rather than
a game folder: they may include every engine module and every game folder.
They still keep off library and detail/ headers -- every engine part they
register or install has a public header -- so they are checked as game code.

Quoted includes are resolved as the compiler does: beside the including file
first, then from src/ (the include root). Includes inside /* */ comments do
not count.
"""

import argparse
import os
import re
import sys

GAME_FOLDERS = ("flow", "player", "abilities", "stage", "enemies", "bosses", "frontend", "debug")
SOURCE_ENDINGS = (".cpp", ".cc", ".cxx", ".h", ".hh", ".hpp", ".inl", ".ipp")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# SDL.h, SDL_image.h, SDL2/SDL.h; box2d/box2d.h (also the old Box2D/); AL/al.h (OpenAL/ on some systems).
LIBRARY_HEADER = re.compile(r"^(SDL[^/]*\.h|SDL2?/.*|[Bb]ox2[Dd]/.*|AL/.*|OpenAL/.*)$")
DETAIL_HEADER = re.compile(r"^platform/[^/]+/detail/")


def strip_block_comments(text):
    """The text with /* ... */ blanked out, line breaks kept so line numbers hold."""
    return re.sub(r"/\*.*?\*/", lambda m: re.sub(r"[^\n]", " ", m.group(0)), text, flags=re.S)


def includes(path):
    """(line number, bracket, name) of every #include of a file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip_block_comments(f.read())
    for number, line in enumerate(text.splitlines(), 1):
        m = INCLUDE.match(line)
        if m:
            yield number, m.group(1), m.group(2).strip()


def resolve(src, relative_file, bracket, name):
    """The included file as a path relative to src/ (normalised, '/'-separated)."""
    if bracket == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(relative_file), name))
        if os.path.isfile(os.path.join(src, beside)):
            return beside.replace(os.sep, "/")
    return os.path.normpath(name).replace(os.sep, "/")


def source_files(src):
    """Every source file under src/, relative to it, in name order."""
    found = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                found.append(os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/"))
    return found


def kind_of(relative_file):
    """'engine', 'game' or None (a folder the boundary does not cover)."""
    parts = relative_file.split("/")
    if parts[0] == "platform":
        return "engine"
    if len(parts) == 1 or parts[0] in GAME_FOLDERS:
        return "game"  # the top-level files, wiring included, and the game folders
    return None


def is_game_header(src, included):
    parts = included.split("/")
    if parts[0] in GAME_FOLDERS:
        return True
    # A header straight under src/ (GameRegistration.h, EngineComponents.h, ...).
    return len(parts) == 1 and os.path.isfile(os.path.join(src, included))


def check(src):
    problems = []
    shown_root = os.path.basename(os.path.normpath(src))
    for relative_file in source_files(src):
        kind = kind_of(relative_file)
        if kind is None:
            continue
        shown = shown_root + "/" + relative_file
        for number, bracket, name in includes(os.path.join(src, relative_file)):
            written = bracket + name + (">" if bracket == "<" else '"')
            included = resolve(src, relative_file, bracket, name)
            if kind == "game":
                if LIBRARY_HEADER.match(name):
                    problems.append(f"{shown}:{number}: game code includes {written}; SDL, Box2D and OpenAL "
                                    "are reached only through platform/ headers")
                elif DETAIL_HEADER.match(included):
                    problems.append(f"{shown}:{number}: game code includes {written}, an engine detail header; "
                                    "use the module's public headers")
            elif is_game_header(src, included):
                problems.append(f"{shown}:{number}: engine code includes game code {written}; "
                                "platform/ never depends on the game")
    return problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Checks the engine/game include boundary.")
    parser.add_argument("--src", default=os.path.join(here, os.pardir, "src"), help="the source tree (src/)")
    args = parser.parse_args(argv)
    src = os.path.normpath(args.src)
    if not os.path.isdir(os.path.join(src, "platform")):
        print(f"{src}: no platform/ folder here; is this the source tree?", file=sys.stderr)
        return 2
    problems = check(src)
    for p in problems:
        print(p)
    if problems:
        print(f"check-boundary: {len(problems)} include(s) cross the engine/game boundary", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
