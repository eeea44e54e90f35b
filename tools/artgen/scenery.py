# Scenery in the portraits' style: outlined shapes, two-tone cel shading, soft gradients for light.
# Writes the title's night, the opening's hall and stairs, the falling victim, the night between two
# days with the members asleep, the meeting's dining room, the bad ends and the game-over tableau, all
# under assets/art/. It draws no text.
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


def window(doc, x, y, w, h, bars, glass=(GLASS["top"], GLASS["low"]), rain_n=0, seed=1, rain_len=30,
           rain_width=1.4, inside=None, frame=9):
    """An arched window: its glass with rain and whatever `inside` draws (clipped to the glass), then
    the frame and its glazing bars, crossing at the given heights. With glass None only the frame is
    drawn, over a hole in the wall."""
    win = arched(x, y, w, h)
    if glass:
        doc.path(win, fill=doc.lin([(0, glass[0]), (1, glass[1])], 0, y, 0, y + h, "userSpaceOnUse"))

        def within():
            if inside:
                inside()
            if rain_n:
                rain(doc, x, y, x + w, y + h, rain_n, GLASS["rain"], seed=seed, length=rain_len, opacity=0.48,
                     width=rain_width)

        doc.group(within, clip=doc.clip(win))
    doc.path(win, stroke=WOOD["line"], sw=frame)
    doc.path(win, stroke=WOOD["hi"], sw=frame * 0.45)
    d = f"M{f(x + w / 2)} {f(y)}L{f(x + w / 2)} {f(y + h)}" + "".join(f"M{f(x)} {f(y + b)}L{f(x + w)} {f(y + b)}" for b in bars)
    doc.path(d, stroke=WOOD["mid"], sw=frame * 0.7)
    return win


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
    """An electric wall lamp; lit=0 draws it dark, as every lamp is once the storm has cut the power."""
    if lit > 0:
        glow(doc, x, y - 20, 140, LAMP, 0.32 * lit)
    doc.path(f"M{f(x - 6)} {f(y + 30)}L{f(x + 6)} {f(y + 30)}L{f(x + 3)} {f(y)}L{f(x - 3)} {f(y)}Z", fill=GOLD, stroke=WOOD["line"], sw=1.6)
    doc.path(f"M{f(x - 16)} {f(y - 2)}C{f(x - 16)} {f(y - 34)} {f(x + 16)} {f(y - 34)} {f(x + 16)} {f(y - 2)}Z",
             fill="#f7dfa6" if lit > 0 else "#6a604e", stroke=WOOD["line"], sw=1.8)
    if lit > 0:
        doc.ellipse(x, y - 14, 8, 10, "#fff4d2", opacity=0.9 * lit)


