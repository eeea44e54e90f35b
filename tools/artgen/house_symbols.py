# The symbols of the research: the map (assets/library/research.json), the rooms
# (assets/library/room.json) and the item popups (assets/library/item_popups.json), placing the
# pictures that house.py and items.py draw. Run after them: python3 tools/artgen/house_symbols.py
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from house import ROOMS, PLAN, SPOTS, STANDS, RW, RH

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LIB = os.path.join(REPO, "assets/library")

GOLD = "#c9a45c"
INK = "#0c0b11"
PAPER = "#f4ecd8"
PANEL = "#1d1a28"
TEXT = "#cfd6e6"
MEMBERS = [("red", "Red", "#c12b27", "沈"), ("blue", "Blue", "#2ca6e0", "顾"), ("yellow", "Yellow", "#c8b400", "陆"),
           ("green", "Green", "#048e3b", "叶"), ("pink", "Pink", "#da61bf", "唐")]
FLOOR_NAMES = {1: "一楼", 2: "二楼", 3: "三楼"}
PLAN_X, PLAN_Y = 40, 176
FULL = [-400, -600, 1440, 2160]


def text(w, h, size, color, t="", align="left", **kw):
    d = {"width": w, "height": h, "size": size, "color": color, "align": align, "text": t}
    d.update(kw)
    return d


def button(w, h, label, fill="#2b2436", line=GOLD, size=26, color="#f2e8d0"):
    """A button drawn around its centre."""
    return {"children": [
        {"name": "face", "shape": [{"roundRect": [-w / 2, -h / 2, w, h, h / 2], "fill": fill,
                                    "line": {"width": 2, "color": line}},
                                   {"roundRect": [-w / 2 + 6, -h / 2 + 5, w - 12, h / 2 - 6, h / 4], "fill": "#ffffff",
                                    "alpha": 0.06}]},
        {"name": "label", "text": text(w, h * 0.7, size, color, label, "center", bold=True), "x": 0, "y": 0,
         "anchor": "center"},
    ]}


def two_layout_tracks(children, ad_names=("ad", "adBack")):
    """Frame 1 carries the ad area, frame 2 does not."""
    for c in children:
        if c.get("name") in ad_names:
            c["track"] = [{"frame": 1, "visible": True}, {"frame": 2, "visible": False}]
    return children


# ----------------------------------------------------------------------------- the map

