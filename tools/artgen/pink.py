# 5 Pink: the youngest member. Rosy-brown twin tails with pink scrunchies, fluffy bangs with a
# cowlick, a begonia hair clip, big round eyes, a cream blouse with a round collar and a pink cardigan.
from geo import Path, sym, CX
import base
import math

KIND = "y"
EARS = False
EAR_X, EAR_Y = 182, 272
EYE = (56, 292)
NOSE_Y = 332
BLUSH_Y = 330
MOUTH_Y = 358
BLUSH = 1.0
EMO5 = "surprised"
EMO_TWEAK = {2: {"closed": True, "blush": 1.3}, 4: {"tear": True}}
MOUTH = {"w": 1.05}

PAL = {
    "mouth_line": "#a44a5a",
    "hair": "#b97a68", "hair_hi": "#d49a86", "hair_shine": "#f2cbbb", "hair_dk": "#8f5446", "hair_line": "#5a2c24",
    "brow": "#8a4e42", "brow_halo": "#f6d2c2",
    "knit": "#e07fc8", "knit_hi": "#f0a6dc", "knit_dk": "#bd5aa6", "knit_line": "#6e2660",
    "shirt": "#fff8f0", "shirt_dk": "#eadcd2", "shirt_line": "#9a8478",
    "ribbon": "#da61bf", "ribbon_dk": "#9a3a86",
    "petal": "#f48cbc", "petal_dk": "#c2467e", "petal_hi": "#ffc4dc", "stamen": "#f6d24a",
}

EYEP = {
    "inner": -28, "outer": 32, "in_y": 4, "out_y": -1, "top": -36, "bot": 25,
    "irx": 20, "iry": 25.5, "iy": 3, "white_shade": "#ecdcec",
    "iris_c": ("#4e0e3c", "#b8408e", "#f7aee0"), "lash": "#3a1a22",
    "lash_t": (3, 6.5, 8), "flick": 7, "low_w": 1.8, "lower_lashes": True,
}
BROW = {"in_x": -20, "out_x": 36, "y": -50, "out_dy": 2, "arch": -7, "t": 4}


def X_(s):
    return lambda x: CX + s * (CX - x)


def back_hair(doc, P, E):
    p = sym((280, 72), [("C", (200, 70), (156, 122), (156, 220)),
                        ("C", (156, 300), (164, 350), (180, 390)), ("L", (280, 400))])
    g = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 72, 0, 400, "userSpaceOnUse")
    doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.6)


def mid_hair(doc, P, E):
    for s in (-1, 1):
        X = X_(s)
        t = Path((X(166), 232), [
            ("C", (X(136), 250), (X(108), 320), (X(98), 400)),
            ("C", (X(88), 470), (X(92), 540), (X(84), 600)),
            ("C", (X(80), 630), (X(70), 650), (X(58), 662)),
            ("C", (X(76), 662), (X(90), 654), (X(98), 640)),
            ("C", (X(100), 660), (X(104), 676), (X(100), 694)),
            ("C", (X(116), 680), (X(124), 660), (X(128), 636)),
            ("C", (X(136), 656), (X(146), 664), (X(160), 664)),
            ("C", (X(150), 640), (X(148), 600), (X(150), 560)),
            ("C", (X(154), 480), (X(164), 380), (X(180), 250)),
        ])
        base.cast_shadow(doc, t.d(), "f", 6, 8, 0.3)
        g2 = doc.lin([(0, P["hair"]), (0.7, P["hair"]), (1, P["hair_dk"])], 0, 262, 0, 690, "userSpaceOnUse")
        doc.path(t.d(), fill=g2, stroke=P["hair_line"], sw=2.4)
        base.rim(doc, t.d(), P["hair_hi"], 7, 0.5)
        base.strands(doc, [[(X(160), 300), (X(124), 400), (X(116), 520), (X(100), 640)],
                           [(X(176), 320), (X(146), 420), (X(136), 540), (X(128), 630)]], P["hair_line"], sw=1.6, opacity=0.45)
        doc.path(Path((X(120), 380), [("C", (X(112), 420), (X(110), 460), (X(112), 500)), ("C", (X(120), 460), (X(124), 420), (X(132), 386))]).d(),
                 fill=P["hair_shine"], opacity=0.7)




