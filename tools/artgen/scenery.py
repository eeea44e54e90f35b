# Scenery in the portraits' style: outlined shapes, two-tone cel shading, soft gradients for light.
# Writes the title's night, the opening's hall and stairs, the falling victim, the night between two
# days with the members asleep, and the game-over tableau, all under assets/art/. It draws no text.
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
from portrait import portrait
import mouth
import importlib

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "assets/art")

# Shared colours: the house's dark wood, its wallpaper, night glass and lamp light.
WOOD = {"dk": "#24160f", "mid": "#3d2619", "hi": "#5c3b27", "line": "#120a06"}
PAPER = {"top": "#262232", "low": "#1c1926", "motif": "#3a3450"}
GLASS = {"top": "#22314e", "low": "#0e1424", "rain": "#8fa6c8"}
LAMP = "#f4c46a"
GOLD = "#c9a45c"
LINE = 2.4


# ----------------------------------------------------------------------------- helpers

def nest(svg_text, prefix, transform):
    """Places another document's drawing inside this one, its ids renamed so they cannot collide."""
    inner = re.sub(r"^<svg[^>]*>", "", svg_text.strip())
    inner = re.sub(r"</svg>$", "", inner)
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    return f'<g transform="{transform}">{inner}</g>'


def rect(doc, x, y, w, h, fill, stroke=None, sw=LINE, opacity=None, rx=0):
    a = f'x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" fill="{fill}"'
    if rx:
        a += f' rx="{f(rx)}"'
    if stroke:
        a += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round"'
    if opacity is not None:
        a += f' opacity="{f(opacity)}"'
    doc.add(f"<rect {a}/>")


def glow(doc, cx, cy, r, color, strength=0.5):
    g = doc.rad([(0, color, strength), (0.4, color, strength * 0.35), (1, color, 0)], cx, cy, r)
    doc.ellipse(cx, cy, r, r, g)


def rain(doc, x0, y0, x1, y1, n, color, seed=1, length=38, opacity=0.35, width=1.4):
    """Slanted streaks inside a box, placed by a small fixed sequence so every run draws the same."""
    d = ""
    s = seed
    for _ in range(n):
        s = (s * 1103515245 + 12345) % 2147483648
        x = x0 + (s % 1000) / 1000 * (x1 - x0)
        s = (s * 1103515245 + 12345) % 2147483648
        y = y0 + (s % 1000) / 1000 * (y1 - y0)
        d += f"M{f(x)} {f(y)}l{f(-length * 0.22)} {f(length)}"
    doc.path(d, stroke=color, sw=width, opacity=opacity)


def vignette(doc, w, h, strength=0.6):
    g = doc.rad([(0, "#000000", 0), (0.62, "#000000", 0), (1, "#000000", strength)], w / 2, h / 2, max(w, h) * 0.62)
    rect(doc, 0, 0, w, h, g)


def cast(key):
    return importlib.import_module(key.lower())


def arched(x, y, w, h):
    """A window shape with a round top: left, top of the straight sides, width, full height."""
    r = w / 2
    return (f"M{f(x)} {f(y + h)}L{f(x)} {f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
            f"L{f(x + w)} {f(y + h)}Z")


def curtain(doc, x, y, w, h, side, color, dark, line):
    """A drawn-back curtain: a swag narrowing to its tie-back, folds as darker bands."""
    s = side
    tie = y + h * 0.55
    xo, xi = (x, x + w) if s > 0 else (x + w, x)
    d = (f"M{f(xo)} {f(y)}L{f(xi)} {f(y)}C{f(xi - s * w * 0.1)} {f(y + h * 0.3)} {f(xo + s * w * 0.5)} {f(tie - 30)} "
         f"{f(xo + s * w * 0.42)} {f(tie)}C{f(xo + s * w * 0.6)} {f(tie + 60)} {f(xo + s * w * 0.75)} {f(y + h - 40)} "
         f"{f(xo + s * w * 0.7)} {f(y + h)}L{f(xo)} {f(y + h)}Z")
    g = doc.lin([(0, color), (1, dark)], xo, 0, xi, 0, "userSpaceOnUse")
    doc.path(d, fill=g, stroke=line, sw=LINE)
    cid = doc.clip(d)
    for k in range(1, 4):
        fx = xo + s * w * 0.12 * k
        doc.path(f"M{f(fx)} {f(y)}C{f(fx + s * 8)} {f(y + h * 0.3)} {f(fx + s * 4)} {f(tie - 20)} {f(fx + s * 2)} {f(y + h)}",
                 stroke=dark, sw=7, opacity=0.55, clip=cid)
    doc.ellipse(xo + s * w * 0.42, tie, 14, 9, GOLD, stroke=line, sw=1.6)


