#!/usr/bin/env python3
"""The boundary check on a small fake source tree: clean it passes; with one
wrong include planted it fails and names the file and line."""

import contextlib
import importlib.util
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts", "check-boundary.py")
# The script is loaded in-process for the table of cases (a Python start per
# case would cost more than the whole check); the program itself runs for the
# exit codes.
_spec = importlib.util.spec_from_file_location("check_boundary", CHECK)
check_boundary = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_boundary)

# A tree with every kind of include the boundary allows.
CLEAN_TREE = {
    "src/main.cpp": '#include "GameRegistration.h"\n#include "platform/app/GameApp.h"\n',
    "src/GameRegistration.h": "#pragma once\n",
    "src/GameRegistration.cpp": '#include "GameRegistration.h"\n#include "EngineComponents.h"\n'
                                '#include "flow/FlowInstall.h"\n#include "platform/physics/World.h"\n',
    "src/EngineComponents.h": "#pragma once\n",
    "src/EngineComponents.cpp": '#include "EngineComponents.h"\n#include "platform/physics/World.h"\n',
    "src/flow/FlowInstall.h": "#pragma once\n",
    "src/flow/Game.cpp": '#include "flow/FlowInstall.h"\n#include "platform/core/Log.h"\n#include <vector>\n'
                         "// #include <SDL.h> is not a directive inside a line comment\n",
    "src/player/Hen.h": '#pragma once\n#include "platform/physics/World.h"\n',
    "src/platform/app/GameApp.h": "#pragma once\n#include <functional>\n",
    "src/platform/app/SdlInput.cpp": "#include <SDL.h>\n#include <SDL_image.h>\n",
    "src/platform/audio/OpenAlDevice.cpp": "#include <AL/al.h>\n#include <AL/alc.h>\n",
    "src/platform/core/Log.h": "#pragma once\n",
    "src/platform/core/Log.cpp": '#include "platform/core/Log.h"\n#include "Log.h"\n'
                                 '/*\n#include "flow/FlowInstall.h"  (an old note)\n*/\n',
    "src/platform/physics/World.h": "#pragma once\n",
    "src/platform/physics/World.cpp": '#include "platform/physics/World.h"\n#include "detail/WorldState.h"\n'
                                      "#include <box2d/box2d.h>\n",
    "src/platform/physics/detail/WorldState.h": "#pragma once\n#include <box2d/box2d.h>\n",
    "src/platform/level/Sounds.cpp": '#include "synth/RecipeParser.h"\n',
    "src/platform/render/debug/Overlay.h": "#pragma once\n",
    "src/platform/render/Draw.cpp": '#include "debug/Overlay.h"\n',
}

# (case, file, planted include, what the message says). The include is added
# as the file's last line; a file the tree lacks is made for the case.
WRONG_INCLUDES = [
    ("game folder, SDL", "src/flow/Game.cpp", "#include <SDL.h>", "game code includes <SDL.h>"),
    ("game folder, SDL_image", "src/player/Hen.h", "#include <SDL_image.h>", "game code includes <SDL_image.h>"),
    ("game folder, SDL2/", "src/frontend/Title.cpp", "#include <SDL2/SDL.h>", "game code includes <SDL2/SDL.h>"),
    ("game folder, Box2D", "src/abilities/Wink.cpp", "#include <box2d/box2d.h>", "game code includes <box2d/"),
    ("game folder, OpenAL", "src/debug/Showcase.cpp", "#include <AL/al.h>", "game code includes <AL/al.h>"),
    ("game folder not made yet", "src/bosses/Boss.cpp", "#include <box2d/b2_body.h>", "game code includes <box2d/"),
    ("game folder, detail header", "src/stage/Stage.cpp", '#include "platform/physics/detail/WorldState.h"',
     "an engine detail header"),
    ("game folder, detail header by angle", "src/enemies/Crow.h", "#include <platform/physics/detail/WorldState.h>",
     "an engine detail header"),
    ("top-level program, SDL", "src/main.cpp", "# include <SDL.h>", "game code includes <SDL.h>"),
    ("wiring, OpenAL", "src/EngineComponents.cpp", '#include "AL/alc.h"', 'game code includes "AL/alc.h"'),
    ("wiring, detail header", "src/GameRegistration.cpp", '#include "platform/physics/detail/WorldState.h"',
     "an engine detail header"),
    ("engine, game folder", "src/platform/core/Log.cpp", '#include "flow/FlowInstall.h"',
     'engine code includes game code "flow/FlowInstall.h"'),
    ("engine, game folder by angle", "src/platform/app/GameApp.h", "#include <player/Hen.h>",
     "engine code includes game code <player/Hen.h>"),
    ("engine, game folder not made yet", "src/platform/physics/World.cpp", '#include "enemies/Crow.h"',
     "engine code includes game code"),
    ("engine, game folder by a relative path", "src/platform/physics/detail/WorldState.h",
     '#include "../../../player/Hen.h"', "engine code includes game code"),
    ("engine, top-level game header", "src/platform/app/SdlInput.cpp", '#include "GameRegistration.h"',
     'engine code includes game code "GameRegistration.h"'),
    ("engine, wiring header", "src/platform/audio/OpenAlDevice.cpp", '#include "EngineComponents.h"',
     "engine code includes game code"),
]


def write_tree(root, files):
    for relative, text in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def run_check(root):
    """Exit code and printed lines of the program run on root/src."""
    r = subprocess.run([sys.executable, CHECK, "--src", os.path.join(root, "src")], capture_output=True, text=True)
    return r.returncode, r.stdout.splitlines()


class BoundaryCheck(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="henloop-boundary-")
        self.clean = os.path.join(self.scratch, "clean")
        write_tree(self.clean, CLEAN_TREE)

    def tearDown(self):
        shutil.rmtree(self.scratch, ignore_errors=True)

    def test_the_clean_tree_passes_and_one_crossing_fails_the_program(self):
        self.assertEqual(run_check(self.clean), (0, []))
        write_tree(self.clean, {"src/flow/Game.cpp": CLEAN_TREE["src/flow/Game.cpp"] + "#include <SDL.h>\n"})
        code, lines = run_check(self.clean)
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1, lines)
        self.assertTrue(lines[0].startswith("src/flow/Game.cpp:5: game code includes <SDL.h>"), lines[0])

    def test_each_wrong_include_fails_naming_its_file_and_line(self):
        for number, (case, relative, include, message) in enumerate(WRONG_INCLUDES):
            with self.subTest(case):
                root = os.path.join(self.scratch, f"case{number}")
                shutil.copytree(self.clean, root)
                text = CLEAN_TREE.get(relative, "")
                write_tree(root, {relative: text + include + "\n"})
                lines = check_boundary.check(os.path.join(root, "src"))
                self.assertEqual(len(lines), 1, lines)
                line = text.count("\n") + 1
                self.assertTrue(lines[0].startswith(f"{relative}:{line}: "), lines[0])
                self.assertIn(message, lines[0])

    def test_not_a_source_tree_is_an_error_not_a_pass(self):
        with contextlib.redirect_stderr(io.StringIO()) as said:
            code = check_boundary.main(["--src", os.path.join(self.scratch, "nowhere")])
        self.assertEqual(code, 2)
        self.assertIn("no platform/ folder", said.getvalue())


if __name__ == "__main__":
    unittest.main()
