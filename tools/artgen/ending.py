# The ending's pictures in the scenery's style: the two final pictures (the morning the members leave
# the house, and the player alone at the lake), the ending popup's card. Writes assets/art/ending/.
# It draws no text: the captions are text fields of the symbols (assets/library/ending.json).
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
import scenery as S
from scenery import rect, glow, vignette, nest, cast, WOOD, GOLD, LAMP
from portrait import portrait
import mouth

W, H = 640, 960


def mist(doc, y, h, color="#dfe4ea", strength=0.55, seed=3):
    """Soft bands of morning mist lying across the picture."""
    s = seed
    for k in range(7):
        s = (s * 1103515245 + 12345) % 2147483648
        cx = (s % 1000) / 1000 * W
        cy = y + k * h / 7
        g = doc.rad([(0, color, strength * 0.6), (1, color, 0)], cx, cy, 360)
        doc.ellipse(cx, cy, 420, 60, g)


def pine_row(doc, y, n, height, color, seed=5, step=None):
    """A line of pines along the far shore, as flat silhouettes."""
    s = seed
    step = step or W / n
    d = ""
    for k in range(n + 2):
        s = (s * 1103515245 + 12345) % 2147483648
        x = k * step - step / 2 + (s % 100) / 100 * step * 0.4
        hh = height * (0.7 + (s % 37) / 37 * 0.5)
        d += f"M{f(x - hh * 0.22)} {f(y)}L{f(x)} {f(y - hh)}L{f(x + hh * 0.22)} {f(y)}Z"
    doc.path(d, fill=color)
    rect(doc, 0, y - 2, W, 40, color)


def figure_back(doc, key, x, base, scale, prefix):
    """A member seen small, in the middle distance: the portrait drawing in miniature, darkened by the
    morning light behind them."""
    ch = cast(key)
    doc.add(nest(portrait(ch, 1), prefix, f"translate({f(x)} {f(base)}) scale({scale}) translate(-280 -800)"))
    mx, my, svgs = mouth.mouths(ch, 1)
    doc.add(nest(svgs[0], prefix + "m", f"translate({f(x)} {f(base)}) scale({scale}) translate({f(mx)} {f(my)})"))


def finish1():
    """Ending one: the country platform in the morning mist. The members wait for the first train with
    their bags; the house stands on the hill behind, its windows dark. Nobody looks back."""
    doc = Doc(W, H)
    sky = doc.lin([(0, "#8fa2b8"), (0.45, "#d9d2c4"), (1, "#efe4cc")], 0, 0, 0, 560, "userSpaceOnUse")
    rect(doc, 0, 0, W, H, sky)
    glow(doc, 470, 300, 260, "#fff2cf", 0.55)
    doc.ellipse(470, 300, 46, 46, "#fff6de", opacity=0.9)
    # the hill and the house far behind
    doc.path("M0 470C120 400 260 380 360 400C460 420 560 380 640 400L640 560L0 560Z", fill="#9aa39c")
    doc.path("M200 404L200 350L232 326L264 350L264 404Z", fill="#6e6f73", stroke="#55565a", sw=1.6)
    doc.path("M232 326L232 300L244 300L244 316Z", fill="#6e6f73")
    for wx in (210, 240):
        rect(doc, wx, 362, 10, 14, "#3a3c42")
    pine_row(doc, 520, 16, 90, "#76817a", seed=11)
    mist(doc, 430, 160, strength=0.7)
    # the platform: its edge, the rails, the canopy posts
    rect(doc, 0, 640, W, 320, doc.lin([(0, "#8d8478"), (1, "#5d564d")], 0, 640, 0, 960, "userSpaceOnUse"))
    rect(doc, 0, 632, W, 14, "#d8cdb8", stroke="#4a433b", sw=2)
    rect(doc, 0, 560, W, 80, doc.lin([(0, "#6b6a66"), (1, "#4a4845")], 0, 560, 0, 640, "userSpaceOnUse"))
    for ry in (586, 616):
        doc.path(f"M0 {ry}L{W} {ry}", stroke="#2e2c2a", sw=4)
        doc.path(f"M0 {ry - 2}L{W} {ry - 2}", stroke="#a9a49a", sw=1.4, opacity=0.7)
    for sx in range(-10, W, 46):
        doc.path(f"M{sx} 578L{sx + 24} 626", stroke="#3b3127", sw=5, opacity=0.8)
    for px in (60, 580):
        rect(doc, px - 7, 180, 14, 460, WOOD["mid"], stroke=WOOD["line"], sw=2)
    doc.path("M20 180L620 180L600 150L40 150Z", fill=WOOD["dk"], stroke=WOOD["line"], sw=2.4)
    # the station lamp, still lit
    S.sconce(doc, 580, 240, lit=0.6)
    # the members, small, waiting along the edge, and their bags
    for i, (key, x, s) in enumerate([("Blue", 150, 0.3), ("Yellow", 250, 0.31), ("Red", 360, 0.33),
                                     ("Green", 455, 0.31), ("Pink", 540, 0.3)]):
        figure_back(doc, key, x, 900, s, f"f{i}")
    for bx, bw in ((196, 56), (304, 48), (412, 60), (498, 44)):
        rect(doc, bx, 866, bw, 34, "#5a3b2a", stroke=WOOD["line"], sw=2, rx=5)
        doc.path(f"M{bx + bw * 0.3} 866C{bx + bw * 0.3} 852 {bx + bw * 0.7} 852 {bx + bw * 0.7} 866", stroke=WOOD["line"], sw=3)
    mist(doc, 840, 140, strength=0.35, seed=9)
    vignette(doc, W, H, 0.45)
    return doc.text()