def body(doc, P, E):
    t = base.TORSO["f"]
    g = doc.lin([(0, P["knit_hi"]), (0.3, P["knit"]), (1, P["knit_dk"])], 0, 440, 0, 800, "userSpaceOnUse")
    doc.path(t.d(), fill=g, stroke=P["knit_line"], sw=2.6)
    tc = doc.clip(t.d())
    doc.path("M54 800L66 596C72 532 92 494 126 480L138 520C114 580 108 690 112 800Z", fill=P["knit_dk"], opacity=0.6, clip=tc)
    doc.path("M506 800L494 596C488 532 468 494 434 480L422 520C446 580 452 690 448 800Z", fill=P["knit_dk"], opacity=0.4, clip=tc)
    doc.path("M112 800C108 690 114 580 138 520M448 800C452 690 446 580 422 520", stroke=P["knit_line"], sw=2, opacity=0.5)
    # blouse between the open cardigan's fronts
    bl = Path((214, 446), [("L", (346, 446)), ("C", (344, 560), (338, 680), (336, 800)), ("L", (224, 800)), ("C", (222, 680), (216, 560), (214, 446))])
    bg = doc.lin([(0, P["shirt"]), (1, P["shirt_dk"])], 0, 446, 0, 800, "userSpaceOnUse")
    doc.path(bl.d(), fill=bg, stroke=P["shirt_line"], sw=2)
    doc.path("M280 520L280 800", stroke=P["shirt_line"], sw=1.5, opacity=0.5)
    for y in (600, 680, 760):
        doc.ellipse(284, y, 3.4, 3.4, "#ffffff", stroke=P["shirt_line"], sw=1.2)
    for s in (-1, 1):
        X = X_(s)
        fr = Path((X(214), 446), [("C", (X(216), 560), (X(222), 680), (X(224), 800)), ("L", (X(244), 800)),
                                  ("C", (X(242), 680), (X(236), 560), (X(232), 470))])
        doc.path(fr.d(), fill=P["knit_hi"], stroke=P["knit_line"], sw=2)
        for y in (560, 640, 720):
            doc.ellipse(X(232), y, 5, 5, "#fff4fb", stroke=P["knit_line"], sw=1.4)
    # cardigan pocket with a heart-shaped stitch
    doc.path("M368 650L436 644L440 710L372 716Z", fill=P["knit"], stroke=P["knit_line"], sw=2)
    doc.path("M404 668C398 660 388 664 392 674L404 686L416 674C420 664 410 660 404 668Z", fill=P["knit_hi"], stroke=P["knit_dk"], sw=1.4)


def collar(doc, P, E):
    # round collar and ribbon
    for s in (-1, 1):
        X = X_(s)
        c = Path((X(280), 470), [("C", (X(270), 440), (X(256), 428), (X(248), 424)),
                                 ("C", (X(226), 440), (X(200), 452), (X(196), 474)),
                                 ("C", (X(200), 508), (X(246), 514), (X(280), 480))])
        doc.path(c.d(), fill=P["shirt"], stroke=P["shirt_line"], sw=2)
        doc.path(Path((X(204), 476), [("C", (X(210), 500), (X(244), 504), (X(272), 480))], closed=False).d(), stroke=P["ribbon"], sw=2, opacity=0.8)
    for s in (-1, 1):
        lo = Path((CX, 482), [("C", (CX + s * 14, 466), (CX + s * 32, 464), (CX + s * 32, 478)),
                              ("C", (CX + s * 32, 492), (CX + s * 14, 494), (CX, 486))])
        doc.path(lo.d(), fill=P["ribbon"], stroke=P["ribbon_dk"], sw=1.8)
        doc.path(f"M{CX + s * 2} 488C{CX + s * 8} 504 {CX + s * 12} 516 {CX + s * 16} 528L{CX + s * 8} 526L{CX + s * 4} 532C{CX + s * 3} 518 {CX + s * 1} 504 {CX} 490Z",
                 fill=P["ribbon_dk"])
    doc.ellipse(CX, 484, 6, 6.5, P["ribbon"], stroke=P["ribbon_dk"], sw=1.8)


