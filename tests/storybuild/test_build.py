#!/usr/bin/env python3
"""The chapter assembler: a round trip keeps every byte, a stale file is caught, misplaced items are refused,
passages written once are spliced wherever they are used."""
import json
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "storybuild"))
import build  # noqa: E402

FIXTURE = os.path.join(ROOT, "tests", "fixtures", "story", "complete.json")


class StoryBuild(unittest.TestCase):
    def setUp(self):
        # Called again by the tests that start over; each folder goes when the test ends.
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        self.chapters = os.path.join(self.tmp, "story")
        with open(FIXTURE, encoding="utf-8") as f:
            self.text = build.text_of(json.load(f))  # the fixture's own bytes lack the final newline
        build.split(json.loads(self.text), self.chapters)

    def edit(self, name, change):
        path = os.path.join(self.chapters, name)
        data = build.load(path)
        change(data)
        build.dump(data, path)

    def test_split_then_assemble_gives_the_same_bytes(self):
        self.assertEqual(build.text_of(build.assemble(self.chapters)), self.text)

    def test_check_catches_a_chapter_edited_without_rebuilding(self):
        out = os.path.join(self.tmp, "FirstDay.json")
        with open(out, "w", encoding="utf-8") as f:
            f.write(self.text)
        args = ["--chapters", self.chapters, "--output", out]
        self.assertEqual(build.main(args + ["--check"]), 0)
        self.edit("day3.json", lambda d: d["Items"]["21"].update(Name="改过的名字"))
        self.assertEqual(build.main(args + ["--check"]), 1)
        self.assertEqual(build.main(args), 0)
        self.assertEqual(build.main(args + ["--check"]), 0)

    def test_items_outside_their_chapter_are_refused(self):
        cases = [
            ("day2.json", "5", "does not belong"),     # day 1's item in day 2
            ("day1.json", "51", "does not belong"),    # the ending's item in day 1
            ("endings.json", "61", "does not belong"), # no item 61
            ("day1.json", "3_1", "does not belong"),   # only item 11 has stages
            ("day3.json", "21x", "does not belong"),
        ]
        for name, key, message in cases:
            with self.subTest(chapter=name, item=key):
                self.setUp()
                self.edit(name, lambda d: d["Items"].update({key: {"Name": "x", "DetailText": "y"}}))
                with self.assertRaisesRegex(build.ChapterError, message):
                    build.assemble(self.chapters)

    def test_a_chapter_with_a_missing_or_stray_section_is_refused(self):
        self.edit("day4.json", lambda d: d.pop("Round"))
        with self.assertRaisesRegex(build.ChapterError, r"day4.json.*missing \['Round'\]"):
            build.assemble(self.chapters)
        self.setUp()
        self.edit("opening.json", lambda d: d.update(Tutorial=[]))
        with self.assertRaisesRegex(build.ChapterError, r"opening.json.*unexpected \['Tutorial'\]"):
            build.assemble(self.chapters)

    def test_a_passage_is_spliced_wherever_it_is_used(self):
        # The ending's two closing lines and day 3's morning written once each; the story comes out unchanged.
        def endings(d):
            first, second = d["Ending"][1], d["Ending"][2]
            d["Passages"] = {"last-lines": first[-2:], "second-opening": second[1:3]}
            first[-2:] = [{"Passage": "last-lines"}]
            second[1:3] = [{"Passage": "second-opening"}]
        self.edit("endings.json", endings)

        def day3(d):
            start = d["Round"]["Start"]
            d["Passages"] = {"morning": start[1:4]}
            # Once within the list, once as a whole branch of its own inside a choice.
            start[1:4] = [{"Passage": "morning"}]
            d["Round"]["Start"].append({"ID": "CRM", "Name": "", "Body": "?", "Choices": [
                "问", {"Body": "a", "After": [{"Passage": "morning"}]}]})
        self.edit("day3.json", day3)
        story = build.assemble(self.chapters)
        expected = json.loads(self.text)
        morning = expected["Round"][3]["Start"][1:4]
        expected["Round"][3]["Start"].append({"ID": "CRM", "Name": "", "Body": "?", "Choices": [
            "问", {"Body": "a", "After": morning}]})
        self.assertEqual(build.text_of(story), build.text_of(expected))
        self.assertNotIn('"Passage', build.text_of(story))

    def test_a_passage_may_use_another(self):
        def day2(d):
            start = d["Round"]["Start"]
            d["Passages"] = {"outer": [start[1], {"Passage": "inner"}, start[3]], "inner": [start[2]]}
            start[1:4] = [{"Passage": "outer"}]
        self.edit("day2.json", day2)
        self.assertEqual(build.text_of(build.assemble(self.chapters)), self.text)

    def test_faulty_passages_are_refused_naming_the_chapter_and_path(self):
        line = {"ID": "T", "Name": "", "Body": "x"}
        cases = [
            ("unknown", {"a": [line]}, [{"Passage": "a"}, {"Passage": "b"}],
             r'day4.json: /Round/Start/1: unknown passage "b"'),
            ("uses itself", {"a": [line, {"Passage": "a"}]}, [{"Passage": "a"}],
             r'day4.json: /Passages/a/1: passage "a" uses itself \(a -> a\)'),
            ("loop through another", {"a": [{"Passage": "b"}], "b": [{"Passage": "a"}]}, [{"Passage": "a"}],
             r'day4.json: /Passages/b/0: passage "a" uses itself \(a -> b -> a\)'),
            ("unused", {"a": [line], "b": [line]}, [{"Passage": "a"}],
             r"day4.json: /Passages: passages used nowhere: \['b'\]"),
            ("other keys", {"a": [line]}, [{"Passage": "a", "ID": "T"}],
             r"day4.json: /Round/Start/0: a passage entry is"),
            ("not a name", {"a": [line]}, [{"Passage": "a"}, {"Passage": ["a"]}],
             r"day4.json: /Round/Start/1: a passage entry is"),
            ("not in a list", {"a": [line]}, [{"Passage": "a"}, {"ID": "HI", "Value": 1, "Have": {"Passage": "a"}}],
             r"day4.json: /Round/Start/1/Have: a \"Passage\" entry stands only in a list"),
            ("not a list", {"a": line}, [{"Passage": "a"}], r"day4.json: /Passages/a: a passage is a list"),
        ]
        for what, passages, start, message in cases:
            with self.subTest(what):
                self.setUp()

                def change(d):
                    d["Passages"] = passages
                    d["Round"]["Start"] = start
                self.edit("day4.json", change)
                with self.assertRaisesRegex(build.ChapterError, message):
                    build.assemble(self.chapters)
        self.setUp()
        build.dump({"Passages": {}}, os.path.join(self.chapters, "settings.json"))
        with self.assertRaisesRegex(build.ChapterError, r"settings.json: unknown settings \['Passages'\]"):
            build.assemble(self.chapters)


if __name__ == "__main__":
    unittest.main()
