#!/usr/bin/env python3
"""Assembles the chapter files under story/ into the one story file the game reads.

    python3 tools/storybuild/build.py                # writes assets/TextFile/FirstDay.json
    python3 tools/storybuild/build.py --check        # exits 1 when the file differs from the chapters
    python3 tools/storybuild/build.py --split FILE   # writes chapter files from an assembled story

Each chapter is one writer's file, so that writers of different days never edit the same file:
  story/opening.json   {"Opening": [label, entries...]}
  story/tutorial.json  {"Tutorial": [label, entries...]}
  story/dayN.json      {"Research": {Room, Start, NoItem}, "Round": {Start, Battle, End, Gameover},
                        "Items": {items 10(N-1)+1 .. 10N, item 11 as "11_<v>"}}
  story/endings.json   {"Ending": [label, ending 1, ending 2], "Items": {items 51 .. 60}}
  story/settings.json  the story's own settings, at the top of the story file ("StrictSpeakers", "BadendTitle");
                       optional

A passage the story reads in several places is written once. Any chapter but settings.json may hold
    "Passages": {"night4-after-q4": [entries...], ...}
and wherever a list of entries is read, the entry {"Passage": "night4-after-q4"} stands for that passage's
entries, spliced in its place (so it may stand beside other entries, or alone as a whole branch). A passage
may use another passage of its chapter. Passages exist only in the chapters: the assembled file holds each
copy written out, in the format the game has always read. An unknown passage, a passage that uses itself
(directly or through others), a passage no one uses, and a "Passage" entry with other keys are refused,
each naming the chapter and the JSON path. --split writes plain chapters, with every copy written out.
"""
import argparse
import copy
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHAPTERS = os.path.join(ROOT, "story")
OUTPUT = os.path.join(ROOT, "assets", "TextFile", "FirstDay.json")
DAYS = 5
DAY_LABEL = "日"
# The story's own settings, kept in story/settings.json and written at the top level of the story file.
SETTINGS = ["StrictSpeakers", "BadendTitle"]


class ChapterError(Exception):
    pass


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        raise ChapterError(f"{os.path.relpath(path, ROOT)}: {e}")


def dump(data, path):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text_of(data))


def text_of(data):
    return json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def item_day(key):
    """The chapter an item key belongs to: day 1-5, or 6 for the ending's items 51-60."""
    m = re.fullmatch(r"(\d+)(?:_(\d+))?", key)
    if not m:
        return None
    n = int(m.group(1))
    if m.group(2) is not None and n != 11:
        return None  # only item 11 comes in stages
    if 1 <= n <= 60:
        return (n - 1) // 10 + 1
    return None


def item_order(key):
    # Plain numbers first in numeric order, then item 11's stages: the order the file has always had.
    base, _, stage = key.partition("_")
    return (1, int(base), int(stage)) if stage else (0, int(base), 0)


def take(chapter, name, keys, path):
    missing = [k for k in keys if k not in chapter]
    extra = [k for k in chapter if k not in keys]
    if missing or extra:
        raise ChapterError(f"{name}: expected keys {keys}, missing {missing}, unexpected {extra} ({path})")


def take_items(chapter_items, day, name, items):
    if not isinstance(chapter_items, dict):
        raise ChapterError(f"{name}: \"Items\" must be an object")
    for key, value in chapter_items.items():
        if item_day(key) != day:
            where = "items 51-60" if day == 6 else f"items {10 * day - 9}-{10 * day}"
            raise ChapterError(f"{name}: item \"{key}\" does not belong here ({where})")
        if key in items:
            raise ChapterError(f"{name}: item \"{key}\" is defined twice")
        items[key] = value


PASSAGES = "Passages"
PASSAGE = "Passage"


def expand_passages(data, name):
    """The chapter with every {"Passage": NAME} entry replaced by that passage's entries, "Passages" removed."""
    passages = data.pop(PASSAGES, {})
    if not isinstance(passages, dict):
        raise ChapterError(f"{name}: /{PASSAGES} must be an object of named lists of entries")
    for key, entries in passages.items():
        if not isinstance(entries, list):
            raise ChapterError(f"{name}: /{PASSAGES}/{key}: a passage is a list of entries")
    used = set()
    done = {}

    def use(key, where, stack):
        if key not in passages:
            known = ", ".join(sorted(passages)) or "none"
            raise ChapterError(f"{name}: {where}: unknown passage \"{key}\" (this chapter's passages: {known})")
        if key in stack:
            loop = " -> ".join(stack[stack.index(key):] + [key])
            raise ChapterError(f"{name}: {where}: passage \"{key}\" uses itself ({loop})")
        used.add(key)
        if key not in done:
            done[key] = walk(passages[key], f"/{PASSAGES}/{key}", stack + [key])
        return done[key]

    def walk(value, where, stack):
        if isinstance(value, dict):
            if PASSAGE in value:
                raise ChapterError(f"{name}: {where}: a \"{PASSAGE}\" entry stands only in a list of entries")
            return {k: walk(v, f"{where}/{k}", stack) for k, v in value.items()}
        if isinstance(value, list):
            out = []
            for i, element in enumerate(value):
                at = f"{where}/{i}"
                if isinstance(element, dict) and PASSAGE in element:
                    key = element[PASSAGE]
                    if len(element) != 1 or not isinstance(key, str):
                        raise ChapterError(f"{name}: {at}: a passage entry is {{\"{PASSAGE}\": \"name\"}} alone")
                    out.extend(copy.deepcopy(use(key, at, stack)))
                else:
                    out.append(walk(element, at, stack))
            return out
        return value

    expanded = walk(data, "", [])
    # A passage reached only from an unused one is unused as well: it would never be read.
    unused = [k for k in passages if k not in used]
    if unused:
        raise ChapterError(f"{name}: /{PASSAGES}: passages used nowhere: {unused}")
    return expanded


