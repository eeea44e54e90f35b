# 6 White: the one who died, seen in memories. Long pale cream hair with a soft centre part and
# gentle waves, a white flower clip, a cream dress with a scalloped collar and a thin black ribbon.
from geo import Path, sym, CX
import base
import math

KIND = "f"
EAR_X, EAR_Y = 183, 268
EYE = (54, 290)
NOSE_Y = 330
BLUSH_Y = 326
MOUTH_Y = 357
BLUSH = 0.6
EMO5 = "surprised"
EMO_TWEAK = {1: {"top": 2}}
EARS = False

PAL = {
    "mouth_line": "#986258",
    "skin": "#fdeee4", "skin_low": "#f8e2d6", "skin_shade": "#eecbbd", "skin_line": "#b27c6c",
    "hair": "#e3d4ad", "hair_hi": "#f7eed4", "hair_shine": "#fffbee", "hair_dk": "#bba77a", "hair_line": "#8c7a52",
    "brow": "#a89468", "brow_halo": "#fff8e8",
    "dress": "#fbf9ea", "dress_hi": "#ffffff", "dress_dk": "#e6e2b8", "dress_line": "#8c8866",
    "lace": "#ffffff", "lace_line": "#a89e80",
    "ribbon": "#23202a", "ribbon_hi": "#4a4556",
    "petal": "#ffffff", "petal_line": "#b0a88a", "petal_mid": "#fff3b0",
}

EYEP = {
    "inner": -27, "outer": 33, "in_y": 4, "out_y": 0, "top": -31, "bot": 22,
    "irx": 18, "iry": 23, "iy": 4, "white_shade": "#e8e0e4",
    "iris_c": ("#3a2c22", "#8a6a48", "#e6cf98"), "lash": "#3a3026",
    "lash_t": (3, 6, 7), "flick": 7, "low_w": 1.8, "lower_lashes": True,
}
BROW = {"in_x": -22, "out_x": 38, "y": -45, "out_dy": 3, "arch": -6, "t": 4}


def X_(s):
    return lambda x: CX + s * (CX - x)


def back_hair(doc, P, E):
    p = sym((280, 70), [("C", (194, 68), (146, 122), (144, 224)),
                        ("C", (142, 320), (138, 420), (130, 500)), ("L", (140, 540)), ("L", (280, 540))])
    g = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 70, 0, 540, "userSpaceOnUse")
    doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.6)


def body(doc, P, E):
    t = base.TORSO["f"]
    g = doc.lin([(0, P["dress_hi"]), (0.35, P["dress"]), (1, P["dress_dk"])], 0, 440, 0, 800, "userSpaceOnUse")
    doc.path(t.d(), fill=g, stroke=P["dress_line"], sw=2.6)
    tc = doc.clip(t.d())
    doc.path("M54 800L66 596C72 532 92 494 126 480L140 520C116 580 110 690 114 800Z", fill=P["dress_dk"], opacity=0.6, clip=tc)
    doc.path("M506 800L494 596C488 532 468 494 434 480L420 520C444 580 450 690 446 800Z", fill=P["dress_dk"], opacity=0.4, clip=tc)
    doc.path("M114 800C110 690 116 580 140 520M446 800C450 690 444 580 420 520", stroke=P["dress_line"], sw=1.8, opacity=0.45)
    # soft gathers under the collar
    doc.path("M236 560C232 640 236 720 240 800M280 570L280 800M324 560C328 640 324 720 320 800", stroke=P["dress_dk"], sw=2, opacity=0.5, clip=tc)
    for y in (600, 660, 720):
        doc.ellipse(280, y, 4, 4, P["dress_hi"], stroke=P["dress_line"], sw=1.3)


