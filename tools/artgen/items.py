# Item pictures: each item of the story as a thing lying on a square of old paper under lamp light,
# 300 x 300, in the scenery's style. Writes assets/art/items/ and assets/library/item_art.json
# ("ItemL" + number; item 11 in stages "ItemL11_<stage>" — stage 2 is drawn in story_art.json — and
# the pictures that room talks open by name: "ItemL_Audio", "ItemL_NotePC" with its screens, "ItemL_Clock").
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
from scenery import WOOD, LAMP, GOLD, LINE, rect, glow

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "assets/art/items")
S = 300
INKL = "#1a120c"


def card(doc, tint="#e8dcc0"):
    rect(doc, 6, 6, S - 12, S - 12, "#2b2436", stroke=GOLD, sw=3, rx=16)
    glow(doc, S / 2, S / 2 - 20, 170, LAMP, 0.25)
    doc.ellipse(S / 2, S - 70, 100, 18, "#000000", opacity=0.35)


def key(doc, c):
    doc.ellipse(100, 150, 36, 36, c, stroke=INKL, sw=LINE)
    doc.ellipse(100, 150, 14, 14, "#2b2436", stroke=INKL, sw=2)
    rect(doc, 132, 142, 110, 16, c, stroke=INKL, sw=LINE)
    rect(doc, 210, 158, 12, 24, c, stroke=INKL, sw=2)
    rect(doc, 230, 158, 10, 18, c, stroke=INKL, sw=2)


def letter(doc, c):
    doc.path("M60 100L240 100L240 220L60 220Z", fill="#f4ecd8", stroke="#8c7a52", sw=LINE)
    doc.path("M60 100L150 170L240 100", stroke="#8c7a52", sw=2.4)
    doc.ellipse(150, 170, 16, 16, c, stroke=INKL, sw=2)


def pen(doc, c):
    doc.path("M80 230L210 80L226 96L96 246Z", fill=c, stroke=INKL, sw=LINE)
    doc.path("M80 230L70 256L96 246Z", fill=GOLD, stroke=INKL, sw=2)
    rect(doc, 196, 78, 30, 10, GOLD, stroke=INKL, sw=1.6)


def bottle(doc, c):
    doc.path("M130 70L170 70L170 110C200 124 206 150 206 180L206 240L94 240L94 180C94 150 100 124 130 110Z",
             fill=c, stroke=INKL, sw=LINE, opacity=0.9)
    rect(doc, 126, 56, 48, 18, "#6a5234", stroke=INKL, sw=2)
    rect(doc, 110, 170, 80, 44, "#f4ecd8", stroke="#8c7a52", sw=1.6)


def photo(doc, c):
    doc.path("M70 90L230 80L240 220L80 232Z", fill="#f4ecd8", stroke="#8c7a52", sw=LINE)
    doc.path("M86 104L220 96L228 190L94 198Z", fill=c, stroke=INKL, sw=1.6)
    doc.ellipse(140, 150, 16, 18, "#2b2436")
    doc.ellipse(180, 148, 16, 18, "#2b2436")


def watch(doc, c):
    rect(doc, 134, 60, 32, 60, "#3a2a1c", stroke=INKL, sw=2)
    rect(doc, 134, 180, 32, 60, "#3a2a1c", stroke=INKL, sw=2)
    doc.ellipse(150, 150, 54, 54, c, stroke=INKL, sw=LINE)
    doc.ellipse(150, 150, 42, 42, "#f4ecd8", stroke=INKL, sw=2)
    doc.path("M150 150L150 120M150 150L172 160", stroke=INKL, sw=3)


def cloth(doc, c):
    doc.path("M60 120C100 90 140 130 180 100C210 80 240 110 246 140L230 230C190 250 140 210 100 236C80 246 60 220 56 200Z",
             fill=c, stroke=INKL, sw=LINE)
    doc.path("M90 150C120 140 150 170 200 150", stroke="#000000", sw=4, opacity=0.25)


def book(doc, c):
    doc.path("M70 90L200 80L226 220L96 232Z", fill=c, stroke=INKL, sw=LINE)
    doc.path("M96 232L100 246L230 234L226 220", fill="#f4ecd8", stroke="#8c7a52", sw=2)
    rect(doc, 120, 120, 60, 8, GOLD)


def phone(doc, c):
    rect(doc, 100, 60, 100, 180, "#1a1a1e", stroke=INKL, sw=LINE, rx=14)
    rect(doc, 110, 76, 80, 140, c, stroke=INKL, sw=1.6, rx=4)
    doc.ellipse(150, 228, 6, 6, "#3a3a40")


