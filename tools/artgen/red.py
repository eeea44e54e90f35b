# 1 Red: the club president. Straight black hair in a hime cut, a crimson alice band, a wine
# blazer over a white blouse with a crimson bow, the club's gold pin.
from geo import Path, sym, mirror, CX, curve_through
import base

KIND = "f"
EARS = False
EAR_X, EAR_Y = 183, 268
EYE = (54, 286)
NOSE_Y = 326
BLUSH_Y = 322
MOUTH_Y = 354
BLUSH = 0.7
EMO5 = "suspicious"
EMO_TWEAK = {1: {"in_drop": 3}, 2: {"blush": 0.9, "in_drop": 2}, 4: {"brow": {"in": -9, "out": 15, "arch": -1}}}

PAL = {
    "mouth_line": "#8a3c3a",
    "hair": "#2a2535", "hair_hi": "#4d4763", "hair_shine": "#6a6488", "hair_dk": "#17141e", "hair_line": "#0b090f",
    "brow": "#1c1822",
    "band": "#c12b27", "band_hi": "#e05a4e", "band_dk": "#7e1a18",
    "coat": "#7a1f2a", "coat_dk": "#531219", "coat_hi": "#94303b", "coat_line": "#33090e",
    "shirt": "#f7f3ec", "shirt_dk": "#d8cfd0", "shirt_line": "#8c7f86",
    "bow": "#c12b27", "bow_dk": "#8a1b1a",
    "gold": "#c9a45c", "gold_dk": "#8a6a30",
}

EYEP = {
    "inner": -28, "outer": 34, "in_y": 6, "out_y": -8, "top": -32, "bot": 22,
    "irx": 18.5, "iry": 23.5, "iy": 3, "white_shade": "#e6dce8",
    "iris_c": ("#3f0a10", "#8e1f24", "#dd6a58"), "lash": "#1a1016",
    "lash_t": (3, 6.5, 9), "flick": 12, "low_w": 1.8,
}
BROW = {"in_x": -22, "out_x": 38, "y": -42, "out_dy": -4, "arch": -6, "t": 5}


def X_(s):
    return lambda x: CX + s * (CX - x)


def back_hair(doc, P, E):
    p = sym((280, 68), [("C", (196, 66), (148, 120), (146, 222)),
                        ("C", (144, 320), (150, 400), (150, 470)), ("L", (156, 520)), ("L", (280, 520))])
    g = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 68, 0, 520, "userSpaceOnUse")
    doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.6)
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.4)


def body(doc, P, E):
    t = base.TORSO["f"]
    g = doc.lin([(0, P["coat_hi"]), (0.35, P["coat"]), (1, P["coat_dk"])], 0, 440, 0, 800, "userSpaceOnUse")
    doc.path(t.d(), fill=g, stroke=P["coat_line"], sw=2.6)
    tc = doc.clip(t.d())
    # sleeves turn away from the light
    doc.path("M54 800L66 596C72 532 92 494 126 480L136 520C112 580 106 690 110 800Z", fill=P["coat_dk"], opacity=0.75, clip=tc)
    doc.path("M506 800L494 596C488 532 468 494 434 480L424 520C448 580 454 690 450 800Z", fill=P["coat_dk"], opacity=0.5, clip=tc)
    doc.path("M110 800C106 690 112 580 136 520", stroke=P["coat_line"], sw=2, opacity=0.6)
    doc.path("M450 800C454 690 448 580 424 520", stroke=P["coat_line"], sw=2, opacity=0.6)
    # blouse in the opening
    v = Path((236, 440), [("L", (324, 440)), ("C", (320, 540), (302, 620), (280, 690)), ("C", (258, 620), (240, 540), (236, 440))])
    doc.path(v.d(), fill=P["shirt"], stroke=P["shirt_line"], sw=2)
    vc = doc.clip(v.d())
    doc.path("M236 440L300 440C296 510 290 600 280 690L236 690Z", fill=P["shirt_dk"], opacity=0.45, clip=vc)
    doc.path("M280 510L280 690", stroke=P["shirt_line"], sw=1.6, opacity=0.7)
    for y in (556, 616):
        doc.ellipse(284, y, 3.2, 3.2, "#ffffff", stroke=P["shirt_line"], sw=1.2)
    # notched lapels
    for s in (-1, 1):
        lp = Path((CX + s * 44, 446), [
            ("C", (CX + s * 52, 510), (CX + s * 40, 590), (CX + s * 4, 696)),
            ("L", (CX + s * 14, 700)),
            ("C", (CX + s * 58, 630), (CX + s * 84, 590), (CX + s * 98, 548)),
            ("L", (CX + s * 80, 538)), ("L", (CX + s * 94, 506)),
            ("C", (CX + s * 84, 484), (CX + s * 70, 464), (CX + s * 56, 450)),
        ])
        g2 = doc.lin([(0, P["coat_hi"]), (1, P["coat"])], 0, 446, 0, 700, "userSpaceOnUse")
        doc.path(lp.d(), fill=g2, stroke=P["coat_line"], sw=2.2)
        doc.path(Path((CX + s * 52, 466), [("C", (CX + s * 58, 530), (CX + s * 46, 600), (CX + s * 14, 690))], closed=False).d(),
                 stroke=P["coat_dk"], sw=2.2, opacity=0.55)
    # a breast pocket, the button and the club pin
    doc.path("M352 650L420 642", stroke=P["coat_line"], sw=2.2, opacity=0.7)
    doc.ellipse(280, 730, 7, 7, P["gold"], stroke=P["gold_dk"], sw=1.6)
    px, py = 226, 566
    doc.ellipse(px, py, 9.5, 9.5, P["gold"], stroke=P["gold_dk"], sw=1.6)
    doc.path(f"M{px - 6} {py + 6}C{px - 3} {py - 2} {px + 2} {py - 6} {px + 7} {py - 7}C{px + 4} {py - 1} {px} {py + 3} {px - 6} {py + 6}Z", fill=P["gold_dk"])


