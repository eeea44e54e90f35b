# The fifteen bad-end pictures, one scene each, in the scenery's style and each day's colour: the
# moment the secret is out. Bad end k of day d is number k + 3 (d - 1) and its picture
# assets/art/badend/badend<number>.svg (720 x 1080, placed by assets/library/badend_art.json).
# Run: python3 tools/artgen/badend.py [NUMBER…]
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
import scenery as S
from scenery import rect, glow, rain, vignette, wallpaper, floor, window, panel, sconce, WOOD, GOLD, LAMP, GLASS

W, H = 720, 1080
RED = "#7a1f24"
PAPER = "#f2e8d0"
PAPER_LINE = "#8c7a52"


def table_top(doc, y):
    rect(doc, 0, y - 20, W, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)
    g = doc.lin([(0, "#6a4630"), (1, "#2a1a10")], 0, y, 0, H, "userSpaceOnUse")
    rect(doc, 0, y, W, H - y, g)
    for yy in (y + 80, y + 200, y + 360):
        doc.path(f"M0 {yy}L{W} {yy + 20}", stroke=WOOD["line"], sw=1.6, opacity=0.4)


def page(doc, pts, lines=6, stroke=PAPER_LINE, fill=PAPER):
    """A sheet of manuscript given by its four corners, with ruled writing across it."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = pts
    doc.path(f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}L{f(x2)} {f(y2)}L{f(x3)} {f(y3)}Z", fill=fill, stroke=stroke, sw=2.4)
    for k in range(1, lines + 1):
        t = k / (lines + 1)
        ax, ay = x0 + (x3 - x0) * t, y0 + (y3 - y0) * t
        bx, by = x1 + (x2 - x1) * t, y1 + (y2 - y1) * t
        doc.path(f"M{f(ax + (bx - ax) * 0.1)} {f(ay + (by - ay) * 0.1)}L{f(ax + (bx - ax) * 0.85)} {f(ay + (by - ay) * 0.85)}",
                 stroke=stroke, sw=1.4, opacity=0.6)


# ----------------------------------------------------------------------------- day 2

def ribbon_on_stairs(doc):
    """The stairs seen from the landing, and on the third step the victim's ribbon."""
    wallpaper(doc, 0, 0, W, 520)
    for k in range(9):
        y = 420 + k * 74
        inset = 40 + k * 26
        rect(doc, inset - 40, y, W - 2 * inset + 80, 74, WOOD["mid"] if k % 2 else WOOD["dk"], stroke=WOOD["line"], sw=2)
        doc.path(f"M{inset - 40} {y + 4}L{W - inset + 40} {y + 4}", stroke=WOOD["hi"], sw=3, opacity=0.7)
    for s in (-1, 1):
        x = W / 2 + s * 330
        doc.path(f"M{x} 380L{x - s * 200} 1080", stroke=WOOD["line"], sw=14)
        doc.path(f"M{x} 380L{x - s * 200} 1080", stroke=WOOD["hi"], sw=6)
    doc.path("M330 610C350 590 380 600 372 622C400 600 430 610 410 636C380 640 360 632 350 650C344 632 320 630 330 610Z",
             fill="#e6d6a8", stroke="#8c7a52", sw=2)
    doc.path("M352 640C340 680 320 700 300 730M372 640C384 690 410 710 440 736", stroke="#e6d6a8", sw=9)
    glow(doc, 360, 300, 320, LAMP, 0.22)
    sconce(doc, 120, 260, 0)


def torn_book(doc):
    """The library shelf: one book pulled out, lying open, pages torn away."""
    wallpaper(doc, 0, 0, W, H)
    S.bookshelf(doc, 60, 80, 600, 640)
    floor(doc, 0, 760, W, 320, 360)
    doc.path("M210 880L360 840L510 880L360 930Z", fill="#5a1a14", stroke=WOOD["line"], sw=2.4)
    page(doc, [(230, 874), (356, 842), (356, 916), (240, 940)], 5)
    page(doc, [(364, 842), (490, 874), (480, 940), (364, 916)], 5)
    for x, y, r in ((140, 960, -20), (560, 990, 30), (470, 1020, 10)):
        doc.path(f"M{x} {y}l60 -10l-6 40l-58 8Z", fill=PAPER, stroke=PAPER_LINE, sw=1.8,
                 extra=f'transform="rotate({r} {x} {y})"')
    glow(doc, 360, 860, 260, LAMP, 0.25)