def research_symbols():
    s = {}
    s["MapBack"] = {"children": [{"picture": "research/map_back.svg"}]}
    # Room buttons: a lit outline over the plan's room, its name, drawn around the room's centre.
    for fl, rooms in PLAN.items():
        kids = [{"name": "plan", "picture": f"research/floor{fl}.svg"}]
        for r, (x, y, w, h) in rooms.items():
            sym = f"MapRoom{fl}_{r}"
            name = ROOMS[(fl, r)][0]
            nw = min(w - 16, 20 * len(name) + 28)
            s[sym] = {"children": [
                {"name": "area", "shape": [{"roundRect": [-w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 8], "fill": GOLD,
                                            "alpha": 0.10, "line": {"width": 2, "color": GOLD, "alpha": 0.75}}]},
                {"name": "nameBack", "shape": [{"roundRect": [-nw / 2, h / 2 - 44, nw, 32, 16], "fill": INK,
                                                "alpha": 0.78, "line": {"width": 1, "color": GOLD, "alpha": 0.6}}]},
                {"name": "label", "text": text(nw, 30, 18, "#f2e8d0", name, "center", bold=True),
                 "x": 0, "y": h / 2 - 28, "anchor": "center"},
            ]}
            kids.append({"name": f"roomButton{fl}_{r}", "symbol": sym, "x": x + w / 2, "y": y + h / 2,
                         "mouseChildren": False})
        s[f"MapFloor{fl}"] = {"children": kids}
        s[f"MapName{fl}"] = {"children": [
            {"shape": [{"roundRect": [-110, 0, 220, 42, 21], "fill": INK, "alpha": 0.85, "line": {"width": 2, "color": GOLD}}]},
            {"text": text(200, 36, 24, GOLD, FLOOR_NAMES[fl] + " · 平面图", "center", bold=True), "x": 0, "y": 21,
             "anchor": "center"},
        ]}
    s["MapFloorButtonImage"] = {"frames": 2, "scripts": {"1": ["stop"]}, "children": [
        {"name": "off", "shape": [{"roundRect": [-70, -34, 140, 68, 34], "fill": "#2b2436", "line": {"width": 2, "color": "#6a5a3a"}}],
         "track": [{"frame": 1, "visible": True}, {"frame": 2, "visible": False}]},
        {"name": "on", "shape": [{"roundRect": [-70, -34, 140, 68, 34], "fill": "#5a4420", "line": {"width": 3, "color": GOLD}},
                                 {"roundRect": [-62, -28, 124, 24, 12], "fill": "#ffffff", "alpha": 0.08}],
         "track": [{"frame": 1, "visible": False}, {"frame": 2, "visible": True}]},
    ]}
    for fl in (1, 2, 3):
        s[f"MapFloorButton{fl}"] = {"children": [
            {"name": "image", "symbol": "MapFloorButtonImage"},
            {"name": "label", "text": text(130, 40, 26, "#f2e8d0", FLOOR_NAMES[fl], "center", bold=True), "x": 0, "y": 0,
             "anchor": "center"},
        ]}
    # Markers: a token in the member's colour with the first character of the name; the player's is a quill.
    for key, cap, colour, mark in MEMBERS:
        kids = [
            {"shape": [{"ellipse": [-19, -19, 38, 38], "fill": "#0c0b11", "alpha": 0.55},
                       {"ellipse": [-17, -19, 34, 34], "fill": colour, "line": {"width": 3, "color": "#f2e8d0"}}]},
            {"text": text(34, 30, 18, "#ffffff", mark, "center", bold=True), "x": 0, "y": -2, "anchor": "center"},
        ]
        if key == "blue":
            kids.append({"name": "pinAnime", "symbol": "MapPinAnime", "x": 14, "y": -22})
        s[f"MapMarker{cap}"] = {"children": kids}
    s["MapPinAnime"] = {"frames": 2, "scripts": {"1": ["stop"]}, "children": [
        {"name": "pin", "shape": [{"ellipse": [-8, -16, 16, 16], "fill": "#e04040", "line": {"width": 2, "color": "#3a0a0a"}},
                                  {"rect": [-1.5, -2, 3, 14], "fill": "#cfd6e6"}],
         "track": [{"frame": 1, "visible": False}, {"frame": 2, "visible": True}]},
    ]}
    # The player's quill rides on the left end of the current floor's button, clear of its label and of
    # the log line that runs just above the buttons; the symbol's origin stays the button's centre.
    s["MapPlayerIcon"] = {"children": [
        {"shape": [{"ellipse": [-63, -16, 32, 32], "fill": INK, "line": {"width": 2, "color": GOLD}},
                   {"ellipse": [-51, -10, 8, 20], "fill": GOLD}, {"rect": [-47.5, -10, 1.5, 14], "fill": INK}]},
    ]}
    s["MapIcons"] = {"children": []}
    s["MapNoteButton"] = {"frames": 2, "scripts": {"1": ["stop"]}, "children": [
        {"shape": [{"roundRect": [0, 0, 72, 60, 10], "fill": "#2b2436", "line": {"width": 2, "color": GOLD}},
                   {"rect": [18, 12, 36, 36], "fill": "#e8dcc0"}, {"rect": [18, 12, 6, 36], "fill": "#8c2a30"},
                   {"rect": [30, 22, 18, 2], "fill": "#8c7a52"}, {"rect": [30, 30, 18, 2], "fill": "#8c7a52"}]},
        {"name": "badge", "shape": [{"ellipse": [52, -8, 24, 24], "fill": "#e04040", "line": {"width": 2, "color": "#f2e8d0"}}],
         "track": [{"frame": 1, "visible": False}, {"frame": 2, "visible": True}]},
    ]}
    s["FinishResearchButton"] = {"frames": 24, "children": [
        {"name": "glow", "shape": [{"roundRect": [-190, -44, 380, 88, 44], "fill": GOLD}],
         "track": [{"frame": 1, "alpha": 0, "tween": True}, {"frame": 12, "alpha": 0.45, "tween": True}, {"frame": 24, "alpha": 0}]},
        {"name": "face", "symbol": "FinishResearchButtonFace"},
    ]}
    s["FinishResearchButtonFace"] = button(360, 70, "结束今天的调查", fill="#5a2030", size=28)
    s["SimpleLogAnime"] = {"frames": 240, "children": [
        {"name": "bar", "shape": [{"rect": [0, 0, 640, 36], "fill": INK, "alpha": 0.85}, {"rect": [0, 35, 640, 1], "fill": GOLD, "alpha": 0.5}]},
        {"name": "textMask", "shape": [{"rect": [0, 0, 640, 36], "fill": "#000000"}]},
        {"name": "text1", "text": text(640, 34, 20, "#e8dcc0"), "y": 2, "mask": "textMask",
         "track": [{"frame": 1, "x": 20, "tween": True}, {"frame": 240, "x": -620}]},
        {"name": "text2", "text": text(640, 34, 20, "#e8dcc0"), "y": 2, "mask": "textMask",
         "track": [{"frame": 1, "x": 660, "tween": True}, {"frame": 240, "x": 20}]},
    ]}
    s["NoTouchView"] = {"children": [{"shape": [{"rect": FULL, "fill": "#000000", "alpha": 0.01}]}]}
    s["StartResearchTitle"] = {"frames": 5, "scripts": {"1": ["stop"]}, "children": [
        {"name": f"day{d}", "text": text(520, 80, 60, GOLD, f"第{'一二三四五'[d - 1]}天", "center", bold=True),
         "x": 0, "y": 0, "anchor": "center",
         "track": [{"frame": 1, "visible": d == 1}] + [{"frame": k, "visible": k == d} for k in range(2, 6)]}
        for d in range(1, 6)
    ]}
    s["StartResearchAnime"] = {"frames": 84, "scripts": {"1": ["stop"], "84": ["stop", "call @scene finishResearchAnime"]},
                               "children": [
        {"name": "rule", "shape": [{"rect": [-220, 40, 440, 2], "fill": GOLD}],
         "track": [{"frame": 1, "scaleX": 0}, {"frame": 2, "scaleX": 0, "tween": True}, {"frame": 20, "scaleX": 1}]},
        {"name": "titleMC", "symbol": "StartResearchTitle", "y": -20,
         "track": [{"frame": 1, "alpha": 0}, {"frame": 6, "alpha": 0, "tween": True}, {"frame": 24, "alpha": 1}]},
        {"name": "sub", "text": text(440, 44, 28, "#f2e8d0", "调查开始", "center"), "x": 0, "y": 76, "anchor": "center",
         "track": [{"frame": 1, "alpha": 0}, {"frame": 20, "alpha": 0, "tween": True}, {"frame": 36, "alpha": 1}]},
    ]}
    s["StartResearchFade"] = {"frames": 12, "scripts": {"1": ["stop"], "12": ["stop", "call @scene finishResearchFade"]},
                              "children": [
        {"name": "veil", "shape": [{"rect": FULL, "fill": "#0c0b11", "alpha": 0.82}],
         "track": [{"frame": 1, "alpha": 1}, {"frame": 2, "alpha": 1, "tween": True}, {"frame": 12, "alpha": 0}]},
        {"name": "startResearchAnime", "symbol": "StartResearchAnime", "x": 320, "y": 440,
         "track": [{"frame": 1, "alpha": 1}, {"frame": 2, "alpha": 1, "tween": True}, {"frame": 12, "alpha": 0}]},
    ]}
    # The finish-research popup.
    s["FinishItemSlot"] = {"children": [
        {"shape": [{"roundRect": [0, 0, 88, 88, 10], "fill": "#2b2436", "line": {"width": 2, "color": "#6a5a3a"}}]},
        {"name": "iconImage", "symbol": "ImageHolder", "x": 6.5, "y": 6.5},
    ]}
    s["FinishCursor"] = {"children": [{"shape": [{"roundRect": [-4, -4, 96, 96, 12], "line": {"width": 4, "color": GOLD}}]}]}
    s["FinishDetailAria"] = {"children": [
        {"shape": [{"roundRect": [0, 0, 480, 150, 12], "fill": "#e8dcc0", "line": {"width": 2, "color": "#8c7a52"}}]},
        {"name": "detailIcon", "symbol": "ImageHolder", "x": 12, "y": 15},
        {"name": "titleText", "text": text(330, 34, 24, "#2b2436", "", bold=True), "x": 140, "y": 12},
        {"name": "detailText", "text": text(330, 96, 19, "#3a3446", "", multiline=True, wordWrap=True, leading=4),
         "x": 140, "y": 48},
    ]}
    s["FinishArrow"] = {"children": [{"shape": [{"ellipse": [-18, -18, 36, 36], "fill": "#2b2436", "line": {"width": 2, "color": GOLD}}]},
                                     {"text": text(40, 40, 28, GOLD, "›", "center", bold=True), "x": 0, "y": -2, "anchor": "center"}]}
    s["FinishArrowLeft"] = {"children": [{"shape": [{"ellipse": [-18, -18, 36, 36], "fill": "#2b2436", "line": {"width": 2, "color": GOLD}}]},
                                         {"text": text(40, 40, 28, GOLD, "‹", "center", bold=True), "x": 0, "y": -2, "anchor": "center"}]}
    s["FinishYesButton"] = button(200, 64, "结束调查", fill="#5a2030")
    s["FinishNoButton"] = button(200, 64, "继续调查")
    view_kids = [
        {"name": "panel", "shape": [{"roundRect": [40, 170, 560, 500, 24], "fill": PANEL, "line": {"width": 3, "color": GOLD}}]},
        {"name": "title", "text": text(520, 40, 28, GOLD, "结束今天的调查吗？", "center", bold=True), "x": 60, "y": 196},
        {"name": "hint", "text": text(520, 30, 19, TEXT, "今天找到的物品", "center"), "x": 60, "y": 244},
    ]
    for k in range(1, 6):
        # five slots between the arrows, each arrow 6 px clear of its slot and of the panel's edge
        view_kids.append({"name": f"item{k}", "symbol": "FinishItemSlot", "x": 88 + (k - 1) * 94, "y": 284})
    view_kids += [
        {"name": "cursor", "symbol": "FinishCursor", "x": -1000, "y": -1000, "mouseEnabled": False},
        {"name": "leftArrow", "symbol": "FinishArrowLeft", "x": 64, "y": 328, "mouseChildren": False},
        {"name": "rightArrow", "symbol": "FinishArrow", "x": 576, "y": 328, "mouseChildren": False},
        {"name": "detailAria", "symbol": "FinishDetailAria", "x": 80, "y": 396},
        {"name": "yesButton", "symbol": "FinishYesButton", "x": 200, "y": 600, "mouseChildren": False},
        {"name": "noButton", "symbol": "FinishNoButton", "x": 440, "y": 600, "mouseChildren": False},
        {"name": "adBack", "shape": [{"roundRect": [70, 680, 500, 100, 10], "fill": "#14121b"}]},
        {"name": "ad", "x": 75, "y": 685, "shape": [{"rect": [0, 0, 490, 90], "fill": "#000000", "alpha": 0}]},
    ]
    s["FinishResearchView"] = {"frames": 2, "scripts": {"1": ["stop"]}, "children": two_layout_tracks(view_kids)}
    s["FinishResearchPop"] = {"frames": 13, "scripts": {"1": ["stop"], "13": ["stop", "call finishResearchView finishShowView"]},
                              "children": [
        {"name": "finishResearchView", "symbol": "FinishResearchView",
         "track": [{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0, "tween": True}, {"frame": 13, "alpha": 1}]},
    ]}
    # The meeting's preparation.
    s["GoRoundMeter"] = {"frames": 68, "scripts": {"68": ["stop", "call @parent finishLoad"]}, "children": [
        {"name": "track", "shape": [{"roundRect": [0, 0, 440, 28, 14], "fill": "#14121b", "line": {"width": 2, "color": "#6a5a3a"}}]},
        {"name": "fill", "shape": [{"roundRect": [0, 0, 440, 28, 14], "fill": GOLD}], "x": 0,
         "track": [{"frame": 1, "scaleX": 0.02, "tween": True}, {"frame": 68, "scaleX": 1}]},
    ]}
    s["GoRoundSaveAnime"] = {"frames": 68, "children": [
        {"name": "page", "shape": [{"rect": [-60, -40, 120, 80], "fill": "#e8dcc0", "line": {"width": 2, "color": "#8c7a52"}}]},
        {"name": "lines", "shape": [{"rect": [-44, -24, 88, 2], "fill": "#5a4a3a"}, {"rect": [-44, -8, 88, 2], "fill": "#5a4a3a"},
                                    {"rect": [-44, 8, 88, 2], "fill": "#5a4a3a"}, {"rect": [-44, 24, 60, 2], "fill": "#5a4a3a"}],
         "track": [{"frame": 1, "scaleX": 0.05, "tween": True}, {"frame": 68, "scaleX": 1}], "x": -44},
        {"name": "quill", "shape": [{"ellipse": [-5, -34, 10, 40], "fill": GOLD}, {"rect": [-1, -34, 2, 36], "fill": INK}],
         "rotation": 20, "track": [{"frame": 1, "x": -40, "y": -20, "tween": True}, {"frame": 17, "x": 40, "y": -4, "tween": True},
                                   {"frame": 34, "x": -40, "y": 10, "tween": True}, {"frame": 51, "x": 40, "y": 24, "tween": True},
                                   {"frame": 68, "x": 10, "y": 30}]},
    ]}
    s["GoRoundButton"] = button(320, 76, "前往晚上的集会", fill="#5a2030", size=28)
    gkids = [
        {"name": "back", "symbol": "GoRoundBack"},
        {"name": "startTitle", "text": text(520, 110, 26, TEXT, align="center", html=True, multiline=True,
                                             t="<font size=\"40\" color=\"#c9a45c\"><b>天色暗了</b></font><br>大家陆续回到餐厅……"),
         "x": 60, "y": 160},
        {"name": "finishTitle", "text": text(520, 110, 26, "#f2e8d0", align="center", html=True, multiline=True,
                                              t="<font size=\"40\" color=\"#f0c070\"><b>集会要开始了</b></font><br>整理好思绪，去面对他们吧。"),
         "x": 60, "y": 160},
        {"name": "saveAnime", "symbol": "GoRoundSaveAnime", "x": 320, "y": 400},
        {"name": "materAnime", "symbol": "GoRoundMeter", "x": 100, "y": 500},
        {"name": "hintText", "text": text(520, 30, 18, TEXT, "", "center"), "x": 60, "y": 540},
        {"name": "goRoundButton", "symbol": "GoRoundButton", "x": 320, "y": 640, "mouseChildren": False},
        {"name": "adBack", "shape": [{"roundRect": [60, 720, 520, 180, 12], "fill": "#14121b"}]},
        {"name": "ad", "x": 65, "y": 725, "shape": [{"rect": [0, 0, 510, 170], "fill": "#000000", "alpha": 0}]},
    ]
    s["GoRoundBack"] = {"children": [
        {"shape": [{"rect": FULL, "fill": "#0f0e18"}]},
        {"picture": "research/go_round.svg"},
        {"shape": [{"roundRect": [60, 130, 520, 560, 24], "fill": INK, "alpha": 0.72, "line": {"width": 2, "color": GOLD, "alpha": 0.6}},
                   {"rect": [140, 146, 360, 1], "fill": GOLD, "alpha": 0.6}]},
    ]}
    s["GoRoundView"] = {"frames": 2, "scripts": {"1": ["stop"]}, "children": two_layout_tracks(gkids)}
    s["MapFooter"] = {"children": [{"shape": [{"rect": [-400, 900, 1440, 660], "fill": INK},
                                              {"rect": [0, 900, 640, 2], "fill": GOLD, "alpha": 0.5}]}]}
    kids = [
        {"name": "back", "symbol": "MapBack"},
        {"name": "footer", "symbol": "MapFooter"},
    ]
    for fl in (1, 2, 3):
        kids.append({"name": f"mapName{fl}", "symbol": f"MapName{fl}", "x": 320, "y": 120, "visible": fl == 1})
    for fl in (1, 2, 3):
        # the plans shrink to leave room for the wide ad under them
        kids.append({"name": f"mapFloor{fl}", "symbol": f"MapFloor{fl}", "x": 74, "y": PLAN_Y, "visible": fl == 1, "scale": 0.88})
    kids.append({"name": "icons", "symbol": "MapIcons", "visible": False})
    for key, cap, _, _ in MEMBERS:
        kids.append({"name": f"{key}Icon", "symbol": f"MapMarker{cap}", "visible": False})
    kids += [
        {"name": "simpleLogAnime", "symbol": "SimpleLogAnime", "y": 686},
    ]
    for fl, x in ((1, 140), (2, 320), (3, 500)):
        kids.append({"name": f"floor{fl}Button", "symbol": f"MapFloorButton{fl}", "x": x, "y": 752})
    kids += [
        # over the buttons, and no target of its own: a tap on it is the button's
        {"name": "playerIcon", "symbol": "MapPlayerIcon", "x": 140, "y": 752, "mouseEnabled": False},
        # above the footer, clear of the floor buttons
        {"name": "finishResearchButton", "symbol": "FinishResearchButton", "x": 320, "y": 824, "mouseChildren": False,
         "scale": 0.8},
        {"name": "noteButton", "symbol": "MapNoteButton", "x": 548, "y": 108, "mouseChildren": False},
        {"name": "headerMC", "symbol": "Header"},
        {"name": "adWideBack", "shape": [{"rect": [0, 600, 640, 80], "fill": "#14121b"}], "visible": False},
        {"name": "adWide", "x": 0, "y": 600, "shape": [{"rect": [0, 0, 640, 80], "fill": "#000000", "alpha": 0}], "visible": False},
        {"name": "goRoundView", "symbol": "GoRoundView", "visible": False},
        {"name": "speakFrame", "symbol": "SpeakFrame", "x": 20, "y": 700},
        {"name": "noTouchView", "symbol": "NoTouchView", "visible": False},
        {"name": "startResearchFade", "symbol": "StartResearchFade", "visible": False},
        {"name": "finishResearchPop", "symbol": "FinishResearchPop", "visible": False},
        {"name": "settingPop", "symbol": "SettingView", "visible": False},
        {"name": "logPop", "symbol": "LogPop", "visible": False},
        {"name": "notePop", "symbol": "NotePop", "visible": False},
        {"name": "reviewPop", "symbol": "ReviewView", "visible": False},
        {"name": "popupView", "symbol": "PopupView"},
        {"name": "fadeBlack", "symbol": "FadeBlack", "visible": False},
    ]
    s["ResearchScene"] = {"children": kids}
    return s


