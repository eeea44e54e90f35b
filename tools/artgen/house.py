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
                     wallpaper, floor, sconce, bookshelf)

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "assets/art")

# Room pictures are 640 x 720; the wall meets the floor at FLOOR_Y.
RW, RH = 640, 720
FLOOR_Y = 470

# (floor, room): name, kind. Room 0 of floor 1 is the garden outside the front door.
ROOMS = {
    (1, 0): ("庭院", "garden"),
    (1, 1): ("浴室", "bath"),
    (1, 2): ("餐厅", "dining"),
    (1, 3): ("洗手间", "toilet"),
    (1, 4): ("厨房", "kitchen"),
    (1, 5): ("客厅", "lounge"),
    (2, 1): ("书房", "study"),
    (2, 2): ("东客房", "guest"),
    (2, 3): ("西客房", "guest2"),
    (2, 4): ("起居室", "sitting"),
    (3, 1): ("画室", "studio"),
    (3, 2): ("北卧室", "bedroom"),
    (3, 3): ("储藏室", "store"),
    (3, 4): ("阳台", "balcony"),
}

# Examine spots of each kind, in room-picture pixels (top-left origin): where things can be looked at.
SPOTS = {
    "garden": [(120, 520), (330, 600), (520, 480), (250, 330)],
    "bath": [(150, 560), (470, 350), (560, 560), (300, 250)],
    "dining": [(320, 500), (110, 330), (540, 300), (470, 610)],
    "toilet": [(320, 520), (180, 300), (500, 330), (440, 600)],
    "kitchen": [(160, 420), (430, 450), (560, 300), (300, 620)],
    "lounge": [(320, 560), (110, 300), (520, 260), (560, 560)],
    "study": [(330, 480), (100, 280), (540, 300), (200, 610)],
    "guest": [(200, 520), (500, 420), (540, 230), (360, 640)],
    "guest2": [(440, 520), (140, 420), (100, 230), (280, 640)],
    "sitting": [(320, 560), (120, 320), (520, 330), (560, 600)],
    "studio": [(250, 430), (500, 480), (330, 250), (120, 600)],
    "bedroom": [(320, 540), (110, 380), (540, 300), (500, 630)],
    "store": [(150, 480), (450, 420), (320, 260), (560, 620)],
    "balcony": [(320, 600), (110, 520), (540, 500), (330, 300)],
}

