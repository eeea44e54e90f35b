# Shared drawing for the item pictures: the card every item lies on, cel-shaded outlined shapes lit
# from the upper left like the portraits and the house, paper with handwriting, torn edges and
# seven-segment digits. Pictures are 300 x 300; the item bar shows them at a quarter, so every item is
# one large silhouette in its own colours, with detail only where it reads at full size.
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from geo import f
from scenery import PAPER, LAMP, GOLD, rect

S = 300
INK = "#0b090f"
LW = 3.0

# Materials: base, shade (the side away from the lamp), and an outline of their own where black is too hard.
PAPERC = ("#f2e8d2", "#d6c6a2")
OLDPAPER = ("#e6d3a6", "#c2a772")
BRASS = ("#d2a852", "#8e6a2c")
RUST = ("#b5602c", "#6e3318")
SILVER = ("#d4d8e0", "#8c93a4")
IRON = ("#5a5660", "#2e2b34")
WOODC = ("#6b4a30", "#3d2619")
REDC = ("#b8323a", "#74161f")
BLUEC = ("#3a8cc4", "#1d5680")
YELLOWC = ("#a49a2a", "#66600c")
GREENC = ("#2f9a5a", "#11602f")
PINKC = ("#e07ac8", "#a2438c")
WHITEC = ("#fffbe0", "#e2d9a6")
GREYC = ("#8e8a94", "#5a5662")
WAX = ("#f6f1e4", "#cfc4ae")
HANDINK = "#3a3040"
REDINK = "#b02a30"


def card():
    """A new picture with the card drawn: wallpaper under lamp light from the upper left, a gold frame."""
    doc = Doc(S, S)
    back = doc.lin([(0, PAPER["top"]), (1, PAPER["low"])], 0, 0, 0.3, 1)
    rect(doc, 4, 4, S - 8, S - 8, back, rx=18)
    cid = doc.clip(f"M22 4L{S - 22} 4Q{S - 4} 4 {S - 4} 22L{S - 4} {S - 22}Q{S - 4} {S - 4} {S - 22} {S - 4}"
                   f"L22 {S - 4}Q4 {S - 4} 4 {S - 22}L4 22Q4 4 22 4Z")
    # The damask of the house's wallpaper, faint.
    d = ""
    for r in range(6):
        for c in range(6):
            x, y = 25 + c * 50 + (25 if r % 2 else 0), 25 + r * 50
            d += f"M{f(x)} {f(y - 7)}L{f(x + 5)} {f(y)}L{f(x)} {f(y + 7)}L{f(x - 5)} {f(y)}Z"
    doc.path(d, fill=PAPER["motif"], opacity=0.55, clip=cid)
    g = doc.rad([(0, LAMP, 0.34), (0.45, LAMP, 0.12), (1, LAMP, 0)], 110, 95, 230)
    doc.path(f"M4 4L{S - 4} 4L{S - 4} {S - 4}L4 {S - 4}Z", fill=g, clip=cid)
    v = doc.rad([(0, "#000000", 0), (0.7, "#000000", 0), (1, "#000000", 0.5)], S / 2, S / 2, 215)
    doc.path(f"M4 4L{S - 4} 4L{S - 4} {S - 4}L4 {S - 4}Z", fill=v, clip=cid)
    rect(doc, 4, 4, S - 8, S - 8, "none", stroke=GOLD, sw=3, rx=18)
    rect(doc, 11, 11, S - 22, S - 22, "none", stroke=GOLD, sw=1, rx=13, opacity=0.4)
    return doc


def cel(doc, d, mat, ofs=8, sw=LW, line=INK, angle=None):
    """A filled shape with its shade along the lower right and an outline; mat is (base, shade)."""
    base, shade = mat
    doc.path(d, fill=shade)
    cid = doc.clip(d)
    doc.add(f'<g clip-path="url(#{cid})"><path d="{d}" fill="{base}" transform="translate({f(-ofs)} {f(-ofs)})"/></g>')
    if sw:
        doc.path(d, stroke=line, sw=sw)
    return cid