def panel(doc, x, y, w, h):
    """A moulded wooden panel: raised field with a lit top edge and a shadowed lower edge."""
    rect(doc, x, y, w, h, WOOD["mid"], stroke=WOOD["line"], sw=2)
    rect(doc, x + 8, y + 8, w - 16, h - 16, WOOD["dk"], stroke=WOOD["line"], sw=1.4)
    doc.path(f"M{f(x + 8)} {f(y + 9)}L{f(x + w - 8)} {f(y + 9)}", stroke=WOOD["hi"], sw=2, opacity=0.8)


def wallpaper(doc, x, y, w, h):
    g = doc.lin([(0, PAPER["top"]), (1, PAPER["low"])], 0, y, 0, y + h, "userSpaceOnUse")
    rect(doc, x, y, w, h, g)
    d = ""
    for cx in range(int(x) + 24, int(x + w), 48):
        for cy in range(int(y) + 30, int(y + h), 60):
            ox = 24 if (cy // 60) % 2 else 0
            px, py = cx + ox, cy
            d += f"M{px} {py - 9}L{px + 6} {py}L{px} {py + 9}L{px - 6} {py}Z"
    doc.path(d, fill=PAPER["motif"], opacity=0.45)
    for sx in range(int(x) + 48, int(x + w), 96):
        doc.path(f"M{sx} {f(y)}L{sx} {f(y + h)}", stroke=PAPER["motif"], sw=1.2, opacity=0.35)


def floor(doc, x, y, w, h, horizon_x):
    g = doc.lin([(0, "#2e1d14"), (1, "#170e09")], 0, y, 0, y + h, "userSpaceOnUse")
    rect(doc, x, y, w, h, g)
    d = ""
    for k in range(-10, 11):
        d += f"M{f(horizon_x + k * 40)} {f(y)}L{f(horizon_x + k * 130)} {f(y + h)}"
    doc.path(d, stroke=WOOD["line"], sw=1.6, opacity=0.6)
    for yy in (y + 26, y + 62, y + 110):
        doc.path(f"M{f(x)} {f(yy)}L{f(x + w)} {f(yy)}", stroke=WOOD["line"], sw=1.2, opacity=0.35)


def sconce(doc, x, y, lit=1.0):
    glow(doc, x, y - 20, 140, LAMP, 0.32 * lit)
    doc.path(f"M{f(x - 6)} {f(y + 30)}L{f(x + 6)} {f(y + 30)}L{f(x + 3)} {f(y)}L{f(x - 3)} {f(y)}Z", fill=GOLD, stroke=WOOD["line"], sw=1.6)
    doc.path(f"M{f(x - 16)} {f(y - 2)}C{f(x - 16)} {f(y - 34)} {f(x + 16)} {f(y - 34)} {f(x + 16)} {f(y - 2)}Z",
             fill="#f7dfa6", stroke=WOOD["line"], sw=1.8)
    doc.ellipse(x, y - 14, 8, 10, "#fff4d2", opacity=0.9 * lit)


# ----------------------------------------------------------------------------- people

def sleeper(key, prefix):
    """A member asleep: the portrait with lowered lids and a closed mouth, as one drawing."""
    ch = cast(key)
    body = portrait(ch, "sleep")
    mx, my, svgs = mouth.mouths(ch, 1)
    # the mouth clip's place is measured from the portrait's bottom centre
    m = nest(svgs[0], prefix + "m", f"translate({f(280 + mx)} {f(800 + my)})")
    return nest(body, prefix, "translate(0 0)") + m


def victim_figure():
    """The victim whole, in her cream dress: her portrait (startled) over a drawn skirt, arms and legs."""
    ch = cast("White")
    P = ch.PAL
    doc = Doc(600, 1800)
    line, skin_line = P["dress_line"], P["skin_line"]
    # legs and shoes behind the skirt
    for s in (-1, 1):
        x = 300 + s * 46
        doc.path(f"M{f(x - 22)} 1240L{f(x + 22)} 1240L{f(x + 16)} 1690L{f(x - 14)} 1690Z", fill=P["skin"], stroke=skin_line, sw=3)
        doc.path(f"M{f(x - 20)} 1680C{f(x - 30)} 1740 {f(x + 40 * s)} 1760 {f(x + 44 * s)} 1722L{f(x + 18)} 1680Z",
                 fill=P["ribbon"], stroke=P["ribbon"], sw=3)
    # skirt flaring from the waist
    skirt = "M176 760C150 950 90 1150 60 1300C180 1340 420 1340 540 1300C510 1150 450 950 424 760Z"
    g = doc.lin([(0, P["dress_hi"]), (0.5, P["dress"]), (1, P["dress_dk"])], 0, 760, 0, 1320, "userSpaceOnUse")
    doc.path(skirt, fill=g, stroke=line, sw=3.2)
    sc = doc.clip(skirt)
    for x0, x1 in ((230, 170), (300, 300), (370, 430)):
        doc.path(f"M{x0} 800C{x0} 1000 {x1} 1150 {x1} 1330", stroke=P["dress_dk"], sw=6, opacity=0.7, clip=sc)
    doc.path("M60 1300C180 1340 420 1340 540 1300", stroke=P["lace_line"], sw=3)
    # arms flung out
    for s in (-1, 1):
        sx = 300 + s * 200
        d = f"M{f(sx)} 520C{f(sx + s * 70)} 560 {f(sx + s * 120)} 620 {f(sx + s * 150)} 700L{f(sx + s * 104)} 722C{f(sx + s * 80)} 650 {f(sx + s * 40)} 600 {f(sx - s * 4)} 580Z"
        doc.path(d, fill=P["dress"], stroke=line, sw=3)
        doc.ellipse(sx + s * 132, 724, 24, 20, P["skin"], stroke=skin_line, sw=3)
    doc.add(nest(portrait(ch, 5), "v", "translate(20 0)"))
    return doc.text()


# ----------------------------------------------------------------------------- the title

def title_night():
    W, H = 640, 960
    doc = Doc(W, H)
    sky = doc.lin([(0, "#090812"), (0.5, "#17152a"), (1, "#2a2440")], 0, 0, 0, 640, "userSpaceOnUse")
    rect(doc, 0, 0, W, H, sky)
    # the moon sits low on the right, clear of the name
    glow(doc, 520, 420, 170, "#c9a45c", 0.22)
    m = doc.rad([(0, "#fbf4df"), (0.75, "#eadfbd"), (1, "#eadfbd", 0)], 520, 420, 44)
    doc.ellipse(520, 420, 44, 44, m)
    # far hills and trees
    doc.path("M0 560C90 528 170 548 240 522C310 500 390 512 460 530C530 546 590 528 640 536L640 660L0 660Z", fill="#14121e")
    d = ""
    for k, x in enumerate(range(-10, 660, 34)):
        h = 40 + (k * 37) % 46
        d += f"M{x} 600L{x + 17} {600 - h}L{x + 34} 600Z"
    doc.path(d, fill="#100e18")
    # the manor: two wings and a central gable, all below y 440 so the name and subtitle stay clear
    dark, edge, roof = "#0d0c14", "#2a2638", "#131220"
    body = "M140 500L500 500L500 640L140 640Z"
    doc.path(body, fill=dark, stroke=edge, sw=2)
    doc.path("M120 506L320 446L520 506Z", fill=roof, stroke=edge, sw=2)
    doc.path("M262 462L320 420L378 462L378 640L262 640Z", fill=dark, stroke=edge, sw=2)
    doc.path("M250 470L320 412L390 470", stroke=edge, sw=3)
    for x, y in ((176, 468), (440, 472)):
        rect(doc, x, y, 18, 36, dark, stroke=edge, sw=1.6)
    doc.path("M100 540L180 510L180 640L100 640Z", fill=dark, stroke=edge, sw=2)
    doc.path("M540 540L460 510L460 640L540 640Z", fill=dark, stroke=edge, sw=2)
    lit = [(170, 528, 0.75), (214, 528, 0.3), (410, 528, 0.8), (454, 528, 0.2), (170, 580, 0.2), (454, 580, 0.55),
           (306, 478, 0.9)]
    for x, y, a in lit:
        glow(doc, x + 8, y + 13, 34, LAMP, 0.3 * a)
        rect(doc, x, y, 16, 26, LAMP, stroke="#3a2a14", sw=1.4, opacity=0.25 + 0.7 * a)
        doc.path(f"M{x + 8} {y}L{x + 8} {y + 26}M{x} {y + 12}L{x + 16} {y + 12}", stroke="#3a2a14", sw=1.4)
    rect(doc, 300, 580, 40, 60, "#6a4a24", stroke="#3a2a14", sw=1.6, opacity=0.9)
    # the lake and the house's reflection
    lake = doc.lin([(0, "#1b1928"), (1, "#08070d")], 0, 640, 0, 960, "userSpaceOnUse")
    rect(doc, 0, 640, W, 320, lake)
    for x, y, w, a in ((170, 656, 22, 0.3), (410, 660, 24, 0.32), (300, 668, 40, 0.28), (306, 700, 30, 0.14),
                       (440, 690, 80, 0.12), (160, 690, 40, 0.1)):
        rect(doc, x, y, w, 2.5, LAMP, opacity=a)
    doc.path("M0 641L640 641", stroke="#2e2a40", sw=2)
    rain(doc, 0, 0, W, 900, 70, "#8c86a8", seed=7, length=50, opacity=0.3, width=1.2)
    return doc.text()


# ----------------------------------------------------------------------------- the opening

def bg_hall():
    W, H = 720, 1080  # placed at (-40, -60): the background may zoom and shake without showing an edge
    doc = Doc(W, H)
    wallpaper(doc, 0, 0, W, 720)
    floor(doc, 0, 900, W, 180, 360)
    # rug
    doc.path("M150 930L570 930L640 1080L80 1080Z", fill="#4a1620", stroke="#1a070a", sw=LINE)
    doc.path("M176 946L544 946L600 1070L120 1070Z", fill="none", stroke=GOLD, sw=2, opacity=0.5)
    # wainscot
    rect(doc, 0, 712, W, 18, WOOD["hi"], stroke=WOOD["line"], sw=2)
    for x in range(0, W, 120):
        panel(doc, x + 6, 738, 108, 150)
    # window with rain and night outside
    wx, wy, ww, wh = 250, 150, 220, 520
    win = arched(wx, wy, ww, wh)
    doc.path(win, fill=doc.lin([(0, GLASS["top"]), (1, GLASS["low"])], 0, wy, 0, wy + wh, "userSpaceOnUse"))
    wc = doc.clip(win)
    doc.group(lambda: (
        doc.path("M250 600C300 560 340 590 380 570C420 552 450 580 470 566L470 670L250 670Z", fill="#0a0e18"),
        glow(doc, 420, 260, 120, "#9fb6e0", 0.18),
        rain(doc, wx, wy, wx + ww, wy + wh, 60, GLASS["rain"], seed=3, length=34, opacity=0.45),
    ), clip=wc)
    doc.path(win, stroke=WOOD["line"], sw=10)
    doc.path(win, stroke=WOOD["hi"], sw=5)
    doc.path(f"M{wx + ww / 2} {wy}L{wx + ww / 2} {wy + wh}M{wx} {wy + 260}L{wx + ww} {wy + 260}M{wx} {wy + 400}L{wx + ww} {wy + 400}",
             stroke=WOOD["mid"], sw=7)
    rect(doc, wx - 16, wy + wh, ww + 32, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    curtain(doc, 196, 110, 110, 600, 1, "#6a2030", "#3a0f18", "#1a060a")
    curtain(doc, 414, 110, 110, 600, -1, "#6a2030", "#3a0f18", "#1a060a")
    rect(doc, 180, 98, 360, 16, WOOD["hi"], stroke=WOOD["line"], sw=2, rx=6)
    # fireplace on the left
    rect(doc, 40, 560, 170, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 52, 574, 146, 160, "#2a2024", stroke=WOOD["line"], sw=2)
    doc.path("M82 734L82 640C82 606 168 606 168 640L168 734Z", fill="#0a0606", stroke=WOOD["line"], sw=2)
    glow(doc, 125, 714, 70, "#f08a3a", 0.55)
    doc.path("M96 732C92 712 104 700 110 684C114 700 120 704 124 690C132 704 132 716 128 724C136 716 142 708 144 700"
             "C152 714 152 726 148 732Z", fill="#f3a04c", stroke="#6a2a10", sw=1.6)
    doc.path("M108 732C108 720 116 714 120 706C124 716 130 722 130 732Z", fill="#ffe08a")
    rect(doc, 90, 728, 70, 8, "#3a2418", stroke=WOOD["line"], sw=1.4, rx=3)  # the log
    rect(doc, 100, 520, 36, 40, "#3a2a1c", stroke=WOOD["line"], sw=1.6, rx=4)  # mantel clock
    doc.ellipse(118, 536, 10, 10, "#e8dcc0", stroke=WOOD["line"], sw=1.4)
    # the double door on the right
    rect(doc, 540, 360, 150, 360, WOOD["dk"], stroke=WOOD["line"], sw=3)
    for x in (552, 620):
        panel(doc, x, 376, 58, 150)
        panel(doc, x, 540, 58, 166)
    doc.ellipse(608, 560, 5, 5, GOLD, stroke=WOOD["line"], sw=1.2)
    doc.ellipse(622, 560, 5, 5, GOLD, stroke=WOOD["line"], sw=1.2)
    rect(doc, 530, 346, 170, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    # lamps and the chandelier's light
    sconce(doc, 125, 430)
    glow(doc, 360, 40, 220, LAMP, 0.22)
    doc.path("M360 0L360 40M300 60C320 90 400 90 420 60M300 60L420 60", stroke="#6a5030", sw=3)
    for x in (300, 340, 380, 420):
        doc.ellipse(x, 52, 4, 7, "#fff0c0")
    vignette(doc, W, H, 0.7)
    return doc.text()


def stairs_steps(doc):
    """The flight from the landing down to the hall floor: treads lit from the landing window."""
    n = 10
    for i in range(n, -1, -1):
        y = 350 + i * 20
        x0, x1 = 410 - i * 26, 650 - i * 26
        doc.path(f"M{x0} {y}L{x1} {y}L{x1 - 10} {y + 8}L{x0 - 10} {y + 8}Z", fill="#6a4632", stroke=WOOD["line"], sw=1.8)
        doc.path(f"M{x0 - 10} {y + 8}L{x1 - 10} {y + 8}L{x1 - 10} {y + 20}L{x0 - 10} {y + 20}Z", fill=WOOD["mid"], stroke=WOOD["line"], sw=1.8)
        rect(doc, x0 + 60, y - 1, 120, 9, "#7a2030", opacity=0.85)  # the runner
    # banister down the open side, with its balusters
    top, bot = (410, 300), (150, 520)
    for k in range(12):
        t = k / 11
        x = top[0] + (bot[0] - top[0]) * t
        y = top[1] + (bot[1] - top[1]) * t
        rect(doc, x - 3, y, 6, 52, WOOD["hi"], stroke=WOOD["line"], sw=1.4)
    doc.path(f"M{top[0] + 10} {top[1] - 4}L{bot[0] - 14} {bot[1] + 2}", stroke=WOOD["line"], sw=12)
    doc.path(f"M{top[0] + 10} {top[1] - 4}L{bot[0] - 14} {bot[1] + 2}", stroke=WOOD["hi"], sw=6)
    rect(doc, 132, 500, 26, 90, WOOD["mid"], stroke=WOOD["line"], sw=2)  # newel post
    doc.ellipse(145, 498, 16, 10, WOOD["hi"], stroke=WOOD["line"], sw=2)


def bg_stairs():
    W, H = 720, 1080
    doc = Doc(W, H)
    wallpaper(doc, 0, 0, W, 560)
    floor(doc, 0, 560, W, 520, 300)
    # landing window behind the top of the flight: she stands against its pale light
    wx, wy, ww, wh = 470, 90, 170, 220
    win = arched(wx, wy, ww, wh)
    doc.path(win, fill=doc.lin([(0, "#3a4c70"), (1, "#18223a")], 0, wy, 0, wy + wh, "userSpaceOnUse"))
    wc = doc.clip(win)
    doc.group(lambda: rain(doc, wx, wy, wx + ww, wy + wh, 30, GLASS["rain"], seed=5, length=30, opacity=0.5), clip=wc)
    doc.path(win, stroke=WOOD["line"], sw=9)
    doc.path(win, stroke=WOOD["hi"], sw=4)
    doc.path(f"M{wx + ww / 2} {wy}L{wx + ww / 2} {wy + wh}M{wx} {wy + 120}L{wx + ww} {wy + 120}", stroke=WOOD["mid"], sw=6)
    glow(doc, 555, 260, 200, "#9fb6e0", 0.16)
    # landing floor and its rail
    doc.path("M380 340L720 340L720 352L380 352Z", fill="#6a4632", stroke=WOOD["line"], sw=2)
    rect(doc, 380, 352, 340, 30, WOOD["mid"], stroke=WOOD["line"], sw=2)
    # wainscot along the hall wall, under the flight
    rect(doc, 0, 540, W, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)
    stairs_steps(doc)
    sconce(doc, 330, 200, lit=0.7)
    # the lowest step's shadow on the floor, where she will lie
    doc.ellipse(362, 600, 150, 24, "#000000", opacity=0.35)
    vignette(doc, W, H, 0.75)
    return doc.text()


# ----------------------------------------------------------------------------- the night between two days

NIGHT_W, NIGHT_H = 480, 480


def night_room():
    """The lounge wall, opaque except for the window through which the sky changes."""
    doc = Doc(NIGHT_W, NIGHT_H)
    wx, wy, ww, wh = 150, 40, 180, 210
    win = arched(wx, wy, ww, wh)
    outer = f"M0 0L{NIGHT_W} 0L{NIGHT_W} {NIGHT_H}L0 {NIGHT_H}Z"
    g = doc.lin([(0, PAPER["top"]), (1, PAPER["low"])], 0, 0, 0, 300, "userSpaceOnUse")
    doc.path(outer + win, fill=g, extra='fill-rule="evenodd"')
    doc.path(win, stroke=WOOD["line"], sw=9)
    doc.path(win, stroke=WOOD["hi"], sw=4)
    doc.path(f"M{wx + ww / 2} {wy}L{wx + ww / 2} {wy + wh}M{wx} {wy + 120}L{wx + ww} {wy + 120}", stroke=WOOD["mid"], sw=6)
    rect(doc, wx - 14, wy + wh, ww + 28, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    curtain(doc, 96, 24, 80, 250, 1, "#5a2a3a", "#2e1420", "#12060a")
    curtain(doc, 304, 24, 80, 250, -1, "#5a2a3a", "#2e1420", "#12060a")
    rect(doc, 0, 290, NIGHT_W, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 0, 304, NIGHT_W, 176, WOOD["dk"])
    # the long sofa they fell asleep on
    doc.path("M20 330C20 300 460 300 460 330L460 480L20 480Z", fill="#3e2a48", stroke="#140c18", sw=LINE)
    doc.path("M40 340C120 324 360 324 440 340", stroke="#5a4268", sw=4, opacity=0.8)
    return doc.text()


def night_sleepers():
    """The five members asleep shoulder to shoulder under one blanket."""
    doc = Doc(NIGHT_W, 330)
    seats = [("Yellow", 70, 150, -10), ("Green", 156, 164, 9), ("Red", 240, 148, -6), ("Blue", 326, 160, 11),
             ("Pink", 410, 170, -12)]
    for i, (key, x, y, tilt) in enumerate(seats):
        s = 0.34
        doc.add(nest(sleeper(key, f"s{i}"), f"t{i}",
                     f"translate({f(x)} {f(y)}) rotate({tilt}) scale({s}) translate(-280 -300)"))
    blanket = "M0 236C80 214 150 232 240 220C330 208 400 230 480 214L480 330L0 330Z"
    g = doc.lin([(0, "#7a5a3a"), (1, "#4a3422")], 0, 210, 0, 330, "userSpaceOnUse")
    doc.path(blanket, fill=g, stroke="#1e140c", sw=LINE)
    bc = doc.clip(blanket)
    # a plaid: broad dark bands and thin light threads, both ways
    d = "".join(f"M{x} 200L{x + 10} 330" for x in range(10, 500, 60))
    doc.path(d, stroke="#5a2a2a", sw=14, opacity=0.45, clip=bc)
    doc.path("M0 262L480 250M0 306L480 296", stroke="#5a2a2a", sw=12, opacity=0.45, clip=bc)
    d = "".join(f"M{x + 22} 200L{x + 32} 330" for x in range(10, 500, 60))
    doc.path(d + "M0 280L480 270M0 322L480 314", stroke="#e8c890", sw=2, opacity=0.5, clip=bc)
    doc.path("M0 236C80 214 150 232 240 220C330 208 400 230 480 214", stroke="#a07a4e", sw=4, opacity=0.8)
    return doc.text()


def night_sky():
    doc = Doc(NIGHT_W, NIGHT_H)
    rect(doc, 0, 0, NIGHT_W, 300, doc.lin([(0, "#0b1020"), (1, "#1c2640")], 0, 0, 0, 300, "userSpaceOnUse"))
    for x, y in ((180, 70), (290, 96), (220, 150), (310, 180), (170, 210), (260, 60)):
        doc.ellipse(x, y, 1.8, 1.8, "#e6ecff", opacity=0.8)
    rain(doc, 140, 30, 340, 260, 40, GLASS["rain"], seed=11, length=26, opacity=0.45)
    return doc.text()


def dawn_sky():
    doc = Doc(NIGHT_W, NIGHT_H)
    rect(doc, 0, 0, NIGHT_W, 300, doc.lin([(0, "#6a8cc0"), (0.55, "#e8b48a"), (1, "#f6d6a0")], 0, 30, 0, 260, "userSpaceOnUse"))
    doc.path("M140 240C190 220 230 236 270 224C300 216 330 228 340 222L340 260L140 260Z", fill="#3a3050", opacity=0.8)
    return doc.text()


def moon():
    doc = Doc(80, 80)
    glow(doc, 40, 40, 40, "#e9dcb8", 0.4)
    doc.ellipse(40, 40, 20, 20, doc.rad([(0, "#fbf4df"), (1, "#e2d4ac")], 40, 40, 20), stroke="#b8a878", sw=1.4)
    return doc.text()


def sun():
    doc = Doc(120, 120)
    glow(doc, 60, 60, 60, "#ffd28a", 0.6)
    doc.ellipse(60, 60, 24, 24, doc.rad([(0, "#fff3d0"), (1, "#f6c070")], 60, 60, 24), stroke="#d09040", sw=1.4)
    return doc.text()


def dawn_light():
    """Morning light from the window, warming the room and the sleepers."""
    doc = Doc(NIGHT_W, NIGHT_H)
    g = doc.rad([(0, "#ffd9a0", 0.45), (0.5, "#ffd9a0", 0.18), (1, "#ffd9a0", 0)], 240, 160, 340)
    rect(doc, 0, 0, NIGHT_W, NIGHT_H, g)
    return doc.text()


# ----------------------------------------------------------------------------- game over

def gameover_tableau():
    """The members turned toward the player in the dark: the moment they all know."""
    doc = Doc(640, 400)
    glow(doc, 320, 420, 360, "#7a1020", 0.55)
    order = [("Blue", 5, 120, 0.42), ("Green", 3, 520, 0.42), ("Yellow", 3, 215, 0.46), ("Pink", 4, 425, 0.46),
             ("Red", 5, 320, 0.5)]
    for i, (key, emo, x, s) in enumerate(order):
        ch = cast(key)
        mx, my, svgs = mouth.mouths(ch, 1)
        face = portrait(ch, emo) + ""
        doc.add(nest(face, f"p{i}", f"translate({f(x)} 400) scale({s}) translate(-280 -800)"))
        doc.add(nest(svgs[0], f"q{i}", f"translate({f(x)} 400) scale({s}) translate({f(mx)} {f(my)})"))
    # they stand in the dark: shade over all, deepest at the bottom
    g = doc.lin([(0, "#170b0f", 0.3), (0.7, "#170b0f", 0.7), (1, "#170b0f", 1)], 0, 0, 0, 400, "userSpaceOnUse")
    rect(doc, 0, 0, 640, 400, g)
    return doc.text()


# ----------------------------------------------------------------------------- writing

PICTURES = {
    "title/night.svg": title_night,
    "bg/hall.svg": bg_hall,
    "bg/stairs.svg": bg_stairs,
    "bg/victim.svg": victim_figure,
    "night/room.svg": night_room,
    "night/sleepers.svg": night_sleepers,
    "night/sky_night.svg": night_sky,
    "night/sky_dawn.svg": dawn_sky,
    "night/moon.svg": moon,
    "night/sun.svg": sun,
    "night/dawn_light.svg": dawn_light,
    "gameover/tableau.svg": gameover_tableau,
}


def main(only=None):
    for name, fn in PICTURES.items():
        if only and not any(o in name for o in only):
            continue
        path = os.path.join(ART, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").write(fn())
        print("wrote", os.path.relpath(path, REPO))


if __name__ == "__main__":
    main(sys.argv[1:] or None)