def collar(doc, P, E):
    # scalloped lace collar
    for s in (-1, 1):
        X = X_(s)
        pts = []
        n = 6
        for k in range(n + 1):
            a = math.radians(200 - k * (110 / n))
            pts.append((X(280 + math.cos(a) * 92), 446 + (1 - math.sin(a)) * 40 * (k / n) + k * 9))
        d = f"M{CX} 470L{X(256):.1f} 428"
        d += "".join(f"L{x:.1f} {y:.1f}" for x, y in pts[:1])
        # lower edge made of scallops from the shoulder back to the centre
        edge = [(X(196), 460), (X(200), 486), (X(214), 508), (X(234), 522), (X(256), 526), (X(280), 516)]
        d = f"M{CX} 472C{X(268)} 446 {X(258)} 432 {X(250)} 426C{X(228)} 436 {X(206)} 446 {X(196)} 460"
        for i in range(1, len(edge)):
            (ax, ay), (bx, by) = edge[i - 1], edge[i]
            mx, my = (ax + bx) / 2, (ay + by) / 2
            nx, ny = (by - ay), -(bx - ax)
            ln = math.hypot(nx, ny)
            d += f"Q{mx - s * nx / ln * 9:.1f} {my - s * ny / ln * 9 * -1 + 6:.1f} {bx:.1f} {by:.1f}"
        d += "Z"
        doc.path(d, fill=P["lace"], stroke=P["lace_line"], sw=1.8)
        for (x, y) in edge[1:-1]:
            doc.ellipse(x + s * 0 - (x - CX) * 0.06, y - 12, 2.2, 2.2, P["lace_line"], opacity=0.6)
    # thin black ribbon
    for s in (-1, 1):
        lo = Path((CX, 478), [("C", (CX + s * 12, 466), (CX + s * 26, 466), (CX + s * 26, 476)),
                              ("C", (CX + s * 26, 486), (CX + s * 12, 488), (CX, 482))])
        doc.path(lo.d(), fill=P["ribbon"], stroke=P["ribbon"], sw=1.4)
        doc.path(f"M{CX + s * 1} 482C{CX + s * 5} 500 {CX + s * 8} 514 {CX + s * 12} 528", stroke=P["ribbon"], sw=3)
    doc.ellipse(CX, 479, 4.5, 5, P["ribbon_hi"], stroke=P["ribbon"], sw=1.4)


def mid_hair(doc, P, E):
    # long wavy locks over the shoulders
    for s in (-1, 1):
        X = X_(s)
        p = Path((X(184), 250), [
            ("C", (X(170), 330), (X(150), 390), (X(136), 450)),
            ("C", (X(124), 510), (X(136), 560), (X(126), 620)),
            ("C", (X(118), 670), (X(128), 700), (X(140), 724)),
            ("C", (X(146), 706), (X(150), 696), (X(152), 686)),
            ("C", (X(160), 702), (X(170), 712), (X(184), 716)),
            ("C", (X(180), 690), (X(186), 670), (X(194), 650)),
            ("C", (X(202), 600), (X(188), 560), (X(200), 500)),
            ("C", (X(208), 450), (X(206), 380), (X(198), 290)),
        ])
        base.cast_shadow(doc, p.d(), "f", 6, 8, 0.3)
        g = doc.lin([(0, P["hair"]), (0.7, P["hair"]), (1, P["hair_dk"])], 0, 250, 0, 720, "userSpaceOnUse")
        doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.4)
        base.strands(doc, [[(X(186), 320), (X(160), 440), (X(156), 560), (X(150), 680)],
                           [(X(196), 400), (X(180), 500), (X(172), 610), (X(168), 700)]], P["hair_line"], sw=1.6, opacity=0.4)
        doc.path(Path((X(146), 452), [("C", (X(140), 490), (X(142), 520), (X(146), 552)), ("C", (X(152), 520), (X(152), 490), (X(160), 456))]).d(),
                 fill=P["hair_shine"], opacity=0.85)


