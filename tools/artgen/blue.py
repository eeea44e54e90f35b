# 2 Blue: the translator. Navy hair with side-swept bangs and a low side ponytail over one
# shoulder, thin glasses, a sky-blue cardigan over a cream turtleneck.
from geo import Path, sym, CX
import base

KIND = "f"
EAR_X, EAR_Y = 183, 266
EYE = (54, 288)
NOSE_Y = 328
BLUSH_Y = 324
MOUTH_Y = 356
BLUSH = 0.6
EMO5 = "suspicious"
EMO_TWEAK = {1: {"top": 4}, 2: {"top": 5}, 5: {"top": 12, "look": 9}}

PAL = {
    "mouth_line": "#884848",
    "hair": "#2f3d62", "hair_hi": "#4c6594", "hair_shine": "#7b98c8", "hair_dk": "#1c2542", "hair_line": "#0f1529",
    "brow": "#222c48",
    "knit": "#3a9ed4", "knit_dk": "#2677a8", "knit_hi": "#6cc2ea", "knit_line": "#14476a",
    "neck_knit": "#f1ece2", "neck_knit_dk": "#d6cfc2", "neck_knit_line": "#8d8474",
    "ribbon": "#2ca6e0", "ribbon_dk": "#1a6e9c",
    "frame": "#2a3b5e", "lens": "#cdeeff",
}

EYEP = {
    "inner": -27, "outer": 33, "in_y": 5, "out_y": -3, "top": -31, "bot": 22,
    "irx": 18, "iry": 23, "iy": 4, "white_shade": "#dcdcec",
    "iris_c": ("#0f2a52", "#2a78b8", "#94d8f2"), "lash": "#141a2e",
    "lash_t": (3, 6, 7.5), "flick": 8, "low_w": 1.8,
}
BROW = {"in_x": -22, "out_x": 38, "y": -44, "out_dy": 1, "arch": -6, "t": 4.5}


def X_(s):
    return lambda x: CX + s * (CX - x)


def back_hair(doc, P, E):
    p = Path((280, 70), [("C", (200, 68), (160, 122), (162, 222)), ("C", (162, 290), (172, 340), (200, 378)),
                         ("C", (230, 410), (300, 420), (360, 410)), ("C", (398, 380), (410, 300), (408, 222)),
                         ("C", (406, 122), (362, 68), (280, 70))])
    g = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 70, 0, 470, "userSpaceOnUse")
    doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.6)
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.4)


def body(doc, P, E):
    t = base.TORSO["f"]
    g = doc.lin([(0, P["knit_hi"]), (0.3, P["knit"]), (1, P["knit_dk"])], 0, 440, 0, 800, "userSpaceOnUse")
    doc.path(t.d(), fill=g, stroke=P["knit_line"], sw=2.6)
    tc = doc.clip(t.d())
    doc.path("M54 800L66 596C72 532 92 494 126 480L138 520C114 580 108 690 112 800Z", fill=P["knit_dk"], opacity=0.7, clip=tc)
    doc.path("M506 800L494 596C488 532 468 494 434 480L422 520C446 580 452 690 448 800Z", fill=P["knit_dk"], opacity=0.45, clip=tc)
    doc.path("M112 800C108 690 114 580 138 520", stroke=P["knit_line"], sw=2, opacity=0.55)
    doc.path("M448 800C452 690 446 580 422 520", stroke=P["knit_line"], sw=2, opacity=0.55)
    # turtleneck showing in the cardigan's V
    v = Path((232, 440), [("L", (328, 440)), ("C", (324, 520), (304, 580), (280, 628)), ("C", (256, 580), (236, 520), (232, 440))])
    kg = doc.lin([(0, P["neck_knit"]), (1, P["neck_knit_dk"])], 0, 440, 0, 630, "userSpaceOnUse")
    doc.path(v.d(), fill=kg, stroke=P["neck_knit_line"], sw=2)
    vc = doc.clip(v.d())
    rib = "".join(f"M{x} 440L{x + (280 - x) * 0.1:.1f} 640" for x in range(240, 330, 10))
    doc.path(rib, stroke=P["neck_knit_line"], sw=1.2, opacity=0.3, clip=vc)
    # the cardigan's ribbed front bands
    for s in (-1, 1):
        X = X_(s)
        band = Path((X(232), 440), [("C", (X(236), 520), (X(256), 580), (X(280), 628)), ("L", (X(280), 800)), ("L", (X(300), 800)),
                                    ("L", (X(300), 640)), ("C", (X(270), 590), (X(252), 520), (X(250), 446))])
        doc.path(band.d(), fill=P["knit_hi"], stroke=P["knit_line"], sw=2)
    for y in (660, 720, 780):
        doc.ellipse(288, y, 6.5, 6.5, "#f4f1ea", stroke=P["knit_line"], sw=1.6)
    # a little knit texture on the body
    tex = ""
    for x in (160, 200, 360, 400):
        tex += f"M{x} 520C{x - 4} 600 {x - 2} 700 {x + 2} 800"
    doc.path(tex, stroke=P["knit_dk"], sw=1.6, opacity=0.35, clip=tc)


