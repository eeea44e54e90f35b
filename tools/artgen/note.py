# The notebook and its story archive, in the scenery's style: the open notebook (leather cover, ruled
# paper), its tabs, item slots, the archive's rows and the day results' score stamps. Writes the pictures
# to assets/art/note/ and the symbols that lay them out to assets/library/note.json (texts are text
# fields; the pictures draw none). Run from anywhere: python3 tools/artgen/note.py
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
import scenery as S
from scenery import rect, glow, WOOD, GOLD

ART = os.path.join(S.ART, "note")
INK = "#3b2a1e"
PAPER_HI = "#f3ead6"
PAPER_LO = "#e2d5b8"
RULE = "#b9a98a"
LEATHER = {"hi": "#6b2a2a", "mid": "#4a1a1c", "dk": "#2a0c0e", "line": "#180607"}
CAST = ["", "Red", "Blue", "Yellow", "Green", "Pink", "White"]
# The members' names as the rules give them (Pro::NAME_STRINGS), for the member buttons' labels.
NAMES = ["", "沈砚秋", "顾清澜", "陆明远", "叶知夏", "唐小棠", "白若溪"]

# The page's content area, in the notebook's coordinates.
AREA_X, AREA_Y, AREA_W, AREA_H = 50, 176, 540, 640


# ----------------------------------------------------------------------------- pictures

def book():
    """The open notebook: a leather cover with stitched edges, a paper block with ruled lines and a
    ribbon marker."""
    w, h = 600, 860
    doc = Doc(w, h)
    g = doc.lin([(0, LEATHER["hi"]), (1, LEATHER["dk"])], 0, 0, 0, h, "userSpaceOnUse")
    rect(doc, 2, 2, w - 4, h - 4, g, stroke=LEATHER["line"], sw=3, rx=26)
    rect(doc, 12, 12, w - 24, h - 24, "none", stroke=GOLD, sw=1.4, rx=20, opacity=0.55)
    d = ""
    for x in range(30, w - 20, 14):
        d += f"M{x} 20L{x + 6} 20M{x} {h - 20}L{x + 6} {h - 20}"
    doc.path(d, stroke="#c9a45c", sw=1.6, opacity=0.5)
    # the paper block, a little darker at its gutter
    pg = doc.lin([(0, PAPER_LO), (0.08, PAPER_HI), (0.92, PAPER_HI), (1, PAPER_LO)], 24, 0, w - 24, 0, "userSpaceOnUse")
    rect(doc, 24, 84, w - 48, h - 120, pg, stroke="#8c7a52", sw=2, rx=8)
    for y in range(120, h - 40, 36):
        doc.path(f"M44 {y}L{w - 44} {y}", stroke=RULE, sw=1, opacity=0.55)
    doc.path(f"M64 92L64 {h - 40}", stroke="#c27b6b", sw=1.2, opacity=0.5)
    # the ribbon hanging out at the bottom
    doc.path(f"M{w - 110} {h - 40}L{w - 110} {h + 0}L{w - 98} {h - 8}L{w - 86} {h}L{w - 86} {h - 40}Z", fill="#7a1f24")
    glow(doc, w / 2, 200, 380, "#fff6de", 0.18)
    return doc.text()


def tab(on):
    w, h = 170, 60
    doc = Doc(w, h)
    fill = PAPER_HI if on else "#c9b690"
    doc.path(f"M4 {h}L14 8C16 3 20 2 26 2L{w - 26} 2C{w - 20} 2 {w - 16} 3 {w - 14} 8L{w - 4} {h}Z",
             fill=fill, stroke="#8c7a52", sw=2)
    if on:
        doc.path(f"M30 12L{w - 30} 12", stroke=GOLD, sw=2)
    else:
        rect(doc, 4, h - 14, w - 8, 14, "#000000", opacity=0.12)
    return doc.text()


