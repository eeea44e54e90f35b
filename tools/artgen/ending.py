# The ending's pictures in the scenery's style: the two final pictures (the silent crossing away from
# the house, and the sunrise over the lake), the ending popup's card. Writes assets/art/ending/.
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


def house_far(doc, x, base, scale, color, window=None):
    """The house on its point, small across the water (scenery.manor); with `window` the stairhead's
    window on the top floor still holds a little light."""
    S.manor(doc, x, base, scale, color, lit=((2, 2),) if window else (), lamp=window or S.LAMP)


def heron(doc, x, y, s, color):
    """A heron in flight, as a flat silhouette: the lake's own bird."""
    d = (f"M{f(x - 30 * s)} {f(y)}C{f(x - 14 * s)} {f(y - 16 * s)} {f(x - 4 * s)} {f(y - 4 * s)} {f(x)} {f(y)}"
         f"C{f(x + 4 * s)} {f(y - 4 * s)} {f(x + 14 * s)} {f(y - 16 * s)} {f(x + 30 * s)} {f(y)}"
         f"C{f(x + 14 * s)} {f(y - 8 * s)} {f(x + 6 * s)} {f(y + 2 * s)} {f(x)} {f(y + 4 * s)}"
         f"C{f(x - 6 * s)} {f(y + 2 * s)} {f(x - 14 * s)} {f(y - 8 * s)} {f(x - 30 * s)} {f(y)}Z"
         f"M{f(x)} {f(y + 2 * s)}L{f(x + 16 * s)} {f(y + 8 * s)}L{f(x + 20 * s)} {f(y + 6 * s)}")
    doc.path(d, fill=color, stroke=color, sw=1.6 * s)