def collar(doc, P, E):
    # the blouse's pointed collar and the bow
    for s in (-1, 1):
        c = Path((CX + s * 4, 466), [("L", (CX + s * 28, 426)), ("C", (CX + s * 38, 434), (CX + s * 46, 444), (CX + s * 50, 456)),
                                      ("L", (CX + s * 34, 494))])
        doc.path(c.d(), fill=P["shirt"], stroke=P["shirt_line"], sw=2)
    for s in (-1, 1):
        lo = Path((CX, 472), [("C", (CX + s * 18, 456), (CX + s * 40, 452), (CX + s * 42, 466)),
                              ("C", (CX + s * 44, 480), (CX + s * 22, 486), (CX, 476))])
        doc.path(lo.d(), fill=P["bow"], stroke=P["bow_dk"], sw=2)
        tail = Path((CX + s * 3, 476), [("C", (CX + s * 10, 496), (CX + s * 16, 516), (CX + s * 22, 534)),
                                        ("L", (CX + s * 12, 530)), ("L", (CX + s * 6, 538)),
                                        ("C", (CX + s * 4, 516), (CX + s * 2, 496), (CX - s * 1, 478))])
        doc.path(tail.d(), fill=P["bow_dk"], stroke=P["bow_dk"], sw=1.6)
        doc.path(f"M{CX + s * 10} 468C{CX + s * 20} 464 {CX + s * 30} 464 {CX + s * 36} 468", stroke=P["bow_dk"], sw=1.4, opacity=0.7)
    doc.ellipse(CX, 473, 7, 7.5, P["bow"], stroke=P["bow_dk"], sw=2)


def mid_hair(doc, P, E):
    # long locks falling over the shoulders, cut straight
    for s in (-1, 1):
        X = X_(s)
        p = Path((X(184), 250), [
            ("C", (X(172), 330), (X(152), 396), (X(140), 446)),
            ("C", (X(126), 500), (X(120), 570), (X(126), 640)),
            ("L", (X(138), 650)), ("L", (X(146), 641)), ("L", (X(160), 654)), ("L", (X(170), 644)), ("L", (X(186), 654)), ("L", (X(196), 644)),
            ("C", (X(204), 570), (X(210), 490), (X(208), 430)),
            ("C", (X(206), 390), (X(202), 330), (X(198), 290)),
        ])
        base.cast_shadow(doc, p.d(), "f", 6, 8, 0.3)
        g = doc.lin([(0, P["hair"]), (0.75, P["hair"]), (1, P["hair_dk"])], 0, 250, 0, 650, "userSpaceOnUse")
        doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.4)
        base.rim(doc, p.d(), P["hair_hi"], 7, 0.4)
        base.strands(doc, [[(X(186), 330), (X(164), 440), (X(150), 560), (X(152), 640)],
                           [(X(198), 380), (X(186), 480), (X(176), 640)]], P["hair_line"], sw=1.6, opacity=0.55)
        doc.path(Path((X(158), 440), [("C", (X(150), 470), (X(146), 500), (X(146), 530)), ("C", (X(152), 500), (X(160), 470), (X(172), 446))]).d(),
                 fill=P["hair_shine"], opacity=0.7)


