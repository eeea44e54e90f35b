# The house of the research: three floor plans, the rooms in their three arrangements of things,
# the closed doors and the map's backdrop, in the scenery's style (outlined shapes, dark wood,
# wallpaper, lamp light). Writes assets/art/research/ and assets/art/room/. It draws no text: the
# rooms' names on the plans are text fields of the symbols (tools/artgen/house_symbols.py).
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
from scenery import (WOOD, PAPER, GLASS, LAMP, GOLD, LINE, rect, glow, rain, vignette, window, curtain, panel,
                     wallpaper, floor, sconce, bookshelf, candle)

INKL = "#1a120c"
REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "assets/art")

# Room pictures are 640 x 720; the wall meets the floor at FLOOR_Y.
RW, RH = 640, 720
FLOOR_Y = 470

# (floor, room): name, kind — the house of the story plan (docs/story-plan.md, "The house"). Room 0 of
# floor 1 is the courtyard and pier outside the front door.
ROOMS = {
    (1, 0): ("庭院与栈桥", "garden"),
    (1, 1): ("浴室", "bath"),
    (1, 2): ("厨房", "kitchen"),
    (1, 3): ("洗手间", "toilet"),
    (1, 4): ("餐厅", "dining"),
    (1, 5): ("藏书室", "library"),
    (2, 1): ("陆鹤年的书房", "study"),
    (2, 2): ("唐小棠的房间", "pinkroom"),
    (2, 3): ("二楼小客厅", "sitting"),
    (2, 4): ("沈砚秋的房间", "redroom"),
    (3, 1): ("白若溪的房间", "whiteroom"),
    (3, 2): ("陆明远的房间", "yellowroom"),
    (3, 3): ("温墨的房间", "blackroom"),
    (3, 4): ("三楼楼梯口", "stairhead"),
}

# Examine spots of each kind, in room-picture pixels (top-left origin), in the plan's order.
SPOTS = {
    "garden": [(320, 330), (120, 560), (520, 560), (330, 620)],  # the jammed courtyard door first
    "bath": [(560, 600), (520, 300), (220, 520), (120, 250)],  # basket, shelf, tub, window
    "kitchen": [(410, 350), (150, 420), (330, 150), (570, 330)],  # stove, cupboard, clock, back door
    "toilet": [(320, 360), (150, 300), (470, 600), (500, 200)],  # cistern, basin, bin, window
    "dining": [(75, 495), (575, 390), (340, 285), (225, 420)],  # shoe cabinet / table, sideboard, keys, fire
    "library": [(110, 300), (320, 300), (530, 300), (320, 600)],
    "study": [(330, 440), (250, 520), (90, 300), (550, 420)],  # desk, drawer, bookcase, safe
    "pinkroom": [(170, 520), (500, 430), (330, 270), (540, 200)],  # bed, desk, raincoat hook, window
    "sitting": [(320, 560), (120, 420), (520, 380), (540, 560)],  # sofa, writing table, fire, gramophone
    "redroom": [(500, 430), (330, 620), (140, 420), (90, 300)],  # desk, suitcase, bedside table, wardrobe
    "whiteroom": [(500, 430), (180, 590), (468, 600), (570, 230)],  # desk, under the bed, basket/suitcase, window/wardrobe
    "yellowroom": [(470, 470), (330, 220), (90, 320), (560, 300)],  # drawer, photograph, wardrobe, bookshelf
    "blackroom": [(200, 500), (450, 450), (320, 260), (560, 600)],
    "stairhead": [(160, 460), (330, 610), (520, 320), (420, 520)],  # banister, carpet, window sill, stairwell
}

# Where the members stand (bottom centre of a figure): the main slot and two more.
STANDS = {
    "default": [(330, 700), (170, 710), (490, 710)],
}


def save(rel, text):
    p = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    open(p, "w").write(text)


# ----------------------------------------------------------------------------- furniture

def table(doc, cx, y, w, h=14, legs=80, cloth=None):
    if cloth:
        doc.path(f"M{f(cx - w / 2 - 10)} {f(y)}L{f(cx + w / 2 + 10)} {f(y)}L{f(cx + w / 2 + 18)} {f(y + 60)}"
                 f"L{f(cx - w / 2 - 18)} {f(y + 60)}Z", fill=cloth, stroke=WOOD["line"], sw=LINE)
    for lx in (cx - w / 2 + 14, cx + w / 2 - 24):
        rect(doc, lx, y + h, 10, legs, WOOD["dk"], stroke=WOOD["line"], sw=1.6)
    rect(doc, cx - w / 2, y, w, h, WOOD["hi"], stroke=WOOD["line"], sw=2, rx=3)