def glass(doc, c):
    doc.path("M100 80L200 80L184 230L116 230Z", fill="#cfe0f0", stroke=INKL, sw=LINE, opacity=0.7)
    doc.path("M106 150L194 150L184 230L116 230Z", fill=c, opacity=0.6)


def ring(doc, c):
    doc.ellipse(150, 160, 56, 40, "none", stroke=c, sw=14)
    doc.ellipse(150, 160, 56, 40, "none", stroke=INKL, sw=2)
    doc.path("M136 110L150 90L164 110L150 126Z", fill="#cfe0f0", stroke=INKL, sw=2)


def recorder(doc, c):
    rect(doc, 70, 100, 160, 110, "#2a2a30", stroke=INKL, sw=LINE, rx=10)
    doc.ellipse(115, 150, 26, 26, c, stroke=INKL, sw=2)
    doc.ellipse(185, 150, 26, 26, c, stroke=INKL, sw=2)
    rect(doc, 90, 190, 120, 10, "#e04040", rx=4)


MOTIFS = [key, letter, pen, bottle, photo, watch, cloth, book, phone, glass, ring, recorder]
TINTS = ["#c9a45c", "#8c2a30", "#2a5a3a", "#2ca6e0", "#6a4a5a", "#b06e5c", "#4a3a6a", "#787107", "#da61bf", "#5a7a8a"]


def item(n):
    doc = Doc(S, S)
    card(doc)
    MOTIFS[(n * 5) % len(MOTIFS)](doc, TINTS[n % len(TINTS)])
    return doc.text()


def notebook_stage(stage):
    doc = Doc(S, S)
    card(doc)
    book(doc, "#3a4a6a")
    if stage >= 3:
        doc.path("M110 150L200 140", stroke="#a83232", sw=5, opacity=0.8)
    if stage == 1:
        doc.path("M120 180L190 172", stroke="#8c7a52", sw=2)
    return doc.text()


def laptop(screen):
    doc = Doc(S, S)
    card(doc)
    doc.path("M60 210L240 210L262 240L38 240Z", fill="#3a3a40", stroke=INKL, sw=LINE)
    rect(doc, 70, 80, 160, 126, "#1a1a1e", stroke=INKL, sw=LINE, rx=6)
    rect(doc, 80, 90, 140, 106, ["#1e3a5a", "#24402a", "#402424", "#3a3a24"][screen], stroke=INKL, sw=1.4)
    for k in range(screen + 1):
        rect(doc, 92, 104 + k * 20, 100 - k * 12, 8, "#cfd6e6", opacity=0.8)
    return doc.text()


def clock():
    doc = Doc(S, S)
    card(doc)
    rect(doc, 90, 60, 120, 190, "#3a2a1c", stroke=INKL, sw=LINE, rx=10)
    doc.ellipse(150, 120, 44, 44, "#f4ecd8", stroke=INKL, sw=2.4)
    doc.path("M150 120L150 88M150 120L174 132", stroke=INKL, sw=3)
    doc.path("M150 170L150 220", stroke=GOLD, sw=3)
    doc.ellipse(150, 226, 12, 12, GOLD, stroke=INKL, sw=2)
    return doc.text()


def main():
    os.makedirs(ART, exist_ok=True)
    symbols = {}

    def put(sym, fn, svg):
        open(os.path.join(ART, fn), "w").write(svg)
        symbols[sym] = {"children": [{"picture": "items/" + fn}]}

    for n in range(1, 61):
        if n == 11:
            continue
        put(f"ItemL{n}", f"item{n}.svg", item(n))
    put("ItemL11_1", "item11_1.svg", notebook_stage(1))
    put("ItemL11_3", "item11_3.svg", notebook_stage(3))
    put("ItemL_Audio", "audio.svg", recorder_picture())
    put("ItemL_Clock", "clock.svg", clock())
    frames = []
    for k in range(4):
        fn = f"notepc{k + 1}.svg"
        open(os.path.join(ART, fn), "w").write(laptop(k))
        frames.append("items/" + fn)
    symbols["ItemL_NotePC"] = {"pictureFrames": frames, "scripts": {"1": ["stop"]}}
    body = {"note": "Item pictures, 300 x 300 from the top-left corner. Written by tools/artgen/items.py.", "symbols": symbols}
    open(os.path.join(REPO, "assets/library/item_art.json"), "w").write(json.dumps(body, ensure_ascii=False, indent=1) + "\n")


def recorder_picture():
    doc = Doc(S, S)
    card(doc)
    recorder(doc, "#c9a45c")
    return doc.text()


if __name__ == "__main__":
    main()