# Where the members stand in each kind of room: the main slot and two more (bottom centre of a figure).
STANDS = {
    "garden": [(330, 640), (180, 650), (480, 650)],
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

def room_garden(doc):
    g = doc.lin([(0, "#0a1020"), (1, "#1c2438")], 0, 0, 0, 420, "userSpaceOnUse")
    rect(doc, 0, 0, RW, 420, g)
    rain(doc, 0, 0, RW, 420, 70, GLASS["rain"], seed=5, length=36, opacity=0.4)
    # the house front behind, with its lit door
    rect(doc, 120, 90, 400, 340, "#1e1a24", stroke=WOOD["line"], sw=3)
    doc.path("M100 96L320 10L540 96Z", fill="#15121a", stroke=WOOD["line"], sw=3)
    for wx in (150, 430):
        rect(doc, wx, 150, 60, 90, "#f4c46a", stroke=WOOD["line"], sw=3, opacity=0.55)
        doc.path(f"M{wx + 30} 150L{wx + 30} 240M{wx} 195L{wx + 60} 195", stroke=WOOD["line"], sw=3)
    door(doc, 260, 260, 120, 170)
    glow(doc, 320, 300, 140, LAMP, 0.2)
    g2 = doc.lin([(0, "#1c2a1c"), (1, "#0c140c")], 0, 420, 0, RH, "userSpaceOnUse")
    rect(doc, 0, 420, RW, RH - 420, g2)
    doc.path("M270 430L370 430L470 720L170 720Z", fill="#3a3634", stroke="#141210", sw=LINE)  # the path
    for bx, by, r in ((60, 470, 70), (580, 460, 80), (40, 640, 60), (610, 660, 70)):
        doc.ellipse(bx, by, r, r * 0.7, "#14241a", stroke="#060c08", sw=LINE)
        doc.ellipse(bx - r * 0.2, by - r * 0.25, r * 0.5, r * 0.3, "#1e3424", opacity=0.8)
    # the garden lamp
    rect(doc, 516, 330, 8, 150, "#1a1614", stroke="#060404", sw=1.4)
    glow(doc, 520, 320, 90, LAMP, 0.35)
    rect(doc, 506, 306, 28, 30, "#f4c46a", stroke="#060404", sw=2, rx=4, opacity=0.85)


def room_bath(doc):
    tile_wall(doc, 0, FLOOR_Y, "#24303a", "#141c24")
    tiled_floor(doc, "#2e3640")
    # the tub, a mirror and the shower rail
    doc.path("M60 500L420 500L400 640C396 660 90 660 84 640Z", fill="#d8dde2", stroke="#40464e", sw=3)
    doc.path("M76 508L404 508", stroke="#ffffff", sw=3, opacity=0.6)
    doc.path("M60 180L60 170L430 170L430 180", stroke="#8a9098", sw=5)
    curtain(doc, 60, 176, 110, 330, 1, "#5a7a8a", "#2a3a44", "#10181c")
    rect(doc, 440, 250, 120, 160, "#9fb0c0", stroke=WOOD["line"], sw=3, rx=10)
    doc.path("M460 270L500 310", stroke="#ffffff", sw=4, opacity=0.5)
    rect(doc, 450, 420, 140, 90, "#d8dde2", stroke="#40464e", sw=3, rx=6)  # the basin
    rect(doc, 510, 400, 8, 24, "#8a9098", stroke="#40464e", sw=1.4)
    doc.ellipse(300, 120, 60, 20, "#e8f0f8", opacity=0.08)  # steam
    sconce(doc, 600, 200, 0.7)


def room_dining(doc):
    wall_and_floor(doc)
    window(doc, 250, 90, 140, 300, (180,), rain_n=28, seed=2)
    curtain(doc, 210, 70, 70, 340, 1, "#6a2030", "#3a0f18", "#1a060a")
    curtain(doc, 360, 70, 70, 340, -1, "#6a2030", "#3a0f18", "#1a060a")
    cabinet(doc, 20, 230, 150, 240)
    painting(doc, 480, 170, 110, 140, "#3a2a24")
    glow(doc, 320, 470, 300, LAMP, 0.22)
    for cx in (160, 480):
        chair(doc, cx, 470)
    table(doc, 320, 470, 380, cloth="#e8dcc0")
    rug(doc, 320, 640, 560, 120)


def room_toilet(doc):
    tile_wall(doc, 0, FLOOR_Y, "#30363a", "#1c2024")
    tiled_floor(doc, "#2a2e34")
    rect(doc, 140, 200, 90, 150, "#9fb0c0", stroke=WOOD["line"], sw=3, rx=8)  # small mirror
    rect(doc, 250, 300, 140, 120, "#d8dde2", stroke="#40464e", sw=3, rx=8)  # cistern
    doc.path("M260 430L380 430L370 560C360 590 280 590 270 560Z", fill="#e2e6ea", stroke="#40464e", sw=3)
    rect(doc, 440, 260, 120, 200, WOOD["mid"], stroke=WOOD["line"], sw=2.4)  # shelf cupboard
    rect(doc, 452, 272, 96, 80, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    doc.path("M470 300L530 300M470 320L520 320", stroke="#e8dcc0", sw=6, opacity=0.7)
    glow(doc, 320, 80, 200, LAMP, 0.25)


def room_kitchen(doc):
    tile_wall(doc, 0, 300, "#2e2a22", "#1a1610")
    wallpaper(doc, 0, 300, RW, FLOOR_Y - 300)
    tiled_floor(doc, "#34302a")
    cabinet(doc, 20, 80, 260, 140)  # wall cupboards
    rect(doc, 20, 330, 600, 30, "#8a7a6a", stroke=WOOD["line"], sw=2)  # worktop
    cabinet(doc, 20, 360, 280, 140)
    rect(doc, 340, 330, 140, 170, "#1a1a1e", stroke=WOOD["line"], sw=3)  # the stove
    for bx in (370, 440):
        doc.ellipse(bx, 344, 22, 6, "#3a3a40", stroke="#0a0a0c", sw=1.4)
    rect(doc, 354, 380, 112, 90, "#0a0a0c", stroke="#3a3a40", sw=2)
    glow(doc, 410, 430, 60, "#f08a3a", 0.25)
    window(doc, 500, 110, 100, 190, (95,), rain_n=16, seed=4, frame=7)
    for hx in (60, 110, 160):  # hanging pans
        doc.ellipse(hx, 270, 20, 20, "#4a4a50", stroke="#0a0a0c", sw=2)
        rect(doc, hx - 2, 230, 4, 22, "#4a4a50")
    table(doc, 330, 540, 240)


def room_lounge(doc):
    wall_and_floor(doc)
    bookshelf(doc, 20, 150, 150, 320)
    # fireplace
    rect(doc, 430, 250, 190, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 442, 266, 166, 204, "#2a2024", stroke=WOOD["line"], sw=2)
    doc.path("M480 470L480 360C480 326 570 326 570 360L570 470Z", fill="#0a0606", stroke=WOOD["line"], sw=2)
    glow(doc, 525, 450, 90, "#f08a3a", 0.55)
    doc.path("M500 468C496 448 508 436 514 420C518 436 524 440 528 426C536 440 536 452 532 460C540 452 546 444 548 436"
             "C556 450 556 462 552 468Z", fill="#f3a04c", stroke="#6a2a10", sw=1.6)
    painting(doc, 230, 130, 150, 110)
    rug(doc, 320, 620, 600, 150)
    # the sofa in front
    doc.path("M170 520L470 520L480 600L160 600Z", fill="#3a1e22", stroke="#12080a", sw=LINE)
    rect(doc, 150, 560, 340, 60, "#4a2830", stroke="#12080a", sw=LINE, rx=12)
    sconce(doc, 200, 300)


def room_study(doc):
    wall_and_floor(doc)
    bookshelf(doc, 10, 120, 180, 350)
    bookshelf(doc, 450, 120, 180, 350)
    window(doc, 255, 80, 130, 260, (150,), rain_n=22, seed=6)
    # the desk and its lamp
    rect(doc, 180, 440, 280, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 190, 460, 110, 120, WOOD["mid"], stroke=WOOD["line"], sw=2)
    rect(doc, 200, 472, 90, 44, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    rect(doc, 200, 524, 90, 44, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    rect(doc, 420, 460, 16, 120, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    glow(doc, 400, 420, 150, LAMP, 0.4)
    doc.path("M380 400L420 400L410 370L390 370Z", fill="#2a5a3a", stroke=WOOD["line"], sw=2)
    rect(doc, 397, 400, 6, 40, GOLD)
    chair(doc, 320, 560, color="#2a1a14")


def room_guest(doc, mirror=False):
    wall_and_floor(doc)
    m = -1 if mirror else 1
    wx = 430 if not mirror else 110
    window(doc, wx, 100, 100, 220, (110,), rain_n=18, seed=7 if mirror else 8, frame=7)
    painting(doc, 250 if not mirror else 290, 150, 100, 80, "#2a2440")
    bx = 40 if not mirror else 340
    bed(doc, bx, 460, 240, "#3a4a6a" if not mirror else "#5a3a4a")
    cabinet(doc, 470 if not mirror else 40, 330, 130, 140)
    sconce(doc, 330, 300, 0.8)


def room_sitting(doc):
    wall_and_floor(doc)
    window(doc, 80, 100, 120, 260, (130,), rain_n=20, seed=11)
    window(doc, 440, 100, 120, 260, (130,), rain_n=20, seed=12)
    painting(doc, 270, 140, 100, 120, "#3a2a44")
    rug(doc, 320, 620, 580, 140, "#26344a")
    for cx in (150, 490):  # armchairs
        doc.path(f"M{cx - 70} 520L{cx + 70} 520L{cx + 80} 620L{cx - 80} 620Z", fill="#2a3a5a", stroke="#0a1020", sw=LINE)
        rect(doc, cx - 60, 430, 120, 100, "#34466a", stroke="#0a1020", sw=LINE, rx=20)
    table(doc, 320, 540, 160, legs=50)
    glow(doc, 320, 400, 260, LAMP, 0.18)


def room_studio(doc):
    wall_and_floor(doc)
    # the skylight's slope and the easel
    doc.path("M0 0L640 0L640 120L0 200Z", fill="#15121a", stroke=WOOD["line"], sw=2)
    rect(doc, 200, 20, 240, 120, doc.lin([(0, GLASS["top"]), (1, GLASS["low"])]), stroke=WOOD["line"], sw=5)
    rain(doc, 200, 20, 440, 140, 14, GLASS["rain"], seed=13, length=24)
    doc.path("M200 600L250 300L300 600M250 300L250 620", stroke=WOOD["hi"], sw=8)
    rect(doc, 170, 320, 160, 200, "#e8dcc0", stroke=WOOD["line"], sw=3)
    doc.path("M186 460C220 420 260 470 314 420L314 504L186 504Z", fill="#6a4a5a", opacity=0.8)
    table(doc, 500, 450, 180, legs=90)
    for k, c in enumerate(("#c12b27", "#2ca6e0", "#f6e607", "#048e3b")):
        doc.ellipse(450 + k * 34, 444, 10, 6, c, stroke=WOOD["line"], sw=1.2)
    for k in range(3):  # canvases leaning on the wall
        rect(doc, 40 + k * 20, 330 + k * 10, 110, 140, "#cdbfa4", stroke=WOOD["line"], sw=2)


def room_bedroom(doc):
    wall_and_floor(doc)
    window(doc, 260, 90, 120, 240, (120,), rain_n=20, seed=14)
    curtain(doc, 220, 70, 70, 290, 1, "#4a3a6a", "#24183a", "#0c0614")
    curtain(doc, 350, 70, 70, 290, -1, "#4a3a6a", "#24183a", "#0c0614")
    bed(doc, 330, 470, 250, "#6a3a5a")
    cabinet(doc, 30, 260, 150, 210)  # wardrobe
    rect(doc, 500, 400, 90, 70, WOOD["mid"], stroke=WOOD["line"], sw=2)  # night table
    glow(doc, 545, 370, 80, LAMP, 0.45)
    doc.path("M525 390L565 390L555 360L535 360Z", fill="#e8dcc0", stroke=WOOD["line"], sw=2)


def room_store(doc):
    rect(doc, 0, 0, RW, FLOOR_Y, "#1e1a16")
    d = "".join(f"M{x} 0L{x} {FLOOR_Y}" for x in range(0, RW, 64))
    doc.path(d, stroke="#120e0a", sw=2)
    floor(doc, 0, FLOOR_Y, RW, RH - FLOOR_Y, RW / 2)
    for sx, sy in ((20, 160), (20, 300), (430, 200), (430, 340)):  # shelves
        rect(doc, sx, sy, 190, 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for bx, by, w, h in ((40, 100, 60, 60), (120, 120, 70, 40), (40, 250, 80, 50), (450, 150, 90, 50),
                         (560, 140, 50, 60), (460, 290, 60, 50)):
        rect(doc, bx, by, w, h, "#6a5234", stroke=WOOD["line"], sw=2)
        doc.path(f"M{bx} {by + h / 2}L{bx + w} {by + h / 2}", stroke="#3a2a1a", sw=2)
    for bx, by in ((80, 500), (180, 540), (420, 520)):  # crates on the floor
        rect(doc, bx, by, 110, 90, "#5a4428", stroke=WOOD["line"], sw=2.4)
        doc.path(f"M{bx} {by}L{bx + 110} {by + 90}M{bx + 110} {by}L{bx} {by + 90}", stroke="#3a2a1a", sw=3)
    doc.path("M320 0L320 120", stroke="#1a120c", sw=2)
    glow(doc, 320, 150, 160, LAMP, 0.35)
    doc.ellipse(320, 130, 14, 18, "#fff0c0", stroke=WOOD["line"], sw=1.4)


def room_balcony(doc):
    g = doc.lin([(0, "#08101e"), (1, "#1a2238")], 0, 0, 0, 460, "userSpaceOnUse")
    rect(doc, 0, 0, RW, 460, g)
    rain(doc, 0, 0, RW, 460, 80, GLASS["rain"], seed=15, length=40, opacity=0.45)
    doc.path("M0 380C120 330 200 360 320 320C440 290 520 340 640 300L640 460L0 460Z", fill="#0a0e16")  # hills
    rect(doc, 0, 460, RW, RH - 460, "#2a2a30")
    d = "".join(f"M{x} 460L{x + 30} 720" for x in range(-60, RW, 70))
    doc.path(d, stroke="#16161a", sw=2)
    rect(doc, 0, 420, RW, 18, WOOD["hi"], stroke=WOOD["line"], sw=2)  # the railing
    for x in range(10, RW, 40):
        rect(doc, x, 438, 10, 60, WOOD["mid"], stroke=WOOD["line"], sw=1.2)
    rect(doc, 0, 496, RW, 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for px in (70, 560):  # potted plants
        doc.path(f"M{px - 30} 560L{px + 30} 560L{px + 22} 620L{px - 22} 620Z", fill="#6a3a2a", stroke=WOOD["line"], sw=2)
        doc.ellipse(px, 530, 46, 40, "#1e3424", stroke="#060c08", sw=2)
    table(doc, 320, 560, 120, legs=60)


DRAW = {
    "garden": room_garden, "bath": room_bath, "dining": room_dining, "toilet": room_toilet,
    "kitchen": room_kitchen, "lounge": room_lounge, "study": room_study, "guest": room_guest,
    "guest2": lambda d: room_guest(d, True), "sitting": room_sitting, "studio": room_studio,
    "bedroom": room_bedroom, "store": room_store, "balcony": room_balcony,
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


def arrangement(kind, n, seed):
    doc = Doc(RW, RH)
    spots = SPOTS[kind]
    for i, (x, y) in enumerate(spots):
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
ROOM_FLOOR = {"garden": "#1c2a1c", "bath": "#2e3640", "toilet": "#2a2e34", "kitchen": "#34302a", "store": "#2a2016",
              "balcony": "#2a2a30"}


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
        doc.ellipse(cx, cy, w * 0.3, h * 0.2, WOOD["hi"], stroke=line, sw=2)
        for k in range(6):
            ax = cx + (k % 3 - 1) * w * 0.18
            ay = cy + (-1 if k < 3 else 1) * h * 0.3
            rect(doc, ax - 10, ay - 8, 20, 16, "#3a1e22", stroke=line, sw=1.4, rx=3)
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
    elif kind in ("guest", "guest2", "bedroom"):
        bx = x + 16 if kind != "guest2" else x + w - 16 - w * 0.4
        rect(doc, bx, y + 16, w * 0.4, h * 0.55, "#3a4a6a" if kind == "guest" else "#5a3a4a", stroke=line, sw=1.6, rx=6)
        rect(doc, bx + 6, y + 20, w * 0.4 - 12, 18, "#e8e0d0", stroke="#6a5a4a", sw=1.2, rx=4)
    elif kind == "studio":
        doc.path(f"M{f(cx - 30)} {f(cy + 30)}L{f(cx)} {f(cy - 30)}L{f(cx + 30)} {f(cy + 30)}", stroke=WOOD["hi"], sw=4)
        rect(doc, x + w - 80, y + 16, 60, 40, WOOD["hi"], stroke=line, sw=1.4)
    elif kind == "store":
        for k in range(3):
            rect(doc, x + 14 + k * 34, y + h - 50 - (k % 2) * 20, 30, 30, "#6a5234", stroke=line, sw=1.4)
    elif kind == "balcony":
        d = "".join(f"M{f(x + k)} {f(y + 6)}L{f(x + k)} {f(y + 18)}" for k in range(10, int(w) - 6, 14))
        doc.path(d, stroke=WOOD["hi"], sw=2)
        doc.ellipse(x + 30, y + h - 30, 16, 16, "#1e3424", stroke="#060c08", sw=1.4)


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


def main(only=None):
    def want(name):
        return not only or any(o in name for o in only)
    if want("research/map_back"):
        save("research/map_back.svg", map_back())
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