def finish1():
    """Ending one, the silent crossing: from the stern of the supply boat, the house shrinks into the
    mist across the grey lake, only the stairhead's window still faintly there. The player sits alone by
    the suitcase, back turned; the wake runs back to the house."""
    doc = Doc(W, H)
    sky = doc.lin([(0, "#7d8a99"), (0.5, "#b9bfc4"), (1, "#d9d8d0")], 0, 0, 0, 520, "userSpaceOnUse")
    rect(doc, 0, 0, W, 520, sky)
    glow(doc, 180, 300, 240, "#eef0ec", 0.45)
    # the far shore and the point with the house, already half gone in the mist
    doc.path("M0 470C90 452 150 430 230 424C300 420 360 444 430 452C520 462 580 456 640 462L640 520L0 520Z",
             fill="#8d9692")
    pine_row(doc, 486, 14, 56, "#9aa29e", seed=13)
    house_far(doc, 320, 456, 0.9, "#7a8282", window="#f6dca0")
    mist(doc, 410, 110, color="#e4e6e4", strength=0.6, seed=7)
    # the water, grey and still, the wake opening from the stern toward the house
    rect(doc, 0, 500, W, 460, doc.lin([(0, "#a4aaa8"), (0.5, "#6d7576"), (1, "#3a4044")], 0, 500, 0, 960,
                                       "userSpaceOnUse"))
    for k in range(12):
        y = 520 + k * k * 2.6
        doc.path(f"M{f(60 - k * 6)} {f(y)}L{f(W - 60 + k * 6)} {f(y)}", stroke="#c4c8c6", sw=1 + k * 0.2,
                 opacity=max(0.06, 0.3 - k * 0.02))
    # the wake: foam behind the stern, its two arms opening out across the water toward the house
    for side in (-1, 1):
        arm = (f"M{320 + side * 36} 770Q{320 + side * 120} 660 {320 + side * 150} 620"
               f"T{320 + side * 276} 520")
        doc.path(arm, stroke="#eef0ee", sw=14, opacity=0.12)
        doc.path(arm, stroke="#eef0ee", sw=3, opacity=0.4)
    doc.ellipse(320, 770, 70, 16, "#eef0ee", opacity=0.35)
    doc.path("M300 768C310 700 330 640 320 560", stroke="#e2e6e4", sw=8, opacity=0.18)
    mist(doc, 520, 120, color="#dfe2e0", strength=0.35, seed=17)
    # the stern: its curved rail and the boards, wet
    stern = "M0 780C120 748 520 748 640 780L640 960L0 960Z"
    doc.path(stern, fill=doc.lin([(0, "#4a3a2e"), (1, "#21170f")], 0, 760, 0, 960, "userSpaceOnUse"),
             stroke=WOOD["line"], sw=3)
    doc.path("M0 780C120 748 520 748 640 780", stroke=WOOD["hi"], sw=10, opacity=0.55)
    doc.path("M0 792C120 762 520 762 640 792", stroke=WOOD["line"], sw=3)
    for k in range(4):
        y = 832 + k * 34
        doc.path(f"M0 {y}C160 {y - 18} 480 {y - 18} 640 {y}", stroke=WOOD["line"], sw=2, opacity=0.6)
    # the suitcase, and the player sitting beside it, back to us, looking at the house
    rect(doc, 420, 826, 104, 66, "#5a3b2a", stroke=WOOD["line"], sw=3, rx=8)
    rect(doc, 420, 846, 104, 6, "#3a2418")
    doc.path("M454 826C454 810 490 810 490 826", stroke=WOOD["line"], sw=5)
    px, base = 206, 900
    coat = (f"M{px - 52} {base}C{px - 58} {base - 50} {px - 50} {base - 104} {px - 26} {base - 122}"
            f"L{px + 26} {base - 122}C{px + 50} {base - 104} {px + 58} {base - 50} {px + 52} {base}Z")
    doc.path(coat, fill="#1d1a22", stroke="#0a080c", sw=3)
    doc.path(f"M{px} {base - 118}L{px} {base - 20}", stroke="#0a080c", sw=2, opacity=0.6)
    # the collar turned up against the wind, the head bowed a little toward the house
    doc.path(f"M{px - 30} {base - 120}L{px - 22} {base - 150}L{px} {base - 134}L{px + 22} {base - 150}L{px + 30} {base - 120}Z",
             fill="#2a2530", stroke="#0a080c", sw=2.4)
    doc.ellipse(px, base - 160, 22, 25, "#231c26", stroke="#0a080c", sw=3)
    doc.path(f"M{px - 23} {base - 160}C{px - 24} {base - 192} {px + 24} {base - 192} {px + 23} {base - 160}"
             f"C{px + 14} {base - 172} {px - 10} {base - 176} {px - 23} {base - 160}Z", fill="#120e16")
    mist(doc, 860, 100, color="#cfd3d2", strength=0.2, seed=23)
    vignette(doc, W, H, 0.5)
    return doc.text()


