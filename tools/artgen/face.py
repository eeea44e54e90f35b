# Face parts: eyes, brows, nose, blush.
from geo import Path, bez, f, CX


def _w(cx, cy, side):
    return lambda p: (cx + side * p[0], cy + p[1])


def eye_shape(P, E):
    """Lid points in the eye's local frame (x outward from the nose, y down)."""
    I = (P["inner"], P["in_y"] + E.get("in_y", 0))
    O = (P["outer"], P["out_y"] + E.get("out_y", 0))
    top = P["top"] + E.get("top", 0)
    c1 = (I[0] + 7, top + E.get("in_drop", 0))
    c2 = (O[0] - 15, top - 2 + E.get("out_drop", 0))
    bot = P["bot"] + E.get("bot", 0)
    raise_ = E.get("bot_raise", 0)
    l1 = (O[0] - 9, bot - raise_)
    l2 = (I[0] + 13, bot - raise_ + 2)
    return I, O, c1, c2, l1, l2


def eye(doc, cx, cy, side, P, E, tag=""):
    W = _w(cx, cy, side)
    I, O, c1, c2, l1, l2 = eye_shape(P, E)
    lash = P["lash"]
    if E.get("asleep"):
        # a sleeper's eye: the lid lowered into a soft downward curve with a few lashes
        a = Path(W((I[0] + 2, I[1] - 4)), [("C", W((I[0] + 14, I[1] + 8)), W((O[0] - 14, O[1] + 10)), W((O[0] + 2, O[1] - 2)))], closed=False)
        doc.path(a.d(), stroke=lash, sw=4.5)
        for t in (0.35, 0.6, 0.85):
            x = I[0] + (O[0] - I[0]) * t
            doc.path(Path(W((x, I[1] + 5 + 2 * t)), [("L", W((x + 2, I[1] + 11 + 2 * t)))], closed=False).d(), stroke=lash, sw=1.6, opacity=0.7)
        return
    if E.get("closed"):
        # happy closed eye: an arch with a small lash flick
        a = Path(W(I), [("C", W((I[0] + 10, I[1] - 20)), W((O[0] - 12, O[1] - 20)), W(O))], closed=False)
        doc.path(a.d(), stroke=lash, sw=5)
        fl = Path(W(O), [("Q", W((O[0] + 5, O[1] - 1)), W((O[0] + 9, O[1] - 6)))], closed=False)
        doc.path(fl.d(), stroke=lash, sw=3)
        return
    white = Path(W(I), [("C", W(c1), W(c2), W(O)), ("C", W(l1), W(l2), W(I))])
    cid = doc.clip(white.d())
    doc.path(white.d(), fill=P.get("white", "#fffdf8"))
    # iris
    sc = E.get("iris", 1.0)
    rx, ry = P["irx"] * sc, P["iry"] * sc
    look = E.get("look", 0) * side  # world look direction converted to local
    ix, iy = P.get("ix", 1) + look, P.get("iy", 3) + E.get("look_y", 0)
    wc = W((ix, iy))
    dark, mid, light = P["iris_c"]
    g = doc.lin([(0, dark), (0.45, mid), (1, light)], 0, wc[1] - ry, 0, wc[1] + ry, "userSpaceOnUse")

    def inner():
        # lid shadow on the white
        sh = Path(W(I), [("C", W(c1), W(c2), W(O)), ("L", W((O[0], O[1] + 7))),
                         ("C", W((c2[0], c2[1] + 15)), W((c1[0], c1[1] + 14)), W((I[0], I[1] + 6)))])
        doc.path(sh.d(), fill=P.get("white_shade", "#cfc4dc"), opacity=0.75)
        doc.ellipse(wc[0], wc[1], rx, ry, g, stroke=dark, sw=1.6)
        # upper iris shadow
        doc.ellipse(wc[0], wc[1] - ry * 0.62, rx * 1.05, ry * 0.62, dark, opacity=0.55)
        pr = E.get("pupil", 1.0)
        doc.ellipse(wc[0], wc[1] + ry * 0.05, rx * 0.42 * pr, ry * 0.46 * pr, P.get("pupil_c", dark))
        # bottom glow
        doc.ellipse(wc[0], wc[1] + ry * 0.62, rx * 0.62, ry * 0.26, light, opacity=0.65)
        # highlights (light from the viewer's upper left)
        hs = E.get("hl", 1.0)
        doc.ellipse(wc[0] - rx * 0.32, wc[1] - ry * 0.38, rx * 0.34 * hs, ry * 0.24 * hs, "#ffffff",
                    extra=f'transform="rotate(-20 {f(wc[0] - rx * 0.32)} {f(wc[1] - ry * 0.38)})"')
        doc.ellipse(wc[0] + rx * 0.42, wc[1] + ry * 0.32, 2.8 * hs, 2.4 * hs, "#ffffff", opacity=0.9)
        if E.get("tear"):
            doc.path(Path(W((O[0] - 10, l1[1] - 4)), [("C", W((O[0] - 20, l1[1] + 2)), W((I[0] + 16, l2[1] + 1)), W((I[0] + 6, l2[1] - 5)))], closed=False).d(),
                     stroke="#ffffff", sw=2.2, opacity=0.8)

    doc.group(inner, clip=cid)
    # upper lash: lid curve, a flick at the outer corner, then back along a raised copy
    ti, tm, to = P["lash_t"]
    fl = P.get("flick", 8)
    F = (O[0] + fl, O[1] - 3 - fl * 0.35 + E.get("flick_dy", 0))
    O2 = (O[0] - 3, O[1] - to)
    lashp = Path(W(I), [
        ("C", W(c1), W(c2), W(O)),
        ("Q", W((O[0] + fl * 0.5, O[1] - 0.5)), W(F)),
        ("Q", W((O[0] + 1, O[1] - to * 0.7)), W(O2)),
        ("C", W((c2[0], c2[1] - tm)), W((c1[0], c1[1] - ti - 2)), W((I[0] + 2, I[1] - ti))),
        ("Q", W((I[0] - 2, I[1] - 1)), W(I)),
    ])
    doc.path(lashp.d(), fill=lash, stroke=lash, sw=1)
    # lower lid line
    if E.get("bot_raise", 0) > 8:
        sm = [bez(O, l1, l2, I, t) for t in (0.04, 0.45, 0.86)]
        doc.path(Path(W(sm[0]), [("Q", W((sm[1][0], sm[1][1] + 1)), W(sm[2]))], closed=False).d(), stroke=lash, sw=2.6, opacity=0.85)
    pts = [bez(O, l1, l2, I, t) for t in (0.06, 0.2, 0.36)]
    low = Path(W(pts[0]), [("Q", W(pts[1]), W(pts[2]))], closed=False)
    doc.path(low.d(), stroke=lash, sw=P.get("low_w", 2), opacity=0.75)
    mid_lo = [bez(O, l1, l2, I, t) for t in (0.55, 0.66)]
    doc.path(Path(W(mid_lo[0]), [("L", W(mid_lo[1]))], closed=False).d(), stroke=lash, sw=1.4, opacity=0.35)
    if P.get("crease", True) and not E.get("no_crease"):
        cp = [bez(I, c1, c2, O, t) for t in (0.3, 0.6, 0.88)]
        up = P.get("crease_up", 9)
        cp = [(x, y - up - i * 1.5) for i, (x, y) in enumerate(cp)]
        doc.path(Path(W(cp[0]), [("Q", W(cp[1]), W(cp[2]))], closed=False).d(), stroke=P["line"], sw=1.6, opacity=0.6)
    if P.get("lower_lashes"):
        for t in (0.18, 0.3):
            p = bez(O, l1, l2, I, t)
            doc.path(Path(W(p), [("L", W((p[0] + 3, p[1] + 5)))], closed=False).d(), stroke=lash, sw=1.3, opacity=0.6)