def collar(doc, P, E):
    # the rolled turtleneck collar
    c = Path((246, 410), [("C", (262, 420), (298, 420), (314, 410)), ("L", (322, 452)), ("C", (300, 466), (260, 466), (238, 452))])
    kg = doc.lin([(0, P["neck_knit"]), (1, P["neck_knit_dk"])], 0, 410, 0, 466, "userSpaceOnUse")
    doc.path(c.d(), fill=kg, stroke=P["neck_knit_line"], sw=2.2)
    cc = doc.clip(c.d())
    rib = "".join(f"M{x} 405L{x + (x - 280) * 0.12:.1f} 470" for x in range(246, 320, 8))
    doc.path(rib, stroke=P["neck_knit_line"], sw=1.3, opacity=0.4, clip=cc)


def mid_hair(doc, P, E):
    # the low ponytail over the right shoulder
    p = Path((352, 400), [
        ("C", (372, 388), (398, 396), (408, 420)),
        ("C", (426, 470), (436, 540), (428, 600)),
        ("C", (422, 650), (408, 690), (392, 720)),
        ("C", (396, 690), (394, 670), (388, 650)),
        ("C", (380, 680), (370, 690), (356, 700)),
        ("C", (372, 660), (384, 610), (384, 560)),
        ("C", (384, 500), (370, 450), (352, 400)),
    ])
    base.cast_shadow(doc, p.d(), "f", 6, 8, 0.3)
    g = doc.lin([(0, P["hair"]), (0.6, P["hair"]), (1, P["hair_dk"])], 0, 400, 0, 720, "userSpaceOnUse")
    doc.path(p.d(), fill=g, stroke=P["hair_line"], sw=2.4)
    base.rim(doc, p.d(), P["hair_hi"], 7, 0.45)
    base.strands(doc, [[(380, 420), (404, 500), (408, 600), (392, 700)], [(368, 430), (382, 520), (380, 620)]],
                 P["hair_line"], sw=1.6, opacity=0.5)
    doc.path("M400 450C410 480 414 510 412 540C404 510 398 480 392 456Z", fill=P["hair_shine"], opacity=0.75)
    # ribbon at the tie
    for s, ang in ((-1, 0), (1, 0)):
        lo = Path((376, 418), [("C", (376 + s * 14, 400), (376 + s * 30, 402), (376 + s * 30, 416)),
                               ("C", (376 + s * 30, 430), (376 + s * 14, 432), (376, 420))])
        doc.path(lo.d(), fill=P["ribbon"], stroke=P["ribbon_dk"], sw=1.8)
    doc.path("M372 424C368 446 362 462 356 478L366 474L368 484C374 466 376 446 378 426Z", fill=P["ribbon_dk"])
    doc.path("M380 424C388 444 394 458 402 472L390 470L390 480C384 462 380 444 376 426Z", fill=P["ribbon_dk"])
    doc.ellipse(376, 419, 6, 6.5, P["ribbon"], stroke=P["ribbon_dk"], sw=1.8)


def ear_deco(doc, P, E):
    doc.ellipse(177, 318, 3.6, 3.6, P["ribbon"], stroke=P["ribbon_dk"], sw=1.2)


def face_shade(doc, P, E, fclip):
    # the swept bangs' shadow, deeper on the side they fall to
    sh = Path((170, 150), [("L", (390, 150)), ("L", (390, 300)),
                           ("C", (382, 300), (376, 280), (372, 250)), ("L", (362, 264)), ("L", (338, 228)), ("L", (328, 258)),
                           ("L", (302, 220)), ("L", (292, 252)), ("L", (266, 214)), ("L", (256, 242)), ("L", (242, 208)), ("L", (224, 226)), ("L", (206, 244)), ("L", (170, 258))])
    doc.path(sh.d(), fill=P["skin_shade"], clip=fclip)
    doc.path("M380 240C372 300 360 340 334 370L390 380L390 240Z", fill=P["skin_shade"], opacity=0.7, clip=fclip)