def slot():
    w, h = 96, 110
    doc = Doc(w, h)
    rect(doc, 2, 2, w - 4, h - 4, "#efe5cf", stroke="#8c7a52", sw=2, rx=8)
    rect(doc, 8, 8, w - 16, h - 16, "none", stroke=RULE, sw=1, rx=5, opacity=0.8)
    return doc.text()


def row(locked):
    """An archive row: a paper label with a folded corner; a locked one is darker, with a keyhole."""
    w, h = 500, 64
    doc = Doc(w, h)
    fill = "#cbbd9c" if locked else "#f1e7d0"
    doc.path(f"M2 4C2 3 3 2 4 2L{w - 22} 2L{w - 2} 22L{w - 2} {h - 4}C{w - 2} {h - 3} {w - 3} {h - 2} {w - 4} {h - 2}"
             f"L4 {h - 2}C3 {h - 2} 2 {h - 3} 2 {h - 4}Z", fill=fill, stroke="#8c7a52", sw=2)
    doc.path(f"M{w - 22} 2L{w - 22} 22L{w - 2} 22", fill="#b9a98a", stroke="#8c7a52", sw=1.6)
    if locked:
        doc.ellipse(w - 50, 28, 9, 9, "#5a4a3a")
        doc.path(f"M{w - 54} 32L{w - 46} 32L{w - 44} 46L{w - 56} 46Z", fill="#5a4a3a")
    else:
        doc.path(f"M{w - 62} 20L{w - 42} 32L{w - 62} 44Z", fill="#7a1f24", opacity=0.85)
    return doc.text()


def stamp(grade):
    """A day's score stamp, pressed in red ink: three, two or one stars inside a double ring."""
    s = 84
    doc = Doc(s, s)
    ink = {1: "#b3222a", 2: "#a8493a", 3: "#8a6a5a"}[grade]
    doc.ellipse(42, 42, 38, 38, "none", stroke=ink, sw=4, opacity=0.9)
    doc.ellipse(42, 42, 31, 31, "none", stroke=ink, sw=1.6, opacity=0.8)
    stars = 4 - grade
    import math
    for k in range(stars):
        cx = 42 + (k - (stars - 1) / 2) * 20
        pts = []
        for i in range(10):
            r = 9 if i % 2 == 0 else 4
            a = -math.pi / 2 + i * math.pi / 5
            pts.append(f"{f(cx + r * math.cos(a))} {f(44 + r * math.sin(a))}")
        doc.path("M" + "L".join(pts) + "Z", fill=ink, opacity=0.9)
    return doc.text()


def arrow(direction):
    w, h = 64, 56
    doc = Doc(w, h)
    rect(doc, 2, 2, w - 4, h - 4, "#4a1a1c", stroke=GOLD, sw=2, rx=14)
    if direction < 0:
        doc.path("M40 14L22 28L40 42Z", fill="#f2e8d0")
    else:
        doc.path("M24 14L42 28L24 42Z", fill="#f2e8d0")
    return doc.text()


PICTURES = {"note/book.svg": book, "note/tab_on.svg": lambda: tab(True), "note/tab_off.svg": lambda: tab(False),
            "note/slot.svg": slot, "note/row_open.svg": lambda: row(False), "note/row_locked.svg": lambda: row(True),
            "note/stamp1.svg": lambda: stamp(1), "note/stamp2.svg": lambda: stamp(2),
            "note/stamp3.svg": lambda: stamp(3), "note/arrow_left.svg": lambda: arrow(-1),
            "note/arrow_right.svg": lambda: arrow(1)}


# ----------------------------------------------------------------------------- symbols

def text(w, h, size, color=INK, align="left", **extra):
    t = {"width": w, "height": h, "size": size, "color": color, "align": align}
    t.update(extra)
    return t


def label(name, x, y, w, h, size, value, color=INK, align="left", **extra):
    return {"name": name, "x": x, "y": y, "text": text(w, h, size, color, align, text=value, **extra)}


