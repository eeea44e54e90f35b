# The meeting's art and layouts: the suspicion meter, the rise and fall runs, the succeed banner, the
# result card with its three stamps, the item choice, the item detail, the item bar and the presented
# item's marker, in the scenery's style (outlined shapes, dark wood and wallpaper, lamp light and gold).
# Writes assets/art/round/*.svg, assets/library/round.json and assets/library/item_views.json.
# Pictures carry no text; every word is a text field in the symbols.
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
from scenery import rect, glow, vignette, dining_table, WOOD, PAPER, LAMP, GOLD, LINE

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "assets/art/round")
INK = "#120a06"
CREAM = "#f2e8d0"
NIGHT = "#1d2340"
# Meter colours by step (the rule book's MATER_COLOR_1 to 10).
STEP = {1: "#13D007", 2: "#13D007", 3: "#13D007", 4: "#13D007", 5: "#A7CC21", 6: "#F6E607", 7: "#FDC701",
        8: "#E79414", 9: "#F0550B", 10: "#FD0601"}


# ----------------------------------------------------------------------------- pictures

def meter_back():
    """The meter's case: a dark wooden plaque with a gold rim and an eye motif at its left."""
    d = Doc(480, 84)
    rect(d, 2, 2, 476, 80, WOOD["dk"], stroke=INK, sw=3, rx=16)
    rect(d, 8, 8, 464, 68, "none", stroke=GOLD, sw=1.6, opacity=0.7, rx=12)
    # the watching eye: the group's gaze
    d.path("M22 42C34 26 58 26 70 42C58 58 34 58 22 42Z", fill="#e8dcc0", stroke=INK, sw=2)
    d.ellipse(46, 42, 9, 9, "#6a2030", stroke=INK, sw=1.6)
    d.ellipse(46, 42, 3.5, 3.5, INK)
    # the well of the steps, leaving the percentage room inside the rim
    rect(d, 80, 32, 270, 40, "#0c0b11", stroke=INK, sw=2, rx=8)
    return d.text()


def meter_bar(n):
    """Step n of the meter: n of ten cells lit in the step's colour, the rest dark."""
    d = Doc(266, 36)
    for i in range(10):
        x = 5 + i * 26
        lit = i < n
        col = STEP[n] if lit else "#2a2533"
        rect(d, x, 5, 22, 26, col, stroke=INK, sw=1.4, rx=4, opacity=1 if lit else 0.9)
        if lit:
            rect(d, x + 3, 8, 16, 7, "#ffffff", opacity=0.28, rx=3)
    return d.text()


def arrow(up):
    """The rise or fall of suspicion: a heavy chevron with its glow (red rising, green falling)."""
    d = Doc(240, 240)
    col, dark = ("#d8342a", "#5a0c08") if up else ("#2fbf5a", "#0a3a18")
    glow(d, 120, 120, 118, col, 0.55)
    s = 1 if up else -1  # the apex points the way suspicion goes
    for k, off in enumerate((-34, 22)):
        y = 120 + s * off
        d.path(f"M40 {f(y + s * 40)}L120 {f(y - s * 30)}L200 {f(y + s * 40)}L200 {f(y + s * 74)}L120 {f(y + s * 6)}"
               f"L40 {f(y + s * 74)}Z", fill=col if k == 0 else dark, stroke=INK, sw=3, opacity=1 if k == 0 else 0.85)
    return d.text()


def banner():
    """The succeed banner: a gold ribbon across the stage with folded ends and a leaf at each end."""
    d = Doc(600, 200)
    d.path("M20 70L80 60L80 150L20 140L44 105Z", fill="#7a5a24", stroke=INK, sw=2.4)
    d.path("M580 70L520 60L520 150L580 140L556 105Z", fill="#7a5a24", stroke=INK, sw=2.4)
    rect(d, 70, 40, 460, 120, d.lin([(0, "#e6c46e"), (1, "#a47a30")], 0, 40, 0, 160, "userSpaceOnUse"),
         stroke=INK, sw=3, rx=10)
    rect(d, 82, 52, 436, 96, "none", stroke="#fff2c8", sw=1.6, opacity=0.6, rx=6)
    # a small leaf at each end of the ribbon's face
    for side in (-1, 1):
        x = 300 + side * 200
        d.path(f"M{x} 100C{x + side * 14} 86 {x + side * 30} 88 {x + side * 38} 100C{x + side * 30} 112 {x + side * 14} 114 {x} 100Z",
               fill="#5a7a2a", stroke=INK, sw=1.6)
    glow(d, 300, 100, 200, LAMP, 0.25)
    return d.text()