def brow(doc, cx, cy, side, P, E):
    W = _w(cx, cy, side)
    b = P["brow"]
    e = E.get("brow", {})
    # per-side overrides (suspicious looks use them)
    e = dict(e)
    e.update(E.get("brow_r" if side > 0 else "brow_l", {}))
    A = (b["in_x"], b["y"] + e.get("in", 0))
    B = (b["out_x"], b["y"] + b.get("out_dy", 2) + e.get("out", 0))
    arch = b.get("arch", -7) + e.get("arch", 0)
    ti = b.get("t", 5.5)
    m1 = (A[0] + (B[0] - A[0]) * 0.35, A[1] + (B[1] - A[1]) * 0.35 + arch)
    m2 = (A[0] + (B[0] - A[0]) * 0.7, A[1] + (B[1] - A[1]) * 0.7 + arch * 0.9)
    p = Path(W((A[0], A[1] - ti * 0.5)), [
        ("C", W((m1[0], m1[1] - ti * 0.45)), W((m2[0], m2[1] - ti * 0.25)), W(B)),
        ("C", W((m2[0], m2[1] + ti * 0.3)), W((m1[0], m1[1] + ti * 0.55)), W((A[0], A[1] + ti * 0.5))),
        ("Q", W((A[0] - 2.5, A[1])), W((A[0], A[1] - ti * 0.5))),
    ])
    if b.get("halo"):
        doc.path(p.d(), stroke=b["halo"], sw=4, opacity=0.55)
    doc.path(p.d(), fill=P["brow_c"], stroke=P["brow_c"], sw=0.8, opacity=b.get("alpha", 1))
    if E.get("furrow") and side > 0:
        doc.path(f"M{f(cx - 6)} {f(cy + A[1] - 4)}q3 5 1 11", stroke=P["line"], sw=1.5, opacity=0.55)
        doc.path(f"M{f(cx + 6)} {f(cy + A[1] - 4)}q-3 5 -1 11", stroke=P["line"], sw=1.5, opacity=0.55)


def nose(doc, x, y, P):
    doc.path(f"M{f(x + 1)} {f(y - 16)}C{f(x + 5)} {f(y - 6)} {f(x + 7)} {f(y - 1)} {f(x + 4)} {f(y + 2)}L{f(x - 2)} {f(y + 3)}C{f(x + 1)} {f(y - 3)} {f(x + 1)} {f(y - 8)} {f(x + 1)} {f(y - 16)}Z",
             fill=P["skin_shade"], opacity=0.8)
    doc.path(f"M{f(x - 3)} {f(y + 2.5)}L{f(x + 4)} {f(y + 1.5)}", stroke=P["skin_line"], sw=2, opacity=0.8)


def blush(doc, cx, y, dx, P, amount):
    if amount <= 0:
        return
    for s in (-1, 1):
        x = cx + s * dx
        g = doc.rad([(0, P["blush"], 0.55 * amount), (1, P["blush"], 0)], x, y, 30)
        doc.ellipse(x, y, 30, 14, g)
        if amount > 1.1:
            for k in range(3):
                xx = x - 12 + k * 9
                doc.path(f"M{f(xx + 4)} {f(y - 5)}l-5 9", stroke="#e0707a", sw=1.6, opacity=0.6)