def letter_in_rain(doc):
    """A letter pushed under the front door, soaked, the rain still running past the glass."""
    rect(doc, 0, 0, W, H, doc.lin([(0, "#1a1420"), (1, "#0c0a10")], 0, 0, 0, H, "userSpaceOnUse"))
    rect(doc, 180, 60, 360, 760, WOOD["mid"], stroke=WOOD["line"], sw=4)
    panel(doc, 220, 360, 280, 200)
    panel(doc, 220, 590, 280, 200)
    win = window(doc, 230, 90, 260, 240, (170,), rain_n=60, seed=7, rain_len=34)
    doc.ellipse(470, 580, 10, 10, GOLD, stroke=WOOD["line"], sw=1.6)
    floor(doc, 0, 820, W, 260, 360)
    rect(doc, 140, 820, 440, 30, "#3a2a1e", stroke=WOOD["line"], sw=2)
    doc.path("M260 880L470 860L490 960L280 990Z", fill="#e8dcc0", stroke=PAPER_LINE, sw=2.4)
    doc.path("M260 880L375 935L470 860", fill="none", stroke=PAPER_LINE, sw=2)
    doc.ellipse(376, 936, 14, 12, RED, stroke="#3a0a0c", sw=1.6)
    doc.path("M300 950C320 980 360 990 420 972C450 962 480 968 486 950", fill="#6a7a98", opacity=0.35)
    rain(doc, 0, 0, W, 820, 40, GLASS["rain"], seed=17, length=50, opacity=0.12)


# ----------------------------------------------------------------------------- day 3