def candle(doc, x, y, h=30, lit=True, w=8):
    """A white candle standing on (x, y), its flame and glow when lit."""
    rect(doc, x - w / 2, y - h, w, h, "#f2e8d0", stroke="#6a5a4a", sw=1)
    if lit:
        glow(doc, x, y - h - 6, 30, LAMP, 0.6)
        doc.path(f"M{f(x)} {f(y - h - 12)}C{f(x + 4)} {f(y - h - 6)} {f(x + 3)} {f(y - h)} {f(x)} {f(y - h)}"
                 f"C{f(x - 3)} {f(y - h)} {f(x - 4)} {f(y - h - 6)} {f(x)} {f(y - h - 12)}Z", fill="#ffe08a")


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
    """The victim whole, in her cream dress: her startled portrait to the chest, a drawn bodice,
    skirt, arms and legs below it."""
    ch = cast("White")
    P = ch.PAL
    doc = Doc(600, 1800)
    line, skin_line = P["dress_line"], P["skin_line"]
    k = 0.7  # the portrait's scale: a head of about one seventh of her height
    ox = 300 - 280 * k
    chest = 720 * k  # where the portrait is cut: below the ends of her hair
    # legs and shoes behind the skirt
    for s in (-1, 1):
        x = 300 + s * 34
        doc.path(f"M{f(x - 17)} 1150L{f(x + 17)} 1150L{f(x + 12)} 1600L{f(x - 11)} 1600Z", fill=P["skin"], stroke=skin_line, sw=3)
        doc.path(f"M{f(x - 15)} 1592C{f(x - 22)} 1640 {f(x + 34 * s)} 1652 {f(x + 38 * s)} 1622L{f(x + 14)} 1592Z",
                 fill=P["ribbon"], stroke=P["ribbon"], sw=3)
    # arms flung out as she falls, behind the bodice
    for s in (-1, 1):
        sx = 300 + s * 128
        d = (f"M{f(sx)} 360C{f(sx + s * 60)} 400 {f(sx + s * 104)} 470 {f(sx + s * 128)} 560L{f(sx + s * 92)} 580"
             f"C{f(sx + s * 70)} 500 {f(sx + s * 34)} 450 {f(sx - s * 6)} 430Z")
        doc.path(d, fill=P["dress"], stroke=line, sw=3)
        doc.ellipse(sx + s * 112, 588, 20, 17, P["skin"], stroke=skin_line, sw=3)
    # skirt flaring from the waist
    skirt = "M222 590C196 760 140 1000 110 1190C220 1226 380 1226 490 1190C460 1000 404 760 378 590Z"
    g = doc.lin([(0, P["dress_hi"]), (0.5, P["dress"]), (1, P["dress_dk"])], 0, 590, 0, 1220, "userSpaceOnUse")
    doc.path(skirt, fill=g, stroke=line, sw=3.2)
    sc = doc.clip(skirt)
    for x0, x1 in ((252, 200), (300, 300), (348, 400)):
        doc.path(f"M{x0} 620C{x0} 820 {x1} 1000 {x1} 1230", stroke=P["dress_dk"], sw=6, opacity=0.7, clip=sc)
    doc.path("M110 1190C220 1226 380 1226 490 1190", stroke=P["lace_line"], sw=3)
    # bodice from under the portrait's cut to the waist; the portrait covers its top edge
    top = chest - 16
    bodice = (f"M{f(ox + 60 * k)} {f(top)}L{f(600 - ox - 60 * k)} {f(top)}C{f(600 - ox - 70 * k)} {f(chest + 40)} 384 560 378 600"
              f"L222 600C216 560 {f(ox + 70 * k)} {f(chest + 40)} {f(ox + 60 * k)} {f(top)}Z")
    doc.path(bodice, fill=P["dress"], stroke=line, sw=3)
    doc.path("M222 596L378 596", stroke=P["ribbon"], sw=7)
    cc = doc.clip(f"M0 0L600 0L600 {f(chest)}L0 {f(chest)}Z")
    doc.group(lambda: doc.add(nest(portrait(ch, 5), "v", f"translate({f(ox)} 0) scale({k})")), clip=cc)
    return doc.text()


# ----------------------------------------------------------------------------- the title

def manor(doc, x, base, scale, color, lit=(), lamp=LAMP, glow_strength=0.35):
    """The house of the story wherever it is seen from outside (the title, the drive in, the endings):
    three storeys of four windows under a steep roof, a chimney on the right. `x` is its middle, `base`
    its foot; `lit` lists the (storey, column) windows that hold lamplight, storey 0 the ground floor."""
    def P(px, py):
        return f"{f(x + px * scale)} {f(base - py * scale)}"
    d = (f"M{P(-60, 0)}L{P(-60, 96)}L{P(-70, 96)}L{P(0, 150)}L{P(70, 96)}L{P(60, 96)}L{P(60, 0)}Z"
         f"M{P(30, 130)}L{P(30, 160)}L{P(42, 160)}L{P(42, 120)}Z")
    doc.path(d, fill=color)
    for row, yy in enumerate((18, 48, 78)):
        for k, col in enumerate((-40, -14, 12, 38)):
            on = (row, k) in lit
            wx, wy = x + col * scale, base - (yy + 16) * scale
            if on:
                glow(doc, wx + 5 * scale, wy + 8 * scale, 26 * scale, lamp, glow_strength)
            rect(doc, wx, wy, 10 * scale, 16 * scale, lamp if on else "#000000", opacity=0.85 if on else 0.12)