def front_hair(doc, P, E):
    hair_g = doc.lin([(0, P["hair_hi"]), (0.3, P["hair"]), (1, P["hair"])], 0, 76, 0, 280, "userSpaceOnUse")
    # right sidelock in front of the ear
    sl = Path((364, 200), [("C", (386, 250), (400, 300), (398, 350)),
                           ("C", (398, 382), (392, 404), (382, 426)),
                           ("C", (380, 404), (374, 390), (364, 378)),
                           ("C", (374, 340), (380, 290), (368, 240))])
    g2 = doc.lin([(0, P["hair"]), (1, P["hair_dk"])], 0, 200, 0, 418, "userSpaceOnUse")
    doc.path(sl.d(), fill=g2, stroke=P["hair_line"], sw=2.4)
    base.rim(doc, sl.d(), P["hair_hi"], 6, 0.45)
    base.strands(doc, [[(376, 250), (388, 320), (384, 404)]], P["hair_line"], sw=1.4, opacity=0.5)
    # crown and side-swept bangs, parted over the left eye
    crown = Path((182, 252), [("C", (172, 150), (214, 74), (282, 74)), ("C", (350, 74), (392, 150), (384, 262))], closed=False)
    edge = [(384, 262), (380, 298), (370, 240), (362, 254), (336, 216), (328, 248), (300, 208), (292, 242), (264, 202),
            (256, 232), (240, 196), (222, 214), (206, 234), (192, 248), (182, 252)]
    sags = [3, -4, 2, -7, 2, -7, 2, -7, 2, -5, -4, 4, 3, 2]
    p = Path((182, 252), list(crown.segs) + base.sag_edge(edge, sags))
    doc.path(p.d(), fill=hair_g, stroke=P["hair_line"], sw=2.6)
    hc = doc.clip(p.d())
    base.rim(doc, p.d(), P["hair_hi"], 8, 0.35)
    doc.path(base.shine_band(286, 300, 132, 150, -48, 52, 12), fill=P["hair_shine"], opacity=0.8, clip=hc)
    base.strands(doc, [[(234, 184), (250, 140), (270, 100)], [(262, 204), (280, 150), (296, 100)],
                       [(294, 212), (318, 160), (326, 110)], [(322, 222), (346, 170), (350, 130)],
                       [(228, 190), (206, 150), (200, 120)]], P["hair_line"], sw=1.6, opacity=0.5, clip=hc)


def accessories(doc, P, E):
    # thin glasses
    ex, ey = EYE
    for s in (-1, 1):
        cx = CX + s * ex + s * 2
        x0, y0, w, h = cx - 39, ey - 30, 78, 56
        lens = f"M{x0 + 16} {y0}H{x0 + w - 16}Q{x0 + w} {y0} {x0 + w} {y0 + 16}V{y0 + h - 18}Q{x0 + w} {y0 + h} {x0 + w - 18} {y0 + h}H{x0 + 18}Q{x0} {y0 + h} {x0} {y0 + h - 18}V{y0 + 16}Q{x0} {y0} {x0 + 16} {y0}Z"
        lc = doc.clip(lens)
        doc.path(lens, fill=P["lens"], opacity=0.12)
        doc.path(f"M{x0 + 8} {y0 + h - 6}L{x0 + 40} {y0 - 4}L{x0 + 54} {y0 - 4}L{x0 + 22} {y0 + h}Z", fill="#ffffff", opacity=0.22, clip=lc)
        doc.path(lens, stroke=P["frame"], sw=2.8)
    doc.path(f"M{CX - ex + 41} {ey - 14}Q{CX} {ey - 22} {CX + ex - 41} {ey - 14}", stroke=P["frame"], sw=2.8)
    doc.path(f"M{CX - ex - 37} {ey - 20}L{184} {ey - 24}", stroke=P["frame"], sw=2.6)
    doc.path(f"M{CX + ex + 37} {ey - 20}L{376} {ey - 24}", stroke=P["frame"], sw=2.6)