def face_shade(doc, P, E, fclip):
    # the bangs' shadow on the forehead and the sidelocks' shadow on the cheeks
    st, cut = base.straight_cut(378, 182, 9, 238, 238, notch=8, jitter=(0, 2, -1, 1, 3, 0, -1, 2, 0, 1))
    sh = Path((180, 150), [("L", (380, 150)), ("L", st)] + cut)
    doc.path(sh.d(), fill=P["skin_shade"], clip=fclip)
    for s in (-1, 1):
        X = X_(s)
        doc.path(Path((X(196), 230), [("C", (X(196), 280), (X(206), 330), (X(220), 376)), ("L", (X(180), 376)), ("L", (X(180), 230))]).d(),
                 fill=P["skin_shade"], opacity=0.75, clip=fclip)


def front_hair(doc, P, E):
    hair_g = doc.lin([(0, P["hair_hi"]), (0.28, P["hair"]), (1, P["hair"])], 0, 76, 0, 250, "userSpaceOnUse")
    # hime sidelocks, cut at the jaw; their tops go under the bangs
    for s in (-1, 1):
        X = X_(s)
        sl = Path((X(179), 214), [("C", (X(168), 270), (X(164), 340), (X(166), 404)),
                                  ("L", (X(176), 398)), ("L", (X(184), 408)), ("L", (X(194), 400)), ("L", (X(204), 407)), ("L", (X(212), 400)),
                                  ("C", (X(206), 350), (X(192), 310), (X(190), 270)), ("C", (X(190), 250), (X(192), 230), (X(194), 214))])
        g2 = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 190, 0, 410, "userSpaceOnUse")
        doc.path(sl.d(), fill=g2, stroke=P["hair_line"], sw=2.4)
        base.rim(doc, sl.d(), P["hair_hi"], 7, 0.45)
        base.strands(doc, [[(X(180), 250), (X(179), 330), (X(184), 398)], [(X(191), 300), (X(198), 350), (X(203), 396)]],
                     P["hair_hi"], sw=1.5, opacity=0.55)
    # crown and blunt bangs
    st, cut = base.straight_cut(378, 182, 9, 227, 227, notch=8, jitter=(0, 2, -1, 1, 3, 0, -1, 2, 0, 1))
    crown = Path((180, 222), [("C", (170, 150), (214, 74), (280, 74)), ("C", (346, 74), (392, 150), (380, 222))], closed=False)
    p = Path((180, 222), list(crown.segs) + [("L", st)] + cut)
    edge = [st] + [s_[-1] for s_ in cut]
    doc.path(p.d(), fill=hair_g, stroke=P["hair_line"], sw=2.6)
    hc = doc.clip(p.d())
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.35)
    doc.path(base.shine_band(280, 300, 134, 150, -50, 50, 12), fill=P["hair_shine"], opacity=0.85, clip=hc)
    lines = []
    for i in range(3, len(edge) - 2, 3):
        x, y = edge[i]
        lines.append([(x, y - 8), (x + (280 - x) * 0.08, y - 44), (x + (280 - x) * 0.2, y - 96)])
    base.strands(doc, lines, P["hair_line"], sw=1.6, opacity=0.55, clip=hc)
    # alice band over the crown
    band = Path((182, 194), [("C", (186, 128), (228, 100), (280, 100)), ("C", (332, 100), (374, 128), (378, 194)),
                             ("L", (366, 192)), ("C", (362, 138), (326, 113), (280, 113)), ("C", (234, 113), (198, 138), (194, 192))])
    doc.path(band.d(), fill=P["band"], stroke=P["band_dk"], sw=2.2)
    doc.path("M200 166C212 128 242 108 280 106", stroke=P["band_hi"], sw=2.6, opacity=0.8)
