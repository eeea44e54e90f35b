#!/usr/bin/env python3
"""The door-talk check reads a talk written with shared passages as the game reads it."""
import io
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "storybuild"))
import build  # noqa: E402
import doors  # noqa: E402


class DoorTalksInPassages(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.chapters = os.path.join(self.tmp, "story")
        shutil.copytree(os.path.join(ROOT, "story"), self.chapters)

    def faults(self):
        return doors.report(chapters=self.chapters, out=io.StringIO())

    def test_a_door_talk_moved_into_a_passage_is_checked_line_by_line(self):
        # Day 3's second-floor room of 唐小棠 is locked with no picture of its door: every line after the
        # first needs its black backdrop, up to the event.
        path = os.path.join(self.chapters, "day3.json")
        chapter = build.load(path)
        talk = chapter["Research"]["Room"][2][2]["Start"][0]["Have"]  # the knock, before the event
        self.assertGreater(len(talk), 2)
        chapter.setdefault("Passages", {})["at-the-door"] = talk[:]
        talk[:] = [{"Passage": "at-the-door"}]
        build.dump(chapter, path)
        self.assertEqual(self.faults(), 0)

        shown = [e for e in chapter["Passages"]["at-the-door"] if e.get("BlackBackground")]
        self.assertTrue(shown)
        del shown[0]["BlackBackground"]
        build.dump(chapter, path)
        self.assertEqual(self.faults(), 1)


if __name__ == "__main__":
    unittest.main()