def face_shade(doc, P, E, fclip):
    sh = Path((170, 150), [("L", (390, 150)), ("L", (390, 300)), ("L", (372, 300)), ("C", (360, 262), (340, 244), (302, 232)),
                           ("L", (290, 244)), ("L", (280, 222)), ("L", (270, 244)), ("L", (258, 232)),
                           ("C", (220, 244), (200, 262), (188, 300)), ("L", (170, 300))])
    doc.path(sh.d(), fill=P["skin_shade"], clip=fclip)


def front_hair(doc, P, E):
    hair_g = doc.lin([(0, P["hair_hi"]), (0.35, P["hair"]), (1, P["hair"])], 0, 74, 0, 300, "userSpaceOnUse")
    # sidelocks framing the face
    for s in (-1, 1):
        X = X_(s)
        sl = Path((X(178), 220), [("C", (X(166), 280), (X(164), 350), (X(172), 410)),
                                  ("C", (X(180), 400), (X(186), 396), (X(192), 398)),
                                  ("C", (X(192), 410), (X(196), 420), (X(202), 428)),
                                  ("C", (X(206), 380), (X(196), 320), (X(196), 250))])
        doc.path(sl.d(), fill=hair_g, stroke=P["hair_line"], sw=2.4)
        base.strands(doc, [[(X(182), 260), (X(178), 330), (X(186), 404)]], P["hair_line"], sw=1.4, opacity=0.4)
    crown = Path((180, 250), [("C", (170, 150), (214, 74), (280, 74)), ("C", (346, 74), (392, 150), (380, 250))], closed=False)
    edge = [(380, 250), (374, 290), (364, 250), (354, 270), (340, 236), (322, 244), (306, 224), (292, 236), (280, 206),
            (268, 236), (254, 224), (238, 244), (220, 236), (206, 270), (196, 250), (186, 290), (180, 250)]
    sags = [3, 6, -3, 6, -3, 5, -4, 4, 4, -4, 4, -5, 3, -6, 3, -6]
    p = Path((180, 250), list(crown.segs) + base.sag_edge(edge, sags))
    doc.path(p.d(), fill=hair_g, stroke=P["hair_line"], sw=2.6)
    hc = doc.clip(p.d())
    doc.path(base.shine_band(280, 300, 132, 148, -50, 50, 12), fill=P["hair_shine"], opacity=0.9, clip=hc)
    base.strands(doc, [[(280, 206), (276, 150), (272, 90)], [(306, 224), (322, 170), (330, 120)], [(254, 224), (238, 170), (230, 120)],
                       [(340, 236), (358, 196), (364, 160)], [(220, 236), (202, 196), (196, 160)]],
                 P["hair_line"], sw=1.5, opacity=0.4, clip=hc)


def accessories(doc, P, E):
    # a white flower with a cream ribbon above the right temple (viewer's right)
    fx, fy = 360, 168
    doc.path(f"M{fx - 4} {fy + 6}C{fx - 14} {fy + 26} {fx - 18} {fy + 40} {fx - 16} {fy + 58}L{fx - 8} {fy + 50}C{fx - 8} {fy + 36} {fx - 4} {fy + 22} {fx + 2} {fy + 8}Z",
             fill=P["petal_mid"], stroke=P["petal_line"], sw=1.4)
    doc.path(f"M{fx + 4} {fy + 6}C{fx + 10} {fy + 26} {fx + 20} {fy + 38} {fx + 26} {fy + 52}L{fx + 16} {fy + 50}C{fx + 10} {fy + 36} {fx + 4} {fy + 24} {fx} {fy + 8}Z",
             fill=P["petal_mid"], stroke=P["petal_line"], sw=1.4)
    for k in range(6):
        a = math.radians(k * 60 - 90)
        px, py = fx + math.cos(a) * 12, fy + math.sin(a) * 12
        doc.ellipse(px, py, 11, 7, P["petal"], stroke=P["petal_line"], sw=1.4,
                    extra=f'transform="rotate({k * 60 + 90} {px:.1f} {py:.1f})"')
    doc.ellipse(fx, fy, 6, 6, P["petal_mid"], stroke=P["petal_line"], sw=1.2)