def flat(doc, d, fill, sw=LW, line=INK, opacity=None):
    doc.path(d, fill=fill, opacity=opacity)
    if sw:
        doc.path(d, stroke=line, sw=sw)


def shadow(doc, d, dx=9, dy=11, opacity=0.4):
    """The shadow a flat thing throws down to the lower right, away from the lamp."""
    doc.add(f'<path d="{d}" fill="#000000" opacity="{f(opacity)}" transform="translate({f(dx)} {f(dy)})"/>')


def floor_shadow(doc, cx, cy, rx, ry=None, opacity=0.42):
    doc.ellipse(cx + 8, cy, rx, ry or rx * 0.18, "#000000", opacity=opacity)


def shine(doc, d, sw=4, opacity=0.55, color="#ffffff"):
    doc.path(d, stroke=color, sw=sw, opacity=opacity)


def poly(pts, closed=True):
    s = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return s + ("Z" if closed else "")


def rot(pts, a, cx, cy):
    c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def box(x, y, w, h, a=0):
    pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    return rot(pts, a, x + w / 2, y + h / 2) if a else pts


def rbox(x, y, w, h, r):
    return (f"M{f(x + r)} {f(y)}L{f(x + w - r)} {f(y)}Q{f(x + w)} {f(y)} {f(x + w)} {f(y + r)}"
            f"L{f(x + w)} {f(y + h - r)}Q{f(x + w)} {f(y + h)} {f(x + w - r)} {f(y + h)}"
            f"L{f(x + r)} {f(y + h)}Q{f(x)} {f(y + h)} {f(x)} {f(y + h - r)}L{f(x)} {f(y + r)}Q{f(x)} {f(y)} {f(x + r)} {f(y)}Z")


def circle(cx, cy, r):
    return (f"M{f(cx - r)} {f(cy)}A{f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)}"
            f"A{f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)}Z")


def ell(cx, cy, rx, ry):
    return (f"M{f(cx - rx)} {f(cy)}A{f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)}"
            f"A{f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)}Z")


class Rand:
    """A small fixed sequence, so every run draws the same picture."""

    def __init__(self, seed):
        self.s = seed * 7919 + 17

    def __call__(self):
        self.s = (self.s * 1103515245 + 12345) % 2147483648
        return (self.s % 10000) / 10000


def torn(x0, x1, y, seed, amp=7, step=12):
    """Points of a torn edge from x0 to x1 around height y."""
    r = Rand(seed)
    pts, x = [], x0
    while x < x1:
        pts.append((x, y + (r() - 0.5) * 2 * amp))
        x += step * (0.6 + r() * 0.8)
    pts.append((x1, y + (r() - 0.5) * amp))
    return pts


def writing(doc, x0, y0, x1, rows, gap=16, color=HANDINK, sw=2.2, seed=1, opacity=0.85, short_last=True, a=0, clip=None):
    """Rows of handwriting: wavy strokes with gaps between words."""
    r = Rand(seed)
    d = ""
    for i in range(rows):
        y = y0 + i * gap
        end = x1 - (r() * (x1 - x0) * 0.5 if (short_last and i == rows - 1) else r() * 12)
        x = x0 + (r() * 10 if i else 0)
        while x < end - 8:
            w = min(end - x, 14 + r() * 34)
            d += f"M{f(x)} {f(y)}"
            k = 0
            while k < w:
                k2 = min(w, k + 6)
                d += f"Q{f(x + k + 3)} {f(y - 3 - r() * 3)} {f(x + k2)} {f(y + (r() - 0.5) * 2)}"
                k = k2
            x += w + 5 + r() * 6
    if a:
        doc.add(f'<g transform="rotate({f(a)} {f((x0 + x1) / 2)} {f(y0 + rows * gap / 2)})">')
    doc.path(d, stroke=color, sw=sw, opacity=opacity, clip=clip)
    if a:
        doc.add("</g>")


def ruled(doc, x0, y0, x1, rows, gap, color="#9fb4c8", sw=1.2, opacity=0.8, clip=None):
    d = "".join(f"M{f(x0)} {f(y0 + i * gap)}L{f(x1)} {f(y0 + i * gap)}" for i in range(rows))
    doc.path(d, stroke=color, sw=sw, opacity=opacity, clip=clip)