def empty_boat(doc):
    """The lake at night: the rowboat has drifted out, empty, one oar trailing."""
    rect(doc, 0, 0, W, 520, doc.lin([(0, "#0a0c18"), (1, "#1c2236")], 0, 0, 0, 520, "userSpaceOnUse"))
    glow(doc, 560, 160, 160, "#c9d4f0", 0.25)
    doc.ellipse(560, 160, 34, 34, "#e8ecf6")
    S_pines(doc, 520)
    rect(doc, 0, 520, W, 560, doc.lin([(0, "#1c2236"), (1, "#06080e")], 0, 520, 0, H, "userSpaceOnUse"))
    for k in range(14):
        y = 540 + k * k * 2.6
        doc.path(f"M{f(560 - 20 - k * 6)} {f(y)}L{f(560 + 20 + k * 6)} {f(y)}", stroke="#c9d4f0", sw=2, opacity=max(0.06, 0.4 - k * 0.03))
    doc.path("M220 760C260 820 460 820 500 760L480 740L240 740Z", fill="#3d2619", stroke=WOOD["line"], sw=3)
    doc.path("M240 740L480 740", stroke=WOOD["hi"], sw=4)
    doc.path("M300 742L290 790M420 742L430 790", stroke=WOOD["line"], sw=3)
    doc.path("M470 750L600 830", stroke=WOOD["hi"], sw=6)
    doc.ellipse(612, 838, 26, 8, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for r in (60, 110, 170):
        doc.ellipse(360, 800, r * 2.2, r * 0.4, "none", stroke="#c9d4f0", sw=1.4, opacity=0.18)


def S_pines(doc, y):
    s = 5
    d = ""
    for k in range(20):
        s = (s * 1103515245 + 12345) % 2147483648
        x = k * 40 + (s % 20)
        h = 60 + s % 50
        d += f"M{x - h * 0.25} {y}L{x} {y - h}L{x + h * 0.25} {y}Z"
    doc.path(d, fill="#06070c")


def phone_off_hook(doc):
    """The hall telephone, its receiver hanging by the cord; nobody answered."""
    wallpaper(doc, 0, 0, W, H)
    rect(doc, 120, 600, 480, 30, WOOD["hi"], stroke=WOOD["line"], sw=2.4)
    rect(doc, 150, 630, 420, 220, WOOD["mid"], stroke=WOOD["line"], sw=2.4)
    panel(doc, 170, 650, 180, 180)
    panel(doc, 370, 650, 180, 180)
    for x in (160, 540):
        rect(doc, x, 850, 20, 230, WOOD["dk"], stroke=WOOD["line"], sw=2)
    doc.path("M270 600L300 520L420 520L450 600Z", fill="#1a1416", stroke="#050304", sw=3)
    doc.ellipse(360, 560, 36, 24, "#2a2226", stroke="#050304", sw=2)
    for k in range(10):
        a = k / 10 * math.pi * 2
        doc.ellipse(360 + 24 * math.cos(a), 560 + 15 * math.sin(a), 4, 3, "#6a5a5a")
    d = "M430 560C480 600 500 640 480 680"
    for k in range(8):
        d += f"C{500 - (k % 2) * 30} {700 + k * 30} {470 + (k % 2) * 30} {710 + k * 30} {480} {720 + k * 30}"
    doc.path(d, stroke="#1a1416", sw=4)
    doc.path("M440 960C460 930 520 930 540 960L560 1000C540 1020 460 1020 430 1000Z", fill="#1a1416", stroke="#050304", sw=3)
    glow(doc, 360, 400, 300, LAMP, 0.22)
    sconce(doc, 600, 380, 0)


def stopped_clock(doc):
    """The long-case clock on the landing, stopped at the hour it happened."""
    wallpaper(doc, 0, 0, W, H)
    floor(doc, 0, 900, W, 180, 360)
    rect(doc, 240, 120, 240, 800, WOOD["mid"], stroke=WOOD["line"], sw=4, rx=10)
    doc.ellipse(360, 280, 96, 96, "#efe4c8", stroke=WOOD["line"], sw=4)
    doc.ellipse(360, 280, 84, 84, "none", stroke=GOLD, sw=2)
    for k in range(12):
        a = k / 12 * math.pi * 2
        doc.path(f"M{f(360 + 70 * math.sin(a))} {f(280 - 70 * math.cos(a))}L{f(360 + 80 * math.sin(a))} {f(280 - 80 * math.cos(a))}",
                 stroke=WOOD["line"], sw=3)
    doc.path("M360 280L360 216", stroke="#1a1010", sw=6)
    doc.path("M360 280L404 306", stroke="#1a1010", sw=8)
    rect(doc, 290, 420, 140, 380, "#1a100a", stroke=WOOD["line"], sw=3, rx=6)
    doc.path("M360 430L360 700", stroke=GOLD, sw=3)
    doc.ellipse(360, 712, 30, 30, GOLD, stroke=WOOD["line"], sw=2)
    glow(doc, 360, 300, 260, LAMP, 0.2)


# ----------------------------------------------------------------------------- day 4

def burnt_page(doc):
    """The lounge fireplace: a manuscript page half burnt, the rest of the words still legible."""
    rect(doc, 0, 0, W, H, doc.lin([(0, "#1a1014"), (1, "#0a0608")], 0, 0, 0, H, "userSpaceOnUse"))
    rect(doc, 100, 240, 520, 640, "#3a2a26", stroke="#1a1010", sw=4)
    rect(doc, 70, 210, 580, 40, "#5a4a42", stroke="#1a1010", sw=3)
    doc.path("M180 880L180 480C180 400 540 400 540 480L540 880Z", fill="#0a0606", stroke="#1a1010", sw=4)
    glow(doc, 360, 800, 220, "#ff8a3a", 0.55)
    for k, (x, h) in enumerate(((290, 120), (340, 170), (390, 140), (440, 100))):
        doc.path(f"M{x - 26} 860C{x - 30} {860 - h * 0.5} {x} {860 - h * 0.7} {x} {860 - h}C{x + 10} {860 - h * 0.6} {x + 30} {860 - h * 0.4} {x + 26} 860Z",
                 fill="#ffb45a", opacity=0.85)
    page(doc, [(300, 920), (560, 880), (590, 1020), (330, 1060)], 6)
    doc.path("M300 920C330 960 320 1000 330 1060L300 1060Z", fill="#1a1010")
    doc.path("M300 920C340 940 350 990 360 1040C372 1000 350 960 330 926Z", fill="#3a2a20", opacity=0.8)
    doc.path("M340 930C360 960 356 1000 370 1044", stroke="#ff8a3a", sw=3, opacity=0.8)


def key_in_lock(doc):
    """The study door by torchlight: the key still in the lock, turned from the inside."""
    rect(doc, 0, 0, W, H, "#08060a")
    doc.path("M0 1080L260 300L720 180L720 1080Z", fill=doc.rad([(0, "#f7dfa6", 0.5), (1, "#f7dfa6", 0)], 470, 620, 420))
    rect(doc, 220, 0, 360, H, WOOD["mid"], stroke=WOOD["line"], sw=4)
    panel(doc, 260, 60, 280, 360)
    panel(doc, 260, 650, 280, 380)
    rect(doc, 430, 480, 80, 140, GOLD, stroke=WOOD["line"], sw=3, rx=10)
    doc.ellipse(470, 520, 12, 12, "#1a1010")
    doc.path("M464 530L476 530L480 570L460 570Z", fill="#1a1010")
    doc.path("M470 540L470 600", stroke="#d8c89a", sw=8)
    doc.ellipse(470, 614, 22, 16, "none", stroke="#d8c89a", sw=7)
    doc.ellipse(440, 470, 16, 16, GOLD, stroke=WOOD["line"], sw=2)
    glow(doc, 470, 560, 180, "#fff2cf", 0.35)


def muddy_footprints(doc):
    """Under the kitchen window, in the rain: someone's footprints in the mud, leading to the lake."""
    rect(doc, 0, 0, W, H, doc.lin([(0, "#0c0e16"), (1, "#05060a")], 0, 0, 0, H, "userSpaceOnUse"))
    rect(doc, 0, 0, W, 420, "#1c1820", stroke="#0a0808", sw=3)
    window(doc, 240, 60, 240, 300, (150,), glass=("#f4c46a", "#b07a30"), frame=10)
    glow(doc, 360, 210, 240, LAMP, 0.35)
    rect(doc, 0, 420, W, 660, doc.lin([(0, "#2a2018"), (1, "#120c08")], 0, 420, 0, H, "userSpaceOnUse"))
    doc.path("M240 420L480 420L720 1080L0 1080Z", fill="#f4c46a", opacity=0.08)
    for k in range(9):
        t = k / 8
        x = 360 + (k % 2) * 44 - 22 + t * 160
        y = 500 + t * 520
        s = 0.6 + t * 0.8
        doc.ellipse(x, y, 14 * s, 26 * s, "#0a0604", stroke="#3a2a1e", sw=1.6, opacity=0.9)
        doc.ellipse(x, y - 30 * s, 10 * s, 10 * s, "#0a0604", opacity=0.9)
    for k in range(12):
        doc.ellipse(80 + k * 53, 620 + (k * 37) % 400, 30, 6, "#6a7a98", opacity=0.18)
    rain(doc, 0, 0, W, H, 110, GLASS["rain"], seed=23, length=60, opacity=0.3, width=1.6)


# ----------------------------------------------------------------------------- day 5

def turned_chairs(doc):
    """The lounge at the last meeting: every chair turned toward the one where you sat."""
    S.wallpaper(doc, 0, 0, W, 560)
    floor(doc, 0, 560, W, 520, 360)
    glow(doc, 360, 360, 360, LAMP, 0.25)
    sconce(doc, 120, 300, 0)
    sconce(doc, 600, 300, 0)

    def chair(x, y, s, face):
        doc.group(lambda: (
            doc.path("M-60 0L-50 -170C-50 -190 50 -190 50 -170L60 0Z", fill=RED, stroke=WOOD["line"], sw=3),
            doc.path("M-70 0L70 0L64 40L-64 40Z", fill="#5a1a1c", stroke=WOOD["line"], sw=3),
            doc.path("M-56 40L-56 120M56 40L56 120", stroke=WOOD["dk"], sw=9)),
            transform=f"translate({f(x)} {f(y)}) scale({f(s * face)} {f(s)})")

    for x, y, s, face in ((120, 760, 0.9, -1), (600, 760, 0.9, 1), (210, 640, 0.7, -1), (510, 640, 0.7, 1)):
        chair(x, y, s, face)
    chair(360, 960, 1.2, 1)
    doc.path("M360 960L120 760M360 960L600 760M360 960L210 640M360 960L510 640", stroke="#c9a45c", sw=1.4, opacity=0.18)
    glow(doc, 360, 900, 200, "#fff2cf", 0.25)


def police_lights(doc):
    """The drive at dawn, wet: the lights of the car that has come for you, red and blue on the gravel."""
    rect(doc, 0, 0, W, 520, doc.lin([(0, "#1a2038"), (1, "#5a5068")], 0, 0, 0, 520, "userSpaceOnUse"))
    S_pines(doc, 520)
    doc.path("M120 520L120 300L300 200L480 300L480 520Z", fill="#201c26", stroke="#0a080c", sw=3)
    for wx in (170, 260, 350, 420):
        rect(doc, wx, 340, 34, 50, "#f4c46a", opacity=0.6)
    rect(doc, 0, 520, W, 560, doc.lin([(0, "#3a3440"), (1, "#14121a")], 0, 520, 0, H, "userSpaceOnUse"))
    glow(doc, 200, 760, 360, "#e03030", 0.45)
    glow(doc, 520, 760, 360, "#3060e0", 0.45)
    for x, c in ((200, "#ff5050"), (520, "#5080ff")):
        for k in range(6):
            doc.path(f"M{x - 30 - k * 10} {800 + k * 46}L{x + 30 + k * 10} {800 + k * 46}", stroke=c, sw=3, opacity=0.3 - k * 0.04)
    # the car itself, dark against the lit gravel, its light bar on
    doc.path("M170 1000L200 900C210 880 240 866 280 866L440 866C480 866 510 880 520 900L550 1000Z",
             fill="#0e0c12", stroke="#050408", sw=3)
    doc.path("M240 900L480 900L500 950L220 950Z", fill="#2a3040", opacity=0.8)
    rect(doc, 300, 846, 60, 20, "#ff4040", stroke="#050408", sw=2, rx=4)
    rect(doc, 360, 846, 60, 20, "#4070ff", stroke="#050408", sw=2, rx=4)
    glow(doc, 330, 856, 90, "#ff6060", 0.6)
    glow(doc, 390, 856, 90, "#6090ff", 0.6)
    rain(doc, 0, 0, W, H, 70, GLASS["rain"], seed=31, length=48, opacity=0.25)


def handcuffs(doc):
    """The manuscript on the table, and on it the cuffs; the story is finished for you."""
    table_top(doc, 520)
    wallpaper(doc, 0, 0, W, 500)
    page(doc, [(180, 640), (520, 600), (560, 900), (210, 950)], 9)
    for cx in (320, 440):
        doc.ellipse(cx, 760, 62, 40, "none", stroke="#9aa0a8", sw=14)
        doc.ellipse(cx, 760, 62, 40, "none", stroke="#d8dde4", sw=5)
    doc.path("M382 760L378 760", stroke="#9aa0a8", sw=12)
    for k in range(3):
        doc.ellipse(372 + k * 8, 760, 6, 4, "none", stroke="#c8cdd4", sw=3)
    glow(doc, 380, 700, 300, "#c8d4e8", 0.3)


# One tint per day, laid over its three pictures: the days darken toward the end.
DAY_TINT = {1: "#3a4a7a", 2: "#4a3a6a", 3: "#5a3a4a", 4: "#6a2a2a", 5: "#3a1010"}
MOTIFS = {1: S.badend_cup, 2: S.badend_door, 3: S.badend_window, 4: ribbon_on_stairs, 5: torn_book,
          6: letter_in_rain, 7: empty_boat, 8: phone_off_hook, 9: stopped_clock, 10: burnt_page, 11: key_in_lock,
          12: muddy_footprints, 13: turned_chairs, 14: police_lights, 15: handcuffs}


def picture(number):
    doc = Doc(W, H)
    MOTIFS[number](doc)
    rect(doc, 0, 0, W, H, DAY_TINT[(number - 1) // 3 + 1], opacity=0.3)
    vignette(doc, W, H, 0.8)
    return doc.text()


def main(only=None):
    for number in MOTIFS:
        if only and str(number) not in only:
            continue
        path = os.path.join(S.ART, "badend", f"badend{number}.svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").write(picture(number))
        print("wrote", os.path.relpath(path, S.REPO))


if __name__ == "__main__":
    main(sys.argv[1:] or None)
