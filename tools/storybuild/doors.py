#!/usr/bin/env python3
"""Lists the door talks that are read over a room's own interior picture.

    python3 tools/storybuild/doors.py           # every locked room without a closed-door picture, by day
    python3 tools/storybuild/doors.py --check   # exits 1 when such a door talk lacks its black backdrop

Only the bath (F1R1), the toilet (F1R3) and the study (F2R1, rows below 19) have pictures of their closed
doors; any other locked room plays its "Start" over the room as drawn inside. The speak frame shows a door
talk's first line before the room handles any entry, so that line is written for the interior on screen;
every shown line after it needs "BlackBackground" to hide the interior, up to the line of an event ("E"),
which opens the door. The locks come from the plan's row sheet, which the suite holds to the rule tables.
"""
import argparse
import os
import re
import sys

import build

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAN = os.path.join(ROOT, "docs", "story-plan.md")
CHAPTERS = os.path.join(ROOT, "story")
# Entries the speak frame passes over without showing text of their own.
SILENT = {"E", "I", "UIR", "UISR", "NER", "B", "RF", "BGM", "C"}


def has_door_picture(floor, room, row):
    return (floor, room) in ((1, 1), (1, 3)) or ((floor, room) == (2, 1) and row < 19)


def day_rows(plan):
    """{day: (first row, last row)} from the plan's table of days ("| 2 | 4 | 11–16 | 4–10 |")."""
    days = {}
    for m in re.finditer(r"^\| (\d) \| \d+ \| [^|]* \| (\d+)–(\d+) \|$", plan, re.M):
        days[int(m.group(1))] = (int(m.group(2)), int(m.group(3)))
    return days


def locks(plan):
    """{row: [(floor, room), ...]} of the rooms the row sheet marks LOCK."""
    block = plan.split("```rows\n", 1)[1].split("```", 1)[0]
    rows = {}
    for line in block.splitlines():
        if not line.strip():
            continue
        number, rest = line.split(None, 1)
        rows[int(number)] = [
            (int(e[1]), int(e[3])) for e in (p.strip() for p in rest.split(";")) if e.split()[-1] == "LOCK"
        ]
    return rows


def spans(numbers):
    """[11, 12, 13, 15] -> "11–13, 15"."""
    out, start = [], None
    for i, n in enumerate(numbers):
        if start is None:
            start = n
        if i + 1 == len(numbers) or numbers[i + 1] != n + 1:
            out.append(str(start) if start == n else f"{start}–{n}")
            start = None
    return ", ".join(out)


def first_line(entries):
    """The line the speak frame shows alone: the first shown entry, down the first branch."""
    for e in entries:
        if e.get("ID") not in SILENT:
            return e.get("Body", "")
        for value in e.values():
            if isinstance(value, list) and value and isinstance(value[0], dict):
                return first_line(value)
    return ""


def bare_lines(talk, first=True):
    """Shown lines after the first that lack "BlackBackground", up to an event, with their branch paths."""
    faults = []

    def walk(entries, path):
        nonlocal first
        for i, e in enumerate(entries):
            where = f"{path}[{i}]"
            if e.get("ID") == "E":
                return True  # the event opens the door: the room may show from here on
            if e.get("ID") not in SILENT:
                if not first and not e.get("BlackBackground"):
                    faults.append(f"{where} {e.get('Name', '')}: {e.get('Body', '')[:30]}")
                first = False
            for branch, value in e.items():
                if branch != "Choices" and isinstance(value, list):
                    saved = first
                    walk(value, f"{where}.{branch}")
                    first = saved
            for k, c in enumerate(e.get("Choices", []) or []):
                if isinstance(c, dict) and isinstance(c.get("After"), list):
                    saved = first
                    walk(c["After"], f"{where}.Choices[{k}].After")
                    first = saved
        return False

    walk(talk, "Start")
    return faults


def report(plan_path=PLAN, chapters=CHAPTERS, out=sys.stdout):
    with open(plan_path, encoding="utf-8") as f:
        plan = f.read()
    locked = locks(plan)
    faults = 0
    for day, (first, last) in sorted(day_rows(plan).items()):
        # Read as assembled: a talk written with shared passages is checked line by line all the same.
        name = f"day{day}.json"
        floors = build.expand_passages(build.load(os.path.join(chapters, name)), name)["Research"]["Room"]
        rooms = {}
        for row in range(first, last + 1):
            for floor, room in locked.get(row, []):
                if not has_door_picture(floor, room, row):
                    rooms.setdefault((floor, room), []).append(row)
        for (floor, room), rows in sorted(rooms.items()):
            obj = floors[floor][room]
            talk = obj.get("Start", []) if isinstance(obj, dict) else []
            opening = first_line(talk)
            print(f"day {day} F{floor}R{room} {obj.get('Name', '?')} rows {spans(rows)}: {opening}", file=out)
            for fault in bare_lines(talk):
                print(f"  no black backdrop: {fault}", file=out)
                faults += 1
    return faults


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--plan", default=PLAN)
    parser.add_argument("--chapters", default=CHAPTERS)
    args = parser.parse_args(argv)
    faults = report(args.plan, args.chapters)
    return 1 if args.check and faults else 0


if __name__ == "__main__":
    sys.exit(main())