def card():
    """The result card: an old sheet of the club's notebook paper on a dark mount."""
    d = Doc(540, 660)
    rect(d, 4, 4, 532, 652, "#2b2436", stroke=INK, sw=3, rx=18)
    rect(d, 18, 18, 504, 624, d.lin([(0, "#f4ecd8"), (1, "#e2d4b4")], 0, 18, 0, 642, "userSpaceOnUse"),
         stroke="#8c7a52", sw=2, rx=10)
    for y in range(150, 600, 46):
        rect(d, 44, y, 452, 1.4, "#8c7a52", opacity=0.35)
    rect(d, 64, 18, 1.6, 624, "#a83232", opacity=0.35)
    d.path("M160 108L380 108", stroke=GOLD, sw=2)
    d.ellipse(270, 108, 6, 6, GOLD)
    return d.text()


def stamp(k):
    """Result stamp k: 1 a gold seal with a star, 2 a red seal, 3 a faded grey seal with a crack."""
    d = Doc(180, 180)
    col, ring = {1: ("#c9962c", "#7a5a10"), 2: ("#b8322a", "#6a100c"), 3: ("#7d7a82", "#3a383e")}[k]
    d.ellipse(90, 90, 82, 82, "none", stroke=col, sw=9, opacity=0.9)
    d.ellipse(90, 90, 66, 66, "none", stroke=col, sw=3, opacity=0.85)
    if k == 1:
        pts = []
        for i in range(10):
            r = 22 if i % 2 == 0 else 10
            a = math.radians(-90 + i * 36)
            pts.append(f"{f(90 + r * math.cos(a))} {f(34 + r * math.sin(a))}")
        d.path("M" + "L".join(pts) + "Z", fill=col, opacity=0.9)
    if k == 3:
        d.path("M40 30L70 70L60 100L96 150", stroke="#f4ecd8", sw=4, opacity=0.8)
    return d.text()


def slot():
    """One slot of the item choice: a recessed velvet tray in a wooden frame."""
    d = Doc(104, 124)
    rect(d, 2, 2, 100, 120, WOOD["mid"], stroke=INK, sw=2.4, rx=10)
    rect(d, 9, 9, 86, 106, d.lin([(0, "#3a1e22"), (1, "#241216")], 0, 9, 0, 115, "userSpaceOnUse"),
         stroke="#12080a", sw=1.6, rx=6)
    rect(d, 12, 12, 80, 6, "#ffffff", opacity=0.06, rx=3)
    return d.text()


def marker():
    """The presented item's marker: a lamp-lit round frame the item sits in while the group reacts."""
    d = Doc(300, 300)
    glow(d, 150, 150, 148, LAMP, 0.45)
    d.ellipse(150, 150, 126, 126, "#241a12", stroke=GOLD, sw=6)
    d.ellipse(150, 150, 114, 114, "none", stroke="#fff2c8", sw=1.6, opacity=0.5)
    return d.text()


def panel(w, h):
    """A popup panel: dark night-blue board with the gold rim the other popups use."""
    d = Doc(w, h)
    rect(d, 3, 3, w - 6, h - 6, NIGHT, stroke=INK, sw=3, rx=24)
    rect(d, 12, 12, w - 24, h - 24, "none", stroke=GOLD, sw=2, opacity=0.75, rx=18)
    for cx, cy in ((30, 30), (w - 30, 30), (30, h - 30), (w - 30, h - 30)):
        d.ellipse(cx, cy, 5, 5, GOLD, opacity=0.8)
    return d.text()


def day_ornament():
    """The day-start title's ornament: a gold rule with a diamond and two curls."""
    d = Doc(480, 40)
    d.path("M20 20L200 20M280 20L460 20", stroke=GOLD, sw=2)
    d.path("M240 6L254 20L240 34L226 20Z", fill=GOLD, stroke=INK, sw=1.4)
    d.path("M200 20C210 8 222 10 222 20C222 28 212 28 210 22", stroke=GOLD, sw=2)
    d.path("M280 20C270 8 258 10 258 20C258 28 268 28 270 22", stroke=GOLD, sw=2)
    return d.text()