def manor_window_x(x, scale, column):
    """The left edge of a window column of manor()."""
    return x + (-40, -14, 12, 38)[column] * scale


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
    # the manor, all below y 440 so the name and subtitle stay clear
    mx, mbase, ms = 320, 640, 1.25
    manor(doc, mx, mbase, ms, "#0d0c14", lit=((0, 0), (0, 2), (1, 1), (1, 3), (2, 2)))
    # the lake and the house's reflection
    lake = doc.lin([(0, "#1b1928"), (1, "#08070d")], 0, 640, 0, 960, "userSpaceOnUse")
    rect(doc, 0, 640, W, 320, lake)
    for col, y, w, a in ((0, 656, 16, 0.3), (2, 660, 18, 0.32), (1, 668, 22, 0.28), (3, 676, 20, 0.2),
                         (2, 700, 26, 0.14), (0, 690, 30, 0.1)):
        rect(doc, manor_window_x(mx, ms, col) - 3, y, w, 2.5, LAMP, opacity=a)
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
    window(doc, wx, wy, ww, wh, (260, 400), rain_n=60, seed=3, rain_len=34, frame=10, inside=lambda: (
        doc.path("M250 600C300 560 340 590 380 570C420 552 450 580 470 566L470 670L250 670Z", fill="#0a0e18"),
        glow(doc, 420, 260, 120, "#9fb6e0", 0.18)))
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
    sconce(doc, 125, 430, lit=0)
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
    window(doc, 470, 90, 170, 220, (120,), glass=("#3a4c70", "#18223a"), rain_n=30, seed=5)
    glow(doc, 555, 260, 200, "#9fb6e0", 0.16)
    # landing floor and its rail
    doc.path("M380 340L720 340L720 352L380 352Z", fill="#6a4632", stroke=WOOD["line"], sw=2)
    rect(doc, 380, 352, 340, 30, WOOD["mid"], stroke=WOOD["line"], sw=2)
    # wainscot along the hall wall, under the flight
    rect(doc, 0, 540, W, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)
    # the floor is the second-floor landing: on its left the next flight goes on down to the hall,
    # behind a rail
    doc.path("M0 600L130 600L60 760L0 760Z", fill="#0a0606", stroke=WOOD["line"], sw=2)
    for k in range(4):
        y = 624 + k * 34
        doc.path(f"M0 {y}L{f(120 - k * 16)} {y}", stroke=WOOD["hi"], sw=4, opacity=0.8 - k * 0.15)
    for k in range(6):
        rect(doc, 8 + k * 24, 560 + k * 2, 7, 52, WOOD["hi"], stroke=WOOD["line"], sw=1.2)
    doc.path("M0 556L150 568", stroke=WOOD["line"], sw=12)
    doc.path("M0 556L150 568", stroke=WOOD["hi"], sw=6)
    stairs_steps(doc)
    sconce(doc, 330, 200, lit=0)
    # the lowest step's shadow on the landing, where she will lie
    doc.ellipse(362, 600, 150, 24, "#000000", opacity=0.35)
    vignette(doc, W, H, 0.75)
    return doc.text()


def bookshelf(doc, x, y, w, h):
    rect(doc, x, y, w, h, WOOD["dk"], stroke=WOOD["line"], sw=3)
    colours = ("#5a2a30", "#2a3a5a", "#3a4a2a", "#6a5a3a", "#4a2a4a", "#2a2a3a")
    shelf_h = 96
    for k, sy in enumerate(range(int(y) + 12, int(y + h) - shelf_h + 1, shelf_h)):
        bx = x + 10
        i = k
        while bx < x + w - 22:
            bw = 12 + (i * 7) % 12
            bh = 60 + (i * 13) % 24
            rect(doc, bx, sy + shelf_h - 12 - bh, bw, bh, colours[i % len(colours)], stroke=WOOD["line"], sw=1.4)
            bx += bw + 2
            i += 1
        rect(doc, x + 4, sy + shelf_h - 12, w - 8, 10, WOOD["hi"], stroke=WOOD["line"], sw=1.6)