def chair(doc, cx, y, flip=1, color="#3a1e22"):
    rect(doc, cx - 26, y - 90, 52, 90, color, stroke="#12080a", sw=2, rx=8)
    rect(doc, cx - 30, y, 60, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for lx in (cx - 26, cx + 18):
        rect(doc, lx, y + 14, 8, 60, WOOD["dk"], stroke=WOOD["line"], sw=1.4)


def rug(doc, cx, cy, w, h, color="#4a1620"):
    doc.path(f"M{f(cx - w / 2 + 40)} {f(cy - h / 2)}L{f(cx + w / 2 - 40)} {f(cy - h / 2)}L{f(cx + w / 2)} {f(cy + h / 2)}"
             f"L{f(cx - w / 2)} {f(cy + h / 2)}Z", fill=color, stroke="#1a070a", sw=LINE)
    doc.path(f"M{f(cx - w / 2 + 56)} {f(cy - h / 2 + 10)}L{f(cx + w / 2 - 56)} {f(cy - h / 2 + 10)}"
             f"L{f(cx + w / 2 - 20)} {f(cy + h / 2 - 10)}L{f(cx - w / 2 + 20)} {f(cy + h / 2 - 10)}Z",
             stroke=GOLD, sw=2, opacity=0.45)


def door(doc, x, y, w=130, h=300, ajar=False):
    rect(doc, x - 10, y - 12, w + 20, h + 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, x, y, w, h, WOOD["dk"] if not ajar else "#0a0606", stroke=WOOD["line"], sw=2.4)
    if not ajar:
        panel(doc, x + 12, y + 14, w - 24, h * 0.42)
        panel(doc, x + 12, y + h * 0.5, w - 24, h * 0.44)
        doc.ellipse(x + w - 18, y + h * 0.52, 6, 6, GOLD, stroke=WOOD["line"], sw=1.2)


def painting(doc, x, y, w, h, tone="#2a3a4a"):
    rect(doc, x - 8, y - 8, w + 16, h + 16, GOLD, stroke=WOOD["line"], sw=2)
    g = doc.lin([(0, tone), (1, "#101418")], 0, y, 0, y + h, "userSpaceOnUse")
    rect(doc, x, y, w, h, g, stroke=WOOD["line"], sw=1.4)
    doc.path(f"M{f(x)} {f(y + h * 0.7)}C{f(x + w * 0.3)} {f(y + h * 0.5)} {f(x + w * 0.6)} {f(y + h * 0.8)} {f(x + w)} {f(y + h * 0.6)}"
             f"L{f(x + w)} {f(y + h)}L{f(x)} {f(y + h)}Z", fill="#1a2418", opacity=0.8)


def bed(doc, x, y, w, quilt):
    rect(doc, x, y - 120, 24, 220, WOOD["dk"], stroke=WOOD["line"], sw=2, rx=4)
    rect(doc, x + 24, y, w, 70, WOOD["mid"], stroke=WOOD["line"], sw=2)
    doc.path(f"M{f(x + 24)} {f(y - 10)}L{f(x + w + 24)} {f(y - 10)}L{f(x + w + 40)} {f(y + 50)}L{f(x + 20)} {f(y + 50)}Z",
             fill=quilt, stroke=WOOD["line"], sw=LINE)
    doc.ellipse(x + 80, y - 14, 46, 18, "#e8e0d0", stroke="#6a5a4a", sw=1.6)


def cabinet(doc, x, y, w, h):
    rect(doc, x, y, w, h, WOOD["mid"], stroke=WOOD["line"], sw=2.4)
    for k in range(int(h // 70)):
        rect(doc, x + 10, y + 10 + k * 70, w - 20, 58, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
        doc.ellipse(x + w / 2, y + 39 + k * 70, 5, 5, GOLD, stroke=WOOD["line"], sw=1)


def tile_wall(doc, y0, y1, color="#2c3440", line="#1a2028"):
    rect(doc, 0, y0, RW, y1 - y0, color)
    d = "".join(f"M0 {yy}L{RW} {yy}" for yy in range(int(y0), int(y1), 40))
    d += "".join(f"M{xx} {y0}L{xx} {y1}" for xx in range(0, RW, 40))
    doc.path(d, stroke=line, sw=1.4, opacity=0.8)


def wall_and_floor(doc, paper=True, wood_floor=True):
    if paper:
        wallpaper(doc, 0, 0, RW, FLOOR_Y)
    if wood_floor:
        floor(doc, 0, FLOOR_Y, RW, RH - FLOOR_Y, RW / 2)
    rect(doc, 0, FLOOR_Y - 12, RW, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)


def tiled_floor(doc, color="#3a3e48"):
    rect(doc, 0, FLOOR_Y, RW, RH - FLOOR_Y, color)
    d = ""
    for k in range(-8, 9):
        d += f"M{f(RW / 2 + k * 50)} {FLOOR_Y}L{f(RW / 2 + k * 150)} {RH}"
    for yy in (FLOOR_Y + 40, FLOOR_Y + 100, FLOOR_Y + 180):
        d += f"M0 {yy}L{RW} {yy}"
    doc.path(d, stroke="#1a1c22", sw=1.4, opacity=0.8)


# ----------------------------------------------------------------------------- the rooms

def lake(doc, y0):
    g = doc.lin([(0, "#101a2c"), (1, "#060a14")], 0, y0, 0, RH, "userSpaceOnUse")
    rect(doc, 0, y0, RW, RH - y0, g)
    d = "".join(f"M{x} {y0 + 20 + (x * 7) % 60}l60 0" for x in range(0, RW, 90))
    doc.path(d, stroke=GLASS["rain"], sw=1.4, opacity=0.3)


def room_garden(doc):
    g = doc.lin([(0, "#0a1020"), (1, "#1c2438")], 0, 0, 0, 420, "userSpaceOnUse")
    rect(doc, 0, 0, RW, 420, g)
    rain(doc, 0, 0, RW, 420, 70, GLASS["rain"], seed=5, length=36, opacity=0.4)
    # the house front with its jammed courtyard door
    rect(doc, 120, 90, 400, 340, "#1e1a24", stroke=WOOD["line"], sw=3)
    doc.path("M100 96L320 10L540 96Z", fill="#15121a", stroke=WOOD["line"], sw=3)
    for wx in (150, 430):  # dark: the house has had no power since the first night
        rect(doc, wx, 150, 60, 90, GLASS["low"], stroke=WOOD["line"], sw=3)
        rain(doc, wx, 150, wx + 60, 240, 4, GLASS["rain"], seed=wx, length=16)
        doc.path(f"M{wx + 30} 150L{wx + 30} 240M{wx} 195L{wx + 60} 195", stroke=WOOD["line"], sw=3)
    door(doc, 260, 260, 120, 170)
    g2 = doc.lin([(0, "#1c2a1c"), (1, "#0c140c")], 0, 420, 0, RH, "userSpaceOnUse")
    rect(doc, 0, 420, RW, RH - 420, g2)
    lake(doc, 560)
    doc.path("M270 430L370 430L420 560L220 560Z", fill="#3a3634", stroke="#141210", sw=LINE)  # the path
    # the pier running out over the lake
    doc.path("M250 560L390 560L430 720L210 720Z", fill=WOOD["mid"], stroke=WOOD["line"], sw=LINE)
    d = "".join(f"M{f(250 - k * 4)} {560 + k * 16}L{f(390 + k * 4)} {560 + k * 16}" for k in range(1, 10))
    doc.path(d, stroke=WOOD["line"], sw=1.6, opacity=0.7)
    for bx, by, r in ((60, 470, 70), (580, 460, 80)):
        doc.ellipse(bx, by, r, r * 0.7, "#14241a", stroke="#060c08", sw=LINE)
        doc.ellipse(bx - r * 0.2, by - r * 0.25, r * 0.5, r * 0.3, "#1e3424", opacity=0.8)
    fallen_tree(doc)


def fallen_tree(doc):
    """The old locust tree the storm threw down against the courtyard door, its branches across it."""
    bark, dark = "#3a2c20", "#1a120c"
    doc.path("M600 250C540 300 470 360 420 420L446 440C500 384 566 330 640 286L640 246Z", fill=bark, stroke=dark, sw=LINE)
    for d in ("M470 380C420 340 360 320 300 300L296 312C356 334 410 356 458 392Z",
              "M440 410C390 400 330 410 262 440L268 452C334 426 392 418 436 424Z",
              "M520 330C470 280 420 262 350 262L352 274C416 278 462 296 506 340Z"):
        doc.path(d, fill=bark, stroke=dark, sw=1.8)
    for lx, ly, r in ((300, 300, 30), (270, 440, 28), (352, 266, 26), (330, 360, 34), (390, 300, 24)):
        doc.ellipse(lx, ly, r, r * 0.7, "#1e3424", stroke="#060c08", sw=1.6, opacity=0.92)
        doc.ellipse(lx - r * 0.25, ly - r * 0.2, r * 0.5, r * 0.3, "#2a4430", opacity=0.8)


def small_window(doc, x, y, w, h, seed):
    rect(doc, x - 8, y - 8, w + 16, h + 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, x, y, w, h, doc.lin([(0, GLASS["top"]), (1, GLASS["low"])], 0, y, 0, y + h, "userSpaceOnUse"),
         stroke=WOOD["line"], sw=2)
    rain(doc, x, y, x + w, y + h, 8, GLASS["rain"], seed=seed, length=20)
    doc.path(f"M{x + w / 2} {y}L{x + w / 2} {y + h}M{x} {y + h / 2}L{x + w} {y + h / 2}", stroke=WOOD["mid"], sw=4)


def room_bath(doc):
    tile_wall(doc, 0, FLOOR_Y, "#24303a", "#141c24")
    tiled_floor(doc, "#2e3640")
    small_window(doc, 70, 180, 100, 130, 21)
    # the tub with its shower rail and curtain
    doc.path("M60 500L400 500L380 650C376 670 90 670 84 650Z", fill="#d8dde2", stroke="#40464e", sw=3)
    doc.path("M76 508L384 508", stroke="#ffffff", sw=3, opacity=0.6)
    doc.path("M200 176L420 176", stroke="#8a9098", sw=5)
    curtain(doc, 300, 182, 110, 320, -1, "#5a7a8a", "#2a3a44", "#10181c")
    # shelf with towels
    rect(doc, 450, 250, 150, 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 450, 330, 150, 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for k, c in enumerate(("#e8dcc0", "#8aa0b0", "#c8a0a0")):
        rect(doc, 460 + k * 46, 214, 40, 36, c, stroke=WOOD["line"], sw=1.6, rx=6)
        rect(doc, 460 + k * 46, 300, 40, 30, c, stroke=WOOD["line"], sw=1.6, rx=6, opacity=0.8)
    # the laundry basket
    doc.path("M510 560L610 560L598 660L522 660Z", fill="#8a6a3a", stroke=WOOD["line"], sw=2.4)
    d = "".join(f"M{516 + k * 10} 566L{524 + k * 8} 656" for k in range(10))
    doc.path(d, stroke="#5a4424", sw=1.6, opacity=0.8)
    doc.path("M520 560C540 540 580 546 600 560", fill="#e8e0d0", stroke="#6a5a4a", sw=1.6)
    doc.ellipse(300, 120, 60, 20, "#e8f0f8", opacity=0.08)  # steam
    sconce(doc, 380, 120, 0)


def wall_clock(doc, cx, cy, r=34):
    """The kitchen's mains clock, its hands stopped at 0:40 when the power went; its cord hangs below."""
    import math
    doc.path(f"M{cx} {cy + r + 8}C{cx + 6} {cy + r + 40} {cx - 10} {cy + r + 60} {cx - 4} {cy + r + 110}", stroke="#1a1614", sw=2.4)
    doc.ellipse(cx, cy, r + 8, r + 8, WOOD["hi"], stroke=WOOD["line"], sw=2.4)
    doc.ellipse(cx, cy, r, r, "#f4ecd8", stroke=WOOD["line"], sw=2)
    hour = math.radians(0 * 30 + 40 * 0.5)  # 0:40, from twelve o'clock, clockwise
    minute = math.radians(40 * 6)
    doc.path(f"M{cx} {cy}L{f(cx + math.sin(hour) * r * 0.5)} {f(cy - math.cos(hour) * r * 0.5)}", stroke=INKL, sw=3.4)
    doc.path(f"M{cx} {cy}L{f(cx + math.sin(minute) * r * 0.75)} {f(cy - math.cos(minute) * r * 0.75)}", stroke=INKL, sw=2.4)
    for k in range(12):
        a = k * math.pi / 6
        doc.ellipse(cx + math.cos(a) * r * 0.82, cy + math.sin(a) * r * 0.82, 2, 2, INKL)


def room_kitchen(doc):
    tile_wall(doc, 0, 300, "#2e2a22", "#1a1610")
    wallpaper(doc, 0, 300, RW, FLOOR_Y - 300)
    tiled_floor(doc, "#34302a")
    cabinet(doc, 20, 80, 240, 140)  # wall cupboards
    wall_clock(doc, 330, 150)
    rect(doc, 20, 330, 480, 30, "#8a7a6a", stroke=WOOD["line"], sw=2)  # worktop
    cabinet(doc, 20, 360, 280, 140)
    rect(doc, 120, 300, 60, 30, "#6a5234", stroke=WOOD["line"], sw=1.8)  # the candle box
    for k in range(4):
        rect(doc, 128 + k * 12, 290, 6, 14, "#f2e8d0", stroke="#6a5a4a", sw=1)
    rect(doc, 340, 330, 140, 170, "#1a1a1e", stroke=WOOD["line"], sw=3)  # the stove and its kettle
    for bx in (370, 440):
        doc.ellipse(bx, 334, 22, 6, "#3a3a40", stroke="#0a0a0c", sw=1.4)
    doc.path("M390 330C386 300 430 300 426 330Z", fill="#5a5a62", stroke="#0a0a0c", sw=2)
    doc.path("M426 314L446 302", stroke="#5a5a62", sw=4)
    rect(doc, 354, 380, 112, 90, "#0a0a0c", stroke="#3a3a40", sw=2)
    glow(doc, 410, 430, 60, "#f08a3a", 0.25)
    door(doc, 520, 180, 100, 290)  # the back door
    for hx in (60, 110, 160):  # hanging pans
        doc.ellipse(hx, 262, 18, 18, "#4a4a50", stroke="#0a0a0c", sw=2)
        rect(doc, hx - 2, 226, 4, 20, "#4a4a50")
    table(doc, 300, 560, 220)


def room_toilet(doc):
    tile_wall(doc, 0, FLOOR_Y, "#30363a", "#1c2024")
    tiled_floor(doc, "#2a2e34")
    small_window(doc, 460, 150, 80, 90, 22)
    rect(doc, 110, 190, 90, 120, "#9fb0c0", stroke=WOOD["line"], sw=3, rx=8)  # mirror
    doc.path("M128 206L168 246", stroke="#ffffff", sw=3, opacity=0.5)
    rect(doc, 90, 320, 130, 50, "#d8dde2", stroke="#40464e", sw=3, rx=8)  # washbasin
    rect(doc, 146, 300, 8, 22, "#8a9098", stroke="#40464e", sw=1.4)
    rect(doc, 250, 300, 140, 120, "#d8dde2", stroke="#40464e", sw=3, rx=8)  # cistern
    doc.path("M260 430L380 430L370 560C360 590 280 590 270 560Z", fill="#e2e6ea", stroke="#40464e", sw=3)
    doc.path("M440 560L500 560L494 640L446 640Z", fill="#6a6a72", stroke="#20242a", sw=2.4)  # waste bin
    doc.path("M452 560C456 548 470 552 474 560", stroke="#e8dcc0", sw=3)
    glow(doc, 500, 200, 180, "#9fb6e0", 0.12)  # grey daylight from the small window


def room_dining(doc):
    wall_and_floor(doc)
    # fireplace on the left
    rect(doc, 140, 300, 170, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 152, 314, 146, 156, "#2a2024", stroke=WOOD["line"], sw=2)
    doc.path("M182 470L182 380C182 350 268 350 268 380L268 470Z", fill="#0a0606", stroke=WOOD["line"], sw=2)
    doc.path("M194 470C204 452 246 452 256 470Z", fill="#3a3634", stroke="#1a1818", sw=1.4)  # cold ash
    for k, (fx, fh) in enumerate(((150, 30), (186, 40), (226, 26), (258, 34))):  # the photo frames
        rect(doc, fx, 300 - fh, 24, fh, GOLD, stroke=WOOD["line"], sw=1.2)
        rect(doc, fx + 3, 303 - fh, 18, fh - 6, ("#4a4036", "#3a4450", "#4a3a3a", "#3a4a40")[k], stroke=WOOD["line"], sw=1)
    # the door, its key board, the sideboard
    door(doc, 390, 180, 110, 290)
    rect(doc, 310, 250, 60, 70, WOOD["mid"], stroke=WOOD["line"], sw=2)
    for k in range(3):
        doc.ellipse(322 + k * 18, 268, 3, 3, GOLD)
        rect(doc, 320 + k * 18, 272, 4, 16, GOLD, opacity=0.9)
    cabinet(doc, 520, 310, 110, 160)
    painting(doc, 540, 150, 80, 100, "#3a2a24")
    # the shoe cabinet by the wall and the long table
    cabinet(doc, 20, 440, 110, 110)
    glow(doc, 340, 470, 280, LAMP, 0.22)
    for cx in (220, 470):
        chair(doc, cx, 500)
    table(doc, 345, 500, 340, cloth="#e8dcc0")
    for k in range(3):  # candles on the table
        rect(doc, 280 + k * 60, 468, 8, 30, "#f2e8d0", stroke="#6a5a4a", sw=1)
        glow(doc, 284 + k * 60, 462, 26, LAMP, 0.6)


def room_library(doc):
    wall_and_floor(doc)
    for x in (20, 220):
        bookshelf(doc, x, 110, 200, 360)
    window(doc, 460, 110, 130, 250, (140,), rain_n=20, seed=15)
    doc.path("M360 110L420 470", stroke=WOOD["hi"], sw=6)  # a ladder
    doc.path("M380 110L440 470", stroke=WOOD["hi"], sw=6)
    doc.path("M368 180L388 180M378 260L398 260M390 340L410 340M402 420L422 420", stroke=WOOD["hi"], sw=5)
    rug(doc, 320, 620, 560, 140, "#2a3a2a")
    doc.path("M220 560L360 560L370 640L210 640Z", fill="#3a1e22", stroke="#12080a", sw=LINE)  # reading chair
    rect(doc, 220, 500, 140, 70, "#4a2830", stroke="#12080a", sw=LINE, rx=14)
    # the small table under the window, a candle and the letters on it
    doc.ellipse(525, 470, 70, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 519, 484, 12, 90, WOOD["dk"], stroke=WOOD["line"], sw=1.6)
    doc.ellipse(525, 576, 30, 6, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    doc.path("M478 466L514 458L526 470L490 478Z", fill="#eee4cc", stroke="#8c7a52", sw=1.2)
    candle(doc, 552, 468, h=28)


def room_study(doc):
    wall_and_floor(doc)
    bookshelf(doc, 10, 120, 180, 350)
    window(doc, 255, 80, 130, 260, (150,), rain_n=22, seed=6)
    bookshelf(doc, 450, 120, 180, 200)
    # the safe under the shelf
    rect(doc, 480, 340, 130, 130, "#1e3a2c", stroke="#0a0c10", sw=3, rx=6)
    rect(doc, 494, 354, 102, 102, "#28483a", stroke="#0a0c10", sw=2, rx=4)
    doc.ellipse(545, 405, 18, 18, "#8a9098", stroke="#0a0c10", sw=2)
    doc.path("M545 387L545 395", stroke="#0a0c10", sw=2)
    # the desk, its drawers, the lamp
    rect(doc, 180, 440, 280, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 190, 460, 110, 120, WOOD["mid"], stroke=WOOD["line"], sw=2)
    rect(doc, 200, 472, 90, 44, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    rect(doc, 200, 524, 90, 44, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    for y in (494, 546):
        doc.ellipse(245, y, 5, 4, GOLD, stroke=WOOD["line"], sw=1)
    rect(doc, 420, 460, 16, 120, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    doc.path("M380 400L420 400L410 370L390 370Z", fill="#2a5a3a", stroke=WOOD["line"], sw=2)
    rect(doc, 397, 400, 6, 40, GOLD)
    doc.path("M300 432L360 426L364 440L304 446Z", fill="#eee4cc", stroke="#8c7a52", sw=1.4)  # manuscript pages
    chair(doc, 320, 560, color="#2a1a14")


def bedroom(doc, quilt, wall_tint=None):
    wall_and_floor(doc)
    bed(doc, 40, 470, 250, quilt)


def room_pinkroom(doc):
    bedroom(doc, "#c87aa8")
    small_window(doc, 500, 130, 90, 130, 23)
    curtain(doc, 470, 110, 50, 180, 1, "#c88aa8", "#7a3a5a", "#2a0e1a")
    # the raincoat on its hook
    rect(doc, 320, 220, 20, 8, GOLD, stroke=WOOD["line"], sw=1.2)
    doc.path("M330 228C300 240 290 300 296 360L364 360C370 300 360 240 330 228Z", fill="#d8c040", stroke="#4a3a10", sw=2)
    doc.path("M330 236L330 356", stroke="#4a3a10", sw=1.6)
    # the desk
    rect(doc, 430, 420, 170, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for lx in (440, 584):
        rect(doc, lx, 436, 10, 60, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    rect(doc, 470, 396, 40, 24, "#f4ecd8", stroke="#8c7a52", sw=1.4)
    sconce(doc, 200, 280, 0)


def room_sitting(doc):
    wall_and_floor(doc)
    window(doc, 240, 100, 120, 240, (120,), rain_n=20, seed=11)
    # fireplace on the right
    rect(doc, 430, 280, 190, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 442, 296, 166, 174, "#2a2024", stroke=WOOD["line"], sw=2)
    doc.path("M480 470L480 380C480 346 570 346 570 380L570 470Z", fill="#0a0606", stroke=WOOD["line"], sw=2)
    glow(doc, 525, 450, 90, "#f08a3a", 0.45)
    # the writing table on the left
    rect(doc, 40, 410, 170, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for lx in (50, 194):
        rect(doc, lx, 426, 10, 60, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    doc.path("M80 404L150 398L154 410L84 416Z", fill="#eee4cc", stroke="#8c7a52", sw=1.4)
    rug(doc, 320, 630, 580, 140, "#26344a")
    # the sofa
    doc.path("M170 530L470 530L480 610L160 610Z", fill="#2a3a5a", stroke="#0a1020", sw=LINE)
    rect(doc, 150, 570, 340, 56, "#34466a", stroke="#0a1020", sw=LINE, rx=12)
    # the gramophone
    rect(doc, 500, 580, 90, 50, WOOD["mid"], stroke=WOOD["line"], sw=2)
    doc.path("M545 580L560 520L610 480L620 500L575 540Z", fill=GOLD, stroke=WOOD["line"], sw=2)
    doc.ellipse(545, 578, 34, 6, "#1a1a1e")


def room_redroom(doc):
    wall_and_floor(doc)
    cabinet(doc, 20, 170, 130, 300)  # wardrobe
    rect(doc, 170, 400, 70, 70, WOOD["mid"], stroke=WOOD["line"], sw=2)  # bedside table
    doc.path("M188 400L222 400L214 374L196 374Z", fill="#e8dcc0", stroke=WOOD["line"], sw=2)
    bed(doc, 240, 470, 200, "#8a2a30")
    painting(doc, 300, 140, 110, 90, "#3a2430")
    rect(doc, 470, 420, 150, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)  # desk
    for lx in (480, 604):
        rect(doc, lx, 436, 10, 60, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    rect(doc, 500, 396, 60, 24, "#f4ecd8", stroke="#8c7a52", sw=1.4)
    rect(doc, 270, 590, 130, 70, "#4a3424", stroke=WOOD["line"], sw=2.4, rx=8)  # suitcase
    rect(doc, 320, 578, 30, 14, "none", stroke=WOOD["line"], sw=3, rx=4)
    doc.path("M270 624L400 624", stroke=GOLD, sw=2)


def room_whiteroom(doc):
    wall_and_floor(doc)
    window(doc, 500, 100, 100, 230, (110,), rain_n=18, seed=24, frame=7)
    bed(doc, 40, 470, 250, "#e8e0f0")
    doc.path("M60 530L300 530L304 560L56 560Z", fill="#0a0606", opacity=0.6)  # the dark under the bed
    rect(doc, 420, 420, 160, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)  # desk
    for lx in (430, 564):
        rect(doc, lx, 436, 10, 60, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    rect(doc, 450, 396, 50, 24, "#f4ecd8", stroke="#8c7a52", sw=1.4)
    doc.ellipse(540, 410, 10, 10, "#f4ecd8", stroke="#6a5a4a", sw=1.4)
    painting(doc, 250, 150, 120, 90, "#4a4a6a")
    sconce(doc, 400, 280, 0)


def room_yellowroom(doc):
    wall_and_floor(doc)
    cabinet(doc, 20, 170, 140, 300)  # wardrobe
    bookshelf(doc, 510, 130, 120, 340)
    rect(doc, 260, 180, 80, 100, GOLD, stroke=WOOD["line"], sw=2)  # the photograph
    rect(doc, 270, 190, 60, 80, "#6a5c48", stroke=WOOD["line"], sw=1.4)
    doc.path("M274 236L290 222L306 236L306 262L274 262Z", fill="#4a4036", opacity=0.8)  # the house behind
    doc.path("M296 270L298 240C298 232 314 232 314 240L316 270Z", fill="#2a2420")  # the old man
    doc.ellipse(306, 228, 6, 7, "#e8dcc0")
    doc.path("M300 222L312 222L310 212L302 212Z", fill="#2a2420")  # the boy on his shoulders
    doc.ellipse(306, 206, 4.5, 5, "#e8dcc0")
    doc.path("M300 218L296 230M312 218L316 230", stroke="#2a2420", sw=2)
    doc.path("M332 196L352 190L356 214L336 220Z", fill="#f2ecdc", stroke="#8c7a52", sw=1.2)  # a snapshot in its corner
    doc.path("M337 200L351 196L354 212L340 216Z", fill="#6a8aa8", opacity=0.8)
    rect(doc, 330, 430, 170, 18, WOOD["hi"], stroke=WOOD["line"], sw=2)  # desk with its drawer
    rect(doc, 380, 448, 90, 40, WOOD["mid"], stroke=WOOD["line"], sw=2)
    doc.ellipse(425, 468, 5, 4, GOLD, stroke=WOOD["line"], sw=1)
    for lx in (336, 488):
        rect(doc, lx, 448, 10, 60, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    bed(doc, 170, 560, 150, "#6a6a2a")
    glow(doc, 420, 400, 120, LAMP, 0.3)


def room_blackroom(doc):
    wall_and_floor(doc)
    window(doc, 270, 100, 100, 220, (110,), rain_n=18, seed=25, frame=7)
    bed(doc, 40, 470, 240, "#3a3a44")
    rect(doc, 420, 420, 170, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for lx in (430, 574):
        rect(doc, lx, 436, 10, 60, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    rect(doc, 330, 590, 130, 70, "#2a2a34", stroke=WOOD["line"], sw=2.4, rx=8)  # the suitcase
    rect(doc, 380, 578, 30, 14, "none", stroke=WOOD["line"], sw=3, rx=4)
    doc.path("M330 624L460 624", stroke=GOLD, sw=2)


def room_stairhead(doc):
    wallpaper(doc, 0, 0, RW, FLOOR_Y)
    floor(doc, 0, FLOOR_Y, RW, RH - FLOOR_Y, 200)
    rect(doc, 0, FLOOR_Y - 12, RW, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    small_window(doc, 470, 170, 100, 140, 26)
    rect(doc, 455, 318, 130, 12, WOOD["hi"], stroke=WOOD["line"], sw=2)  # the sill, the ring of wax on it
    doc.ellipse(520, 318, 10, 3, "#f2e8d0", stroke="#b8ac90", sw=1)
    # the linen cupboard against the wall
    rect(doc, 300, 200, 120, 270, WOOD["mid"], stroke=WOOD["line"], sw=2.4)
    rect(doc, 294, 192, 132, 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
    panel(doc, 312, 214, 44, 240)
    panel(doc, 364, 214, 44, 240)
    doc.ellipse(354, 340, 4, 4, GOLD, stroke=WOOD["line"], sw=1)
    doc.ellipse(366, 340, 4, 4, GOLD, stroke=WOOD["line"], sw=1)
    # the stairwell opening and the steps going down
    doc.path("M330 500L640 500L640 720L400 720Z", fill="#0a0606", stroke=WOOD["line"], sw=3)
    for k in range(5):
        y = 520 + k * 40
        doc.path(f"M{f(345 + k * 14)} {y}L640 {y}", stroke=WOOD["hi"], sw=4, opacity=0.9 - k * 0.15)
    # the carpet runner to the top step, its brass rods
    doc.path("M230 470L330 470L380 720L160 720Z", fill="#5a1620", stroke="#1a070a", sw=LINE)
    for k in range(3):
        y = 560 + k * 50
        doc.path(f"M{f(205 - k * 8)} {y}L{f(345 + k * 8)} {y}", stroke=GOLD, sw=4)
    # the banister along the opening
    doc.path("M40 420L330 500", stroke=WOOD["hi"], sw=10)
    for k in range(9):
        x = 50 + k * 32
        y = 423 + k * 8.8
        rect(doc, x, y, 8, 80, WOOD["mid"], stroke=WOOD["line"], sw=1.2)
    doc.ellipse(330, 500, 14, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    sconce(doc, 200, 240, 0)


DRAW = {
    "garden": room_garden, "bath": room_bath, "kitchen": room_kitchen, "toilet": room_toilet,
    "dining": room_dining, "library": room_library, "study": room_study, "pinkroom": room_pinkroom,
    "sitting": room_sitting, "redroom": room_redroom, "whiteroom": room_whiteroom,
    "yellowroom": room_yellowroom, "blackroom": room_blackroom, "stairhead": room_stairhead,
}


# ----------------------------------------------------------------------------- things in a room

def prop(doc, kind, x, y, k):
    """A small thing lying about: papers, a book, a cup, a box, a candle, a cloth, by its number."""
    kind %= 7
    if kind == 0:
        doc.path(f"M{x - 26} {y}L{x + 18} {y - 12}L{x + 30} {y + 8}L{x - 14} {y + 20}Z", fill="#eee4cc", stroke="#8c7a52", sw=1.6)
        doc.path(f"M{x - 10} {y + 4}L{x + 14} {y - 2}", stroke="#8c7a52", sw=1.2)
    elif kind == 1:
        rect(doc, x - 24, y - 8, 48, 16, "#5a2a30", stroke=WOOD["line"], sw=1.6, rx=2)
        rect(doc, x - 20, y - 4, 40, 4, "#e8dcc0")
    elif kind == 2:
        doc.ellipse(x, y, 16, 6, "#e8e0d0", stroke="#6a5a4a", sw=1.6)
        rect(doc, x - 14, y - 20, 28, 20, "#e8e0d0", stroke="#6a5a4a", sw=1.6, rx=4)
    elif kind == 3:
        rect(doc, x - 22, y - 18, 44, 30, "#6a5234", stroke=WOOD["line"], sw=1.8)
        doc.path(f"M{x - 22} {y - 6}L{x + 22} {y - 6}", stroke="#3a2a1a", sw=1.6)
    elif kind == 4:
        rect(doc, x - 5, y - 30, 10, 30, "#f2e8d0", stroke="#6a5a4a", sw=1.2)
        glow(doc, x, y - 38, 30, LAMP, 0.6)
        doc.ellipse(x, y - 36, 3, 6, "#ffe08a")
    elif kind == 5:
        doc.path(f"M{x - 30} {y}C{x - 10} {y - 16} {x + 10} {y + 10} {x + 30} {y - 4}L{x + 26} {y + 12}C{x} {y + 20} {x - 20} {y + 4} {x - 30} {y + 14}Z",
                 fill="#7a3a44", stroke=WOOD["line"], sw=1.4)
    else:
        doc.ellipse(x, y, 12, 12, "#2a2a30", stroke="#0a0a0c", sw=1.6)
        doc.path(f"M{x} {y}L{x + 7} {y - 5}", stroke="#e8dcc0", sw=1.6)
    if k == 3:  # the third arrangement: things knocked over, a stain
        doc.ellipse(x + 36, y + 18, 20, 6, "#4a0a10", opacity=0.55)


# Spots where nothing lies about: things on a wall or seen through a window, drawn with the room.
# The stairhead's carpet and banister and the toilet's cistern show only what the story leaves there.
BARE_SPOTS = {"kitchen": {2}, "yellowroom": {1}, "whiteroom": {1, 3}, "stairhead": {0, 1, 2}, "bath": {1}, "toilet": {0}}


def raincoat(doc, x, y, color, dark, line):
    """A raincoat hanging from a hook at (x, y), its hood up top."""
    rect(doc, x - 10, y - 4, 20, 8, GOLD, stroke=WOOD["line"], sw=1.2)
    doc.path(f"M{x} {y + 4}C{x - 30} {y + 16} {x - 40} {y + 76} {x - 34} {y + 136}L{x + 34} {y + 136}"
             f"C{x + 40} {y + 76} {x + 30} {y + 16} {x} {y + 4}Z", fill=color, stroke=line, sw=2)
    doc.path(f"M{x} {y + 12}L{x} {y + 132}M{x - 20} {y + 40}C{x - 10} {y + 30} {x + 10} {y + 30} {x + 20} {y + 40}",
             stroke=dark, sw=1.6)
    for k in range(3):  # still dripping
        doc.ellipse(x - 20 + k * 20, y + 150 + (k % 2) * 14, 2.4, 4, GLASS["rain"], opacity=0.8)


def body_under_sheet(doc):
    """白若溪 laid on her bed under a white sheet, one hand showing at its edge."""
    doc.path("M84 456C100 430 150 436 170 446C200 440 250 444 290 456L300 476L70 476Z", fill="#f4f0f6",
             stroke="#6a6478", sw=2)
    doc.path("M110 452C120 442 140 442 150 450M190 448C220 444 250 446 276 456", stroke="#c8c0d4", sw=1.6)
    doc.path("M200 474C204 486 218 490 228 486C232 482 226 476 220 476Z", fill="#e8d4c8", stroke="#6a5a5a", sw=1.4)


def bare_mattress(doc):
    """Her bed stripped after the body was taken down: the mattress and the hollow it keeps."""
    doc.path("M64 460L290 460L306 520L60 520Z", fill="#c8c0a8", stroke=WOOD["line"], sw=2)
    d = "".join(f"M{f(70 + k * 24)} 462L{f(66 + k * 25)} 518" for k in range(10))
    doc.path(d, stroke="#a89e86", sw=1.2, opacity=0.8)
    doc.ellipse(180, 488, 70, 12, "#a89e86", opacity=0.5)


def suitcase(doc, x, y, color):
    rect(doc, x - 34, y - 110, 68, 110, color, stroke=WOOD["line"], sw=2.4, rx=8)
    rect(doc, x - 12, y - 122, 24, 14, "none", stroke=WOOD["line"], sw=3, rx=4)
    doc.path(f"M{x - 34} {y - 60}L{x + 34} {y - 60}", stroke=GOLD, sw=2)
    doc.path(f"M{x + 26} {y - 104}L{x + 26} {y - 10}", stroke="#e8e0d0", sw=1.6, opacity=0.6)  # the zip not quite shut


def extras(doc, kind, n):
    """What a room's story needs drawn in one of its arrangements."""
    if kind == "bath" and n == 1:
        raincoat(doc, 556, 344, "#e890b8", "#a85078", "#3a1020")  # under the towel shelf
    elif kind == "dining" and n == 3:
        # the sideboard's lower door left ajar
        rect(doc, 530, 390, 90, 58, "#0a0606", stroke=WOOD["line"], sw=1.6)
        doc.path("M530 390L506 398L506 456L530 448Z", fill=WOOD["dk"], stroke=WOOD["line"], sw=1.6)
        doc.ellipse(512, 426, 3, 3, GOLD)
    elif kind == "redroom" and n == 1:
        # 白若溪's silver laptop, closed, on the desk
        doc.path("M506 418L590 418L598 426L498 426Z", fill="#c8ccd4", stroke="#2a2e34", sw=1.6)
        doc.path("M512 410L584 410L590 418L506 418Z", fill="#e0e4ea", stroke="#2a2e34", sw=1.4)
        doc.ellipse(548, 414, 5, 1.6, "#f4f0e8")  # the heron sticker
    elif kind == "whiteroom" and n == 1:
        body_under_sheet(doc)
        # the waste basket between the desk and the chair, 叶知夏's coat over the chair's back
        doc.path("M440 606L488 606L482 664L446 664Z", fill="#6a6a72", stroke="#20242a", sw=2.2)
        doc.path("M448 606C452 594 466 598 470 606", stroke="#e8dcc0", sw=3)
        chair(doc, 400, 600, color="#2a1a14")
        doc.path("M368 504C384 496 416 496 432 504L438 590L426 600L420 560L380 560L374 600L362 590Z",
                 fill="#1e4a32", stroke="#08140c", sw=2)
        doc.path("M380 512L400 540L420 512", stroke="#3a6a4a", sw=2)
    elif kind == "whiteroom" and n == 2:
        bare_mattress(doc)
        suitcase(doc, 468, 650, "#8a9ab0")  # where the basket stood, its spot clear of the figure


def arrangement(kind, n, seed):
    doc = Doc(RW, RH)
    spots = SPOTS[kind]
    extras(doc, kind, n)
    for i, (x, y) in enumerate(spots):
        if kind == "blackroom" or i in BARE_SPOTS.get(kind, ()) or (kind == "whiteroom" and n == 2 and i == 2):
            continue
        if n == 1 and i > 1:
            continue
        if n == 2 and i == 0:
            continue
        dx = (seed * 7 + i * 13) % 20 - 10
        prop(doc, seed + i + n, x + dx, y + 8, n)
    if n >= 2:  # a chair pulled away, a drawer left open
        doc.path(f"M{f(spots[0][0] + 60)} {f(spots[0][1] + 40)}l40 -6l6 40l-40 6Z", fill=WOOD["mid"], stroke=WOOD["line"], sw=1.6)
    return doc.text()


# ----------------------------------------------------------------------------- closed doors

def closed_door(style):
    doc = Doc(RW, RH)
    if style == "toilet":
        tile_wall(doc, 0, FLOOR_Y, "#30363a", "#1c2024")
        tiled_floor(doc, "#2a2e34")
    elif style == "bath":
        tile_wall(doc, 0, FLOOR_Y, "#24303a", "#141c24")
        tiled_floor(doc, "#2e3640")
    else:
        wall_and_floor(doc)
    door(doc, 230, 150, 180, 320)
    glow(doc, 320, 470, 110, LAMP, 0.12 if style != "bath" else 0.3)  # light under the door
    rect(doc, 236, 464, 168, 6, LAMP, opacity=0.5 if style == "bath" else 0.25)
    if style == "bath":
        for k in range(3):  # steam seeping out
            doc.ellipse(280 + k * 40, 440 - k * 30, 40, 14, "#e8f0f8", opacity=0.08)
    if style == "study":  # a heavy lock plate
        rect(doc, 372, 300, 24, 40, GOLD, stroke=WOOD["line"], sw=1.6, rx=3)
        doc.ellipse(384, 316, 4, 4, WOOD["line"])
    vignette(doc, RW, RH, 0.6)
    return doc.text()


# ----------------------------------------------------------------------------- the plans

PLAN_W, PLAN_H = 560, 500

# Each floor's rooms as rectangles on its plan: x, y, w, h (plan pixels).
PLAN = {
    1: {1: (20, 20, 160, 180), 2: (190, 20, 350, 180), 3: (20, 210, 160, 110), 4: (20, 330, 220, 150),
        5: (250, 210, 290, 270)},
    2: {1: (20, 20, 250, 200), 2: (290, 20, 250, 200), 3: (20, 280, 250, 200), 4: (290, 280, 250, 200)},
    3: {1: (20, 20, 330, 200), 2: (370, 20, 170, 200), 3: (20, 280, 170, 200), 4: (210, 280, 330, 200)},
}
# The stairwell of each floor.
STAIRS = {1: (190, 210, 50, 110), 2: (240, 228, 80, 44), 3: (370, 228, 170, 44)}
ROOM_FLOOR = {"garden": "#1c2a1c", "bath": "#2e3640", "toilet": "#2a2e34", "kitchen": "#34302a", "stairhead": "#3a1a1e"}


def plan(fl):
    doc = Doc(PLAN_W, PLAN_H)
    rect(doc, 0, 0, PLAN_W, PLAN_H, "#0e0c12", rx=14)
    rect(doc, 8, 8, PLAN_W - 16, PLAN_H - 16, "#191620", stroke=WOOD["line"], sw=6, rx=10)
    # the corridor behind the rooms
    rect(doc, 14, 14, PLAN_W - 28, PLAN_H - 28, "#231d19")
    d = "".join(f"M{x} 14L{x} {PLAN_H - 14}" for x in range(30, PLAN_W - 14, 22))
    doc.path(d, stroke="#1a1410", sw=1.2, opacity=0.7)
    for r, (x, y, w, h) in PLAN[fl].items():
        kind = ROOMS[(fl, r)][1]
        base = ROOM_FLOOR.get(kind, "#3d2619")
        g = doc.lin([(0, base), (1, "#120a06")], 0, y, 0, y + h * 1.4, "userSpaceOnUse")
        rect(doc, x, y, w, h, g, stroke=WOOD["line"], sw=7)
        rect(doc, x + 4, y + 4, w - 8, h - 8, "none", stroke=WOOD["hi"], sw=1.4, opacity=0.6)
        # a door gap in the wall facing the corridor, and a lamp's warmth
        cx = x + w / 2
        dy = y + h if y < PLAN_H / 2 else y
        rect(doc, cx - 18, dy - 5, 36, 10, "#231d19")
        doc.path(f"M{f(cx - 18)} {f(dy)}A36 36 0 0 {1 if y < PLAN_H / 2 else 0} {f(cx + 18)} {f(dy - (28 if y < PLAN_H / 2 else -28))}",
                 stroke=GOLD, sw=1.4, opacity=0.5)
        glow(doc, cx, y + h / 2, min(w, h) * 0.6, LAMP, 0.1)
        furnish(doc, kind, x, y, w, h)
    sx, sy, sw_, sh = STAIRS[fl]
    rect(doc, sx, sy, sw_, sh, "#2a221c", stroke=WOOD["line"], sw=3)
    steps = "".join(f"M{sx} {sy + k}L{sx + sw_} {sy + k}" for k in range(6, sh, 8)) if sh > sw_ else \
        "".join(f"M{sx + k} {sy}L{sx + k} {sy + sh}" for k in range(6, sw_, 8))
    doc.path(steps, stroke=WOOD["hi"], sw=1.6, opacity=0.8)
    return doc.text()


def furnish(doc, kind, x, y, w, h):
    """Furniture seen from above, enough to tell the rooms apart."""
    cx, cy = x + w / 2, y + h / 2
    line = WOOD["line"]
    if kind == "bath":
        rect(doc, x + 16, y + 20, w * 0.45, h * 0.6, "#d8dde2", stroke="#40464e", sw=2, rx=18)
    elif kind == "toilet":
        doc.ellipse(cx, cy + 6, 16, 22, "#e2e6ea", stroke="#40464e", sw=2)
    elif kind == "dining":
        # the long table and its seven chairs: three along one side, two along the other, one at each end
        tw, th = w * 0.62, h * 0.3
        rect(doc, cx - tw / 2, cy - th / 2, tw, th, "#e8dcc0", stroke=line, sw=2, rx=3)
        seats = [(cx + k * tw * 0.3, cy - th / 2 - 12) for k in (-1, 0, 1)]
        seats += [(cx + k * tw * 0.2, cy + th / 2 + 12) for k in (-1, 1)]
        seats += [(cx - tw / 2 - 14, cy), (cx + tw / 2 + 14, cy)]
        for ax, ay in seats:
            rect(doc, ax - 9, ay - 8, 18, 16, "#3a1e22", stroke=line, sw=1.4, rx=3)
    elif kind == "kitchen":
        rect(doc, x + 10, y + 10, w - 20, 26, "#8a7a6a", stroke=line, sw=1.6)
        rect(doc, cx - 40, cy + 10, 80, 44, WOOD["hi"], stroke=line, sw=1.6)
    elif kind in ("lounge", "sitting"):
        rect(doc, cx - w * 0.3, cy + h * 0.12, w * 0.6, h * 0.16, "#3a1e22" if kind == "lounge" else "#2a3a5a",
             stroke=line, sw=1.6, rx=8)
        rect(doc, cx - w * 0.15, cy - h * 0.12, w * 0.3, h * 0.16, WOOD["hi"], stroke=line, sw=1.4)
    elif kind == "study":
        rect(doc, x + 10, y + 10, w - 20, 18, "#5a2a30", stroke=line, sw=1.4)
        rect(doc, cx - 50, cy - 10, 100, 40, WOOD["hi"], stroke=line, sw=1.6)
    elif kind in ("pinkroom", "redroom", "whiteroom", "yellowroom", "blackroom"):
        quilt = {"pinkroom": "#c87aa8", "redroom": "#8a2a30", "whiteroom": "#e8e0f0", "yellowroom": "#6a6a2a",
                 "blackroom": "#3a3a44"}[kind]
        bx = x + 16
        rect(doc, bx, y + 16, w * 0.4, h * 0.55, quilt, stroke=line, sw=1.6, rx=6)
        rect(doc, bx + 6, y + 20, w * 0.4 - 12, 18, "#e8e0d0", stroke="#6a5a4a", sw=1.2, rx=4)
        rect(doc, x + w - 70, y + 16, 54, 34, WOOD["hi"], stroke=line, sw=1.4)
    elif kind == "library":
        for k in range(3):
            rect(doc, x + 10, y + 14 + k * 70, w - 20, 16, "#5a2a30", stroke=line, sw=1.4)
        rect(doc, cx - 30, y + h - 60, 60, 36, "#3a1e22", stroke=line, sw=1.4, rx=8)
    elif kind == "stairhead":
        d = "".join(f"M{f(x + 14)} {f(y + 20 + k * 12)}L{f(x + w * 0.5)} {f(y + 20 + k * 12)}" for k in range(8))
        doc.path(d, stroke=WOOD["hi"], sw=2, opacity=0.8)
        rect(doc, x + w * 0.5 + 20, y + 30, w * 0.3, 16, "#5a1620", stroke=line, sw=1.4)
    elif kind == "garden":
        pass


def map_back():
    """The map's backdrop: a writing desk under lamp light, the plan laid on it."""
    W, H = 640, 960
    doc = Doc(W, H)
    g = doc.lin([(0, "#1a120c"), (1, "#0c0806")], 0, 0, 0, H, "userSpaceOnUse")
    rect(doc, 0, 0, W, H, g)
    d = "".join(f"M0 {y}C200 {y + 8} 420 {y - 8} 640 {y + 4}" for y in range(20, H, 26))
    doc.path(d, stroke="#2a1c12", sw=2, opacity=0.6)
    glow(doc, 320, 420, 420, LAMP, 0.16)
    rect(doc, 30, 160, 580, 560, "#e8dcc0", rx=6, opacity=0.10)  # the sheet under the plan
    vignette(doc, W, H, 0.7)
    return doc.text()


def go_round_back():
    """The evening before the meeting: the corridor to the dining room, its door ajar on candlelight."""
    W, H = 640, 960
    doc = Doc(W, H)
    wallpaper(doc, 0, 0, W, 700)
    floor(doc, 0, 700, W, 260, W / 2)
    rect(doc, 0, 688, W, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    # the double door at the corridor's end, one leaf open on the lit room
    rect(doc, 190, 260, 260, 430, "#2a1a10", stroke=WOOD["line"], sw=4)
    g = doc.lin([(0, "#f4c46a"), (1, "#8a4a1a")], 0, 280, 0, 690, "userSpaceOnUse")
    rect(doc, 322, 276, 118, 412, g)
    glow(doc, 380, 500, 260, LAMP, 0.35)
    doc.path("M322 276L250 300L250 690L322 688Z", fill=WOOD["dk"], stroke=WOOD["line"], sw=2.4)  # the open leaf
    rect(doc, 200, 276, 118, 412, WOOD["dk"], stroke=WOOD["line"], sw=2.4)
    panel(doc, 214, 296, 90, 170)
    panel(doc, 214, 486, 90, 180)
    rect(doc, 176, 246, 288, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    # the light spilling across the floor
    doc.path("M322 690L440 690L600 960L300 960Z", fill=LAMP, opacity=0.16)
    for x, y in ((380, 560), (410, 600)):  # the backs of two chairs inside
        doc.path(f"M{x - 18} {y + 60}L{x - 14} {y}C{x - 12} {y - 14} {x + 12} {y - 14} {x + 14} {y}L{x + 18} {y + 60}Z",
                 fill="#3a1e22", opacity=0.9)
    sconce(doc, 90, 380, 0)
    sconce(doc, 550, 380, 0)
    vignette(doc, W, H, 0.75)
    return doc.text()


def main(only=None):
    def want(name):
        return not only or any(o in name for o in only)
    if want("research/map_back"):
        save("research/map_back.svg", map_back())
    if want("research/go_round"):
        save("research/go_round.svg", go_round_back())
    for fl in (1, 2, 3):
        if want(f"research/floor{fl}"):
            save(f"research/floor{fl}.svg", plan(fl))
    for (fl, r), (name, kind) in ROOMS.items():
        base = f"room/room{fl}_{r}"
        if want(base):
            doc = Doc(RW, RH)
            DRAW[kind](doc)
            vignette(doc, RW, RH, 0.55)
            save(base + ".svg", doc.text())
            for n in (1, 2, 3):
                save(f"{base}_things{n}.svg", arrangement(kind, n, fl * 10 + r))
    for style, fn in (("toilet", "close_toilet"), ("bath", "close_bath"), ("study", "close_door")):
        if want("room/" + fn):
            save(f"room/{fn}.svg", closed_door(style))


if __name__ == "__main__":
    main(sys.argv[1:] or None)