SEG = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
       "7": "abc", "8": "abcdefg", "9": "abcfgd"}


def digits(doc, text, x, y, w, h, color, sw=None, gap=None, opacity=1.0):
    """Seven-segment digits (and ':') from the top-left (x, y), each w x h."""
    sw = sw or w * 0.22
    gap = gap if gap is not None else w * 0.45
    d = ""
    for ch in text:
        if ch == ":":
            for yy in (y + h * 0.3, y + h * 0.7):
                doc.ellipse(x + sw * 0.6, yy, sw * 0.6, sw * 0.6, color, opacity=opacity)
            x += gap * 1.2
            continue
        segs = {"a": ((0, 0), (1, 0)), "b": ((1, 0), (1, 0.5)), "c": ((1, 0.5), (1, 1)), "d": ((0, 1), (1, 1)),
                "e": ((0, 0.5), (0, 1)), "f": ((0, 0), (0, 0.5)), "g": ((0, 0.5), (1, 0.5))}
        for s in SEG[ch]:
            (ax, ay), (bx, by) = segs[s]
            d += f"M{f(x + ax * w)} {f(y + ay * h)}L{f(x + bx * w)} {f(y + by * h)}"
        x += w + gap
    doc.path(d, stroke=color, sw=sw, opacity=opacity)


def seal(doc, cx, cy, r, color=REDC[0], dark=REDC[1]):
    """A round red seal stamped on paper: a ring and a square of strokes inside."""
    doc.ellipse(cx, cy, r, r, "none", stroke=color, sw=r * 0.16, opacity=0.9)
    q = r * 0.45
    doc.path(f"M{f(cx - q)} {f(cy - q)}L{f(cx + q)} {f(cy - q)}M{f(cx)} {f(cy - q)}L{f(cx)} {f(cy + q)}"
             f"M{f(cx - q)} {f(cy)}L{f(cx + q)} {f(cy)}M{f(cx - q)} {f(cy + q)}L{f(cx + q)} {f(cy + q)}",
             stroke=color, sw=r * 0.14, opacity=0.85)


def leaf(doc, cx, cy, s, color=GREENC[0], dark=GREENC[1]):
    """The prize's emblem, a duckweed leaf."""
    d = (f"M{f(cx - s)} {f(cy + s * 0.3)}C{f(cx - s * 0.6)} {f(cy - s)} {f(cx + s * 0.8)} {f(cy - s)} "
         f"{f(cx + s)} {f(cy - s * 0.2)}C{f(cx + s * 0.6)} {f(cy + s * 0.8)} {f(cx - s * 0.4)} {f(cy + s * 0.9)} "
         f"{f(cx - s)} {f(cy + s * 0.3)}Z")
    cel(doc, d, (color, dark), ofs=s * 0.25, sw=max(1.2, s * 0.12))
    doc.path(f"M{f(cx - s * 0.8)} {f(cy + s * 0.25)}Q{f(cx)} {f(cy - s * 0.1)} {f(cx + s * 0.8)} {f(cy - s * 0.25)}",
             stroke=dark, sw=max(1, s * 0.1))


def drops(doc, pts, r=5, color="#9ec8ee"):
    """Water drops, each a small tear shape."""
    for x, y in pts:
        d = f"M{f(x)} {f(y - r * 1.8)}Q{f(x + r)} {f(y - r * 0.2)} {f(x + r)} {f(y + r * 0.2)}A{f(r)} {f(r)} 0 0 1 {f(x - r)} {f(y + r * 0.2)}Q{f(x - r)} {f(y - r * 0.2)} {f(x)} {f(y - r * 1.8)}Z"
        doc.path(d, fill=color, stroke="#1d3550", sw=1.4, opacity=0.95)
        doc.ellipse(x - r * 0.35, y - r * 0.2, r * 0.25, r * 0.35, "#ffffff", opacity=0.7)