def dining_table(doc):
    """The dining room's long table seen along its side, under a white cloth that falls to the floor,
    with the three-branch candlestick the meetings are held by. The meeting draws it again in front of
    the members."""
    doc.path("M70 586L650 586L712 668L8 668Z", fill="#e8dcc0", stroke=WOOD["line"], sw=3)
    doc.path("M8 668L712 668L720 830L0 830Z", fill="#cfc2a4", stroke=WOOD["line"], sw=3)
    d = "".join(f"M{x} 670L{f(x + (x - 360) * 0.03)} 828" for x in range(60, 700, 80))
    doc.path(d, stroke="#a89a7c", sw=2, opacity=0.7)  # the cloth's folds
    doc.ellipse(360, 626, 300, 34, LAMP, opacity=0.16)
    # the candlestick near the front edge, low, off to one side, so that its flames stay below the faces
    cx, by = 196, 662
    doc.path(f"M{cx - 16} {by}L{cx + 16} {by}L{cx + 9} {by - 12}L{cx - 9} {by - 12}Z", fill=GOLD, stroke=WOOD["line"], sw=1.6)
    rect(doc, cx - 3, by - 40, 6, 30, GOLD, stroke=WOOD["line"], sw=1.2)
    doc.path(f"M{cx - 34} {by - 40}C{cx - 34} {by - 26} {cx + 34} {by - 26} {cx + 34} {by - 40}", stroke=GOLD, sw=5)
    doc.path(f"M{cx - 34} {by - 40}C{cx - 34} {by - 26} {cx + 34} {by - 26} {cx + 34} {by - 40}", stroke=WOOD["line"], sw=1.2, opacity=0.5)
    for x in (cx - 34, cx, cx + 34):
        doc.ellipse(x, by - 40, 9, 3, GOLD, stroke=WOOD["line"], sw=1.2)
        candle(doc, x, by - 42, h=18)
    # the manuscript's loose pages and a cup
    doc.path("M334 636L386 626L400 646L346 656Z", fill="#eee4cc", stroke="#8c7a52", sw=1.6)
    doc.path("M360 646L414 638L424 660L370 668Z", fill="#f4ecd8", stroke="#8c7a52", sw=1.6)
    doc.ellipse(540, 640, 20, 8, "#e8e0d0", stroke="#6a5a4a", sw=1.6)
    rect(doc, 522, 620, 36, 20, "#e8e0d0", stroke="#6a5a4a", sw=1.6, rx=4)


def dining_chair_back(doc, x, top, bottom, w=70):
    doc.path(f"M{x - w / 2} {bottom}L{x - w / 2 + 6} {top + 20}C{x - w / 2 + 10} {top} {x + w / 2 - 10} {top} {x + w / 2 - 6} {top + 20}"
             f"L{x + w / 2} {bottom}Z", fill="#3a1e22", stroke="#12080a", sw=LINE)
    doc.path(f"M{x - w / 2 + 14} {top + 22}C{x - 10} {top + 10} {x + 10} {top + 10} {x + w / 2 - 14} {top + 22}",
             stroke="#5a2e34", sw=4, opacity=0.8)


