# 4 Green: the medical student. A sleek jaw-length bob with curtain bangs and two crossed green
# hair pins, a beauty mark, a white shirt under a green V-neck sweater vest, a pen light.
from geo import Path, sym, CX
import base

KIND = "f"
EAR_X, EAR_Y = 183, 268
EYE = (54, 288)
NOSE_Y = 328
BLUSH_Y = 324
MOUTH_Y = 356
BLUSH = 0.45
EMO5 = "suspicious"
EMO_TWEAK = {1: {"in_drop": 4, "top": 3}, 2: {"in_drop": 3, "blush": 0.9}, 5: {"look": -8, "brow_l": {"in": -9, "out": -9, "arch": -4}, "brow_r": {"in": 8, "out": -1, "arch": 2}}}
EARS = False

PAL = {
    "mouth_line": "#80463e",
    "hair": "#22362f", "hair_hi": "#3c5d52", "hair_shine": "#65907f", "hair_dk": "#141f1b", "hair_line": "#08100d",
    "brow": "#1c2924",
    "vest": "#0f7a3c", "vest_hi": "#22944f", "vest_dk": "#08552a", "vest_line": "#032412",
    "shirt": "#f7f7f2", "shirt_dk": "#d5d8d2", "shirt_line": "#7f8680",
    "pin": "#3ccf7c", "pin_dk": "#127a3e",
    "silver": "#c8ccd0", "silver_dk": "#7c848c",
}

EYEP = {
    "inner": -27, "outer": 33, "in_y": 5, "out_y": -5, "top": -29, "bot": 21,
    "irx": 17, "iry": 21.5, "iy": 4, "white_shade": "#dde2dc",
    "iris_c": ("#06301b", "#168246", "#8ee0aa"), "lash": "#0e1612",
    "lash_t": (3, 6, 8), "flick": 9, "low_w": 1.8,
}
BROW = {"in_x": -22, "out_x": 38, "y": -44, "out_dy": -2, "arch": -4, "t": 4.5}


def X_(s):
    return lambda x: CX + s * (CX - x)


def back_hair(doc, P, E):
    # the bob's back, reaching the jaw
    p = sym((280, 70), [("C", (196, 68), (150, 122), (150, 220)),
                        ("C", (150, 300), (156, 360), (168, 404)), ("L", (280, 412))])
    g = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 70, 0, 412, "userSpaceOnUse")
    doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.6)
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.4)


def body(doc, P, E):
    t = base.TORSO["f"]
    # white shirt sleeves and body
    sg = doc.lin([(0, P["shirt"]), (1, P["shirt_dk"])], 0, 440, 0, 800, "userSpaceOnUse")
    doc.path(t.d(), fill=sg, stroke=P["shirt_line"], sw=2.6)
    tc = doc.clip(t.d())
    doc.path("M54 800L66 596C72 532 92 494 126 480L140 520C116 580 110 690 114 800Z", fill=P["shirt_dk"], opacity=0.8, clip=tc)
    doc.path("M506 800L494 596C488 532 468 494 434 480L420 520C444 580 450 690 446 800Z", fill=P["shirt_dk"], opacity=0.55, clip=tc)
    doc.path("M100 560C108 620 104 700 100 780M460 560C452 620 456 700 460 780", stroke=P["shirt_line"], sw=1.6, opacity=0.45)
    # sweater vest
    v = Path((150, 470), [("C", (190, 456), (222, 448), (240, 444)), ("C", (250, 520), (262, 580), (280, 640)),
                          ("C", (298, 580), (310, 520), (320, 444)), ("C", (338, 448), (370, 456), (410, 470)),
                          ("C", (418, 560), (430, 680), (438, 800)), ("L", (122, 800)), ("C", (130, 680), (142, 560), (150, 470))])
    vg = doc.lin([(0, P["vest_hi"]), (0.4, P["vest"]), (1, P["vest_dk"])], 0, 440, 0, 800, "userSpaceOnUse")
    doc.path(v.d(), fill=vg, stroke=P["vest_line"], sw=2.4)
    vc = doc.clip(v.d())
    doc.path("M122 800C130 680 142 560 150 470L176 470C166 560 160 680 156 800Z", fill=P["vest_dk"], opacity=0.6, clip=vc)
    rib = "".join(f"M{x} 760L{x} 800" for x in range(128, 440, 9))
    doc.path(rib, stroke=P["vest_dk"], sw=2, opacity=0.6, clip=vc)
    doc.path("M124 760L436 760", stroke=P["vest_line"], sw=1.8, opacity=0.6)
    # ribbed V edge
    doc.path("M240 444C250 520 262 580 280 640C298 580 310 520 320 444", stroke=P["vest_hi"], sw=9, opacity=0.9)
    doc.path("M240 444C250 520 262 580 280 640C298 580 310 520 320 444", stroke=P["vest_line"], sw=1.6)
    doc.path("M252 444C260 510 270 560 280 606C290 560 300 510 308 444", stroke=P["vest_line"], sw=1.4, opacity=0.6)
    # knit cables
    cab = ""
    for x in (196, 364):
        for y in range(500, 760, 26):
            cab += f"M{x - 8} {y}Q{x} {y + 13} {x + 8} {y + 26}M{x + 8} {y}Q{x} {y + 13} {x - 8} {y + 26}"
    doc.path(cab, stroke=P["vest_dk"], sw=2, opacity=0.55, clip=vc)
    # shirt placket in the V, and the pen light
    doc.path("M280 470L280 640", stroke=P["shirt_line"], sw=1.6, opacity=0.6)
    doc.ellipse(284, 540, 3.2, 3.2, "#ffffff", stroke=P["shirt_line"], sw=1.2)
    doc.ellipse(284, 596, 3.2, 3.2, "#ffffff", stroke=P["shirt_line"], sw=1.2)
    doc.path("M214 536L220 616L228 616L222 536Z", fill=P["silver"], stroke=P["silver_dk"], sw=1.4)
    doc.path("M216 540L212 576", stroke=P["silver_dk"], sw=2.2)
    doc.path("M214 536L222 536L221 528L215 528Z", fill=P["pin"], stroke=P["pin_dk"], sw=1.2)