def key_shape(doc, x, y, length, bow_r, mat, a=0, bit="plain"):
    """A key lying at an angle: bow centred at (x, y), shaft to the right, bit at the end."""
    g = f'<g transform="rotate({f(a)} {f(x)} {f(y)})">'
    doc.add(g)
    t = bow_r * 0.34
    shaft = poly(box(x + bow_r * 0.8, y - t / 2, length, t))
    cel(doc, shaft, mat, ofs=t * 0.35)
    ex = x + bow_r * 0.8 + length
    if bit == "plain":
        bd = poly([(ex - t * 2.6, y), (ex, y), (ex, y + t * 2.2), (ex - t * 0.9, y + t * 2.2), (ex - t * 0.9, y + t * 1.4),
                   (ex - t * 1.7, y + t * 1.4), (ex - t * 1.7, y + t * 2.2), (ex - t * 2.6, y + t * 2.2)])
    else:
        bd = poly([(ex - t * 3.2, y), (ex, y), (ex, y + t * 1.6), (ex - t * 0.8, y + t * 2.4), (ex - t * 1.6, y + t * 1.6),
                   (ex - t * 2.4, y + t * 2.6), (ex - t * 3.2, y + t * 1.6)])
    cel(doc, bd, mat, ofs=t * 0.4)
    if bit == "ornate":
        outer = circle(x, y, bow_r)
        cel(doc, outer, mat, ofs=bow_r * 0.2)
        for k in range(4):
            ang = math.radians(45 + 90 * k)
            doc.ellipse(x + math.cos(ang) * bow_r * 0.45, y + math.sin(ang) * bow_r * 0.45, bow_r * 0.22, bow_r * 0.22,
                        "#1c1926", stroke=INK, sw=2)
    else:
        outer = circle(x, y, bow_r)
        cel(doc, outer, mat, ofs=bow_r * 0.2)
        doc.ellipse(x, y, bow_r * 0.42, bow_r * 0.42, "#1c1926", stroke=INK, sw=2.2)
    shine(doc, f"M{f(x - bow_r * 0.7)} {f(y - bow_r * 0.3)}Q{f(x - bow_r * 0.5)} {f(y - bow_r * 0.75)} {f(x - bow_r * 0.05)} {f(y - bow_r * 0.8)}", sw=3, opacity=0.5)
    shine(doc, f"M{f(x + bow_r * 1.1)} {f(y - t * 0.2)}L{f(ex - t * 3)} {f(y - t * 0.2)}", sw=2, opacity=0.45)
    doc.add("</g>")


def phone(doc, x, y, w, h, case, screen="#1b2436", a=0):
    """A phone standing at (x, y) with its screen; returns the screen's box for what it shows."""
    if a:
        doc.add(f'<g transform="rotate({f(a)} {f(x + w / 2)} {f(y + h / 2)})">')
    shadow(doc, rbox(x, y, w, h, w * 0.14))
    cel(doc, rbox(x, y, w, h, w * 0.14), case, ofs=6)
    sx, sy, sw_, sh = x + w * 0.08, y + h * 0.07, w * 0.84, h * 0.84
    doc.path(rbox(sx, sy, sw_, sh, w * 0.06), fill=screen, stroke=INK, sw=2)
    shine(doc, f"M{f(sx + sw_ * 0.65)} {f(sy + 4)}L{f(sx + sw_ * 0.2)} {f(sy + sh * 0.45)}", sw=10, opacity=0.08)
    return (sx, sy, sw_, sh)


def end_group(doc, a):
    if a:
        doc.add("</g>")


def book_block(doc, x, y, w, h, cover, pages=PAPERC, depth=14, a=0):
    """A closed book seen from above at a slight angle: cover, page edges below and right."""
    if a:
        doc.add(f'<g transform="rotate({f(a)} {f(x + w / 2)} {f(y + h / 2)})">')
    shadow(doc, poly(box(x, y, w + depth * 0.6, h + depth)))
    side = poly([(x + w, y + 4), (x + w + depth * 0.6, y + depth * 0.5), (x + w + depth * 0.6, y + h + depth), (x + w, y + h)])
    bottom = poly([(x + 4, y + h), (x + w, y + h), (x + w + depth * 0.6, y + h + depth), (x + depth * 0.6, y + h + depth)])
    flat(doc, side, pages[1], sw=2.4)
    flat(doc, bottom, pages[0], sw=2.4)
    doc.path("".join(f"M{f(x + 8)} {f(y + h + k * 3.2)}L{f(x + w + k * 1.9)} {f(y + h + k * 3.2)}" for k in range(1, 4)),
             stroke=pages[1], sw=1)
    cel(doc, rbox(x, y, w, h, 6), cover, ofs=10)
    doc.path(f"M{f(x + 14)} {f(y + 3)}L{f(x + 14)} {f(y + h - 3)}", stroke=INK, sw=1.6, opacity=0.6)
    end_group(doc, a)


