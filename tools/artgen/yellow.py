# 3 Yellow: the heir of the house. Short side-parted chestnut hair, a brown tweed jacket over an
# olive waistcoat, white shirt and olive tie, a gold watch chain.
from geo import Path, sym, CX
import base

KIND = "m"
EAR_X, EAR_Y = 180, 266
EYE = (52, 290)
NOSE_Y = 334
BLUSH_Y = 326
MOUTH_Y = 364
BLUSH = 0.25
EMO5 = "surprised"
EMO_TWEAK = {2: {"bot_raise": 10}, 3: {"brow": {"in": 10}}}

PAL = {
    "mouth_line": "#84483a",
    "skin": "#fbe2d0", "skin_low": "#f5d3bf", "skin_shade": "#ebb9a2", "skin_line": "#a8644f",
    "hair": "#4a3326", "hair_hi": "#6e4d38", "hair_shine": "#9c7458", "hair_dk": "#2e1f17", "hair_line": "#1a100b",
    "brow": "#33231a",
    "coat": "#4d3d30", "coat_dk": "#33281f", "coat_hi": "#625040", "coat_line": "#1e1611",
    "vest": "#787107", "vest_hi": "#928a1c", "vest_dk": "#575204", "vest_line": "#2e2b02",
    "shirt": "#f7f4ee", "shirt_dk": "#d9d3cb", "shirt_line": "#8a8178",
    "tie": "#4f4a0a", "tie_hi": "#6d6714", "tie_line": "#26230a",
    "gold": "#c9a45c", "gold_dk": "#8a6a30",
}

EYEP = {
    "inner": -26, "outer": 32, "in_y": 4, "out_y": -3, "top": -24, "bot": 15,
    "irx": 15.5, "iry": 18.5, "iy": 3, "white_shade": "#e6dcd8",
    "iris_c": ("#3e3306", "#857414", "#dccb6a"), "lash": "#22170f",
    "lash_t": (2.5, 5, 6), "flick": 4, "low_w": 1.6, "crease_up": 8,
}
BROW = {"in_x": -22, "out_x": 38, "y": -40, "out_dy": -1, "arch": -4, "t": 7}


def X_(s):
    return lambda x: CX + s * (CX - x)


def back_hair(doc, P, E):
    p = sym((280, 64), [("C", (200, 62), (160, 110), (160, 200)),
                        ("C", (160, 262), (168, 310), (184, 350)), ("L", (280, 364))])
    g = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 64, 0, 364, "userSpaceOnUse")
    doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.6)


def body(doc, P, E):
    t = base.TORSO["m"]
    g = doc.lin([(0, P["coat_hi"]), (0.35, P["coat"]), (1, P["coat_dk"])], 0, 450, 0, 800, "userSpaceOnUse")
    doc.path(t.d(), fill=g, stroke=P["coat_line"], sw=2.6)
    tc = doc.clip(t.d())
    doc.path("M34 800L44 630C50 560 64 518 100 500L114 540C92 600 90 700 94 800Z", fill=P["coat_dk"], opacity=0.75, clip=tc)
    doc.path("M526 800L516 630C510 560 496 518 460 500L446 540C468 600 470 700 466 800Z", fill=P["coat_dk"], opacity=0.5, clip=tc)
    doc.path("M94 800C90 700 92 600 114 540", stroke=P["coat_line"], sw=2, opacity=0.6)
    doc.path("M466 800C470 700 468 600 446 540", stroke=P["coat_line"], sw=2, opacity=0.6)
    # tweed flecks
    fl = ""
    for i in range(40):
        x = 60 + (i * 97) % 440
        y = 520 + (i * 53) % 270
        fl += f"M{x} {y}l4 1"
    doc.path(fl, stroke=P["coat_hi"], sw=1.6, opacity=0.5, clip=tc)
    # waistcoat in the jacket's opening
    v = Path((226, 446), [("L", (334, 446)), ("C", (340, 560), (350, 680), (356, 800)), ("L", (204, 800)), ("C", (210, 680), (220, 560), (226, 446))])
    vg = doc.lin([(0, P["vest_hi"]), (1, P["vest_dk"])], 0, 446, 0, 800, "userSpaceOnUse")
    doc.path(v.d(), fill=vg, stroke=P["vest_line"], sw=2)
    vc = doc.clip(v.d())
    # shirt in the waistcoat's V
    sv = Path((244, 446), [("L", (316, 446)), ("C", (312, 520), (296, 570), (280, 610)), ("C", (264, 570), (248, 520), (244, 446))])
    doc.path(sv.d(), fill=P["shirt"], stroke=P["shirt_line"], sw=1.8)
    doc.path("M280 610L280 800", stroke=P["vest_line"], sw=1.8, opacity=0.8)
    for y in (640, 690, 740, 790):
        doc.ellipse(290, y, 4.5, 4.5, P["vest_dk"], stroke=P["vest_line"], sw=1.4)
    # watch chain across the waistcoat
    doc.path("M290 690C300 712 322 722 348 716", stroke=P["gold"], sw=2.6, extra='stroke-dasharray="3 2"')
    doc.path("M330 640L352 640", stroke=P["vest_line"], sw=2, opacity=0.7)
    doc.path("M206 640L230 640", stroke=P["vest_line"], sw=2, opacity=0.7)
    doc.path("M226 446L226 800", stroke=P["vest_dk"], sw=10, opacity=0.3, clip=vc)
    # jacket lapels
    for s in (-1, 1):
        X = X_(s)
        lp = Path((X(232), 452), [
            ("C", (X(222), 520), (X(212), 600), (X(208), 690)),
            ("L", (X(196), 696)),
            ("C", (X(180), 640), (X(168), 590), (X(160), 548)),
            ("L", (X(180), 536)), ("L", (X(164), 504)),
            ("C", (X(182), 484), (X(204), 466), (X(218), 452)),
        ])
        lg = doc.lin([(0, P["coat_hi"]), (1, P["coat"])], 0, 452, 0, 700, "userSpaceOnUse")
        doc.path(lp.d(), fill=lg, stroke=P["coat_line"], sw=2.2)
    doc.path("M354 600L402 594", stroke=P["coat_line"], sw=2, opacity=0.6)
    doc.path("M356 600C362 590 372 586 384 590L392 598Z", fill="#f2eee4", opacity=0.9)


