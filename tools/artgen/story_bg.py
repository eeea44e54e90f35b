# Backgrounds the story names in "CBI"/"CBINT" entries beyond the opening's hall and stairs and the
# meeting's dining room: the drive in through the storm, the first dinner, the third-floor corridor at
# night, the pier on the last morning and the lake at sunrise. Same palettes and helpers as scenery.py; 720 x 1080 pictures placed at (-40, -60) so a zoom
# or a shake never shows an edge. Writes assets/art/bg/*.svg and assets/library/story_bg.json.
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from scenery import (ART, GOLD, LAMP, LINE, PAPER, REPO, WOOD, curtain, floor, glow, manor, panel, rain, rect,
                     sconce, vignette, wallpaper, window)

W, H = 720, 1080
STORM = {"sky": "#1b2438", "low": "#0b1020", "water": "#101a2c", "foam": "#8fa6c8", "hill": "#070b14"}


def house_far(doc, x, y, s, lit=True):
    """The manor on its peninsula, seen from the causeway (scenery.manor), `x` its left end as drawn
    300 × `s` wide: lamps lit on every floor."""
    manor(doc, x + 150 * s, y, s * 1.45, "#0c0f18",
          lit=((0, 0), (0, 1), (0, 3), (1, 0), (1, 2), (1, 3), (2, 1), (2, 2)) if lit else ())


def bg_lake():
    """The causeway across the lake in the storm, water already over the road, the manor ahead."""
    doc = Doc(W, H)
    rect(doc, 0, 0, W, H, doc.lin([(0, STORM["sky"]), (0.55, STORM["low"]), (1, "#05070d")], 0, 0, 0, H, "userSpaceOnUse"))
    # clouds: heavy bands lit from below by a far flash
    for k, (cy, op) in enumerate(((90, 0.5), (170, 0.4), (250, 0.35))):
        doc.path(f"M-20 {cy}C120 {cy - 40} 240 {cy + 30} 380 {cy - 10}C520 {cy - 50} 640 {cy + 20} 740 {cy - 20}"
                 f"L740 {cy + 70}L-20 {cy + 70}Z", fill="#2a3550", opacity=op)
    glow(doc, 560, 220, 220, "#b8c8ee", 0.08)
    # far shore hills and the manor on its point
    doc.path("M0 470C120 440 200 455 300 430C420 400 520 430 720 410L720 520L0 520Z", fill=STORM["hill"])
    house_far(doc, 225, 470, 0.9)
    # the lake
    rect(doc, 0, 500, W, 580, doc.lin([(0, "#16223a"), (1, STORM["water"])], 0, 500, 0, 1080, "userSpaceOnUse"))
    d = ""
    for k in range(26):
        y = 520 + k * 21 + (k % 3) * 4
        x = (k * 137) % 620
        d += f"M{x} {y}l{60 + (k * 29) % 70} 0"
    doc.path(d, stroke=STORM["foam"], sw=2, opacity=0.25)
    # the causeway running into the picture, the water lapping over it
    doc.path("M330 500L390 500L620 1080L100 1080Z", fill="#2b2a2e", stroke="#0a0a0d", sw=LINE)
    doc.path("M360 500L360 500L372 1080L348 1080Z", fill="#c9c2a8", opacity=0.25)  # the centre line
    for y0 in (640, 760, 900):
        w = (y0 - 500) * 0.9
        doc.path(f"M{360 - w} {y0}C{360 - w / 2} {y0 - 14} {360 + w / 2} {y0 + 12} {360 + w} {y0 - 4}L{360 + w} {y0 + 26}"
                 f"L{360 - w} {y0 + 26}Z", fill="#1c2a44", opacity=0.7)
        doc.path(f"M{360 - w} {y0}C{360 - w / 2} {y0 - 14} {360 + w / 2} {y0 + 12} {360 + w} {y0 - 4}", stroke=STORM["foam"],
                 sw=2, opacity=0.45)
    # posts along the road edge
    for k in range(6):
        t = k / 5
        for side in (-1, 1):
            x = 360 + side * (40 + t * 300)
            y = 520 + t * 520
            rect(doc, x - 3 - t * 4, y - 20 - t * 40, 6 + t * 8, 20 + t * 40, "#d8d2c0", stroke="#202024", sw=1.2)
    # headlights on the wet road
    glow(doc, 360, 1040, 260, "#f4e6b0", 0.22)
    rain(doc, 0, 0, W, H, 160, GLASS_RAIN, seed=11, length=46, opacity=0.4, width=1.4)
    vignette(doc, W, H, 0.7)
    return doc.text()