def sheet(doc, pts, mat=PAPERC, ofs=6, lift=True):
    """A sheet of paper from its corner points, with its shadow."""
    d = poly(pts)
    if lift:
        shadow(doc, d, 7, 9, 0.38)
    cel(doc, d, mat, ofs=ofs, sw=2.4, line="#5a4a34")
    return d


def mains_clock(doc, cx, cy, r, cord=True):
    """The kitchen's mains wall clock, stopped with the power at 0:40: a wooden rim, a cream face with
    hour marks, its two hands; its cord hangs from the bottom to a plug."""
    if cord:
        doc.path(f"M{f(cx)} {f(cy + r * 1.1)}C{f(cx + r * 0.3)} {f(cy + r * 1.3)} {f(cx - r * 0.3)} {f(cy + r * 1.45)} {f(cx + r * 0.1)} {f(cy + r * 1.6)}",
                 stroke=INK, sw=5)
        doc.path(f"M{f(cx)} {f(cy + r * 1.1)}C{f(cx + r * 0.3)} {f(cy + r * 1.3)} {f(cx - r * 0.3)} {f(cy + r * 1.45)} {f(cx + r * 0.1)} {f(cy + r * 1.6)}",
                 stroke="#5a5662", sw=2.4)
        plug = rbox(cx + r * 0.1 - 12, cy + r * 1.6, 24, 20, 4)
        cel(doc, plug, GREYC, ofs=4)
        doc.path(f"M{f(cx + r * 0.1 - 6)} {f(cy + r * 1.6 + 20)}l0 10M{f(cx + r * 0.1 + 6)} {f(cy + r * 1.6 + 20)}l0 10",
                 stroke=BRASS[1], sw=3)
    shadow(doc, circle(cx, cy, r * 1.1))
    cel(doc, circle(cx, cy, r * 1.1), WOODC, ofs=8)
    cel(doc, circle(cx, cy, r * 0.94), ("#f6eedb", "#dccfae"), ofs=6)
    for k in range(12):
        a = k * math.pi / 6
        r0, r1 = (r * 0.72, r * 0.86) if k % 3 else (r * 0.66, r * 0.86)
        doc.path(f"M{f(cx + math.sin(a) * r0)} {f(cy - math.cos(a) * r0)}L{f(cx + math.sin(a) * r1)} {f(cy - math.cos(a) * r1)}",
                 stroke=INK, sw=4 if k % 3 == 0 else 2.4)
    hour = math.radians(40 * 0.5)  # 0:40 from twelve, clockwise
    minute = math.radians(40 * 6)
    doc.path(f"M{f(cx)} {f(cy)}L{f(cx + math.sin(hour) * r * 0.46)} {f(cy - math.cos(hour) * r * 0.46)}", stroke=INK, sw=r * 0.09)
    doc.path(f"M{f(cx)} {f(cy)}L{f(cx + math.sin(minute) * r * 0.74)} {f(cy - math.cos(minute) * r * 0.74)}", stroke=INK, sw=r * 0.055)
    doc.ellipse(cx, cy, r * 0.07, r * 0.07, BRASS[0], stroke=INK, sw=2)
    shine(doc, f"M{f(cx - r * 0.7)} {f(cy - r * 0.35)}A{f(r * 0.8)} {f(r * 0.8)} 0 0 1 {f(cx - r * 0.3)} {f(cy - r * 0.75)}",
          sw=5, opacity=0.35)