def hit(w, h):
    """An invisible shape under a picture: the button's touch area is known before any picture is
    decoded (and in tests, which decode none)."""
    return {"name": "hit", "shape": [{"rect": [0, 0, w, h], "fill": "#000000", "alpha": 0}]}


def one_frame_each(children):
    """Children shown one per frame: child i only on frame i + 1."""
    out = []
    for i, c in enumerate(children, 1):
        c = dict(c)
        c["track"] = [{"frame": i, "visible": True}] + ([{"frame": i + 1, "visible": False}] if i < len(children) else [])
        out.append(c)
    return out


DAY_NAMES = ["", "第一天", "第二天", "第三天", "第四天", "第五天"]


def symbols():
    sy = {}
    sy["NotePop"] = {"popup": {"frames": 25, "shown": 13, "onShown": ["call noteView finishShowView"],
                               "onClosed": ["call? @scene finishClosePopForNote", "call noteView finishCloseView"]},
                     "children": [{"name": "noteView", "symbol": "NoteView",
                                   "popupTrack": {"opensFrom": {"y": 120, "alpha": 0}, "closesTo": {"y": 60, "alpha": 0}}}]}
    for key, title in (("Item", "物品"), ("Member", "成员"), ("Story", "故事")):
        sy[f"Note{key}Tab"] = {"scripts": {"1": ["stop"]}, "frames": 2, "children": [
            hit(170, 60),
            {"name": "off", "picture": "note/tab_off.svg", "track": [{"frame": 1, "visible": True}, {"frame": 2, "visible": False}]},
            {"name": "on", "picture": "note/tab_on.svg", "track": [{"frame": 1, "visible": False}, {"frame": 2, "visible": True}]},
            label("label", 0, 14, 170, 40, 24, title, align="center", bold=True)]}
    sy["NoteItemSlot"] = {"children": [
        hit(96, 110),
        {"name": "face", "picture": "note/slot.svg"},
        {"name": "noteIconImage", "symbol": "ImageHolder", "x": 10, "y": 7},
        {"name": "badge", "symbol": "NoteBadge", "x": 70, "y": -8}]}
    sy["NoteBadge"] = {"children": [
        {"name": "dot", "shape": [{"roundRect": [0, 0, 40, 24, 12], "fill": "#b3222a", "line": {"width": 1.5, "color": "#f2e8d0"}}]},
        label("label", 0, 1, 40, 22, 14, "新", color="#f2e8d0", align="center", bold=True)]}
    sy["NoteCursor"] = {"children": [{"name": "frame", "shape": [
        {"roundRect": [-4, -4, 104, 118, 10], "line": {"width": 4, "color": "#c9a45c"}}]}]}
    sy["NoteArrowLeft"] = {"children": [hit(64, 56), {"name": "face", "picture": "note/arrow_left.svg"}]}
    sy["NoteArrowRight"] = {"children": [hit(64, 56), {"name": "face", "picture": "note/arrow_right.svg"}]}
    sy["NoteDayLabel"] = {"scripts": {"1": ["stop"]}, "frames": 5, "children": one_frame_each(
        [label("day" + str(d), 0, 0, 150, 34, 20, DAY_NAMES[d] + "的发现", color="#7a1f24") for d in range(1, 6)])}
    sy["NoteItemDetail"] = {"children": [
        {"name": "back", "shape": [{"roundRect": [0, 0, 540, 300, 12], "fill": "#f6efde", "line": {"width": 2, "color": "#8c7a52"}}]},
        {"name": "iconBack", "shape": [{"roundRect": [16, 40, 170, 220, 10], "fill": "#e8dcc0", "line": {"width": 1.5, "color": "#b9a98a"}}]},
        {"name": "itemIcon", "symbol": "ImageHolder", "x": 26, "y": 55},
        {"name": "dayCount", "symbol": "NoteDayLabel", "x": 20, "y": 6},
        label("titleText", 202, 40, 320, 40, 26, "---", bold=True),
        {"name": "rule", "shape": [{"rect": [202, 86, 320, 2], "fill": "#b9a98a"}]},
        label("detailText", 202, 96, 320, 190, 20, "---", multiline=True, wordWrap=True, leading=6)]}
    sy["NoteCloseButton"] = {"children": [
        {"name": "face", "shape": [{"roundRect": [0, 0, 160, 56, 28], "fill": "#4a1a1c", "line": {"width": 2, "color": "#c9a45c"}}]},
        label("label", 0, 12, 160, 34, 24, "合上", color="#f2e8d0", align="center")]}
    sy["NotePageBack"] = {"children": [{"name": "back", "shape": [
        {"roundRect": [0, 0, 140, 48, 24], "fill": "#e8dcc0", "line": {"width": 1.5, "color": "#8c7a52"}}]}]}
    sy["NoteListBack"] = {"children": [{"name": "back", "shape": [
        {"roundRect": [0, 0, 540, 240, 12], "fill": "#efe6d0", "alpha": 0.7, "line": {"width": 1.5, "color": "#b9a98a"}}]}]}
    # members: a card with the member's face, masked to a round frame, and the name
    for m in range(1, 7):
        key = CAST[m]
        sy[f"NoteMemberButton{m}"] = {"children": [
            {"name": "card", "shape": [{"roundRect": [0, 0, 260, 190, 14], "fill": "#f4ecd8", "line": {"width": 2, "color": "#8c7a52"}}]},
            {"name": "ring", "shape": [{"ellipse": [70, 14, 120, 120], "fill": "#d9cba8", "line": {"width": 3, "color": "#c9a45c"}}]},
            {"name": "faceMask", "shape": [{"ellipse": [72, 16, 116, 116], "fill": "#000000"}]},
            # the whole face in the round frame, hair to chin, not the hair and eyes alone
            {"name": "face", "symbol": f"Chara_{key}", "x": 130, "y": 262, "scale": 0.34, "mask": "faceMask"},
            {"name": "name", "symbol": f"NoteMemberName{m}", "x": 0, "y": 140}]}
        sy[f"NoteMemberName{m}"] = {"children": [{"name": "label", "text": text(260, 40, 24, align="center", bold=True, text=NAMES[m])}]}
    sy["NoteMemberList"] = {"children": [
        {"name": f"memberButton{m}", "symbol": f"NoteMemberButton{m}", "x": (m - 1) % 2 * 280, "y": (m - 1) // 2 * 212,
         "mouseChildren": False} for m in range(1, 7)]}
    sy["NoteCharacterList"] = {"scripts": {"1": ["stop"]}, "frames": 6, "children": one_frame_each(
        [{"name": "chara" + str(m), "symbol": f"Chara_{CAST[m]}", "x": 110, "y": 330, "scale": 0.4} for m in range(1, 7)])}
    sy["NoteMemberDetail"] = {"children": [
        {"name": "back", "shape": [{"roundRect": [0, 0, 540, 640, 12], "fill": "#f6efde", "line": {"width": 2, "color": "#8c7a52"}}]},
        {"name": "portraitBack", "shape": [{"roundRect": [14, 14, 200, 316, 10], "fill": "#2a2436"}]},
        {"name": "portraitMask", "shape": [{"roundRect": [14, 14, 200, 316, 10], "fill": "#000000"}]},
        {"name": "characterList", "symbol": "NoteCharacterList", "mask": "portraitMask"},
        label("nameText", 232, 20, 290, 48, 32, "", bold=True),
        label("detailText1", 232, 78, 290, 120, 21, "", multiline=True, leading=8),
        {"name": "serifBack", "shape": [{"roundRect": [232, 214, 290, 112, 10], "fill": "#e8dcc0"}]},
        label("serif", 246, 226, 266, 90, 21, "", color="#7a1f24", multiline=True, leading=8),
        {"name": "rule", "shape": [{"rect": [24, 350, 492, 2], "fill": "#b9a98a"}]},
        label("detailText2", 24, 366, 492, 256, 21, "", multiline=True, wordWrap=True, leading=10)]}

    # the archive: rows in one tall container, scrolled inside a mask
    rows, y = [], 0

    def header(t):
        nonlocal y
        rows.append(label(f"h{len(rows)}", 10, y + 10, 480, 40, 24, t, color="#7a1f24", bold=True))
        y += 52

    header("序章")
    rows.append({"name": "openingButton", "symbol": "StoryOpeningRow", "x": 0, "y": y, "mouseChildren": False}); y += 74
    header("结局")
    for e in (1, 2):
        rows.append({"name": f"endingButton{e}", "symbol": f"StoryEndingRow{e}", "x": 0, "y": y}); y += 74
    for d in range(1, 6):
        header(DAY_NAMES[d])
        rows.append({"name": f"epilogueButton{d}", "symbol": f"StoryDayRow{d}", "x": 0, "y": y, "mouseChildren": False}); y += 74
        rows.append(label(f"suceedLabel{d}", 16, y + 8, 110, 34, 20, "成功率"))
        rows.append(label(f"suceedPer{d}", 120, y + 4, 110, 40, 26, "---%", color="#2a5a3a", bold=True))
        rows.append(label(f"suspicionLabel{d}", 236, y + 8, 110, 34, 20, "怀疑度"))
        rows.append(label(f"suspicionPer{d}", 340, y + 4, 110, 40, 26, "---%", color="#7a1f24", bold=True))
        rows.append({"name": f"scoreStamp{d}", "symbol": "StoryScoreStamp", "x": 420, "y": y - 18}); y += 60
        for b in range(1, 4):
            k = b + 3 * (d - 1)
            rows.append({"name": f"badendButton{k}", "symbol": f"StoryBadendRow{k}", "x": 0, "y": y}); y += 74
    rows.append({"name": "bottomMargin", "shape": [{"rect": [0, y, 10, 20], "fill": "#000000", "alpha": 0}]})
    sy["StoryContainer"] = {"children": rows}
    sy["StoryScoreStamp"] = {"pictureFrames": ["note/stamp1.svg", "note/stamp2.svg", "note/stamp3.svg"],
                             "scripts": {"1": ["stop"]}}

    def two_looks(locked_label, open_label, extra=()):
        return {"frames": 2, "scripts": {"1": ["stop"]}, "children": [
            hit(500, 64),
            {"name": "locked", "picture": "note/row_locked.svg", "track": [{"frame": 1, "visible": True}, {"frame": 2, "visible": False}]},
            {"name": "open", "picture": "note/row_open.svg", "track": [{"frame": 1, "visible": False}, {"frame": 2, "visible": True}]},
            dict(label("lockedLabel", 20, 14, 400, 38, 22, locked_label, color="#6a5a4a"),
                 track=[{"frame": 1, "visible": True}, {"frame": 2, "visible": False}]),
            dict(label("openLabel", 20, 14, 400, 38, 22, open_label),
                 track=[{"frame": 1, "visible": False}, {"frame": 2, "visible": True}])] + list(extra)}

    sy["StoryOpeningRow"] = {"children": [hit(500, 64), {"name": "open", "picture": "note/row_open.svg"},
                                          label("label", 20, 14, 400, 38, 22, "开场 · 那一晚")]}
    for d in range(1, 6):
        sy[f"StoryDayRow{d}"] = {"children": [hit(500, 64), {"name": "open", "picture": "note/row_open.svg"},
                                              label("label", 20, 14, 400, 38, 22, DAY_NAMES[d] + " · 清晨的谈话")]}
    sy["StoryEndingRow1"] = two_looks("结局一 · ？？？", "结局一 · 沉默的渡口")
    sy["StoryEndingRow2"] = two_looks("结局二 · ？？？", "结局二 · 她想听的那句话")
    for k in range(1, 16):
        sy[f"StoryBadendRow{k}"] = two_looks(f"No.{k}  ？？？", f"No.{k}",
                                             [label("titleText", 96, 14, 330, 38, 22, "", bold=True)])
    sy["StoryMeterBar"] = {"children": [{"name": "bar", "shape": [{"roundRect": [0, 0, 10, 640, 5], "fill": "#b9a98a", "alpha": 0.6}]}]}
    sy["StoryMeterKnob"] = {"children": [{"name": "knob", "shape": [{"roundRect": [-9, -30, 18, 60, 9], "fill": "#7a1f24"}]}]}
    sy["StoryAria"] = {"children": [
        {"name": "storyMask", "shape": [{"rect": [0, 0, 516, AREA_H], "fill": "#000000"}]},
        {"name": "container", "symbol": "StoryContainer", "x": 8, "y": 0, "mask": "storyMask"},
        {"name": "sideBar", "symbol": "StoryMeterBar", "x": 526, "y": 0},
        {"name": "sideCurcle", "symbol": "StoryMeterKnob", "x": 531, "y": 30}]}

    grid = []
    for s in range(1, 11):
        grid.append({"name": f"itemButton{s}", "symbol": "NoteItemSlot",
                     "x": AREA_X + 14 + (s - 1) % 5 * 104, "y": AREA_Y + 12 + (s - 1) // 5 * 116})
    sy["NoteView"] = {"children": [
        {"name": "book", "picture": "note/book.svg", "x": 20, "y": 60},
        {"name": "itemTabButton", "symbol": "NoteItemTab", "x": 60, "y": 88},
        {"name": "memberTabButton", "symbol": "NoteMemberTab", "x": 235, "y": 88},
        {"name": "storyTabButton", "symbol": "NoteStoryTab", "x": 410, "y": 88},
        {"name": "itemListBack", "symbol": "NoteListBack", "x": AREA_X, "y": AREA_Y}] + grid + [
        {"name": "cursor", "symbol": "NoteCursor", "x": -1000, "y": -1000},
        {"name": "leftArrow", "symbol": "NoteArrowLeft", "x": AREA_X + 40, "y": AREA_Y + 252},
        {"name": "pageTextBack", "symbol": "NotePageBack", "x": 250, "y": AREA_Y + 256},
        dict(label("pageText", 250, AREA_Y + 262, 140, 40, 24, "1/5", align="center", bold=True)),
        {"name": "rightArrow", "symbol": "NoteArrowRight", "x": AREA_X + AREA_W - 104, "y": AREA_Y + 252},
        {"name": "itemDetailAria", "symbol": "NoteItemDetail", "x": AREA_X, "y": AREA_Y + 330},
        {"name": "memberListAria", "symbol": "NoteMemberList", "x": AREA_X, "y": AREA_Y},
        {"name": "memberDetailAria", "symbol": "NoteMemberDetail", "x": AREA_X, "y": AREA_Y},
        {"name": "storyAria", "symbol": "StoryAria", "x": AREA_X + 4, "y": AREA_Y},
        # Above the footer banner, which covers the stage's bottom 100 units.
        {"name": "closeButton", "symbol": "NoteCloseButton", "x": 248, "y": 808, "scale": 0.9, "mouseChildren": False}]}
    return sy


def main():
    os.makedirs(ART, exist_ok=True)
    for name, fn in PICTURES.items():
        open(os.path.join(S.ART, name), "w").write(fn())
    note = ("The notebook (NoteView, in its 25-frame popup NotePop) with its item, member and story tabs, and the "
            "story archive (StoryAria). Written by tools/artgen/note.py, with the art in assets/art/note.")
    out = {"note": note, "symbols": symbols()}
    open(os.path.join(S.REPO, "assets/library/note.json"), "w").write(json.dumps(out, ensure_ascii=False, indent=1) + "\n")
    print("wrote assets/art/note and assets/library/note.json")


if __name__ == "__main__":
    main()