def table_front():
    """The dining room's long table alone, on the same canvas as bg/round.svg, so that the members can
    sit behind it at night; it carries the room's vignette where it lies."""
    W, H = 720, 1080
    d = Doc(W, H)
    dining_table(d)
    d.add(f'<g clip-path="url(#{d.clip("M70 586L650 586L712 668L720 830L0 830L8 668Z")})">')
    vignette(d, W, H, 0.7)
    d.add("</g>")
    return d.text()


PICTURES = {
    "table_front.svg": table_front,
    "meter_back.svg": meter_back,
    "arrow_up.svg": lambda: arrow(True),
    "arrow_down.svg": lambda: arrow(False),
    "banner.svg": banner,
    "card.svg": card,
    "slot.svg": slot,
    "marker.svg": marker,
    "panel_grid.svg": lambda: panel(600, 560),
    "panel_detail.svg": lambda: panel(560, 640),
    "panel_retry.svg": lambda: panel(520, 300),
    "day_ornament.svg": day_ornament,
}
for _n in range(1, 11):
    PICTURES[f"meter{_n}.svg"] = (lambda n=_n: meter_bar(n))
for _k in range(1, 4):
    PICTURES[f"stamp{_k}.svg"] = (lambda k=_k: stamp(k))


# ----------------------------------------------------------------------------- symbols

def txt(name, x, y, w, h, size, color=CREAM, text="", align="center", **more):
    t = {"width": w, "height": h, "size": size, "color": color, "align": align, "text": text}
    t.update(more)
    return {"name": name, "x": x, "y": y, "text": t}


def button(label, w=200, h=64, fill="#2b2436"):
    return {"children": [
        {"name": "face", "shape": [{"roundRect": [0, 0, w, h, h / 2], "fill": fill, "line": {"width": 2, "color": GOLD}},
                                   {"roundRect": [6, 6, w - 12, h - 12, h / 2 - 6],
                                    "line": {"width": 1, "color": GOLD, "alpha": 0.35}}]},
        txt("label", 0, (h - 34) / 2, w, 34, 24 if h >= 56 else 20, text=label),
    ]}


FULL = [-400, -600, 1440, 2160]
OPEN = {"opensFrom": {"alpha": 0, "scale": 0.85}, "closesTo": {"alpha": 0, "scale": 0.9}}


def shown_on(frame, last):
    """A track that shows a child only on its own frame of a `last`-frame clip."""
    t = []
    if frame > 1:
        t.append({"frame": 1, "visible": False})
    t.append({"frame": frame, "visible": True})
    if frame < last:
        t.append({"frame": frame + 1, "visible": False})
    return t


