#!/usr/bin/env python3
"""Writes the README's gallery: the main screens of the game, shot headless, into docs/gallery/.

Usage: python3 tools/gallery/gallery.py [BUILD_DIR]   (default build/release, as ./play.sh makes it)

The autoplay plays the shipped story with its decisions traced; each picture is then taken by playing
again to a frame found in that trace (the virtual clock makes every run the same) and writing the last
frame with --screenshot. The notebook is opened by an input script on the game the autoplay saved.
Also writes docs/gallery/gallery.tsv (name, caption), from which the build lists the metainfo's
screenshots. Pictures are halved to 320 x 480 with rsvg-convert (Debian package librsvg2-bin).
"""
import base64
import os
import re
import shutil
import subprocess
import sys
import tempfile

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(REPO, "docs", "gallery")

# name, caption: the order of the README and of the metainfo.
SHOTS = [
    ("title", "The title: the house by the lake on a night of rain"),
    ("opening", "The opening: the night it happened"),
    ("map", "The research map: the floors and rooms of the house"),
    ("room", "A room: spots to examine and whoever stands there"),
    ("meeting", "The night meeting: a question against the stopwatch"),
    ("items", "Presenting an item to answer a question"),
    ("result", "A meeting's result"),
    ("night", "The night between two days"),
    ("badend", "A bad end"),
    ("ending", "An ending"),
    ("notebook", "The notebook: the items found so far"),
]


def trace(game, work, *args):
    """Plays with the autoplay's trace on; returns [(frame, line)]."""
    data = tempfile.mkdtemp(dir=work)
    env = dict(os.environ, QUILLMERE_AUTOPLAY_TRACE="1")
    run = subprocess.run([game, "--headless", "--data-dir", data, "--autoplay", "best", *args],
                         capture_output=True, text=True, env=env)
    if run.returncode != 0:
        sys.exit(f"gallery: the autoplay {' '.join(args)} failed: {run.stdout}{run.stderr}")
    lines = []
    for line in run.stderr.splitlines():
        m = re.match(r"autoplay: frame (\d+)\s*(.*)$", line)
        if m:
            lines.append((int(m.group(1)), m.group(2)))
    return lines


def first(lines, pattern, what, last=False):
    found = [f for f, text in lines if re.search(pattern, text)]
    if not found:
        sys.exit(f"gallery: the trace shows no {what} (/{pattern}/)")
    return found[-1] if last else found[0]


def shoot(game, work, frame, png, *args):
    """Plays to `frame` and writes that frame; returns the data folder the run saved into."""
    data = tempfile.mkdtemp(dir=work)
    subprocess.run([game, "--headless", "--data-dir", data, "--autoplay", "best", *args, "--frames", str(frame),
                    "--screenshot", png], capture_output=True, text=True)
    if not os.path.exists(png):
        sys.exit(f"gallery: no picture at frame {frame} ({' '.join(args)})")
    return data


def halve(png, out):
    """Writes `png` at half size, through an SVG that holds it, since rsvg-convert reads only SVG."""
    b64 = base64.b64encode(open(png, "rb").read()).decode()
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="640" '
           f'height="960"><image width="640" height="960" xlink:href="data:image/png;base64,{b64}"/></svg>')
    subprocess.run(["rsvg-convert", "-w", "320", "-h", "480", "-o", out], input=svg.encode(), check=True)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(REPO, "build", "release")
    game = os.path.join(build, "quillmere")
    if not os.access(game, os.X_OK):
        sys.exit(f"gallery: no game at {game} (run ./play.sh --version first, or name a build folder)")
    if not shutil.which("rsvg-convert"):
        sys.exit("gallery: rsvg-convert (Debian package librsvg2-bin) is needed")
    os.makedirs(OUT, exist_ok=True)
    work = tempfile.mkdtemp(prefix="qm_gallery_")
    try:
        best = trace(game, work)
        bad = trace(game, work, "--autoplay-target", "badend=1", "--autoplay-until", "GameoverScene")
        night_meeting = first(best, r"scene RoundScene: day 1, night", "first night meeting")
        first_night = first(best, r"scene ChangeTimeScene", "night between two days")
        frames = {
            "title": (best, first(best, r"scene TitleScene", "title") + 49),
            "opening": (best, first(best, r"scene OPScene", "opening") + 300),
            "map": (best, first(best, r"scene ResearchScene", "research map") + 45),
            "room": (best, first(best, r"^RoomScene \(floor", "room")),
            # a decision is traced as the question appears; its answers have faded in a second later
            "meeting": (best, first(best, r"Battle at .*: answer", "timed question") + 23),
            "items": (best, first(best, r"Battle at .*: item", "item question") + 17),
            "result": (best, first_night - 48),
            "night": (best, first_night + 72),
            "badend": (bad, first(bad, r"scene ENDScene", "bad end") + 200),
            "ending": (best, first(best, r"scene TitleScene", "return to the title", last=True) - 100),
        }
        for name, _ in SHOTS:
            if name == "notebook":
                continue
            lines, frame = frames[name]
            args = ["--autoplay-target", "badend=1"] if lines is bad else []
            raw = os.path.join(work, name + ".png")
            shoot(game, work, frame, raw, *args)
            halve(raw, os.path.join(OUT, name + ".png"))
            print(f"gallery: {name} at frame {frame}")
        # The notebook: the autoplay's saved game of day 1, resumed from the title, the notebook opened.
        data = shoot(game, work, night_meeting - 30, os.path.join(work, "before.png"))
        raw = os.path.join(work, "notebook.png")
        script = os.path.join(work, "notebook.txt")
        with open(script, "w") as f:
            f.write(f"until TitleScene 200\nwait 70\ntap titleMC.startButton\nuntil ResearchScene 900\nwait 40\n"
                    f"tap noteButton\nwait 30\nshot {raw}\nquit\n")
        subprocess.run([game, "--headless", "--data-dir", data, "--input", script], check=True)
        halve(raw, os.path.join(OUT, "notebook.png"))
        print("gallery: notebook")
        with open(os.path.join(OUT, "gallery.tsv"), "w") as f:
            for name, caption in SHOTS:
                f.write(f"{name}\t{caption}\n")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