# ----------------------------------------------------------------------------- the rooms

# A spot's ring grows to 24 px: no spot lower than this, so that none reaches the dialogue frame, whose
# name plate stands at room y 600.
SPOT_LOWEST = 560
# The main figure (scale 0.5, bottom centre at its stand) covers about 110 px either side and the room
# from y 300 down; a ring this close to it sits on the figure.
FIGURE_HALF, FIGURE_TOP, RING = 110, 300, 24


def main_stand_clear_of_spots(spots):
    """The default stands, the main one moved to where it covers the fewest spots (nearest the centre)."""
    main, left, right = STANDS["default"]
    def covered(x):
        return sum(1 for sx, sy in spots
                   if abs(sx - x) < FIGURE_HALF + RING and min(sy, SPOT_LOWEST) > FIGURE_TOP - RING)
    x = min((330, 250, 410), key=lambda c: (covered(c), abs(c - main[0])))
    return [(x, main[1]), left, right]


def room_symbols():
    s = {}
    s["RoomCharaSlotMain"] = slot(main=True)
    s["RoomCharaSlot"] = slot(main=False)
    s["RoomSpot"] = {"frames": 36, "children": [
        {"name": "extend", "shape": [{"ellipse": [-52, -52, 104, 104], "fill": "#000000"}], "alpha": 0},
        {"name": "ring", "shape": [{"ellipse": [-21, -21, 42, 42], "line": {"width": 6, "color": INK, "alpha": 0.7}},
                                   {"ellipse": [-20, -20, 40, 40], "fill": GOLD, "alpha": 0.18,
                                    "line": {"width": 3, "color": "#f2e8d0", "alpha": 0.95}}],
         "track": [{"frame": 1, "scale": 0.9, "tween": True}, {"frame": 18, "scale": 1.15, "tween": True}, {"frame": 36, "scale": 0.9}]},
        {"name": "glint", "shape": [{"rect": [-3.5, -13.5, 7, 27], "fill": INK, "alpha": 0.6},
                                    {"rect": [-13.5, -3.5, 27, 7], "fill": INK, "alpha": 0.6},
                                    {"rect": [-2, -12, 4, 24], "fill": "#fff6d8"}, {"rect": [-12, -2, 24, 4], "fill": "#fff6d8"}],
         "track": [{"frame": 1, "alpha": 0.4, "tween": True}, {"frame": 18, "alpha": 1, "tween": True}, {"frame": 36, "alpha": 0.4}]},
    ]}
    for (fl, r), (name, kind) in ROOMS.items():
        base = f"room/room{fl}_{r}"
        s[f"RoomArt{fl}_{r}"] = {"children": [{"picture": base + ".svg", "x": -RW / 2, "y": -RH / 2}]}
        kids = [{"name": "backgroundImage", "symbol": f"RoomArt{fl}_{r}"}]
        for n in (1, 2, 3):
            s[f"RoomThings{fl}_{r}_{n}"] = {"children": [{"picture": f"{base}_things{n}.svg", "x": -RW / 2, "y": -RH / 2}]}
            kids.append({"name": f"itemImage{n}", "symbol": f"RoomThings{fl}_{r}_{n}", "visible": False, "mouseEnabled": False})
        if kind != "garden":  # nobody waits outside: the courtyard has no slots and no music
            stands = STANDS.get(kind) or main_stand_clear_of_spots(SPOTS[kind])
            for i, (sx, sy) in enumerate(stands):
                kids.append({"name": ["chara2", "chara3"][i - 1] if i else "chara",
                             "symbol": "RoomCharaSlotMain" if i == 0 else "RoomCharaSlot",
                             "x": sx - RW / 2, "y": sy - RH / 2})
        # the main figure stands in front of the other two
        kids.sort(key=lambda c: {"chara2": 1, "chara3": 1, "chara": 2}.get(c["name"], 0))
        for i, (x, y) in enumerate(SPOTS[kind], 1):
            y = min(y, SPOT_LOWEST)
            kids.append({"name": f"item{i}", "symbol": "RoomSpot", "x": x - RW / 2, "y": y - RH / 2, "mouseChildren": False})
        s[f"RoomBack{fl}_{r}"] = {"note": f"{name}", "children": kids}
    for sym, pic in (("CloseToiletImage", "close_toilet"), ("CloseBassImage", "close_bath"), ("CloseDoorImage", "close_door")):
        s[sym] = {"children": [{"picture": f"room/{pic}.svg"}]}
    s["RoomHolder"] = {"children": []}
    # the strip under the room picture, where the back button stands
    s["RoomBackEffect"] = {"children": [{"shape": [{"rect": [-400, 820, 1440, 740], "fill": INK},
                                                   {"rect": [0, 820, 640, 2], "fill": GOLD, "alpha": 0.6},
                                                   {"rect": [0, 826, 640, 1], "fill": GOLD, "alpha": 0.25}]}]}
    s["RoomBlackBackground"] = {"children": [{"shape": [{"rect": FULL, "fill": "#000000"}]}]}
    s["RoomNamePlate"] = {"children": [
        {"shape": [{"roundRect": [0, 0, 240, 48, 10], "fill": INK, "alpha": 0.85, "line": {"width": 2, "color": GOLD}},
                   {"rect": [12, 40, 216, 1], "fill": GOLD, "alpha": 0.5}]},
        {"name": "roomNameText", "text": text(220, 40, 26, "#f2e8d0", "", "center", bold=True), "x": 10, "y": 4},
    ]}
    s["RoomNameAnime"] = {"frames": 10, "scripts": {"10": ["stop"]}, "children": [
        {"name": "roomName", "symbol": "RoomNamePlate",
         "track": [{"frame": 1, "alpha": 0, "x": -30, "tween": True}, {"frame": 10, "alpha": 1, "x": 0}]},
    ]}
    s["RoomBackButton"] = button(200, 64, "返回地图")
    s["KeyItemIcon"] = {"children": [
        {"shape": [{"ellipse": [-84, -84, 168, 168], "fill": INK, "alpha": 0.85, "line": {"width": 3, "color": GOLD}}]},
        {"name": "keyItemIconImage", "symbol": "ImageHolder", "x": -75, "y": -75},
    ]}
    s["KeyItemIconAnime"] = {"frames": 10, "scripts": {"1": ["stop"], "10": ["stop"]}, "children": [
        {"name": "itemIcon", "symbol": "KeyItemIcon", "scale": 0.6,
         "track": [{"frame": 1, "alpha": 0}, {"frame": 2, "alpha": 0, "scale": 0.3, "tween": True}, {"frame": 10, "alpha": 1, "scale": 0.6}]},
    ]}
    s["RoomScene"] = {"children": [
        {"name": "back", "symbol": "RoomHolder", "x": 320, "y": 460},
        {"name": "backEffect", "symbol": "RoomBackEffect", "mouseEnabled": False},
        {"name": "blackBackground", "symbol": "RoomBlackBackground", "visible": False},
        {"name": "roomNameAnime", "symbol": "RoomNameAnime", "x": 20, "y": 112},
        {"name": "noteButton", "symbol": "MapNoteButton", "x": 548, "y": 108, "mouseChildren": False},
        {"name": "backResearchButton", "symbol": "RoomBackButton", "x": 124, "y": 826, "mouseChildren": False},
        {"name": "headerMC", "symbol": "Header"},
        {"name": "getItemView", "symbol": "GetItemView", "x": 320, "y": 400},
        {"name": "keyItemIconAnime", "symbol": "KeyItemIconAnime", "x": 560, "y": 640},
        {"name": "charaSpeakPop", "symbol": "CharaSpeakPop", "x": 320, "y": 740},
        # hidden until a talk starts; the back button is hidden for as long as one is shown
        {"name": "speakFrame", "symbol": "SpeakFrame", "x": 20, "y": 700, "visible": False},
        {"name": "noTouchView", "symbol": "NoTouchView", "visible": False},
        {"name": "choiceView", "symbol": "ChoiceView", "visible": False},
        {"name": "getKeyPop", "symbol": "GetKeyPop", "visible": False},
        {"name": "processPop", "symbol": "ProcessPop", "visible": False},
        {"name": "settingPop", "symbol": "SettingView", "visible": False},
        {"name": "logPop", "symbol": "LogPop", "visible": False},
        {"name": "notePop", "symbol": "NotePop", "visible": False},
        {"name": "popupView", "symbol": "PopupView"},
        {"name": "flashAnime", "symbol": "FlashAnime", "visible": False},
        {"name": "fadeAnime", "symbol": "FadeBlack", "visible": False},
    ]}
    return s