def finish2():
    """Ending two: the lake at first light. The player stands alone on the jetty with the manuscript
    page; the others are only footprints in the frost behind."""
    doc = Doc(W, H)
    sky = doc.lin([(0, "#1a2038"), (0.5, "#6a5470"), (0.8, "#d99a78"), (1, "#f2c48e")], 0, 0, 0, 470, "userSpaceOnUse")
    rect(doc, 0, 0, W, 470, sky)
    glow(doc, 320, 470, 300, "#ffd6a0", 0.5)
    doc.path("M260 470A60 60 0 0 1 380 470Z", fill="#ffe7bf", opacity=0.95)
    pine_row(doc, 470, 18, 70, "#2a2436", seed=21)
    # the water, with the sun's path on it
    rect(doc, 0, 470, W, 490, doc.lin([(0, "#5a4a62"), (0.4, "#2c2a44"), (1, "#12142a")], 0, 470, 0, 960, "userSpaceOnUse"))
    for k in range(16):
        y = 490 + k * k * 1.8
        w = 40 + k * 10
        doc.path(f"M{f(320 - w)} {f(y)}L{f(320 + w)} {f(y)}", stroke="#ffd9a8", sw=2 + k * 0.3, opacity=max(0.08, 0.6 - k * 0.035))
    mist(doc, 470, 80, color="#e8c8c0", strength=0.35, seed=4)
    # the jetty running out from the bottom edge
    jetty = "M200 960L280 600L360 600L440 960Z"
    doc.path(jetty, fill=doc.lin([(0, "#4a3428"), (1, "#2a1a12")], 0, 600, 0, 960, "userSpaceOnUse"), stroke=WOOD["line"], sw=2.4)
    for k in range(1, 14):
        t = k / 14
        y = 600 + (960 - 600) * t * t
        xl = 280 - 80 * (y - 600) / 360
        xr = 360 + 80 * (y - 600) / 360
        doc.path(f"M{f(xl)} {f(y)}L{f(xr)} {f(y)}", stroke=WOOD["line"], sw=1 + t * 2, opacity=0.7)
    for px in (282, 358):
        rect(doc, px - 4, 586, 8, 30, WOOD["mid"], stroke=WOOD["line"], sw=1.6)
    # frost footprints leading back toward the house, and one set going out
    for k in range(7):
        y = 930 - k * 40
        sx = 330 + (k % 2) * 14 - 7
        doc.ellipse(sx, y, 6 - k * 0.4, 10 - k * 0.8, "#c9c2d8", opacity=0.5)
    # the player, seen from behind at the jetty's end: a dark coat, the page in one hand
    px, base = 322, 640
    doc.path(f"M{px - 22} {base}L{px - 16} {base - 70}C{px - 26} {base - 96} {px - 20} {base - 120} {px} {base - 124}"
             f"C{px + 20} {base - 120} {px + 26} {base - 96} {px + 16} {base - 70}L{px + 22} {base}Z",
             fill="#1a1620", stroke="#0a080c", sw=2)
    doc.ellipse(px, base - 134, 13, 15, "#2a2230", stroke="#0a080c", sw=2)
    doc.path(f"M{px + 18} {base - 84}L{px + 40} {base - 70}L{px + 34} {base - 58}L{px + 14} {base - 70}Z",
             fill="#f2e8d0", stroke="#8c7a52", sw=1.4)
    glow(doc, px + 30, base - 70, 40, "#fff2cf", 0.35)
    vignette(doc, W, H, 0.55)
    return doc.text()


def popup_card():
    """The ending popup's card: dark paper with a gold rule and a pressed flower in the corner."""
    w, h = 520, 460
    doc = Doc(w, h)
    g = doc.lin([(0, "#2a2436"), (1, "#17141f")], 0, 0, 0, h, "userSpaceOnUse")
    rect(doc, 3, 3, w - 6, h - 6, g, stroke=GOLD, sw=3, rx=22)
    rect(doc, 16, 16, w - 32, h - 32, "none", stroke=GOLD, sw=1.2, rx=14, opacity=0.6)
    doc.path(f"M{w / 2 - 150} 132L{w / 2 + 150} 132", stroke=GOLD, sw=1.6, opacity=0.8)
    doc.path(f"M{w / 2 - 8} 132L{w / 2} 124L{w / 2 + 8} 132L{w / 2} 140Z", fill=GOLD)
    # a pressed sprig in the lower corner
    doc.path("M60 420C90 380 120 360 160 350", stroke="#8c7a52", sw=2)
    for k, (x, y) in enumerate(((84, 396), (104, 378), (126, 364), (148, 354))):
        doc.ellipse(x, y - 8, 7, 13, "#7a1f24", opacity=0.75, extra=f'transform="rotate({-40 + k * 8} {x} {y - 8})"')
    glow(doc, w / 2, 60, 200, LAMP, 0.12)
    return doc.text()


PICTURES = {
    "ending/finish1.svg": finish1,
    "ending/finish2.svg": finish2,
    "ending/popup_card.svg": popup_card,
}


def main(only=None):
    for name, fn in PICTURES.items():
        if only and not any(o in name for o in only):
            continue
        path = os.path.join(S.ART, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, "w").write(fn())
        print("wrote", os.path.relpath(path, S.REPO))


if __name__ == "__main__":
    main(sys.argv[1:] or None)
