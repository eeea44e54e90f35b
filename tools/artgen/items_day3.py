# Items 21-30: the torn page's two halves and what the rooms give on day 3.
from items_base import *


def page_half(doc, top, seed):
    """Half of the notebook's old page 7: the upper half torn along its foot, the lower along its head."""
    if top:
        pts = [(46, 40), (254, 34)] + list(reversed(torn(48, 256, 196, seed, amp=10)))
        pts = [(46, 40), (254, 34)] + [(x, y) for x, y in reversed(torn(46, 256, 196, seed, amp=10))]
    else:
        edge = torn(46, 256, 92, seed, amp=10)
        pts = edge + [(256, 262), (48, 268)]
    d = sheet(doc, pts, mat=OLDPAPER)
    cid = doc.clip(d)
    ruled(doc, 56, 64 if top else 112, 246, 9, 18, color="#a89068", opacity=0.6, clip=cid)
    return cid


def upper_half():
    """21 手稿上半页: the top of page 7, the paragraph that is in my story word for word; damp from the cistern."""
    doc = card()
    cid = page_half(doc, True, 3)
    writing(doc, 62, 60, 238, 7, gap=18, seed=81, color="#2a2030", sw=2.4, clip=cid)
    doc.path("M60 96L236 94M60 114L180 112", stroke="#c84a3a", sw=7, opacity=0.25, clip=cid)
    doc.ellipse(200, 150, 46, 30, "#8a7a5a", opacity=0.25, clip=cid)
    doc.ellipse(200, 150, 46, 30, "none", stroke="#8a6a3a", sw=1.6, opacity=0.5, clip=cid)
    drops(doc, [(238, 226), (80, 230)], r=5)
    return doc.text()


def laptop_body(doc, screen="#1e3a5a"):
    """Her laptop open on the desk; returns the screen box (x, y, w, h)."""
    base = poly([(30, 214), (270, 214), (292, 262), (8, 262)])
    shadow(doc, base, 6, 8)
    cel(doc, base, ("#c8ccd4", "#8a90a0"), ofs=6)
    doc.path("M108 248L192 248L196 258L104 258Z", fill="#a0a6b4", stroke=INK, sw=1.6)
    doc.path("".join(f"M{f(40 + k * 22)} 224L{f(34 + k * 23.4)} 240" for k in range(11)), stroke="#8a90a0", sw=1.2)
    lid = rbox(44, 46, 212, 170, 10)
    cel(doc, lid, ("#c8ccd4", "#8a90a0"), ofs=6)
    sx, sy, sw_, sh = 56, 58, 188, 146
    doc.path(poly(box(sx, sy, sw_, sh)), fill=screen, stroke=INK, sw=2)
    return sx, sy, sw_, sh


def window(doc, x, y, w, h, title="#3a6ea8"):
    rect(doc, x, y, w, h, "#f4f6fa", stroke=INK, sw=1.6)
    rect(doc, x, y, w, 14, title)
    doc.ellipse(x + w - 8, y + 7, 3.5, 3.5, "#e06060")


def battery(doc, x, y, level, color):
    rect(doc, x, y, 22, 11, "none", stroke="#ffffff", sw=1.6)
    rect(doc, x + 22, y + 3, 3, 5, "#ffffff")
    rect(doc, x + 2, y + 2, 18 * level, 7, color)


def laptop():
    """22 白若溪的笔记本电脑: her laptop with a little charge left, an unsent letter open on it."""
    doc = card()
    sx, sy, sw_, sh = laptop_body(doc)
    window(doc, sx + 22, sy + 20, sw_ - 44, sh - 34)
    writing(doc, sx + 32, sy + 50, sx + sw_ - 34, 5, gap=15, seed=91, color="#2a3040", sw=2)
    battery(doc, sx + sw_ - 32, sy + 4, 0.15, "#e04040")
    return doc.text()


def committee_email():
    """23 评奖委员会的邮件: the printed email from the prize committee, the tip about plagiarism underlined."""
    doc = card()
    d = sheet(doc, box(50, 34, 200, 240, 4), mat=("#fbfbf6", "#d8d8cc"))
    doc.add('<g transform="rotate(4 150 154)">')
    rect(doc, 64, 50, 172, 34, "#e8eef0", stroke="#9aa6aa", sw=1.2)
    leaf(doc, 84, 67, 11)
    writing(doc, 104, 62, 224, 2, gap=12, seed=101, color="#4a5a5a", sw=2)
    writing(doc, 66, 108, 232, 3, gap=17, seed=102, sw=2.2)
    writing(doc, 66, 166, 232, 1, seed=103, sw=2.6, color="#1a1420", short_last=False)
    doc.path("M64 172L234 172", stroke=REDINK, sw=3)
    writing(doc, 66, 196, 232, 3, gap=17, seed=104, sw=2.2)
    doc.add("</g>")
    return doc.text()