def bg_round():
    """The dining room at night, where the club sits along the long table by candlelight and questions
    one another: seven chairs, the door, the cold fireplace, the chandelier dark since the power went."""
    W, H = 720, 1080
    doc = Doc(W, H)
    wallpaper(doc, 0, 0, W, 700)
    floor(doc, 0, 700, W, 380, 360)
    rect(doc, 0, 690, W, 18, WOOD["hi"], stroke=WOOD["line"], sw=2)
    # the door to the corridor on the left (the carved sideboard stands behind 温墨's seat, out of view)
    rect(doc, 22, 300, 176, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 34, 314, 152, 376, WOOD["dk"], stroke=WOOD["line"], sw=2.4)
    panel(doc, 48, 330, 124, 150)
    panel(doc, 48, 500, 124, 170)
    doc.ellipse(170, 500, 6, 6, GOLD, stroke=WOOD["line"], sw=1.2)
    # the rain window between them
    window(doc, 270, 170, 180, 360, (200,), rain_n=40, seed=9)
    curtain(doc, 226, 140, 80, 420, 1, "#6a2030", "#3a0f18", "#1a060a")
    curtain(doc, 414, 140, 80, 420, -1, "#6a2030", "#3a0f18", "#1a060a")
    # the fireplace on the right, cold, the photo frames on its mantel
    rect(doc, 520, 440, 196, 16, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 532, 456, 172, 234, "#2a2024", stroke=WOOD["line"], sw=2)
    doc.path("M570 690L570 560C570 520 666 520 666 560L666 690Z", fill="#0a0606", stroke=WOOD["line"], sw=2)
    doc.path("M584 690C596 676 640 676 652 690Z", fill="#3a3634", stroke="#1a1818", sw=1.4)  # the ash
    for k, (fx, fh) in enumerate(((540, 40), (586, 52), (636, 36), (672, 44))):
        rect(doc, fx, 440 - fh, 30, fh, GOLD, stroke=WOOD["line"], sw=1.4)
        rect(doc, fx + 4, 444 - fh, 22, fh - 8, ("#4a4036", "#3a4450", "#4a3a3a", "#3a4a40")[k], stroke=WOOD["line"], sw=1)
    # the chandelier, dark
    doc.path("M360 0L360 250", stroke="#1a120c", sw=3)
    doc.path("M290 268C300 296 420 296 430 268", stroke=GOLD, sw=5)
    doc.path("M290 268C300 296 420 296 430 268", stroke=WOOD["line"], sw=1.2, opacity=0.6)
    doc.ellipse(360, 256, 14, 10, GOLD, stroke=WOOD["line"], sw=1.6)
    for x in (290, 325, 360, 395, 430):
        y = 268 if x in (290, 430) else 284
        rect(doc, x - 4, y - 20, 8, 20, "#8a8270", stroke=WOOD["line"], sw=1)  # electric candles, unlit
        doc.ellipse(x, y - 24, 4, 6, "#5a5448", stroke=WOOD["line"], sw=1)
    glow(doc, 360, 600, 330, LAMP, 0.24)  # the candlelight over the table
    # seven chairs: five along the far side, one at each end
    for x in (100, 230, 360, 490, 620):
        dining_chair_back(doc, x, 470, 600)
    for x, flip in ((30, 1), (690, -1)):
        doc.path(f"M{x - 24 * flip} 660L{x - 24 * flip} 500C{x - 24 * flip} 484 {x + 10 * flip} 484 {x + 10 * flip} 500"
                 f"L{x + 10 * flip} 660Z", fill="#3a1e22", stroke="#12080a", sw=LINE)
    dining_table(doc)
    vignette(doc, W, H, 0.7)
    return doc.text()


# ----------------------------------------------------------------------------- the night between two days

NIGHT_W, NIGHT_H = 480, 480