def collar(doc, P, E):
    for s in (-1, 1):
        c = Path((CX + s * 2, 472), [("L", (CX + s * 30, 424)), ("C", (CX + s * 40, 432), (CX + s * 48, 442), (CX + s * 52, 454)),
                                      ("L", (CX + s * 30, 500))])
        doc.path(c.d(), fill=P["shirt"], stroke=P["shirt_line"], sw=2)
    # tie
    knot = Path((268, 458), [("L", (292, 458)), ("L", (288, 482)), ("L", (272, 482))])
    doc.path(knot.d(), fill=P["tie_hi"], stroke=P["tie_line"], sw=1.8)
    blade = Path((272, 482), [("L", (288, 482)), ("L", (298, 580)), ("L", (280, 604)), ("L", (262, 580))])
    doc.path(blade.d(), fill=P["tie"], stroke=P["tie_line"], sw=1.8)
    bc = doc.clip(blade.d())
    doc.path("M250 520L310 490M250 548L310 518M250 576L310 546M250 604L310 574", stroke=P["gold"], sw=2.2, opacity=0.55, clip=bc)
    doc.path("M266 546L294 546", stroke=P["gold"], sw=3)


def face_shade(doc, P, E, fclip):
    sh = Path((170, 150), [("L", (390, 150)), ("L", (390, 280)), ("L", (376, 278)), ("L", (378, 250)), ("L", (366, 272)), ("L", (356, 228)),
                           ("L", (344, 254)), ("L", (330, 218)), ("L", (314, 246)), ("L", (304, 212)), ("L", (286, 236)), ("L", (276, 202)),
                           ("L", (256, 222)), ("L", (234, 190)), ("L", (222, 212)), ("L", (204, 224)), ("L", (196, 244)), ("L", (170, 250))])
    doc.path(sh.d(), fill=P["skin_shade"], clip=fclip)
    doc.path("M178 250C180 300 192 340 222 372L186 372Z", fill=P["skin_shade"], opacity=0.7, clip=fclip)
    doc.path("M382 250C380 300 368 340 338 372L374 372Z", fill=P["skin_shade"], opacity=0.4, clip=fclip)


def front_hair(doc, P, E):
    hair_g = doc.lin([(0, P["hair_hi"]), (0.3, P["hair"]), (1, P["hair"])], 0, 52, 0, 290, "userSpaceOnUse")
    # outer silhouette: close on the parted side, fuller on the other, layered tips over the ears
    outer = Path((186, 300), [("L", (176, 278)), ("L", (170, 282)), ("C", (168, 262), (166, 240), (170, 222)),
                              ("L", (162, 214)), ("C", (164, 190), (166, 160), (174, 134)),
                              ("C", (190, 90), (226, 62), (264, 56)), ("C", (322, 46), (376, 70), (396, 124)),
                              ("C", (404, 150), (404, 180), (398, 204)), ("L", (408, 222)), ("C", (398, 232), (394, 244), (394, 256)),
                              ("L", (402, 272)), ("L", (388, 276)), ("L", (382, 300))], closed=False)
    edge = [(382, 300), (376, 268), (378, 240), (366, 262), (356, 216), (344, 244), (330, 206), (314, 236), (304, 200),
            (286, 226), (276, 190), (256, 212), (234, 178), (222, 202), (204, 214), (196, 232), (194, 264), (186, 300)]
    sags = [2, 3, -3, 7, -3, 7, -3, 7, -3, 7, -3, 5, -3, 3, 3, 2, 2]
    p = Path((186, 300), list(outer.segs) + base.sag_edge(edge, sags))
    doc.path(p.d(), fill=hair_g, stroke=P["hair_line"], sw=2.6)
    hc = doc.clip(p.d())
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.4)
    doc.path(base.shine_band(290, 300, 160, 174, -40, 52, 11, spikes=(8, 3, 10, 5), up=(5, 2, 6, 3)), fill=P["hair_shine"], opacity=0.7, clip=hc)
    base.strands(doc, [[(234, 178), (236, 130), (228, 80)], [(234, 178), (268, 120), (300, 70)], [(276, 190), (306, 140), (336, 90)],
                       [(304, 200), (336, 160), (366, 110)], [(330, 206), (360, 180), (386, 150)], [(222, 202), (198, 160), (186, 130)],
                       [(196, 232), (180, 210), (172, 190)]],
                 P["hair_line"], sw=1.6, opacity=0.5, clip=hc)
MOUTH = {"w": 1.15}