GLASS_RAIN = "#8fa6c8"


def chair_back(doc, x, y, w, h, color):
    doc.path(f"M{x} {y + h}L{x + 6} {y + 20}C{x + 10} {y} {x + w - 10} {y} {x + w - 6} {y + 20}L{x + w} {y + h}Z",
             fill=color, stroke="#12080a", sw=LINE)


def candle(doc, x, y, h=46):
    rect(doc, x - 7, y - h, 14, h, "#f1e8d2", stroke="#6a5a42", sw=1.4, rx=2)
    glow(doc, x, y - h - 12, 70, LAMP, 0.45)
    doc.path(f"M{x} {y - h - 26}C{x + 7} {y - h - 12} {x + 5} {y - h - 2} {x} {y - h - 2}C{x - 5} {y - h - 2} "
             f"{x - 7} {y - h - 12} {x} {y - h - 26}Z", fill="#ffd774", stroke="#a0521c", sw=1)


def bg_dinner():
    """The first dinner: the long table under the chandelier, still lit, plates and wine, rain outside."""
    doc = Doc(W, H)
    wallpaper(doc, 0, 0, W, 640)
    floor(doc, 0, 640, W, 440, 360)
    rect(doc, 0, 630, W, 18, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for x in range(0, W, 120):
        panel(doc, x + 6, 654, 108, 110)
    # two tall windows with the storm behind
    for wx in (90, 500):
        window(doc, wx, 130, 130, 380, (150, 270), rain_n=30, seed=wx, rain_len=28)
        curtain(doc, wx - 44, 110, 64, 430, 1, "#6a2030", "#3a0f18", "#1a060a")
        curtain(doc, wx + 110, 110, 64, 430, -1, "#6a2030", "#3a0f18", "#1a060a")
    # the sideboard between them with a painting of the lake
    rect(doc, 262, 240, 196, 130, "#2a2030", stroke=GOLD, sw=4)
    doc.path("M270 330C320 300 360 320 400 300C420 292 440 300 450 296L450 362L270 362Z", fill="#1a2a3e")
    doc.path("M300 300L300 280L316 268L332 280L332 300Z", fill="#0c0f18")
    rect(doc, 250, 470, 220, 160, WOOD["dk"], stroke=WOOD["line"], sw=3)
    panel(doc, 262, 500, 94, 120)
    panel(doc, 364, 500, 94, 120)
    # the chandelier, lit
    doc.path("M360 0L360 90", stroke="#1a120c", sw=3)
    glow(doc, 360, 150, 360, LAMP, 0.34)
    doc.path("M290 120C300 150 420 150 430 120L420 110L300 110Z", fill=GOLD, stroke=WOOD["line"], sw=2)
    for k in range(5):
        candle(doc, 300 + k * 30, 112, 22)
    # chairs behind the long table
    doc.add('<g transform="translate(0 -120)">')  # raised, so the table shows above the dialogue frame
    for x in (90, 230, 370, 510):
        chair_back(doc, x, 600, 120, 170, "#3a1e22")
    # the table: a long cloth-covered board seen from its side
    doc.path("M20 760L700 760L720 820L0 820Z", fill="#ece3cf", stroke="#6a5a42", sw=LINE)
    doc.path("M0 820L720 820L720 900L0 900Z", fill="#d9cdb2", stroke="#6a5a42", sw=LINE)
    doc.path("M0 900L720 900", stroke="#a89878", sw=3)
    for x in range(40, 720, 90):
        doc.path(f"M{x} 822L{x - 4} 898", stroke="#c2b494", sw=2, opacity=0.7)
    # plates, bowls, glasses, candles on the table
    for x in (110, 250, 390, 530, 650):
        doc.ellipse(x, 788, 40, 10, "#f8f4ea", stroke="#8a7a5a", sw=1.4)
        doc.ellipse(x, 786, 22, 6, "#c8a070", opacity=0.8)
    for x in (170, 460, 600):
        doc.path(f"M{x - 9} 740L{x + 9} 740L{x + 6} 764L{x + 1} 768L{x + 1} 782L{x + 8} 786L{x - 8} 786L{x - 1} 782"
                 f"L{x - 1} 768L{x - 6} 764Z", fill="#9b2a3a", stroke="#3a1018", sw=1.4, opacity=0.9)
    candle(doc, 320, 786, 50)
    candle(doc, 400, 786, 50)
    doc.ellipse(360, 792, 60, 14, "#6a4a24", stroke=WOOD["line"], sw=1.6)  # the soup tureen
    doc.path("M306 792C306 750 414 750 414 792Z", fill="#e8e0d0", stroke="#6a5a4a", sw=1.8)
    doc.add("</g>")
    vignette(doc, W, H, 0.6)
    return doc.text()


def door(doc, x, y, w, h, ajar=0.0):
    rect(doc, x - 10, y - 12, w + 20, h + 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, x, y, w, h, WOOD["dk"], stroke=WOOD["line"], sw=2.4)
    panel(doc, x + 12, y + 16, w - 24, h * 0.4)
    panel(doc, x + 12, y + h * 0.5, w - 24, h * 0.42)
    doc.ellipse(x + w - 16, y + h * 0.5, 5, 5, GOLD, stroke=WOOD["line"], sw=1.2)
    if ajar:
        doc.path(f"M{x + w - 4} {y + 2}L{x + w + 4} {y + 2}L{x + w + 4} {y + h}L{x + w - 4} {y + h}Z", fill=LAMP, opacity=ajar)


def bg_corridor():
    """The third-floor corridor after the power failed: doors in the dark, a folded note on the floor,
    and at the far end the stairhead window with one candle burning."""
    doc = Doc(W, H)
    rect(doc, 0, 0, W, H, "#07060a")
    vp = (360, 470)  # vanishing point: the stairhead window at the far end
    # side walls in perspective, papered, darkening towards us
    for side in (-1, 1):
        xn = 0 if side < 0 else W
        xf = vp[0] + side * 90
        d = f"M{xn} -20L{xf} {vp[1] - 180}L{xf} {vp[1] + 150}L{xn} {H + 20}Z"
        doc.path(d, fill=doc.lin([(0, PAPER["low"]), (1, "#100e16")], xf, 0, xn, 0, "userSpaceOnUse"),
                 stroke="#05040a", sw=LINE)
    # ceiling and floor
    doc.path(f"M0 -20L{vp[0] - 90} {vp[1] - 180}L{vp[0] + 90} {vp[1] - 180}L{W} -20Z", fill="#0d0b12")
    doc.path(f"M0 {H + 20}L{vp[0] - 90} {vp[1] + 150}L{vp[0] + 90} {vp[1] + 150}L{W} {H + 20}Z",
             fill=doc.lin([(0, "#1a110b"), (1, "#2e1d14")], 0, vp[1] + 150, 0, H, "userSpaceOnUse"))
    # the runner down the middle of the floor
    doc.path(f"M180 {H + 20}L{vp[0] - 30} {vp[1] + 150}L{vp[0] + 30} {vp[1] + 150}L540 {H + 20}Z", fill="#4a1620", opacity=0.9)
    doc.path(f"M210 {H + 20}L{vp[0] - 24} {vp[1] + 152}M510 {H + 20}L{vp[0] + 24} {vp[1] + 152}", stroke=GOLD, sw=2, opacity=0.35)
    # the far window and the candle on its sill
    rect(doc, vp[0] - 90, vp[1] - 180, 180, 330, "#0c0c14")
    window(doc, vp[0] - 50, vp[1] - 150, 100, 200, (90,), glass=("#2a3858", "#10182c"), rain_n=20, seed=4, rain_len=20, frame=6)
    glow(doc, vp[0], vp[1] + 40, 160, LAMP, 0.55)
    candle(doc, vp[0] + 20, vp[1] + 70, 30)
    # doors along the walls, drawn as slanted panels; ours on the right is the nearest
    for side in (-1, 1):
        for k, t in enumerate((0.25, 0.55)):
            xn = (0 if side < 0 else W) + side * -1 * (t * 260)
            x_a = xn
            x_b = xn + side * -1 * 70 * (1 - t)
            y_top = 120 + t * 240
            y_bot = H - 60 - t * 380
            d = f"M{x_a} {y_top}L{x_b} {y_top + 30 * (1 - t)}L{x_b} {y_bot - 30 * (1 - t)}L{x_a} {y_bot}Z"
            doc.path(d, fill=WOOD["dk"], stroke=WOOD["line"], sw=2)
            doc.path(d, fill="#000000", opacity=0.25 + 0.2 * t)
            knob_x = x_b + side * 10 * (1 - t)
            doc.ellipse(knob_x, (y_top + y_bot) / 2, 4, 4, GOLD, opacity=0.7)
    # the folded note on the runner, pushed under our door (kept above the dialogue frame)
    doc.path("M380 700L452 688L466 722L394 736Z", fill="#efe6cf", stroke="#7a6a4a", sw=1.8)
    doc.path("M387 718L459 705", stroke="#c8bc9c", sw=1.4)
    glow(doc, 424, 712, 70, "#f4e6c0", 0.14)
    vignette(doc, W, H, 0.8)
    return doc.text()


def pier_deck(doc, top_y, light):
    """The wooden pier running out from the bottom of the picture towards the water's middle."""
    doc.path(f"M300 {top_y}L420 {top_y}L700 1080L20 1080Z", fill=WOOD["mid"], stroke=WOOD["line"], sw=LINE)
    for k in range(1, 14):
        y = top_y + (1080 - top_y) * (k / 14) ** 1.4
        half = 60 + (y - top_y) * 0.53
        doc.path(f"M{360 - half} {y}L{360 + half} {y}", stroke=WOOD["line"], sw=1.6, opacity=0.8)
    doc.path(f"M300 {top_y}L20 1080M420 {top_y}L700 1080", stroke=WOOD["hi"], sw=3, opacity=0.6)
    for k in range(5):  # the posts
        t = k / 4
        for side in (-1, 1):
            x = 360 + side * (62 + t * 300)
            y = top_y + t * (1080 - top_y)
            rect(doc, x - 4 - t * 6, y - 30 - t * 60, 8 + t * 12, 30 + t * 60, WOOD["dk"], stroke=WOOD["line"], sw=1.6)
    glow(doc, 360, top_y + 40, 160, light, 0.2)


def bg_pier():
    """The pier at first light on the sixth morning: the rain over, the supply boat coming in."""
    doc = Doc(W, H)
    rect(doc, 0, 0, W, H, doc.lin([(0, "#3a4662"), (0.45, "#8a8aa0"), (0.62, "#c8a890"), (1, "#2a3040")], 0, 0, 0, H,
                                  "userSpaceOnUse"))
    for cy, op in ((120, 0.35), (210, 0.3), (300, 0.22)):  # the last of the clouds
        doc.path(f"M-20 {cy}C140 {cy - 30} 260 {cy + 20} 420 {cy - 14}C560 {cy - 40} 660 {cy + 10} 740 {cy - 10}"
                 f"L740 {cy + 40}L-20 {cy + 40}Z", fill="#2a3450", opacity=op)
    doc.path("M0 560C140 540 240 552 360 536C480 522 600 540 720 530L720 600L0 600Z", fill="#3a3a4a")  # far shore
    rect(doc, 0, 590, W, 490, doc.lin([(0, "#9a8e96"), (0.4, "#4a5468"), (1, "#1a2232")], 0, 590, 0, 1080, "userSpaceOnUse"))
    d = "".join(f"M{(k * 151) % 640} {600 + k * 17}l{50 + (k * 37) % 80} 0" for k in range(24))
    doc.path(d, stroke="#e8d8c8", sw=2, opacity=0.3)
    # the supply boat, small on the water, its wake behind it
    doc.path("M470 596L560 596L548 612L482 612Z", fill="#2a2a34", stroke="#101018", sw=2)
    rect(doc, 498, 578, 30, 18, "#d8d0c0", stroke="#101018", sw=1.6)
    doc.path("M560 606C600 604 640 610 700 606", stroke="#f0e8dc", sw=2, opacity=0.5)
    pier_deck(doc, 640, "#f4d8b0")
    vignette(doc, W, H, 0.5)
    return doc.text()


def bg_dawn():
    """The lake at sunrise seen from the pier's end: the house behind is out of the picture."""
    doc = Doc(W, H)
    rect(doc, 0, 0, W, H, doc.lin([(0, "#2c3a5e"), (0.35, "#c88a7a"), (0.5, "#f4c88a"), (0.52, "#e8b080"), (1, "#243048")],
                                  0, 0, 0, H, "userSpaceOnUse"))
    glow(doc, 360, 540, 300, "#ffe0a0", 0.55)
    doc.ellipse(360, 548, 70, 70, "#fff0c8", opacity=0.95)  # the sun on the water line
    doc.path("M0 540C120 526 200 534 300 522C420 510 520 528 720 516L720 560L0 560Z", fill="#5a4a58")
    rect(doc, 0, 556, W, 524, doc.lin([(0, "#e8b080"), (0.3, "#7a6a80"), (1, "#1c2438")], 0, 556, 0, 1080, "userSpaceOnUse"))
    d = "".join(f"M{360 - 20 - k * 9} {580 + k * 22}l{40 + k * 18} 0" for k in range(18))  # the sun's road
    doc.path(d, stroke="#fff0c8", sw=3, opacity=0.55)
    for k in range(6):  # herons far off
        x, y = 120 + k * 36, 300 + (k % 3) * 14
        doc.path(f"M{x - 10} {y}Q{x - 4} {y - 6} {x} {y}Q{x + 4} {y - 6} {x + 10} {y}", stroke="#2a2030", sw=2)
    pier_deck(doc, 760, "#ffe0a0")
    vignette(doc, W, H, 0.45)
    return doc.text()


def bg_lake_bolt():
    """The lightning over the lake, on the lake's canvas: BgLake flashes it now and then."""
    doc = Doc(W, H)
    glow(doc, 560, 220, 220, "#b8c8ee", 0.22)
    doc.path("M585 120L560 190L578 192L548 268L600 176L582 174L606 120Z", fill="#e8eefc", opacity=0.85)
    return doc.text()


PICTURES = {"bg/lake.svg": bg_lake, "bg/lake_bolt.svg": bg_lake_bolt, "bg/dinner.svg": bg_dinner, "bg/corridor.svg": bg_corridor, "bg/pier.svg": bg_pier,
            "bg/dawn.svg": bg_dawn}
SYMBOLS = {"BgLake": "bg/lake.svg", "BgDinner": "bg/dinner.svg", "BgCorridor": "bg/corridor.svg", "BgPier": "bg/pier.svg",
           "BgDawn": "bg/dawn.svg"}


def main(only=None):
    for name, fn in PICTURES.items():
        if only and not any(o in name for o in only):
            continue
        path = os.path.join(ART, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(fn())
        print("wrote", os.path.relpath(path, REPO))
    library = {
        "note": "Story backgrounds named by CBI/CBINT entries beyond those of story_art.json. "
                "Drawn by tools/artgen/story_bg.py.",
        "symbols": {name: {"children": [
            {"name": "backdrop", "shape": [{"rect": [-200, -300, 1040, 1560], "fill": "#07060a"}]},
            {"name": "picture", "picture": pic, "x": -40, "y": -60}]} for name, pic in SYMBOLS.items()},
    }
    # The storm's lightning: a double flash, then four seconds of dark sky, over and over.
    library["symbols"]["BgLake"]["frames"] = 100
    library["symbols"]["BgLake"]["children"].append(
        {"name": "bolt", "picture": "bg/lake_bolt.svg", "x": -40, "y": -60, "mouseEnabled": False,
         "track": [{"frame": 1, "visible": True}, {"frame": 3, "visible": False}, {"frame": 6, "visible": True},
                   {"frame": 8, "visible": False}]})
    with open(os.path.join(REPO, "assets/library/story_bg.json"), "w") as out:
        json.dump(library, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:] or None)