def unsent_letter():
    """24 顾清澜的信: her letter, never sent, in a pale blue envelope addressed by hand."""
    doc = card()
    pts = box(36, 78, 228, 148, -7)
    sheet(doc, pts, mat=("#cfe4f4", "#98bcd8"))
    doc.add('<g transform="rotate(-7 150 152)">')
    doc.path("M36 78L150 160L264 78", stroke="#5a7a98", sw=2.4)
    writing(doc, 64, 182, 170, 2, gap=18, seed=111, color="#1d3a60", sw=2.6)
    rect(doc, 212, 90, 36, 42, "none", stroke="#5a7a98", sw=1.6, opacity=0.8)
    doc.add("</g>")
    # Its flap was never sealed: a pressed sprig of lavender in it instead.
    doc.path("M196 200C206 180 218 166 240 150", stroke="#4a6a3a", sw=3)
    for k in range(5):
        doc.ellipse(226 - k * 7 + 14, 154 + k * 9 - 2, 5, 7, "#9a7ac8", stroke=INK, sw=1.2)
    return doc.text()


def torch():
    """25 唐小棠的手电筒: her pink torch, still wet, water inside the switch and the lens."""
    doc = card()
    doc.add('<g transform="rotate(-28 150 150)">')
    floor_shadow(doc, 150, 196, 120, 16)
    body = rbox(60, 128, 150, 44, 14)
    cel(doc, body, PINKC, ofs=8)
    head = "M206 116L250 104Q262 104 262 116L262 184Q262 196 250 196L206 184Z"
    cel(doc, head, PINKC, ofs=8)
    doc.ellipse(262, 150, 12, 44, "#c8dcec", stroke=INK, sw=2.4)
    doc.ellipse(264, 162, 8, 22, "#7aa4c8", opacity=0.7)
    rect(doc, 120, 120, 30, 12, "#5a2a4a", stroke=INK, sw=2, rx=4)
    rect(doc, 60, 140, 8, 20, PINKC[1])
    doc.path("M68 136L200 136", stroke="#ffffff", sw=4, opacity=0.45)
    doc.add("</g>")
    drops(doc, [(110, 150), (160, 128), (190, 220), (236, 200), (90, 230)], r=5)
    return doc.text()


def lower_half():
    """26 手稿下半页: the foot of page 7, the signature and its date; folded once where she pocketed it."""
    doc = card()
    cid = page_half(doc, False, 5)
    writing(doc, 62, 124, 238, 2, gap=18, seed=121, color="#2a2030", sw=2.4, clip=cid)
    # The signature, a brush-like flourish, and the date under it.
    doc.path("M138 190C150 170 160 196 170 180C178 168 186 196 196 182C206 170 214 194 226 186", stroke="#1a1018", sw=4)
    writing(doc, 142, 220, 232, 1, seed=122, color="#2a2030", sw=2.4, short_last=False)
    doc.path("M150 96L152 266", stroke="#a89068", sw=2, opacity=0.7, clip=cid)
    doc.path("M152 96L154 266", stroke="#ffffff", sw=2, opacity=0.4, clip=cid)
    # A drop of white wax stuck at its edge.
    doc.path("M226 240C236 232 250 236 248 248C246 258 230 258 226 250Z", fill=WAX[0], stroke="#8c7a52", sw=1.6)
    return doc.text()


def study_key():
    """27 书房的钥匙: the study's key, heavy old brass, half a red cord still tied to its bow, torn off."""
    doc = card()
    doc.path("M84 106C64 120 66 160 50 196C44 210 52 222 46 236", stroke=INK, sw=7)
    doc.path("M84 106C64 120 66 160 50 196C44 210 52 222 46 236", stroke=REDC[0], sw=4)
    doc.path("M46 236l-8 10M46 236l2 12M46 236l9 8", stroke=REDC[0], sw=2)
    key_shape(doc, 94, 120, 150, 40, BRASS, a=22, bit="wards")
    doc.path("M70 112Q84 98 100 104", stroke=REDC[1], sw=5)
    return doc.text()