def face_shade(doc, P, E, fclip):
    sh = Path((170, 150), [("L", (390, 150)), ("L", (390, 270)), ("L", (372, 262)), ("L", (358, 240)), ("L", (344, 256)),
                           ("L", (330, 232)), ("L", (312, 252)), ("L", (296, 232)), ("L", (282, 248)), ("L", (266, 228)),
                           ("L", (250, 250)), ("L", (232, 232)), ("L", (216, 254)), ("L", (202, 240)), ("L", (188, 262)), ("L", (170, 270))])
    doc.path(sh.d(), fill=P["skin_shade"], clip=fclip)
    doc.path("M180 260C182 310 200 346 232 372L186 380Z", fill=P["skin_shade"], opacity=0.6, clip=fclip)
    doc.path("M380 260C378 310 360 346 328 372L374 380Z", fill=P["skin_shade"], opacity=0.6, clip=fclip)


def front_hair(doc, P, E):
    hair_g = doc.lin([(0, P["hair_hi"]), (0.35, P["hair"]), (1, P["hair"])], 0, 60, 0, 300, "userSpaceOnUse")
    # short sidelocks to the cheeks
    for s in (-1, 1):
        X = X_(s)
        sl = Path((X(176), 220), [("C", (X(166), 270), (X(164), 320), (X(172), 364)),
                                  ("C", (X(176), 352), (X(182), 346), (X(186), 344)),
                                  ("C", (X(186), 360), (X(190), 372), (X(198), 384)),
                                  ("C", (X(202), 340), (X(198), 290), (X(200), 236))])
        doc.path(sl.d(), fill=hair_g, stroke=P["hair_line"], sw=2.4)
        base.rim(doc, sl.d(), P["hair_hi"], 6, 0.5)
    # crown with fluffy, pointed bangs
    crown = Path((178, 260), [("C", (166, 150), (212, 78), (280, 78)), ("C", (348, 78), (394, 150), (382, 260))], closed=False)
    edge = [(382, 260), (376, 282), (366, 238), (356, 258), (342, 226), (330, 252), (318, 224), (306, 246), (296, 222), (282, 244),
            (268, 220), (256, 246), (242, 222), (228, 250), (216, 226), (204, 258), (194, 238), (184, 282), (178, 260)]
    sags = [3, 4, -3, 4, -3, 4, -3, 4, -3, 4, -3, 4, -3, 4, -3, 4, -3, 3]
    p = Path((178, 260), list(crown.segs) + base.sag_edge(edge, sags))
    doc.path(p.d(), fill=hair_g, stroke=P["hair_line"], sw=2.6)
    hc = doc.clip(p.d())
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.45)
    doc.path(base.shine_band(280, 300, 130, 146, -50, 50, 12), fill=P["hair_shine"], opacity=0.85, clip=hc)
    base.strands(doc, [[(268, 220), (264, 170), (260, 110)], [(296, 222), (304, 170), (310, 110)], [(242, 222), (226, 170), (222, 130)],
                       [(318, 224), (336, 180), (344, 140)], [(216, 226), (198, 190), (194, 160)], [(342, 226), (360, 196), (368, 170)]],
                 P["hair_line"], sw=1.6, opacity=0.45, clip=hc)
    # cowlick
    ah = Path((276, 82), [("C", (270, 60), (282, 40), (300, 34)), ("C", (290, 46), (288, 62), (292, 80))])
    doc.path(ah.d(), fill=P["hair_hi"], stroke=P["hair_line"], sw=2.2)


def accessories(doc, P, E):
    # scrunchies at the ties of the twin tails
    for s in (-1, 1):
        X = X_(s)
        cx, cy = X(168), 236
        doc.ellipse(cx, cy, 17, 20, P["ribbon"], stroke=P["ribbon_dk"], sw=2)
        doc.path(f"M{cx - 12} {cy - 8}Q{cx} {cy - 2} {cx + 12} {cy - 8}M{cx - 13} {cy + 6}Q{cx} {cy + 12} {cx + 13} {cy + 6}",
                 stroke=P["ribbon_dk"], sw=1.6, opacity=0.7)
    # begonia clip above the left temple (viewer's left)
    fx, fy = 206, 166
    for k in range(5):
        a = math.radians(k * 72 - 90)
        px, py = fx + math.cos(a) * 11, fy + math.sin(a) * 11
        doc.ellipse(px, py, 10, 8, P["petal"], stroke=P["petal_dk"], sw=1.6,
                    extra=f'transform="rotate({k * 72} {px:.1f} {py:.1f})"')
    doc.ellipse(fx, fy, 5.5, 5.5, P["stamen"], stroke="#b08a1a", sw=1.2)
    doc.ellipse(fx - 6, fy - 12, 3, 2, P["petal_hi"], opacity=0.9)
