# Shared body parts: face outline, ears, neck, torso silhouettes, hair helpers.
from geo import Path, sym, mirror, CX, f, curve_through, bez

FACE = {
    "f": sym((280, 110), [("C", (226, 110), (183, 150), (182, 228)),
                          ("C", (181, 288), (194, 326), (226, 357)),
                          ("C", (248, 378), (264, 390), (280, 391))]),
    "m": sym((280, 104), [("C", (222, 104), (178, 146), (178, 226)),
                          ("C", (178, 292), (184, 332), (204, 358)),
                          ("C", (224, 384), (252, 402), (280, 403))]),
    "y": sym((280, 112), [("C", (224, 112), (180, 152), (180, 232)),
                          ("C", (180, 300), (198, 342), (234, 372)),
                          ("C", (252, 388), (265, 395), (280, 396))]),
}

# A line along the jaw (for the shadow the chin casts on the neck).
JAW = {
    "f": Path((226, 357), [("C", (248, 378), (264, 390), (280, 391)), ("C", (296, 390), (312, 378), (334, 357))], closed=False),
    "m": Path((204, 358), [("C", (224, 384), (252, 402), (280, 403)), ("C", (308, 402), (336, 384), (356, 358))], closed=False),
    "y": Path((232, 370), [("C", (252, 388), (265, 395), (280, 396)), ("C", (295, 395), (308, 388), (328, 370))], closed=False),
}

TORSO = {
    "f": sym((280, 436), [("L", (252, 436)),
                          ("C", (224, 458), (168, 462), (126, 480)),
                          ("C", (92, 494), (72, 532), (66, 596)),
                          ("L", (54, 800)), ("L", (280, 800))]),
    "m": sym((280, 458), [("L", (246, 458)),
                          ("C", (206, 480), (140, 482), (100, 500)),
                          ("C", (64, 518), (50, 560), (44, 630)),
                          ("L", (34, 800)), ("L", (280, 800))]),
}


def ear(doc, side, P, y=270, x=182):
    s = -side
    p = Path((x, y), [("C", (x - s * 20, y - 10), (x - s * 26, y + 18), (x - s * 16, y + 36)),
                      ("C", (x - s * 10, y + 48), (x + s * 2, y + 54), (x + s * 8, y + 50))])
    doc.path(p.d(), fill=P["skin"], stroke=P["skin_line"], sw=2.4)
    doc.path(Path((x - s * 6, y + 10), [("C", (x - s * 14, y + 12), (x - s * 14, y + 28), (x - s * 6, y + 36))], closed=False).d(),
             stroke=P["skin_line"], sw=1.6, opacity=0.6)


def neck(doc, P, kind="f"):
    if kind == "m":
        n = Path((248, 360), [("C", (248, 410), (244, 440), (238, 482)), ("L", (322, 482)), ("C", (316, 440), (312, 410), (312, 360))])
    else:
        n = Path((255, 350), [("C", (255, 400), (253, 426), (248, 462)), ("L", (312, 462)), ("C", (307, 426), (305, 400), (305, 350))])
    doc.path(n.d(), fill=P["skin"], stroke=P["skin_line"], sw=2.4)
    cid = doc.clip(n.d())
    j = JAW[kind]
    sh = Path(j.start, list(j.segs) + [("L", (340, 430)), ("C", (310, 446), (250, 446), (220, 430))])
    doc.path(sh.d(), fill=P["skin_shade"], clip=cid)
    return n


def face(doc, P, kind="f"):
    fp = FACE[kind]
    g = doc.lin([(0, P["skin"]), (0.75, P["skin"]), (1, P.get("skin_low", P["skin"]))], 0, 110, 0, 400, "userSpaceOnUse")
    doc.path(fp.d(), fill=g, stroke=P["skin_line"], sw=2.6)
    return doc.clip(fp.d())


def strands(doc, lines, color, sw=1.6, opacity=0.5, clip=None):
    d = ""
    for pts in lines:
        p = curve_through(pts)
        d += p.d()
    doc.path(d, stroke=color, sw=sw, opacity=opacity, clip=clip)


def bang_edge(points, bend=0.25):
    """Segments through alternating notch/tip points (notch first, then tip, ...)."""
    segs = []
    for i in range(1, len(points)):
        a, b = points[i - 1], points[i]
        going_down = b[1] > a[1]
        if going_down:
            c1 = (a[0] + (b[0] - a[0]) * 0.1, a[1] + (b[1] - a[1]) * 0.55)
            c2 = (b[0] - (b[0] - a[0]) * bend, b[1] - (b[1] - a[1]) * 0.12)
        else:
            c1 = (a[0] + (b[0] - a[0]) * bend, a[1] - (a[1] - b[1]) * 0.12)
            c2 = (b[0] - (b[0] - a[0]) * 0.1, b[1] + (a[1] - b[1]) * 0.55)
        segs.append(("C", c1, c2, b))
    return segs


def shade_offset(path, dx, dy):
    return path.mapped(lambda p: (p[0] + dx, p[1] + dy))


def rim(doc, path_d, color, width=10, opacity=0.5):
    """A lit edge: the outline stroked wide and clipped to the inside of the shape."""
    cid = doc.clip(path_d)
    doc.path(path_d, stroke=color, sw=width, opacity=opacity, clip=cid)


