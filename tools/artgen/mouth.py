# Mouth frames: 1 closed, 2 slightly open, 3 open, 4 wide open, drawn per character and look.
from svg import Doc
from geo import Path, f

MW, MH = 100, 70
C = (50, 30)


def _doc():
    return Doc(MW, MH)


def _line(doc, pts, col, sw=2.4):
    x0, y0 = pts[0]
    d = f"M{f(x0)} {f(y0)}"
    for (cx, cy, x, y) in pts[1:]:
        d += f"Q{f(cx)} {f(cy)} {f(x)} {f(y)}"
    doc.path(d, stroke=col, sw=sw)


def _open(doc, M, top, bottom, teeth=0, tongue=True, lower_teeth=0):
    """top: (lx, ly, cx, cy, rx, ry) quadratic left->right; bottom: control (cx, cy) right->left (cubic pair)."""
    lx, ly, tcx, tcy, rx, ry = top
    b1, b2 = bottom
    d = (f"M{f(lx)} {f(ly)}Q{f(tcx)} {f(tcy)} {f(rx)} {f(ry)}"
         f"C{f(b1[0])} {f(b1[1])} {f(b2[0])} {f(b2[1])} {f(lx)} {f(ly)}Z")
    cid = doc.clip(d)
    doc.path(d, fill=M["inside"])

    def inner():
        if tongue:
            ybot = max(b1[1], b2[1]) * 0.75 + max(ly, ry) * 0.25
            doc.ellipse((lx + rx) / 2 + 1, ybot + 2, (rx - lx) * 0.34, (ybot - min(ly, ry)) * 0.55 + 2, M["tongue"])
        if teeth:
            doc.path(f"M{f(lx - 2)} {f(ly - 4)}Q{f(tcx)} {f(tcy - 4)} {f(rx + 2)} {f(ry - 4)}L{f(rx + 2)} {f(ry + teeth)}"
                     f"Q{f(tcx)} {f(tcy + teeth)} {f(lx - 2)} {f(ly + teeth)}Z", fill="#fffaf6")
        if lower_teeth:
            yb = max(b1[1], b2[1]) * 0.75
            doc.path(f"M{f(lx)} {f(yb + 8)}L{f(lx)} {f(yb - lower_teeth + 6)}Q{f((lx + rx) / 2)} {f(yb - lower_teeth + 2)} {f(rx)} {f(yb - lower_teeth + 6)}L{f(rx)} {f(yb + 8)}Z",
                     fill="#f4ece8")

    doc.group(inner, clip=cid)
    doc.path(d, stroke=M["line"], sw=2.2)