def loose_binding():
    """28 松散的装订线: the notebook open at its middle, the binding thread gone slack, leaves only lying in it."""
    doc = card()
    cover = poly([(24, 92), (150, 80), (276, 92), (282, 252), (150, 242), (18, 252)])
    shadow(doc, cover)
    cel(doc, cover, ("#7a4a2a", "#4a2a16"), ofs=6)
    left = "M34 96Q92 84 150 96L150 236Q92 226 30 240Z"
    right = "M150 96Q208 84 266 96L270 240Q208 226 150 236Z"
    flat(doc, left, OLDPAPER[0], sw=2.2, line="#5a4a34")
    flat(doc, right, "#efdcb2", sw=2.2, line="#5a4a34")
    writing(doc, 46, 118, 138, 6, gap=18, seed=141, color="#3a2a2a", sw=2)
    writing(doc, 162, 118, 254, 6, gap=18, seed=142, color="#3a2a2a", sw=2)
    # A leaf slipping out of the gutter, loose.
    leaf_ = poly([(150, 100), (196, 36), (262, 62), (214, 126)])
    shadow(doc, leaf_, 5, 6, 0.35)
    flat(doc, leaf_, "#f4e6c2", sw=2.2, line="#5a4a34")
    writing(doc, 196, 64, 236, 3, gap=14, seed=143, color="#3a2a2a", sw=1.8, a=35)
    # The gutter's stitching: holes, and the thread slack between them, its end hanging out.
    doc.path("M150 96L150 236", stroke="#5a4a34", sw=3)
    for y in (116, 150, 184, 218):
        doc.ellipse(150, y, 4, 4, INK)
    thread = "M150 116C164 126 136 140 150 150C166 160 134 172 150 184C160 194 140 208 150 218C170 236 196 236 200 262C204 280 186 286 176 276"
    doc.path(thread, stroke=INK, sw=5)
    doc.path(thread, stroke="#f2ead4", sw=3)
    return doc.text()


def earphones():
    """29 白若溪的耳机: her white earphones, the cord in loose loops, dropped under the window sill."""
    doc = card()
    floor_shadow(doc, 150, 250, 100, 12)
    cord = "M104 128C70 160 80 220 140 232C210 244 250 200 224 160C204 130 160 150 170 190C178 220 230 230 250 260"
    doc.path(cord, stroke=INK, sw=7)
    doc.path(cord, stroke="#f4f2ec", sw=4)
    doc.path("M104 128L120 92M104 128L72 96", stroke=INK, sw=7)
    doc.path("M104 128L120 92M104 128L72 96", stroke="#f4f2ec", sw=4)
    for cx, cy, a in ((124, 76, 20), (66, 82, -30)):
        doc.add(f'<g transform="rotate({a} {cx} {cy})">')
        cel(doc, ell(cx, cy, 20, 24), ("#fbfaf6", "#c8c4bc"), ofs=5)
        doc.ellipse(cx, cy - 6, 10, 8, "#8a8a94", stroke=INK, sw=1.6)
        cel(doc, rbox(cx - 6, cy + 14, 12, 24, 5), ("#fbfaf6", "#c8c4bc"), ofs=3, sw=2)
        doc.add("</g>")
    cel(doc, rbox(238, 252, 20, 30, 4), ("#e8e6e0", "#a8a49c"), ofs=3, sw=2)
    doc.path("M244 282L244 292M252 282L252 292", stroke=SILVER[0], sw=3)
    return doc.text()


def burnt_corner():
    """30 烧焦的信封角: the corner of an envelope from the toilet's bin, charred, the committee's name left."""
    doc = card()
    r = Rand(13)
    edge = []
    for k in range(14):
        t = k / 13
        x = 270 - t * 220 + (r() - 0.5) * 16
        y = 40 + t * 210 + (r() - 0.5) * 16
        edge.append((x, y))
    pts = [(40, 250), (40, 80)] + [(270 - 0 * 1, 40)] + edge[1:]
    pts = [(36, 44), (268, 44)] + edge[1:-1] + [(36, 256)]
    d = sheet(doc, pts, mat=("#f0e6cc", "#cdbd96"))
    cid = doc.clip(d)
    # Scorch: a brown band along the burnt edge, black at the very edge, ember orange in it.
    doc.path(poly(pts[1:-1] + [(36, 256)][:0]), stroke="#5a3414", sw=46, opacity=0.55, clip=cid)
    doc.path(poly(pts[1:-1], closed=False), stroke="#1a100a", sw=16, clip=cid)
    doc.path(poly(pts[1:-1], closed=False), stroke="#e0702a", sw=3, opacity=0.85)
    doc.path("M36 44L268 44M36 44L36 256", stroke="#5a4a34", sw=2.4)
    leaf(doc, 70, 82, 16)
    writing(doc, 94, 80, 200, 1, seed=131, color=GREENC[1], sw=3.2, short_last=False, clip=cid)
    writing(doc, 56, 120, 160, 2, gap=18, seed=132, sw=2.2, clip=cid)
    for x, y, s in ((220, 210), (250, 170), (190, 250))[:0]:
        pass
    for x, y in ((222, 214), (248, 178), (196, 262)):
        doc.path(f"M{x} {y}l8 -3l4 6l-7 4Z", fill="#2a2420", opacity=0.85)
    return doc.text()


PICTURES = {
    "ItemL21": upper_half, "ItemL22": laptop, "ItemL23": committee_email, "ItemL24": unsent_letter, "ItemL25": torch,
    "ItemL26": lower_half, "ItemL27": study_key, "ItemL28": loose_binding, "ItemL29": earphones, "ItemL30": burnt_corner,
}