def clumps(x_from, x_to, n, tip_y, notch_y, jitter=(), tip_at=0.62, deep=None):
    """Bang edge points from x_from to x_to: notch, tip, notch, ... with optional per-clump offsets."""
    pts = []
    step = (x_to - x_from) / n
    for i in range(n):
        xa = x_from + step * i
        j = jitter[i % len(jitter)] if jitter else 0
        ny = notch_y if not deep or i not in deep else deep[i]
        pts.append((xa, ny))
        pts.append((xa + step * tip_at, tip_y + j))
    ny = notch_y if not deep or n not in deep else deep[n]
    pts.append((x_to, ny))
    return pts


def shine(doc, cx, cy, r_in, r_out, angles, width, color, opacity=0.8, clip=None):
    """Thin lens-shaped highlights laid radially around (cx, cy) (angles in degrees, 0 = straight up)."""
    import math
    d = ""
    for a in angles:
        if isinstance(a, tuple):
            a, ri, ro = a
        else:
            ri, ro = r_in, r_out
        t = math.radians(a)
        ux, uy = math.sin(t), -math.cos(t)
        px, py = -uy, ux
        p0 = (cx + ux * ri, cy + uy * ri)
        p1 = (cx + ux * ro, cy + uy * ro)
        m = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        w = width
        d += (f"M{f(p0[0])} {f(p0[1])}Q{f(m[0] + px * w)} {f(m[1] + py * w)} {f(p1[0])} {f(p1[1])}"
              f"Q{f(m[0] - px * w)} {f(m[1] - py * w)} {f(p0[0])} {f(p0[1])}Z")
    doc.path(d, fill=color, opacity=opacity, clip=clip)


def straight_cut(x_from, x_to, n, y_from, y_to, notch=7, jitter=()):
    """A blunt bang edge: flat clump bottoms joined by narrow upward notches (right to left)."""
    segs = []
    step = (x_to - x_from) / n
    pts = []
    for i in range(n + 1):
        x = x_from + step * i
        y = y_from + (y_to - y_from) * i / n + (jitter[i % len(jitter)] if jitter else 0)
        pts.append((x, y))
    sgn = 1 if step > 0 else -1
    for i in range(n):
        (xa, ya), (xb, yb) = pts[i], pts[i + 1]
        # down out of the notch, along the bottom, up into the next notch
        segs.append(("Q", (xa + sgn * 1, ya), (xa + sgn * 4, ya)))
        segs.append(("C", (xa + sgn * 9, ya + 2), (xb - sgn * 9, yb + 2), (xb - sgn * 2.5, yb)))
        if i < n - 1:
            segs.append(("L", (xb, yb - notch)))
        else:
            segs.append(("L", (xb, yb)))
    return (x_from, y_from - notch), segs


def shine_band(cx, cy, r1, r2, a_from, a_to, n, spikes=(10, 4, 14, 6, 9, 3), up=(6, 2, 8, 3)):
    """A hair sheen: an arc band around (cx, cy) between radii r1 < r2, its edges broken into
    strand-like points (longer below, where the light runs down the strands)."""
    import math

    def P(a, r):
        t = math.radians(a)
        return (cx + math.sin(t) * r, cy - math.cos(t) * r)

    top, bot = [], []
    for i in range(n + 1):
        a = a_from + (a_to - a_from) * i / n
        taper = math.sin(math.pi * i / n) ** 0.7
        rm = (r1 + r2) / 2
        h = (r2 - r1) / 2 * taper
        top.append(("pt", P(a, rm + h)))
        bot.append(("pt", P(a, rm - h)))
        if i < n:
            am = a_from + (a_to - a_from) * (i + 0.5) / n
            tm = math.sin(math.pi * (i + 0.5) / n) ** 0.7
            hm = (r2 - r1) / 2 * tm
            top.append(("tip", P(am, rm + hm + up[i % len(up)] * tm)))
            bot.append(("tip", P(am, rm - hm - spikes[i % len(spikes)] * tm)))
    d = f"M{f(top[0][1][0])} {f(top[0][1][1])}"
    seq = top[1:] + list(reversed(bot))
    prev = top[0][1]
    for kind, p in seq:
        if kind == "tip":
            # approach a tip along a slight curve so the points look drawn, not cut
            m = ((prev[0] + p[0]) / 2, (prev[1] + p[1]) / 2)
            d += f"Q{f(m[0])} {f(m[1] + 0)} {f(p[0])} {f(p[1])}"
        else:
            d += f"L{f(p[0])} {f(p[1])}"
        prev = p
    return d + "Z"


def sag_edge(points, sags):
    """Cubic segments through points; each bulges by its sag (perpendicular, + = to the left of travel)."""
    import math
    segs = []
    for i in range(1, len(points)):
        a, b = points[i - 1], points[i]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = dy / ln, -dx / ln
        s = sags[(i - 1) % len(sags)] if isinstance(sags, (list, tuple)) else sags
        c1 = (a[0] + dx / 3 + nx * s, a[1] + dy / 3 + ny * s)
        c2 = (a[0] + 2 * dx / 3 + nx * s, a[1] + 2 * dy / 3 + ny * s)
        segs.append(("C", c1, c2, b))
    return segs


def cast_shadow(doc, path_d, kind, dx=7, dy=8, opacity=0.28, color="#000000"):
    """The shadow a lock of hair casts on the clothes: the lock's shape, offset, clipped to the torso."""
    tc = doc.clip(TORSO[kind].d())
    doc.body.append(f'<g clip-path="url(#{tc})"><path d="{path_d}" fill="{color}" opacity="{f(opacity)}" transform="translate({f(dx)} {f(dy)})"/></g>')
