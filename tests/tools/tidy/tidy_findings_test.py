#!/usr/bin/env python3
"""scripts/tidy_findings.py on small trees: a header met through a build's include link from many
sources is one finding at its own path, notes and compiler chatter are not findings, and a clean
set of logs passes."""
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[3] / "scripts" / "tidy_findings.py"


class TidyFindings(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp())
        (self.root / "src/engine/core").mkdir(parents=True)
        (self.root / "src/engine/core/log.h").write_text("")
        (self.root / "tools").mkdir()
        (self.root / "build/include/kel_engine_core/engine").mkdir(parents=True)
        os.symlink(self.root / "src/engine/core", self.root / "build/include/kel_engine_core/engine/core")

    def tearDown(self):
        subprocess.run(["rm", "-rf", str(self.root)], check=True)

    def run_script(self, *args):
        done = subprocess.run([sys.executable, str(SCRIPT), *args], capture_output=True, text=True)
        return done.returncode, done.stdout, done.stderr

    def log(self, name, text):
        path = self.root / name
        path.write_text(text)
        return str(path)

    def test_a_header_seen_from_many_sources_is_one_finding_where_it_lives(self):
        linked = self.root / "build/include/kel_engine_core/engine/core/log.h"
        line = f"{linked}:12:3: warning: the parameter 'text' is copied [performance-unnecessary-value-param]\n"
        first = self.log("a.log", line + f"{linked}:12:3: note: consider a reference\n12 warnings generated.\n")
        second = self.log("b.log", line + f"{self.root}/src/a.cpp:4:1: error: use of undeclared identifier 'x' [clang-diagnostic-error]\n")
        code, out, err = self.run_script("report", str(self.root), first, second)
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), [
            "src/a.cpp:4:1: clang-diagnostic-error: use of undeclared identifier 'x'",
            "src/engine/core/log.h:12:3: performance-unnecessary-value-param: the parameter 'text' is copied",
        ])
        self.assertIn("2 finding(s)", err)

    def test_logs_without_findings_pass(self):
        quiet = self.log("quiet.log", "Suppressed 40 warnings (40 in non-user code).\n")
        self.assertEqual(self.run_script("report", str(self.root), quiet), (0, "", ""))

    def test_sources_are_the_named_folders_of_the_compile_commands_once_each(self):
        (self.root / "src/a.cpp").write_text("")
        (self.root / "tools/t.cpp").write_text("")
        (self.root / "tests").mkdir()
        (self.root / "tests/a_test.cpp").write_text("")
        entries = [{"directory": str(self.root / "build"), "file": str(self.root / f)}
                   for f in ("src/a.cpp", "tools/t.cpp", "tests/a_test.cpp", "src/a.cpp")]
        (self.root / "build/compile_commands.json").write_text(json.dumps(entries))
        code, out, _ = self.run_script("sources", str(self.root / "build"), str(self.root), "src", "tools")
        self.assertEqual(code, 0)
        self.assertEqual(out.splitlines(), [os.path.realpath(self.root / "src/a.cpp"),
                                            os.path.realpath(self.root / "tools/t.cpp")])


if __name__ == "__main__":
    unittest.main()