def assemble(folder=CHAPTERS):
    def chapter(name, keys):
        path = os.path.join(folder, name)
        data = load(path)
        if not isinstance(data, dict):
            raise ChapterError(f"{name}: a chapter is a JSON object")
        take(data, name, keys + [PASSAGES] if PASSAGES in data else keys, path)
        return expand_passages(data, name)

    items = {}
    research, rounds = [DAY_LABEL], [DAY_LABEL]
    for day in range(1, DAYS + 1):
        name = f"day{day}.json"
        d = chapter(name, ["Research", "Round", "Items"])
        research.append(d["Research"])
        rounds.append(d["Round"])
        take_items(d["Items"], day, name, items)
    opening = chapter("opening.json", ["Opening"])
    tutorial = chapter("tutorial.json", ["Tutorial"])
    endings = chapter("endings.json", ["Ending", "Items"])
    take_items(endings["Items"], 6, "endings.json", items)
    story = {
        "Research": research,
        "Tutorial": tutorial["Tutorial"],
        "Round": rounds,
        "Opening": opening["Opening"],
        "Ending": endings["Ending"],
        "Items": {k: items[k] for k in sorted(items, key=item_order)},
    }
    settings_path = os.path.join(folder, "settings.json")
    if os.path.exists(settings_path):
        settings = load(settings_path)
        if not isinstance(settings, dict):
            raise ChapterError("settings.json: a chapter is a JSON object")
        unknown = [k for k in settings if k not in SETTINGS]
        if unknown:
            raise ChapterError(f"settings.json: unknown settings {unknown} (known: {SETTINGS}) ({settings_path})")
        story.update(settings)
    return story


def split(story, folder=CHAPTERS):
    os.makedirs(folder, exist_ok=True)
    items = story["Items"]
    for day in range(1, DAYS + 1):
        mine = {k: v for k, v in items.items() if item_day(k) == day}
        dump({"Research": story["Research"][day], "Round": story["Round"][day],
              "Items": {k: mine[k] for k in sorted(mine, key=item_order)}},
             os.path.join(folder, f"day{day}.json"))
    dump({"Opening": story["Opening"]}, os.path.join(folder, "opening.json"))
    dump({"Tutorial": story["Tutorial"]}, os.path.join(folder, "tutorial.json"))
    ending_items = {k: v for k, v in items.items() if item_day(k) == 6}
    dump({"Ending": story["Ending"], "Items": {k: ending_items[k] for k in sorted(ending_items, key=item_order)}},
         os.path.join(folder, "endings.json"))
    settings = {k: story[k] for k in SETTINGS if k in story}
    if settings:
        dump(settings, os.path.join(folder, "settings.json"))


def main(argv):
    ap = argparse.ArgumentParser(description="Assemble the story chapters into the game's story file.")
    ap.add_argument("--check", action="store_true", help="only compare; exit 1 when the story file is stale")
    ap.add_argument("--chapters", default=CHAPTERS, help="the chapter folder (default: story/)")
    ap.add_argument("--output", default=OUTPUT, help="the assembled file (default: assets/TextFile/FirstDay.json)")
    ap.add_argument("--split", metavar="FILE", help="write chapter files from an assembled story file")
    args = ap.parse_args(argv)
    try:
        if args.split:
            split(load(args.split), args.chapters)
            return 0
        text = text_of(assemble(args.chapters))
    except ChapterError as e:
        print(f"storybuild: {e}", file=sys.stderr)
        return 2
    if args.check:
        try:
            with open(args.output, encoding="utf-8") as f:
                current = f.read()
        except OSError as e:
            print(f"storybuild: {args.output}: {e}", file=sys.stderr)
            return 1
        if current != text:
            print(f"storybuild: {os.path.relpath(args.output, ROOT)} differs from the chapters under "
                  f"{os.path.relpath(args.chapters, ROOT)}/; run: python3 tools/storybuild/build.py",
                  file=sys.stderr)
            return 1
        return 0
    with open(args.output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