def slot(main):
    scripts = {"1": ["stop"], "10": ["stop"], "19": ["stop"]}
    if main:
        scripts["10"].append("call @scene finishShowSpeak")
        scripts["19"].append("call @scene finishCloseSpeak")
    return {"frames": 19, "labels": {"VanishCharaForBack": 2, "ShowCharaForBack": 11}, "scripts": scripts, "children": [
        {"name": "shadow", "shape": [{"ellipse": [-90, -16, 180, 32], "fill": "#000000", "alpha": 0.45}],
         "track": [{"frame": 1, "alpha": 1}, {"frame": 2, "alpha": 1, "tween": True}, {"frame": 10, "alpha": 0},
                   {"frame": 11, "alpha": 0, "tween": True}, {"frame": 19, "alpha": 1}]},
        {"name": "charaImage", "symbol": "ImageHolder", "scale": 0.5,
         "track": [{"frame": 1, "alpha": 1}, {"frame": 2, "alpha": 1, "tween": True}, {"frame": 10, "alpha": 0},
                   {"frame": 11, "alpha": 0, "tween": True}, {"frame": 19, "alpha": 1}]},
    ]}


# ----------------------------------------------------------------------------- the item popups

def popup_symbols():
    s = {}
    s["GetItemFrame"] = {"children": [
        {"shape": [{"ellipse": [-230, -230, 460, 460], "fill": "#f4c46a", "alpha": 0.10},
                   {"roundRect": [-170, -190, 340, 380, 16], "fill": INK, "alpha": 0.9, "line": {"width": 3, "color": GOLD}}]},
        {"name": "getItemImage", "symbol": "ImageHolder", "x": -150, "y": -170},
    ]}
    s["GetItemView"] = {"frames": 21, "labels": {"OpenGetItemView": 2, "CloseGetItemView": 16},
                        "scripts": {"1": ["stop"], "15": ["stop"], "21": ["stop", "call @self finishCloseView"]},
                        "children": [
        {"name": "getItemAria", "symbol": "GetItemFrame",
         "track": [{"frame": 1, "alpha": 0, "scale": 0.6}, {"frame": 2, "alpha": 0, "scale": 0.6, "tween": True},
                   {"frame": 15, "alpha": 1, "scale": 1}, {"frame": 16, "alpha": 1, "scale": 1, "tween": True},
                   {"frame": 21, "alpha": 0, "scale": 0.8}]},
    ]}
    s["PopCloseButton"] = button(200, 64, "关闭")
    key_kids = [
        {"name": "panel", "shape": [{"roundRect": [-260, -300, 520, 560, 24], "fill": PANEL, "line": {"width": 3, "color": GOLD}}]},
        {"name": "heading", "text": text(480, 40, 26, GOLD, "发现了物品", "center", bold=True), "x": 0, "y": -268, "anchor": "center"},
        {"name": "keyDetailAria", "symbol": "KeyDetailAria", "x": 0, "y": -20},
        {"name": "closeButton", "symbol": "PopCloseButton", "x": 0, "y": 200, "mouseChildren": False},
        {"name": "adBack", "shape": [{"roundRect": [-250, 270, 500, 150, 12], "fill": "#14121b"}]},
        {"name": "ad", "x": -245, "y": 275, "shape": [{"rect": [0, 0, 490, 140], "fill": "#000000", "alpha": 0}]},
    ]
    s["KeyDetailAria"] = {"children": [
        {"shape": [{"roundRect": [-230, -220, 460, 380, 14], "fill": "#e8dcc0", "line": {"width": 2, "color": "#8c7a52"}}]},
        {"name": "icon", "symbol": "ImageHolder", "x": -75, "y": -205},
        {"name": "detailTitle", "text": text(420, 36, 26, "#2b2436", "", "center", bold=True), "x": -210, "y": -48},
        {"name": "detailText", "text": text(420, 150, 20, "#3a3446", "", multiline=True, wordWrap=True, leading=5),
         "x": -210, "y": -6},
    ]}
    s["GetKeyView"] = {"frames": 2, "scripts": {"1": ["stop"]}, "children": two_layout_tracks(key_kids)}
    s["GetKeyPop"] = {"popup": {"onShown": ["call getKeyView finishShowView"], "onClosed": ["call? @parent finishClosePopForGetKey"]},
                      "children": [{"name": "getKeyView", "symbol": "GetKeyView", "x": 320, "y": 440,
                                    "popupTrack": {"opensFrom": {"alpha": 0, "scale": 0.85}, "closesTo": {"alpha": 0, "scale": 0.9}}}]}
    s["ProcessTitleMC"] = {"frames": 24, "children": [
        {"shape": [{"ellipse": [-30, -30, 60, 60], "line": {"width": 3, "color": GOLD}}],
         "track": [{"frame": 1, "scale": 0.8, "alpha": 1, "tween": True}, {"frame": 24, "scale": 1.6, "alpha": 0}]},
        {"shape": [{"ellipse": [-12, -12, 24, 24], "fill": GOLD}]},
    ]}
    proc_kids = [
        {"name": "panel", "shape": [{"roundRect": [-260, -170, 520, 330, 24], "fill": PANEL, "line": {"width": 3, "color": GOLD}}]},
        {"name": "titleMC", "symbol": "ProcessTitleMC", "x": 0, "y": -110},
        {"name": "heading", "text": text(480, 34, 22, TEXT, "宅邸里的情况变了", "center"), "x": 0, "y": -56, "anchor": "center"},
        {"name": "titleText", "text": text(460, 80, 28, "#f2e8d0", "", "center", bold=True, multiline=True, wordWrap=True),
         "x": -230, "y": -30},
        {"name": "closeButton", "symbol": "PopCloseButton", "x": 0, "y": 96, "mouseChildren": False},
        {"name": "adBack", "shape": [{"roundRect": [-250, 180, 500, 150, 12], "fill": "#14121b"}]},
        {"name": "ad", "x": -245, "y": 185, "shape": [{"rect": [0, 0, 490, 140], "fill": "#000000", "alpha": 0}]},
    ]
    s["ProcessView"] = {"frames": 2, "scripts": {"1": ["stop"]}, "children": two_layout_tracks(proc_kids)}
    s["ProcessPop"] = {"popup": {"onShown": ["call processView finishShowView"]},
                       "children": [{"name": "processView", "symbol": "ProcessView", "x": 320, "y": 440,
                                     "popupTrack": {"opensFrom": {"alpha": 0, "scale": 0.85}, "closesTo": {"alpha": 0, "scale": 0.9}}}]}
    return s


def write(path, note, symbols):
    body = {"note": note, "symbols": symbols}
    text_ = json.dumps(body, ensure_ascii=False, indent=1) + "\n"
    open(os.path.join(LIB, path), "w").write(text_)


def main():
    write("research.json", "The research map: floor plans with room buttons, the members' markers, the finish-research popup "
          "and the meeting's preparation. Written by tools/artgen/house_symbols.py.", research_symbols())
    write("room.json", "The rooms: each room picture with its arrangements, character slots and examine spots, the closed doors "
          "and the room scene. Written by tools/artgen/house_symbols.py.", room_symbols())
    write("item_popups.json", "The item popups of the rooms: the large picture, the item-found popup and the status-change "
          "popup. Written by tools/artgen/house_symbols.py.", popup_symbols())


if __name__ == "__main__":
    main()