def symbols_round():
    s = {}
    days = ["第一天", "第二天", "第三天", "第四天", "第五天"]
    s["RoundDayTitle"] = {"frames": 5, "scripts": {"1": ["stop"]}, "children": [
        dict(txt(f"day{i}", -240, -40, 480, 80, 60, "#f0c070", d, bold=True), track=shown_on(i, 5))
        for i, d in enumerate(days, 1)]}
    s["RoundStartDayAnime"] = {
        "frames": 66, "scripts": {"1": ["stop"], "66": ["stop", "call @scene finishDayAnimation"]},
        "children": [
            {"name": "veil", "shape": [{"rect": FULL, "fill": "#07060b"}],
             "track": [{"frame": 1, "alpha": 0.0}, {"frame": 2, "alpha": 0.0, "tween": True}, {"frame": 10, "alpha": 0.92}]},
            {"name": "ornamentTop", "picture": "round/day_ornament.svg", "x": 80, "y": 340,
             "track": [{"frame": 1, "visible": False}, {"frame": 8, "alpha": 0, "tween": True}, {"frame": 20, "alpha": 1}]},
            {"name": "dayTitle", "symbol": "RoundDayTitle", "x": 320, "y": 430,
             "track": [{"frame": 1, "visible": False}, {"frame": 10, "alpha": 0, "scale": 1.3, "tween": True},
                       {"frame": 24, "alpha": 1, "scale": 1}]},
            {"name": "titleText", "x": 70, "y": 500,
             "text": {"width": 500, "height": 44, "size": 28, "color": "#cfd6e6", "align": "center",
                      "text": "离众人离开宅邸还剩 value 天"}},
            {"name": "titleMask", "shape": [{"rect": [0, 0, 500, 44], "fill": "#ffffff"}], "x": 70, "y": 500,
             "track": [{"frame": 1, "scaleX": 0.0}, {"frame": 24, "scaleX": 0.0, "tween": True}, {"frame": 44, "scaleX": 1}]},
            {"name": "ornamentBottom", "picture": "round/day_ornament.svg", "x": 80, "y": 560,
             "track": [{"frame": 1, "visible": False}, {"frame": 8, "alpha": 0, "tween": True}, {"frame": 20, "alpha": 1}]},
            dict(txt("hint", 70, 800, 500, 36, 22, "#a59f8f", "点击画面开始"),
                 track=[{"frame": 1, "visible": False}, {"frame": 50, "alpha": 0, "tween": True}, {"frame": 66, "alpha": 1}]),
        ]}
    # the title's mask: the text is revealed left to right
    s["RoundStartDayAnime"]["children"][3]["mask"] = "titleMask"
    figures = [("Blue", -200, 230, 0.44), ("Green", 200, 230, 0.44), ("Yellow", -100, 250, 0.48),
               ("Pink", 100, 250, 0.46), ("Red", 0, 262, 0.5)]
    s["RoundLineUp"] = {
        "frames": 15, "scripts": {"1": ["stop"], "15": ["stop", "call @scene finishFadeCharaAnime"]},
        "children": [dict({"name": k, "symbol": "Chara_" + k, "x": x, "y": y, "scale": sc},
                          track=[{"frame": 1, "alpha": 1}, {"frame": 2, "alpha": 1, "tween": True}, {"frame": 15, "alpha": 0}])
                     for k, x, y, sc in figures]}
    # The night's dining room: the five members sit along the table until a talk changes the background.
    seated = [("Blue", 112, 0.28), ("Yellow", 214, 0.3), ("Red", 320, 0.31), ("Pink", 426, 0.3), ("Green", 528, 0.28)]
    s["BgRoundMeeting"] = {"children": [{"name": "lounge", "symbol": "BgRound"}] + [
        {"name": k, "symbol": "Chara_" + k, "x": x, "y": 640, "scale": sc, "alpha": 0.92} for k, x, sc in seated] + [
        {"name": "table", "picture": "round/table_front.svg", "x": -40, "y": -60}]}
    s["RoundBack"] = {"children": [{"name": "image", "symbol": "BgRoundMeeting", "x": -320, "y": -480}]}
    # The dining table's front on its place in BgRoundMeeting, about the same centre as RoundBack.
    s["RoundTableFront"] = {"children": [{"name": "image", "picture": "round/table_front.svg", "x": -360, "y": -540}]}
    s["RoundMeterBar"] = {"pictureFrames": [f"round/meter{n}.svg" for n in range(1, 11)], "scripts": {"1": ["stop"]}}
    s["RoundMeter"] = {"children": [
        {"name": "case", "picture": "round/meter_back.svg", "x": -240, "y": -42},
        txt("label", -158, -36, 200, 24, 16, "#c9a45c", "怀疑度", align="left"),
        {"name": "mater", "symbol": "RoundMeterBar", "x": -158, "y": -8},
        txt("valueText", 110, -20, 110, 44, 28, "#A7CC21", "50％", align="right", bold=True),
    ]}
    s["RoundMeterAnime"] = {"frames": 8, "scripts": {"1": ["stop"], "8": ["stop"]}, "children": [
        {"name": "suspicion", "symbol": "RoundMeter",
         "track": [{"frame": 1, "scale": 1}, {"frame": 2, "scale": 1.05, "tween": True}, {"frame": 8, "scale": 1}]}]}

    def run(up):
        op = "Up" if up else "Down"
        word = "怀疑度上升！" if up else "怀疑度下降"
        color = "#ff6a5a" if up else "#7ee08a"
        y0, y1 = (560, 360) if up else (300, 500)
        return {
            "frames": 62,
            "scripts": {"1": ["stop"], "16": [f"call @scene redrawFor{op}Suspicion"],
                        "62": ["stop", f"call @scene finish{op}AnimationForSuspicion"]},
            "children": [
                {"name": "tint", "shape": [{"rect": FULL, "fill": "#3a0606" if up else "#062a10"}],
                 "track": [{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0, "tween": True}, {"frame": 10, "alpha": 0.45},
                           {"frame": 44, "alpha": 0.45, "tween": True}, {"frame": 62, "alpha": 0}]},
                {"name": "arrow", "picture": f"round/arrow_{'up' if up else 'down'}.svg", "x": 320, "y": y0,
                 "anchor": "center",
                 "track": [{"frame": 1, "visible": False}, {"frame": 2, "alpha": 0, "y": y0, "tween": True},
                           {"frame": 16, "alpha": 1, "y": y1}, {"frame": 44, "alpha": 1, "tween": True},
                           {"frame": 62, "alpha": 0}]},
                dict(txt("caption", 70, 620, 500, 60, 44, color, word, bold=True),
                     track=[{"frame": 1, "visible": False}, {"frame": 14, "alpha": 0, "scale": 1, "tween": True},
                            {"frame": 20, "alpha": 1}, {"frame": 48, "alpha": 1, "tween": True}, {"frame": 62, "alpha": 0}]),
            ]}
    s["RoundUpSuspicionAnime"] = run(True)
    s["RoundDownSuspicionAnime"] = run(False)
    s["RoundSucceedAnime"] = {
        "frames": 75, "scripts": {"1": ["stop"], "75": ["stop", "call @scene finishSucceedAnimation"]},
        "children": [
            {"name": "veil", "shape": [{"rect": FULL, "fill": "#07060b"}],
             "track": [{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0, "tween": True}, {"frame": 14, "alpha": 0.7}]},
            {"name": "banner", "picture": "round/banner.svg", "x": 320, "y": 440, "anchor": "center",
             "track": [{"frame": 1, "visible": False}, {"frame": 6, "alpha": 0, "scaleX": 0.2, "tween": True},
                       {"frame": 18, "alpha": 1, "scaleX": 1}, {"frame": 60, "alpha": 1, "tween": True},
                       {"frame": 75, "alpha": 0}]},
            dict(txt("caption", 110, 412, 420, 56, 40, "#2b1a08", "今夜平安度过", bold=True),
                 track=[{"frame": 1, "visible": False}, {"frame": 14, "alpha": 0, "tween": True}, {"frame": 22, "alpha": 1},
                        {"frame": 60, "alpha": 1, "tween": True}, {"frame": 75, "alpha": 0}]),
            dict(txt("sub", 70, 560, 500, 36, 24, CREAM, "没有人看穿你的秘密……暂时。"),
                 track=[{"frame": 1, "visible": False}, {"frame": 26, "alpha": 0, "tween": True}, {"frame": 36, "alpha": 1},
                        {"frame": 60, "alpha": 1, "tween": True}, {"frame": 75, "alpha": 0}]),
        ]}
    looks = [("完美", "#c9962c"), ("过关", "#b8322a"), ("危险", "#6d6a72")]
    s["RoundStampImage"] = {"frames": 3, "scripts": {"1": ["stop"]}, "children": [
        c for k in range(1, 4) for c in (
            {"name": f"seal{k}", "picture": f"round/stamp{k}.svg", "x": -90, "y": -90, "track": shown_on(k, 3)},
            dict(txt(f"word{k}", -80, -28, 160, 60, 44, looks[k - 1][1], looks[k - 1][0], bold=True), track=shown_on(k, 3)))]}
    s["RoundStamp"] = {"children": [{"name": "image", "symbol": "RoundStampImage", "rotation": -12}]}
    s["RoundOKButton"] = button("确定", 220, 70)
    s["RoundResultView"] = {
        "frames": 90,
        "scripts": {"1": ["stop"], "2": ["hide suceedPer", "hide suspicionPer", "hide okButton"],
                    "16": ["call @scene playResultSound shu"], "35": ["show suceedPer"],
                    "45": ["call @scene playResultSound shu"], "63": ["show suspicionPer"],
                    "80": ["call @scene playResultSound don"],
                    "90": ["stop", "show okButton", "call @scene finishResultAnimation"]},
        "children": [
            {"name": "veil", "shape": [{"rect": FULL, "fill": "#07060b", "alpha": 0.8}]},
            {"name": "card", "picture": "round/card.svg", "x": 50, "y": 140},
            txt("title", 50, 196, 540, 50, 34, "#2b2436", "会议结果", bold=True),
            txt("sucLabel", 110, 300, 200, 40, 26, "#4a3f52", "成功率", align="left"),
            txt("susLabel", 110, 420, 200, 40, 26, "#4a3f52", "怀疑度", align="left"),
            txt("suceedPer", 300, 286, 200, 64, 52, "#2b2436", "100%", align="right", bold=True),
            txt("suspicionPer", 300, 406, 200, 64, 52, "#a83232", "0%", align="right", bold=True),
            {"name": "stamp2", "symbol": "RoundStamp", "x": 470, "y": 240, "scale": 0.45,
             "track": [{"frame": 1, "visible": False}, {"frame": 80, "alpha": 0, "tween": True}, {"frame": 84, "alpha": 1}]},
            {"name": "stamp", "symbol": "RoundStamp", "x": 320, "y": 590,
             "track": [{"frame": 1, "visible": False}, {"frame": 76, "alpha": 0, "scale": 2.2, "tween": True},
                       {"frame": 80, "alpha": 1, "scale": 1}]},
            {"name": "adBack", "shape": [{"roundRect": [60, 820, 520, 120, 12], "fill": "#1d1a28"}], "visible": False},
            {"name": "ad", "x": 65, "y": 825, "shape": [{"rect": [0, 0, 510, 110], "fill": "#000000", "alpha": 0}], "visible": False},
            {"name": "okButton", "symbol": "RoundOKButton", "x": 210, "y": 700, "mouseChildren": False},
        ]}
    s["RoundEpilogue"] = {"children": [
        {"name": "back", "shape": [{"rect": FULL, "fill": "#000000"}], "alpha": 0},
        # tall enough for a whole closing text: the typewriter would scroll its first lines away unread
        {"name": "ornament", "picture": "round/day_ornament.svg", "x": 80, "y": 200, "alpha": 0.7},
        {"name": "epilogueText", "x": 60, "y": 250,
         "text": {"width": 520, "height": 556, "size": 22, "color": CREAM, "multiline": True, "wordWrap": True,
                  "leading": 8}},
        txt("hint", 70, 820, 500, 30, 20, "#6a6474", "点击继续"),
    ]}
    s["RoundItemSlot"] = {"children": [
        {"name": "hit", "shape": [{"roundRect": [-52, -62, 104, 124, 10], "fill": "#000000", "alpha": 0}]},
        {"name": "frame", "picture": "round/slot.svg", "x": -52, "y": -62},
        {"name": "iconImage", "shape": [{"rect": [0, 0, 1, 1], "fill": "#000000", "alpha": 0}], "x": 0, "y": 0},
    ]}
    # iconImage must be a holder the code fills: a sprite symbol of its own
    s["RoundIconHolder"] = {"children": []}
    # item pictures are 300 x 300: a quarter of one sits in the middle of the tray
    s["RoundItemSlot"]["children"][2] = {"name": "iconImage", "symbol": "RoundIconHolder", "x": -37.5, "y": -37.5}
    s["RoundArrow"] = {"children": [
        {"name": "face", "shape": [{"ellipse": [0, 0, 56, 56], "fill": "#2b2436", "line": {"width": 2, "color": GOLD}}]},
    ]}
    s["RoundArrowRight"] = {"children": [
        {"name": "face", "symbol": "RoundArrow"},
        {"name": "mark", "shape": [{"rect": [0, 0, 1, 1], "fill": GOLD, "alpha": 0}]},
        txt("label", 0, 8, 56, 40, 26, GOLD, "▶"),
    ]}
    s["RoundArrowLeft"] = {"children": [
        {"name": "face", "symbol": "RoundArrow"},
        txt("label", 0, 8, 56, 40, 26, GOLD, "◀"),
    ]}
    bar = [{"name": "plate", "shape": [{"roundRect": [0, 0, 640, 92, 0], "fill": "#0c0b11", "alpha": 0.78},
                                       {"rect": [0, 91, 640, 1], "fill": GOLD, "alpha": 0.5}]},
           txt("label", 6, 30, 80, 30, 18, "#a59f8f", "证物")]
    for j in range(1, 6):
        bar.append({"name": f"item{j}", "symbol": "RoundItemSlot", "x": 80 + j * 84, "y": 46, "scale": 0.66,
                    "mouseEnabled": False})
    bar += [{"name": "leftArrow", "symbol": "RoundArrowLeft", "x": 82, "y": 18, "mouseChildren": False},
            {"name": "rightArrow", "symbol": "RoundArrowRight", "x": 576, "y": 18, "mouseChildren": False}]
    s["RoundItemBar"] = {"children": bar}
    s["RoundUseItemAnime"] = {
        "frames": 8, "scripts": {"1": ["stop"], "8": ["stop"]},
        "children": [{"name": "itemIcon", "symbol": "RoundMarker",
                      "track": [{"frame": 1, "scale": 0.2, "alpha": 0}, {"frame": 2, "scale": 0.2, "alpha": 0, "tween": True},
                                {"frame": 8, "scale": 0.62, "alpha": 1}]}]}
    s["RoundMarker"] = {"children": [
        {"name": "ring", "picture": "round/marker.svg", "x": -150, "y": -150},
        {"name": "keyItemIconImage", "symbol": "RoundIconHolder", "x": -75, "y": -75},
        {"name": "captionBack", "shape": [{"roundRect": [-90, 120, 180, 40, 20], "fill": "#0c0b11", "alpha": 0.85,
                                           "line": {"width": 1.5, "color": GOLD}}]},
        txt("caption", -90, 124, 180, 32, 20, "#f0c070", "出示的证物"),
    ]}
    s["RoundRetryButton"] = button("放弃", 120, 52)
    s["RoundSkipButton"] = button("跳过", 120, 52)
    s["RoundRetryView"] = {"children": [
        {"name": "panel", "picture": "round/panel_retry.svg", "x": -260, "y": -150},
        txt("question", -220, -100, 440, 90, 26, CREAM, "放弃今晚的会议吗？<br><font size=\"20\" color=\"#a59f8f\">将直接进入游戏结束。</font>",
            html=True, multiline=True),
        {"name": "yesButton", "symbol": "TitleSmallButtonYes", "x": -220, "y": 30, "mouseChildren": False},
        {"name": "noButton", "symbol": "TitleSmallButtonNo", "x": 20, "y": 30, "mouseChildren": False},
    ]}
    s["RoundRetryPop"] = {"popup": {}, "children": [
        {"name": "retryView", "symbol": "RoundRetryView", "x": 320, "y": 480, "popupTrack": OPEN}]}
    grid = [{"name": "panel", "picture": "round/panel_grid.svg", "x": 20, "y": 130},
            txt("title", 20, 162, 600, 44, 30, "#f0c070", "出示证物", bold=True),
            txt("hint", 20, 208, 600, 30, 20, "#a59f8f", "选择一件证物查看，再决定是否出示")]
    for k in range(1, 11):
        col, row = (k - 1) % 5, (k - 1) // 5
        grid.append({"name": f"item{k}", "symbol": "RoundItemSlot", "x": 104 + col * 108, "y": 320 + row * 136})
    grid += [{"name": "cursor", "shape": [{"roundRect": [-56, -66, 112, 132, 12], "line": {"width": 4, "color": LAMP}}],
              "x": -1000, "y": -1000},
             {"name": "logButton", "symbol": "RoundLogButton", "x": 440, "y": 606, "mouseChildren": False},
             {"name": "adBack", "shape": [{"roundRect": [60, 800, 520, 120, 12], "fill": "#1d1a28"}], "visible": False},
             {"name": "ad", "x": 65, "y": 805, "shape": [{"rect": [0, 0, 510, 110], "fill": "#000000", "alpha": 0}], "visible": False}]
    s["RoundLogButton"] = button("记录", 140, 52)
    s["UseItemView"] = {"children": grid}
    s["UseItemPop"] = {"popup": {"onShown": ["call useItemView finishShowUseItemView"],
                                 "onClosed": ["call useItemView finishCloseUseItemView"]},
                       "children": [{"name": "useItemView", "symbol": "UseItemView", "popupTrack": OPEN}]}
    # NoTouchView, the full-stage touch blocker, is the investigation's (research.json)
    s["RoundSpeakHolder"] = {"children": [{"name": "speakFrame", "symbol": "SpeakFrame", "x": 20, "y": 700}]}
    s["RoundScene"] = {"children": [
        {"name": "back", "symbol": "RoundBack", "x": 320, "y": 480},
        {"name": "charaAnime", "symbol": "RoundLineUp", "x": 320, "y": 480},
        # The speaker sits behind the dining table: its front is drawn again over the portrait (the
        # scene keeps it on the background's place and shows it only over the dining room), and nothing of
        # the portrait shows below the table's edge. The portrait's head stays below the meter.
        {"name": "charaSpeakPop", "symbol": "CharaSpeakPop", "x": 320, "y": 800, "mask": "portraitMask"},
        {"name": "portraitMask", "shape": [{"rect": [-400, -600, 1440, 1256], "fill": "#000000"}]},
        {"name": "tableFront", "symbol": "RoundTableFront", "x": 320, "y": 480, "mouseEnabled": False},
        {"name": "useItemAnime", "symbol": "RoundUseItemAnime", "x": 536, "y": 590},
        {"name": "speakFrameAnime", "symbol": "RoundSpeakHolder"},
        {"name": "suspicionAnime", "symbol": "RoundMeterAnime", "x": 390, "y": 236},
        {"name": "itemList", "symbol": "RoundItemBar", "y": 100},
        {"name": "headerMC", "symbol": "Header"},
        {"name": "retryButton", "symbol": "RoundRetryButton", "x": 20, "y": 196, "mouseChildren": False},
        {"name": "skipButton", "symbol": "RoundSkipButton", "x": 500, "y": 24, "mouseChildren": False},
        {"name": "upSuspicionAnime", "symbol": "RoundUpSuspicionAnime"},
        {"name": "downSuspicionAnime", "symbol": "RoundDownSuspicionAnime"},
        {"name": "startDayAnime", "symbol": "RoundStartDayAnime"},
        {"name": "succeedAnime", "symbol": "RoundSucceedAnime"},
        {"name": "resultView", "symbol": "RoundResultView"},
        {"name": "epilogueTextMC", "symbol": "RoundEpilogue"},
        {"name": "popupView", "symbol": "PopupView"},
        {"name": "choiceView", "symbol": "ChoiceView"},
        {"name": "useItemPop", "symbol": "UseItemPop"},
        {"name": "itemDetailPop", "symbol": "ItemDetailPop"},
        {"name": "logPop", "symbol": "LogPop"},
        {"name": "settingPop", "symbol": "SettingView"},
        {"name": "retryPop", "symbol": "RoundRetryPop"},
        {"name": "flashAnime", "symbol": "FlashAnime"},
        {"name": "fadeBlack", "symbol": "FadeBlack"},
        {"name": "noTouchView", "symbol": "NoTouchView"},
    ]}
    return s