def finish2():
    """Ending two, the words she wanted: sunrise over the lake, the water lit end to end. Two boats cross
    it side by side, their people small against the light; a pair of herons goes over."""
    doc = Doc(W, H)
    sky = doc.lin([(0, "#23305a"), (0.45, "#7a6a8e"), (0.75, "#e6a27a"), (1, "#ffd9a0")], 0, 0, 0, 470,
                  "userSpaceOnUse")
    rect(doc, 0, 0, W, 470, sky)
    glow(doc, 320, 470, 340, "#ffe0a8", 0.6)
    doc.path("M256 470A64 64 0 0 1 384 470Z", fill="#fff0c8", opacity=0.97)
    for k, (y, o) in enumerate(((300, 0.35), (350, 0.25))):
        doc.ellipse(160 + k * 320, y, 160, 14, "#ffe6c4", opacity=o)
    heron(doc, 430, 290, 1.1, "#3a2c40")
    heron(doc, 500, 318, 0.8, "#3a2c40")
    # the far shore: the point with the house behind them now, dark against the light
    doc.path("M0 452C70 440 120 430 170 432C220 436 250 452 300 458L300 474L0 474Z", fill="#2c2438")
    house_far(doc, 110, 440, 0.36, "#2c2438")
    pine_row(doc, 472, 20, 44, "#2a2234", seed=29)
    # the water, and the sun's path on it from the horizon to our feet
    rect(doc, 0, 470, W, 490, doc.lin([(0, "#c08a7a"), (0.35, "#5a4a6a"), (1, "#1c1c36")], 0, 470, 0, 960,
                                       "userSpaceOnUse"))
    seq = 97
    for k in range(16):
        y = 478 + k * k * 1.6
        w = 30 + k * 11
        for j in range(3):
            seq = (seq * 1103515245 + 12345) % 2147483648
            x0 = 320 - w + (seq % 1000) / 1000 * w * 1.2
            x1 = x0 + w * (0.3 + (seq % 617) / 617 * 0.5)
            doc.path(f"M{f(x0)} {f(y)}L{f(x1)} {f(y)}", stroke="#ffe0ae", sw=2 + k * 0.3,
                     opacity=max(0.0, 0.8 - k * 0.05))
    mist(doc, 470, 60, color="#f0c8b4", strength=0.3, seed=31)

    def boat(x, base, s, hull, stripe=None, cabin=False, people=()):
        doc.path(f"M{f(x - 90 * s)} {f(base - 24 * s)}L{f(x + 96 * s)} {f(base - 24 * s)}"
                 f"C{f(x + 84 * s)} {f(base)} {f(x + 60 * s)} {f(base + 8 * s)} {f(x + 30 * s)} {f(base + 8 * s)}"
                 f"L{f(x - 70 * s)} {f(base + 8 * s)}C{f(x - 84 * s)} {f(base)} {f(x - 90 * s)} {f(base - 12 * s)} "
                 f"{f(x - 90 * s)} {f(base - 24 * s)}Z", fill=hull, stroke="#0e0a14", sw=2.4 * s)
        if stripe:
            doc.path(f"M{f(x - 86 * s)} {f(base - 14 * s)}L{f(x + 88 * s)} {f(base - 14 * s)}", stroke=stripe,
                     sw=5 * s)
        if cabin:
            rect(doc, x - 10 * s, base - 62 * s, 56 * s, 38 * s, hull, stroke="#0e0a14", sw=2.4 * s, rx=4 * s)
            rect(doc, x - 2 * s, base - 54 * s, 18 * s, 14 * s, "#ffe0ae", opacity=0.8)
            rect(doc, x + 22 * s, base - 54 * s, 18 * s, 14 * s, "#ffe0ae", opacity=0.8)
        for (dx, h, book) in people:
            cx, top = x + dx * s, base - 24 * s - h * s
            doc.path(f"M{f(cx - 11 * s)} {f(base - 24 * s)}L{f(cx - 9 * s)} {f(top + 16 * s)}"
                     f"C{f(cx - 8 * s)} {f(top + 8 * s)} {f(cx + 8 * s)} {f(top + 8 * s)} {f(cx + 9 * s)} {f(top + 16 * s)}"
                     f"L{f(cx + 11 * s)} {f(base - 24 * s)}Z", fill="#1a1422")
            doc.ellipse(cx, top + 2 * s, 7 * s, 8 * s, "#1a1422")
            if book:
                rect(doc, cx + 4 * s, top + 20 * s, 14 * s, 10 * s, "#e6d3a6", stroke="#1a1422", sw=1.4 * s)
        # its light on the water
        doc.ellipse(x, base + 14 * s, 110 * s, 8 * s, "#ffe0ae", opacity=0.25)

    # the supply boat further out, 陆明远 at its bow with the notebook and the others behind him
    boat(430, 612, 0.9, "#4a3428", people=((70, 50, True), (20, 46, False), (-16, 42, False), (-48, 46, False)))
    # the police boat nearer, the player sitting at its stern, turned toward the other boat
    boat(220, 740, 1.35, "#e8e4dc", stripe="#2a4a8a", cabin=True, people=((-62, 44, False),))
    vignette(doc, W, H, 0.5)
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
    # a pressed sprig in the lower corner, clear of the button (x 150-370, y 348-412 on the card)
    doc.path("M34 434C56 410 82 396 118 388", stroke="#8c7a52", sw=2)
    for k, (x, y) in enumerate(((50, 424), (68, 410), (88, 400), (108, 392))):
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