def shapes(style, M):
    """Four SVG texts for a mouth style."""
    w = M.get("w", 1.0)
    cx, cy = C

    def X(dx):
        return cx + dx * w

    out = []
    col = M["line"]
    if style == "calm":
        d = _doc(); _line(d, [(X(-9), cy), (cx, cy + 2.2, X(9), cy - 0.5)], col); out.append(d)
        d = _doc(); _open(d, M, (X(-8), cy - 1, cx, cy - 2.5, X(8), cy - 1), ((X(6), cy + 5), (X(-6), cy + 5)), tongue=False); out.append(d)
        d = _doc(); _open(d, M, (X(-10), cy - 2, cx, cy - 5, X(10), cy - 2), ((X(8), cy + 11), (X(-8), cy + 11))); out.append(d)
        d = _doc(); _open(d, M, (X(-13), cy - 4, cx, cy - 9, X(13), cy - 4), ((X(12), cy + 19), (X(-12), cy + 19)), teeth=3); out.append(d)
    elif style == "smile":
        d = _doc(); _line(d, [(X(-13), cy - 3), (cx, cy + 7, X(13), cy - 3)], col)
        _line(d, [(X(-15), cy - 5), (X(-14), cy - 4, X(-12.5), cy - 2.5)], col, 1.6); out.append(d)
        d = _doc(); _open(d, M, (X(-12), cy - 3, cx, cy - 1, X(12), cy - 3), ((X(9), cy + 7), (X(-9), cy + 7)), tongue=False, teeth=2); out.append(d)
        d = _doc(); _open(d, M, (X(-14), cy - 4, cx, cy - 2, X(14), cy - 4), ((X(12), cy + 14), (X(-12), cy + 14)), teeth=3); out.append(d)
        d = _doc(); _open(d, M, (X(-16), cy - 6, cx, cy - 4, X(16), cy - 6), ((X(15), cy + 22), (X(-15), cy + 22)), teeth=4); out.append(d)
    elif style == "angry":
        d = _doc(); _line(d, [(X(-11), cy + 2), (cx, cy - 3, X(11), cy + 2)], col); out.append(d)
        d = _doc(); _open(d, M, (X(-10), cy, cx, cy - 4, X(10), cy), ((X(7), cy + 4), (X(-7), cy + 4)), tongue=False, teeth=2.5); out.append(d)
        d = _doc(); _open(d, M, (X(-13), cy + 1, cx, cy - 6, X(13), cy + 1), ((X(10), cy + 10), (X(-10), cy + 10)), teeth=3.5, lower_teeth=2); out.append(d)
        d = _doc(); _open(d, M, (X(-16), cy, cx, cy - 9, X(16), cy), ((X(14), cy + 20), (X(-14), cy + 20)), teeth=4, lower_teeth=3); out.append(d)
    elif style == "sad":
        d = _doc(); _line(d, [(X(-9), cy + 2), (cx, cy - 2, X(9), cy + 2)], col); out.append(d)
        d = _doc(); _open(d, M, (X(-8), cy + 1, cx, cy - 3.5, X(8), cy + 1), ((X(5), cy + 3), (X(-5), cy + 3)), tongue=False); out.append(d)
        d = _doc(); _open(d, M, (X(-10), cy + 3, cx, cy - 7, X(10), cy + 3), ((X(7), cy + 8), (X(-7), cy + 8))); out.append(d)
        d = _doc(); _open(d, M, (X(-13), cy + 5, cx, cy - 11, X(13), cy + 5), ((X(12), cy + 13), (X(-12), cy + 13)), teeth=2.5); out.append(d)
    elif style == "surprised":
        d = _doc(); _line(d, [(X(-5), cy), (cx, cy - 1.5, X(5), cy)], col); out.append(d)
        d = _doc(); _open(d, M, (X(-5), cy, cx, cy - 6, X(5), cy), ((X(5), cy + 6), (X(-5), cy + 6)), tongue=False); out.append(d)
        d = _doc(); _open(d, M, (X(-7), cy + 1, cx, cy - 10, X(7), cy + 1), ((X(7), cy + 12), (X(-7), cy + 12))); out.append(d)
        d = _doc(); _open(d, M, (X(-9), cy + 2, cx, cy - 14, X(9), cy + 2), ((X(10), cy + 20), (X(-10), cy + 20)), teeth=2); out.append(d)
    elif style == "smirk":
        d = _doc(); _line(d, [(X(-9), cy + 1), (X(1), cy + 2, X(9), cy - 2)], col)
        _line(d, [(X(8), cy - 3.5), (X(9.5), cy - 2.5, X(10), cy - 0.5)], col, 1.5); out.append(d)
        d = _doc(); _open(d, M, (X(-8), cy, X(1), cy - 1, X(9), cy - 3), ((X(7), cy + 4), (X(-6), cy + 4)), tongue=False); out.append(d)
        d = _doc(); _open(d, M, (X(-10), cy, X(1), cy - 3, X(11), cy - 4), ((X(9), cy + 9), (X(-8), cy + 10))); out.append(d)
        d = _doc(); _open(d, M, (X(-12), cy - 1, X(1), cy - 6, X(13), cy - 5), ((X(12), cy + 17), (X(-10), cy + 18)), teeth=3); out.append(d)
    return [d.text() for d in out]


STYLE = {1: "calm", 2: "smile", 3: "angry", 4: "sad"}


def mouths(ch, emo):
    style = STYLE.get(emo) or ("surprised" if ch.EMO5 == "surprised" else "smirk")
    style = getattr(ch, "MOUTH_STYLE", {}).get(emo, style)
    M = {"line": getattr(ch, "PAL", {}).get("mouth_line", "#8a4640"), "inside": "#7a2a34", "tongue": "#e07a80"}
    M.update(getattr(ch, "MOUTH", {}))
    x = -MW / 2
    y = ch.MOUTH_Y - C[1] - 800
    return x, y, shapes(style, M)