def symbols_item_views():
    s = {}
    s["ItemDetailIcon"] = {"children": []}
    s["ItemDetailAria"] = {"children": [
        {"name": "iconBack", "shape": [{"roundRect": [155, 150, 250, 250, 16], "fill": "#120f1c",
                                        "line": {"width": 2, "color": GOLD, "alpha": 0.6}}]},
        {"name": "detailIcon", "symbol": "ItemDetailIcon", "x": 205, "y": 200},
        txt("titleText", 40, 420, 480, 44, 30, "#f0c070", "---", bold=True),
        {"name": "rule", "shape": [{"rect": [120, 470, 320, 1.5], "fill": GOLD, "alpha": 0.6}]},
        txt("detailText", 50, 484, 460, 150, 22, CREAM, "---", align="left", multiline=True, wordWrap=True, leading=6),
    ]}
    s["ItemDetailView"] = {"children": [
        {"name": "panel", "picture": "round/panel_detail.svg", "x": 40, "y": 120},
        {"name": "itemDetailAria", "symbol": "ItemDetailAria", "x": 40, "y": 0},
        {"name": "cancelButton", "symbol": "ItemCancelButton", "x": 100, "y": 668, "mouseChildren": False},
        {"name": "decideButton", "symbol": "ItemDecideButton", "x": 340, "y": 668, "mouseChildren": False},
        {"name": "logButton", "symbol": "ItemLogButton", "x": 460, "y": 140, "mouseChildren": False},
    ]}
    s["ItemDecideButton"] = button("出示", 200, 64, "#6a2030")
    s["ItemCancelButton"] = button("返回", 200, 64)
    s["ItemLogButton"] = button("记录", 120, 48)
    s["ItemDetailPop"] = {"popup": {"onShown": ["call itemDetailView finishShowView"],
                                    "onClosed": ["call itemDetailView finishCloseView"]},
                          "children": [{"name": "itemDetailView", "symbol": "ItemDetailView", "popupTrack": OPEN}]}
    return s


def write_library(path, note, syms):
    text = json.dumps({"note": note, "symbols": syms}, ensure_ascii=False, indent=1) + "\n"
    open(path, "w").write(text)
    print("wrote", os.path.relpath(path, REPO))


def main(only=None):
    os.makedirs(ART, exist_ok=True)
    for name, fn in PICTURES.items():
        if only and not any(o in name for o in only):
            continue
        open(os.path.join(ART, name), "w").write(fn())
    if not only:
        write_library(os.path.join(REPO, "assets/library/round.json"),
                      "The meeting scene and its pieces, written by tools/artgen/round.py (art in assets/art/round).",
                      symbols_round())
        write_library(os.path.join(REPO, "assets/library/item_views.json"),
                      "The item detail of the meeting and the final presentation, written by tools/artgen/round.py.",
                      symbols_item_views())


if __name__ == "__main__":
    main(sys.argv[1:] or None)