def night_room():
    """A wall of the house, opaque except for the window through which the sky changes."""
    doc = Doc(NIGHT_W, NIGHT_H)
    wx, wy, ww, wh = 150, 40, 180, 210
    win = arched(wx, wy, ww, wh)
    outer = f"M0 0L{NIGHT_W} 0L{NIGHT_W} {NIGHT_H}L0 {NIGHT_H}Z"
    g = doc.lin([(0, PAPER["top"]), (1, PAPER["low"])], 0, 0, 0, 300, "userSpaceOnUse")
    doc.path(outer + win, fill=g, extra='fill-rule="evenodd"')
    window(doc, wx, wy, ww, wh, (120,), glass=None)
    rect(doc, wx - 14, wy + wh, ww + 28, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    curtain(doc, 96, 24, 80, 250, 1, "#5a2a3a", "#2e1420", "#12060a")
    curtain(doc, 304, 24, 80, 250, -1, "#5a2a3a", "#2e1420", "#12060a")
    rect(doc, 0, 290, NIGHT_W, 14, WOOD["hi"], stroke=WOOD["line"], sw=2)
    rect(doc, 0, 304, NIGHT_W, 176, WOOD["dk"])
    return doc.text()


# Where the five sleep, each apart (docs/story-plan.md, "Where they sleep"): the cover each lies under.
SLEEP_COVER = {"Yellow": "#6a6a2a", "Green": "#2a3a5a", "Red": "#8a2a30", "Blue": "#3a4a3a", "Pink": "#c87aa8"}


def night_sleepers():
    """The five members asleep each in their own place, side by side as walls apart: 陆明远, 沈砚秋 and
    唐小棠 in their beds, 叶知夏 on the parlour's sofa bed, 顾清澜 over her desk in the library."""
    doc = Doc(NIGHT_W, 330)
    order = ("Yellow", "Green", "Red", "Blue", "Pink")
    cw = NIGHT_W / len(order)
    for i, key in enumerate(order):
        x0 = i * cw
        cx = x0 + cw / 2
        room = f"M{f(x0)} 96L{f(x0 + cw)} 96L{f(x0 + cw)} 330L{f(x0)} 330Z"
        g = doc.lin([(0, "#1a1624"), (1, "#100e16")], 0, 96, 0, 330, "userSpaceOnUse")
        doc.path(room, fill=g)
        rc = doc.clip(room)
        if key == "Blue":
            # asleep over the letters at the library's table, a candle burnt out beside her
            doc.add(f'<g clip-path="url(#{rc})">')
            doc.add(nest(sleeper(key, f"s{i}"), f"t{i}",
                         f"translate({f(cx + 4)} {f(190)}) rotate(-14) scale(0.27) translate(-280 -300)"))
            doc.path(f"M{f(x0 - 4)} 236L{f(x0 + cw + 4)} 236L{f(x0 + cw + 4)} 330L{f(x0 - 4)} 330Z", fill=WOOD["hi"],
                     stroke=WOOD["line"], sw=LINE)
            doc.path(f"M{f(cx - 34)} 238L{f(cx + 2)} 232L{f(cx + 30)} 240L{f(cx - 6)} 248Z", fill="#eee4cc",
                     stroke="#8c7a52", sw=1.4)
            candle(doc, x0 + cw - 16, 236, h=10, lit=False)
            doc.add("</g>")
        else:
            doc.add(f'<g clip-path="url(#{rc})">')
            doc.ellipse(cx, 200, 38, 14, "#e8e0d0", stroke="#6a5a4a", sw=1.6)  # the pillow
            doc.add(nest(sleeper(key, f"s{i}"), f"t{i}",
                         f"translate({f(cx)} {f(176)}) rotate({(-8, 6, -5, 0, 9)[i]}) scale(0.27) translate(-280 -300)"))
            cover = f"M{f(x0 - 4)} 226C{f(cx - 20)} 214 {f(cx + 20)} 222 {f(x0 + cw + 4)} 218L{f(x0 + cw + 4)} 330L{f(x0 - 4)} 330Z"
            doc.path(cover, fill=SLEEP_COVER[key], stroke="#1e140c", sw=LINE)
            doc.path(f"M{f(x0 + 6)} 240C{f(cx - 10)} 232 {f(cx + 10)} 238 {f(x0 + cw - 6)} 234", stroke="#ffffff", sw=2,
                     opacity=0.15)
            doc.add("</g>")
    # the walls between them
    for i in range(len(order) + 1):
        x = i * cw
        rect(doc, x - 5, 90, 10, 240, WOOD["mid"], stroke=WOOD["line"], sw=2)
    rect(doc, 0, 86, NIGHT_W, 12, WOOD["hi"], stroke=WOOD["line"], sw=2)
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


# ----------------------------------------------------------------------------- bad ends

# One colour per day, laid over each bad end's picture: the days darken toward the end.
DAY_TINT = {1: "#3a4a7a", 2: "#4a3a6a", 3: "#5a3a4a", 4: "#6a2a2a", 5: "#3a1010"}


def badend_cup(doc):
    """A knocked-over cup on the lounge table, its tea across the manuscript."""
    wallpaper(doc, 0, 0, 720, 520)
    rect(doc, 0, 500, 720, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)
    table = doc.lin([(0, "#6a4630"), (1, "#2a1a10")], 0, 520, 0, 1080, "userSpaceOnUse")
    rect(doc, 0, 520, 720, 560, table)
    for y in (600, 720, 880):
        doc.path(f"M0 {y}L720 {y + 20}", stroke=WOOD["line"], sw=1.6, opacity=0.4)
    doc.path("M170 640L470 590L540 760L230 820Z", fill="#f2e8d0", stroke="#8c7a52", sw=2.4)
    for k in range(6):
        doc.path(f"M{214 + k * 4} {666 + k * 24}L{470 + k * 4} {624 + k * 24}", stroke="#8c7a52", sw=1.6, opacity=0.6)
    doc.path("M330 700C380 660 470 690 520 720C560 744 520 800 460 790C420 784 400 820 350 800C300 780 290 730 330 700Z",
             fill="#5a1a14", opacity=0.85)
    # the cup on its side, the saucer beyond it
    doc.ellipse(520, 650, 70, 20, "#e8e0d0", stroke="#6a5a4a", sw=2.4)
    doc.path("M380 690L470 640C500 628 520 680 500 706L420 750C396 760 370 712 380 690Z", fill="#f2ece0", stroke="#6a5a4a", sw=2.6)
    doc.ellipse(386, 724, 16, 36, "#5a1a14", stroke="#6a5a4a", sw=2.4, extra='transform="rotate(-28 386 724)"')
    doc.path("M452 650C476 622 510 640 496 668", stroke="#6a5a4a", sw=6)
    glow(doc, 420, 300, 340, LAMP, 0.18)


def badend_door(doc):
    """A door at the end of the corridor, left ajar, with light beyond it."""
    wallpaper(doc, 0, 0, 720, 1080)
    floor(doc, 0, 800, 720, 280, 360)
    rect(doc, 220, 240, 280, 560, "#0a0608", stroke=WOOD["line"], sw=3)
    glow(doc, 360, 520, 200, LAMP, 0.35)
    doc.path("M230 250L300 272L300 790L230 800Z", fill=LAMP, opacity=0.55)
    doc.path("M300 272L500 240L500 800L300 790Z", fill=WOOD["mid"], stroke=WOOD["line"], sw=3)
    panel(doc, 330, 300, 140, 200)
    panel(doc, 330, 540, 140, 210)
    doc.ellipse(320, 540, 7, 7, GOLD, stroke=WOOD["line"], sw=1.4)
    rect(doc, 200, 224, 320, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)
    doc.path("M230 800L300 790L420 1080L120 1080Z", fill=LAMP, opacity=0.18)


def badend_window(doc):
    """The rain window at night, and in its glass the faint shape of someone behind you."""
    wallpaper(doc, 0, 0, 720, 1080)
    wx, wy, ww, wh = 160, 160, 400, 680

    def reflection():
        doc.path("M300 840L300 560C300 500 420 500 420 560L420 840Z", fill="#c8d0e8", opacity=0.12)
        doc.ellipse(360, 500, 46, 54, "#c8d0e8", opacity=0.12)

    window(doc, wx, wy, ww, wh, (360,), rain_n=90, seed=13, rain_len=44, rain_width=1.6, inside=reflection, frame=12)
    rect(doc, wx - 20, wy + wh, ww + 40, 20, WOOD["hi"], stroke=WOOD["line"], sw=2)


def badend(day, motif):
    doc = Doc(720, 1080)
    (badend_cup, badend_door, badend_window)[motif - 1](doc)
    rect(doc, 0, 0, 720, 1080, DAY_TINT[day], opacity=0.3)
    vignette(doc, 720, 1080, 0.8)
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
        doc.add(nest(portrait(ch, emo), f"p{i}", f"translate({f(x)} 400) scale({s}) translate(-280 -800)"))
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
    "bg/round.svg": bg_round,
    "night/room.svg": night_room,
    "night/sleepers.svg": night_sleepers,
    "night/sky_night.svg": night_sky,
    "night/sky_dawn.svg": dawn_sky,
    "night/moon.svg": moon,
    "night/sun.svg": sun,
    "night/dawn_light.svg": dawn_light,
    "gameover/tableau.svg": gameover_tableau,
}
# The bad ends' pictures are badend.py's (it uses the cup, door and window motifs above).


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