def collar(doc, P, E):
    for s in (-1, 1):
        c = Path((CX + s * 2, 472), [("L", (CX + s * 26, 424)), ("C", (CX + s * 40, 434), (CX + s * 50, 446), (CX + s * 56, 460)),
                                      ("L", (CX + s * 30, 506))])
        doc.path(c.d(), fill=P["shirt"], stroke=P["shirt_line"], sw=2)


def face_shade(doc, P, E, fclip):
    sh = Path((170, 150), [("L", (390, 150)), ("L", (390, 330)), ("L", (376, 330)), ("C", (364, 280), (340, 240), (292, 230)),
                           ("L", (268, 230)), ("C", (220, 240), (196, 280), (184, 330)), ("L", (170, 330))])
    doc.path(sh.d(), fill=P["skin_shade"], clip=fclip)


def front_hair(doc, P, E):
    hair_g = doc.lin([(0, P["hair_hi"]), (0.3, P["hair"]), (1, P["hair"])], 0, 74, 0, 300, "userSpaceOnUse")
    # the bob's front sides, falling to the jaw and curving in
    for s in (-1, 1):
        X = X_(s)
        side = Path((X(178), 180), [("C", (X(160), 250), (X(158), 330), (X(166), 396)),
                                    ("C", (X(176), 412), (X(200), 418), (X(226), 410)),
                                    ("L", (X(214), 400)), ("L", (X(222), 390)),
                                    ("C", (X(204), 360), (X(192), 310), (X(190), 240)), ("L", (X(196), 180))])
        g2 = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 180, 0, 418, "userSpaceOnUse")
        doc.path(side.d(), fill=g2, stroke=P["hair_line"], sw=2.4)
        base.rim(doc, side.d(), P["hair_hi"], 7, 0.45)
        base.strands(doc, [[(X(180), 250), (X(174), 330), (X(190), 404)], [(X(188), 290), (X(192), 350), (X(208), 398)]],
                     P["hair_line"], sw=1.5, opacity=0.5)
        doc.path(Path((X(168), 300), [("C", (X(166), 330), (X(168), 360), (X(176), 384)), ("C", (X(176), 356), (X(174), 330), (X(176), 300))]).d(),
                 fill=P["hair_shine"], opacity=0.6)
    # crown with curtain bangs parted a little left of centre
    crown = Path((180, 250), [("C", (170, 150), (214, 74), (280, 74)), ("C", (346, 74), (392, 150), (380, 250))], closed=False)
    edge = [(380, 250), (372, 292), (362, 250), (350, 266), (336, 232), (318, 238), (296, 212), (272, 204),
            (262, 214), (246, 206), (226, 236), (214, 228), (200, 268), (190, 246), (180, 250)]
    sags = [3, 7, -3, 6, -3, 4, -6, 2, -3, 6, -2, 6, -2, 2]
    p = Path((180, 250), list(crown.segs) + base.sag_edge(edge, sags))
    doc.path(p.d(), fill=hair_g, stroke=P["hair_line"], sw=2.6)
    hc = doc.clip(p.d())
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.35)
    doc.path(base.shine_band(280, 300, 134, 150, -50, 50, 12), fill=P["hair_shine"], opacity=0.8, clip=hc)
    base.strands(doc, [[(272, 204), (268, 150), (262, 90)], [(296, 212), (318, 160), (330, 110)], [(336, 232), (356, 190), (364, 150)],
                       [(246, 206), (228, 160), (220, 120)], [(214, 228), (196, 190), (192, 160)]],
                 P["hair_line"], sw=1.6, opacity=0.5, clip=hc)


def accessories(doc, P, E):
    # two crossed hair pins on the right
    doc.path("M348 176L392 160", stroke=P["pin_dk"], sw=6)
    doc.path("M348 176L392 160", stroke=P["pin"], sw=3.4)
    doc.path("M350 160L390 184", stroke=P["pin_dk"], sw=6)
    doc.path("M350 160L390 184", stroke=P["pin"], sw=3.4)


def face_marks(doc, P, E):
    # beauty mark under the left eye (viewer's right)
    doc.ellipse(CX + 72, 322, 2.2, 2.2, "#5a3a36")
