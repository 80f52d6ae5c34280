#!/usr/bin/env python3
"""The layer check itself: a small src/ tree and table per case, and what the check says of it."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "tools" / "layers" / "check_includes.py"

TABLE = """\
engine/lang:
engine/core:     engine/lang
engine/render:   engine/core engine/lang
engine/ui:       engine/render engine/core engine/lang
engine:          engine/ui engine/render engine/core engine/lang
platform:        engine
game:            platform engine
"""

# Every unit of TABLE has a file, so a case only adds the include under test.
BASE = {
    "engine/engine.h": '#include "engine/ui/ui.h"\n',
    "engine/lang/bits.h": "",
    "engine/core/object.h": '#include "engine/lang/bits.h"\n',
    "engine/render/camera.h": '#include "engine/core/object.h"\n',
    "engine/ui/ui.h": '#include "engine/render/camera.h"\n',
    "platform/store.h": '#include "engine/engine.h"\n#include "engine/ui/ui.h"\n',
    "game/level.cpp": '#include "game/level.h"\n#include "platform/store.h"\n#include <vector>\n',
    "game/level.h": "",
}


def run(files, table=TABLE):
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, text in {**BASE, **files}.items():
            (src / name).parent.mkdir(parents=True, exist_ok=True)
            (src / name).write_text(text)
        (pathlib.Path(root) / "layers.txt").write_text(table)
        done = subprocess.run([sys.executable, str(CHECK), "--src", str(src), "--table", str(pathlib.Path(root) / "layers.txt")],
                              capture_output=True, text=True)
        return done.returncode, done.stderr


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_points_down_passes(self):
        self.assertEqual(run({}), (0, ""))

    def test_includes_against_the_table_fail_naming_file_and_line(self):
        cases = [
            # (file, its text, what the report must say)
            ("engine/render/camera.cpp", '#include "engine/core/object.h"\n#include "engine/ui/ui.h"\n',
             'src/engine/render/camera.cpp:2: includes "engine/ui/ui.h", but engine/render/ may include only engine/core engine/lang'),
            ("engine/core/scene.cpp", '#include "engine/engine.h"\n',
             'src/engine/core/scene.cpp:1: includes "engine/engine.h", but engine/core/'),
            ("engine/lang/more.h", '#  include "engine/core/object.h"\n',
             'src/engine/lang/more.h:1: includes "engine/core/object.h", but engine/lang/ may include nothing outside itself'),
            ("engine/ui/text.cpp", '#include "platform/store.h"\n',
             'src/engine/ui/text.cpp:1: includes "platform/store.h", but engine/ui/'),
            ("platform/touch.cpp", '#include "game/level.h"\n', 'src/platform/touch.cpp:1: includes "game/level.h"'),
            ("engine/audio/audio.h", "", "src/engine/audio/audio.h: engine/audio/ has no row in the layer table"),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                code, report = run({name: text})
                self.assertEqual(code, 1)
                self.assertIn(expected, report)
                self.assertIn("1 include(s) point up or across the layers", report)

    def test_a_table_that_goes_round_is_refused(self):
        table = TABLE.replace("engine/render:   engine/core", "engine/render:   engine/ui engine/core")
        code, report = run({}, table)
        self.assertEqual(code, 1)
        self.assertIn("the layers go round in a circle: engine/render -> engine/ui -> engine/render", report)

    def test_a_row_naming_a_unit_without_one_is_refused(self):
        code, report = run({}, TABLE + "app: game shell\n")
        self.assertEqual(code, 1)
        self.assertIn("app may include shell, which has no row", report)


if __name__ == "__main__":
    unittest.main()
