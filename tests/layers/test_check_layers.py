#!/usr/bin/env python3
"""The layer check: the fixture tree's forbidden includes are each named; a table of small trees shows every
kind of rule letting an include through or stopping it; a table that cannot be read stops the check."""
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECK = os.path.join(ROOT, "tools", "check-layers.py")
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "layers")


def run(table, src):
    done = subprocess.run([sys.executable, CHECK, "--table", table, src], capture_output=True, text=True)
    return done.returncode, done.stdout.splitlines(), done.stderr


class FixtureTree(unittest.TestCase):
    def test_every_forbidden_include_is_named_with_its_line_and_rule(self):
        table = os.path.join(FIXTURE, "layers.txt")
        src = os.path.join(FIXTURE, "src")
        status, lines, _ = run(table, src)
        self.assertEqual(status, 1)
        self.assertEqual(lines, [
            f'{src}/mid/Mid.cpp:3: #include <SDL.h>: only low include SDL headers ({table}:6)',
            f'{src}/mid/Mid.h:4: #include "top/Top.h": top ({table}:2) is a layer above mid ({table}:3); '
            'dependencies point down',
            f'{src}/side/Side.h:2: #include "mid/Mid.h": side and mid share the layer of {table}:3 and no peer '
            'line lets side include mid',
        ])


class Cases(unittest.TestCase):
    """Each case: a table, files (path -> text), and the faults expected as (file or table line, words)."""

    TABLE = "layer top\nlayer mid side\nlayer low\n"
    CASES = [
        ("down the layers, skipping one", "", {"top/A.h": '#include "low/B.h"\n', "low/B.h": ""}, []),
        ("own folder", "", {"mid/A.h": '#include "mid/B.h"\n', "mid/B.h": ""}, []),
        ("up one layer", "", {"low/A.h": '#include "mid/B.h"\n', "mid/B.h": ""},
         [("low/A.h:1", "mid (T:2) is a layer above low (T:3)")]),
        ("same layer without a peer line", "", {"mid/A.h": '\n#include "side/B.h"\n', "side/B.h": ""},
         [("mid/A.h:2", "no peer line lets mid include side")]),
        ("a peer line", "peer mid -> side\n", {"mid/A.h": '#include "side/B.h"\n', "side/B.h": ""}, []),
        ("a peer line points one way", "peer mid -> side\n", {"side/A.h": '#include "mid/B.h"\n', "mid/B.h": ""},
         [("side/A.h:1", "no peer line lets side include mid")]),
        ("allow for a file glob", "allow low/*.cpp -> top\n", {"low/A.cpp": '#include "top/B.h"\n', "top/B.h": ""},
         []),
        ("allow does not reach other files", "allow low/*.cpp -> top\n",
         {"low/A.cpp": '#include "top/B.h"\n', "low/A.h": '#include "top/B.h"\n', "top/B.h": ""},
         [("low/A.h:1", "top (T:1) is a layer above low (T:3)")]),
        ("allow for a folder", "allow low -> mid\n", {"low/x/A.h": '#include "mid/B.h"\n', "mid/B.h": ""}, []),
        ("an allow no include uses", "allow low -> top\n", {"low/A.h": ""}, [("T:4", "is used by no include")]),
        ("an owned system header outside its owner", "system SDL cairo : low\n",
         {"mid/A.cpp": "#include <cairo.h>\n", "low/B.cpp": "#include <SDL.h>\n#include <cairo.h>\n"},
         [("mid/A.cpp:1", "only low include SDL cairo headers (T:4)")]),
        ("headers no line names are free", "system SDL : low\n", {"mid/A.cpp": "#include <vector>\n"}, []),
        ("a file in no folder", "", {"other/A.h": ""}, [("other/A.h", "in no folder of the table")]),
        ("an include in no folder", "", {"mid/A.h": '#include "A.h"\n#include "other/B.h"\n'},
         [("mid/A.h:1", "names no folder"), ("mid/A.h:2", "names no folder")]),
        ("indented and spaced includes count", "", {"low/A.h": '#if X\n  #  include "top/B.h"\n#endif\n'},
         [("low/A.h:2", "is a layer above low")]),
        ("comments hide nothing but themselves", "", {"low/A.h": '// #include "top/B.h"\n'}, []),
    ]

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.src = os.path.join(self.tmp, "src")
        self.table = os.path.join(self.tmp, "layers.txt")
        for folder in ("top", "mid", "side", "low", "other"):
            os.makedirs(os.path.join(self.src, folder))

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def tree(self, rules, files):
        with open(self.table, "w", encoding="utf-8") as f:
            f.write(self.TABLE + rules)
        for name, text in files.items():
            path = os.path.join(self.src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    def test_cases(self):
        for title, rules, files, expected in self.CASES:
            with self.subTest(title):
                shutil.rmtree(self.src)
                for folder in ("top", "mid", "side", "low", "other"):
                    os.makedirs(os.path.join(self.src, folder))
                self.tree(rules, files)
                status, lines, _ = run(self.table, self.src)
                self.assertEqual(status, 1 if expected else 0, lines)
                self.assertEqual(len(lines), len(expected), lines)
                for line, (where, words) in zip(lines, expected):
                    where = where.replace("T:", self.table + ":")
                    prefix = where if where.startswith(self.table) else os.path.join(self.src, where)
                    self.assertTrue(line.startswith(prefix + ":"), (line, prefix))
                    self.assertIn(words.replace("T:", self.table + ":"), line)


class BadTables(unittest.TestCase):
    CASES = [
        ("layer mid\nlayer mid\n", ":2: mid is already in the layer of line 1"),
        ("layer mid\nrule mid\n", ":2: unknown rule 'rule'"),
        ("layer mid\nlayer low\npeer mid -> low\n", ":3: mid and low are in different layers"),
        ("layer mid\nlayer gone\n", ":2: gone is not a folder"),
        ("layer mid\npeer mid low\n", ":2: write 'peer FROM -> TO...'"),
        ("layer mid\nallow mid -> gone\n", ":2: gone is in no layer"),
        ("layer mid\nsystem SDL\n", ":2: write 'system NAME... : FOLDER...'"),
        ("layer nothing/*\n", ":1: nothing/* matches no folder"),
    ]

    def test_each_is_refused_naming_its_line(self):
        with tempfile.TemporaryDirectory() as tmp:
            for folder in ("mid", "low"):
                os.makedirs(os.path.join(tmp, "src", folder))
            table = os.path.join(tmp, "layers.txt")
            for text, message in self.CASES:
                with self.subTest(message):
                    with open(table, "w", encoding="utf-8") as f:
                        f.write(text)
                    status, lines, err = run(table, os.path.join(tmp, "src"))
                    self.assertEqual(status, 2)
                    self.assertEqual(lines, [])
                    self.assertIn(table + message, err)


if __name__ == "__main__":
    unittest.main()
