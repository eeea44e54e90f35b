# Items 31-40: the sale, the quarrel on the recorder and what the rooms give on day 4.
from items_base import *


def deed(doc, pts, seed, a, stamp=True, mat=("#fbf8ee", "#d8d0ba")):
    """A formal document: a ruled heading, clauses, a signature and a red seal."""
    sheet(doc, pts, mat=mat)
    cx = sum(p[0] for p in pts) / 4
    cy = sum(p[1] for p in pts) / 4
    doc.add(f'<g transform="rotate({a} {f(cx)} {f(cy)})">')
    x0, y0 = cx - 86, cy - 104
    writing(doc, x0 + 52, y0 + 24, x0 + 124, 1, seed=seed, sw=3.4, color="#1a1420", short_last=False)
    doc.path(f"M{f(x0 + 14)} {f(y0 + 38)}L{f(x0 + 158)} {f(y0 + 38)}", stroke="#8c7a52", sw=1.6)
    writing(doc, x0 + 16, y0 + 60, x0 + 158, 6, gap=16, seed=seed + 1, sw=2)
    doc.path(f"M{f(x0 + 84)} {f(y0 + 186)}L{f(x0 + 158)} {f(y0 + 186)}", stroke="#5a4a34", sw=1.4)
    doc.path(f"M{f(x0 + 88)} {f(y0 + 182)}c8 -16 14 6 22 -6c6 -10 12 8 22 -2", stroke="#1d2a6a", sw=3)
    if stamp:
        seal(doc, x0 + 130, y0 + 176, 17)
    doc.add("</g>")


def sale_intent():
    """31 买卖意向书: the letter of intent to sell every manuscript, already signed and sealed by him."""
    doc = card()
    deed(doc, box(64, 38, 172, 224, -5), 141, -5)
    pen = "M206 266L270 176L282 186L218 274Z"
    shadow(doc, pen, 5, 7)
    cel(doc, pen, YELLOWC, ofs=4)
    doc.path("M206 266L198 286L218 274Z", fill=GOLD, stroke=INK, sw=2)
    doc.path("M262 190L276 200", stroke=GOLD, sw=5)
    return doc.text()


def collector_letter():
    """32 周先生的来信: the collector's letter, its envelope behind it with a foreign stamp and postmark."""
    doc = card()
    env = box(70, 40, 200, 130, 8)
    sheet(doc, env, mat=("#e8dcc0", "#c0ae86"))
    doc.add('<g transform="rotate(8 170 105)">')
    rect(doc, 220, 52, 34, 40, "#5a8a6a", stroke="#f2e8d2", sw=3)
    doc.ellipse(226, 86, 22, 22, "none", stroke="#3a3040", sw=2, opacity=0.7)
    doc.path("M196 76Q210 70 224 76T252 76M196 86Q210 80 224 86T252 86", stroke="#3a3040", sw=1.6, opacity=0.7)
    doc.add("</g>")
    pts = box(36, 96, 190, 176, -6)
    sheet(doc, pts, mat=("#fbf8ee", "#d8d0ba"))
    doc.add('<g transform="rotate(-6 131 184)">')
    rect(doc, 36, 96, 190, 28, "#5a1a22")
    doc.path("M52 104Q60 98 68 104L68 118Q60 112 52 118ZM68 104Q76 98 84 104L84 118Q76 112 68 118Z", fill=GOLD)
    writing(doc, 52, 146, 212, 5, gap=17, seed=151, sw=2.2)
    doc.path("M52 200L210 200", stroke=REDINK, sw=2.6, opacity=0.8)
    doc.add("</g>")
    return doc.text()


def french_letter():
    """33 陆鹤年的法文信: an old airmail letter in his hand, her blue slip with the one translated line on it."""
    doc = card()
    pts = box(40, 40, 210, 180, 6)
    d = sheet(doc, pts, mat=("#f0e4c4", "#c8b486"))
    cid = doc.clip(d)
    # The airmail border, red and blue bars.
    doc.add('<g transform="rotate(6 145 130)">')
    dd = ""
    for k in range(22):
        x = 40 + k * 20
        dd += f"M{x} 40l10 0l-10 10l-10 0Z"
    doc.path(dd, fill=REDC[0], clip=cid)
    doc.path(dd, fill=BLUEC[0], clip=cid, extra='transform="translate(10 0)"')
    writing(doc, 58, 76, 232, 7, gap=17, seed=161, color="#3a2a4a", sw=2)
    doc.add("</g>")
    slip = box(120, 178, 150, 74, -9)
    sheet(doc, slip, mat=("#dceaf6", "#a8c4dc"))
    doc.add('<g transform="rotate(-9 195 215)">')
    writing(doc, 134, 204, 256, 2, gap=20, seed=162, color="#1d3a70", sw=2.8)
    doc.path("M132 232L258 232", stroke=BLUEC[1], sw=2)
    doc.add("</g>")
    return doc.text()


def scissors():
    """34 厨房的剪刀: the kitchen scissors, black tape stuck to the blade."""
    doc = card()
    doc.add('<g transform="rotate(-32 150 150)">')
    floor_shadow(doc, 150, 200, 120, 14)
    b1 = "M136 140L270 116Q284 116 282 128L146 162Z"
    b2 = "M140 150L280 172Q282 184 270 184L140 170Z"
    cel(doc, b2, SILVER, ofs=4)
    cel(doc, b1, SILVER, ofs=4)
    doc.ellipse(148, 152, 7, 7, "#5a5e6a", stroke=INK, sw=2)
    for cy, c in ((122, ("#2f7a5a", "#11503a")), (182, ("#2f7a5a", "#11503a"))):
        h = ell(86, cy, 44, 24)
        cel(doc, h, c, ofs=6)
        doc.ellipse(86, cy, 28, 12, "#1c1926", stroke=INK, sw=2)
    doc.path("M128 130L146 148M128 176L146 158", stroke=INK, sw=8)
    doc.path("M128 130L146 148M128 176L146 158", stroke="#2f7a5a", sw=5)
    tape = "M206 118L236 114L240 186L210 184Z"
    flat(doc, tape, "#1a1a1e", sw=2)
    doc.path("M236 114L250 108L244 124Z", fill="#1a1a1e", stroke=INK, sw=1.4)
    shine(doc, "M160 150L270 136", sw=2.4, opacity=0.7)
    doc.add("</g>")
    return doc.text()


def recorder():
    """35 白若溪的录音笔: her slim voice recorder, the red light on, the quarrel's wave on its screen."""
    doc = card()
    doc.add('<g transform="rotate(-20 150 150)">')
    floor_shadow(doc, 150, 266, 60, 12)
    body = rbox(106, 30, 88, 240, 30)
    cel(doc, body, ("#3a3a44", "#1c1c24"), ofs=10)
    doc.path("".join(f"M{x} 50L{x} 80" for x in range(124, 180, 8)), stroke="#5a5a66", sw=3)
    scr = rbox(118, 96, 64, 70, 6)
    doc.path(scr, fill="#1a3a3a", stroke=INK, sw=2)
    wave = "M122 131" + "".join(f"L{124 + k * 3} {131 + (12 if k % 2 else -12) * (0.3 + ((k * 7) % 5) / 6)}" for k in range(19))
    doc.path(wave, stroke="#7af0c8", sw=2)
    doc.ellipse(150, 196, 16, 16, "#cc2a2a", stroke=INK, sw=2.4)
    doc.ellipse(146, 192, 5, 5, "#ff9a9a")
    for y in (226, 248):
        rect(doc, 134, y, 32, 12, "#5a5a66", stroke=INK, sw=1.6, rx=5)
    shine(doc, "M116 60L116 250", sw=4, opacity=0.35)
    doc.add("</g>")
    glow_c = doc.rad([(0, "#ff4040", 0.6), (1, "#ff4040", 0)], 166, 200, 30)
    doc.ellipse(166, 200, 30, 30, glow_c)
    return doc.text()


def diary():
    """36 唐小棠的日记: her pink diary with its little strap; she wrote down everyone's times that night."""
    doc = card()
    book_block(doc, 50, 50, 190, 210, PINKC, a=-6)
    doc.add('<g transform="rotate(-6 145 155)">')
    doc.path(rbox(70, 66, 152, 176, 10), stroke="#fbe6f4", sw=2.5, opacity=0.8)
    # A clock-face sticker on the cover and a heart under it.
    doc.ellipse(146, 136, 36, 36, "#fffaf0", stroke=INK, sw=2.4)
    doc.path("M146 136L146 112M146 136L162 144", stroke=INK, sw=3)
    doc.path("M146 206C130 190 132 178 142 180Q146 182 146 188Q146 182 150 180C160 178 162 190 146 206Z", fill="#fff0f8", stroke=INK, sw=2)
    cel(doc, rbox(226, 120, 36, 40, 6), ("#a2438c", "#6a2058"), ofs=3, sw=2.2)
    doc.ellipse(246, 140, 6, 6, BRASS[0], stroke=INK, sw=1.6)
    doc.add("</g>")
    return doc.text()


def shirt():
    """37 陆明远的衬衫: his white shirt, folded, one cuff with its silver link, the other cuff's hole empty."""
    doc = card()
    body = poly([(56, 70), (244, 70), (250, 250), (50, 250)])
    shadow(doc, body)
    cel(doc, body, ("#f6f6f2", "#c8c8c0"), ofs=10)
    doc.path("M110 64Q150 50 190 64Q150 80 110 64Z", fill="#8c8c84", stroke=INK, sw=2)
    for side in (-1, 1):
        collar = f"M150 72L{150 + side * 42} 60L{150 + side * 34} 108L{150 + side * 4} 90Z"
        cel(doc, collar, ("#ffffff", "#c8c8c0"), ofs=4)
    doc.path("M150 110L150 250", stroke="#a8a8a0", sw=2)
    for y in (132, 172, 212):
        doc.ellipse(150, y, 5, 5, "#e8e8e0", stroke=INK, sw=1.4)
    for cx, link in ((96, True), (204, False)):
        cuff = rbox(cx - 40, 192, 80, 46, 8)
        cel(doc, cuff, ("#ffffff", "#c8c8c0"), ofs=5)
        doc.ellipse(cx + 20, 214, 7, 4, "#5a5a60", stroke=INK, sw=1.6)
        if link:
            doc.ellipse(cx + 20, 214, 13, 13, SILVER[0], stroke=INK, sw=2.4)
            doc.ellipse(cx + 18, 212, 5, 5, "#ffffff", opacity=0.7)
    # The buttonhole torn open where the link was pulled out.
    doc.path("M218 206L222 212L217 216L223 222", stroke="#5a5a60", sw=2)
    doc.ellipse(224, 214, 20, 20, "none", stroke=REDINK, sw=3)
    return doc.text()


def medicine_list():
    """38 叶知夏的药品清单: her list of what she brought; the sleeping pills two short, a note beside them."""
    doc = card()
    pad = box(56, 36, 188, 232, 3)
    sheet(doc, pad, mat=("#f4fbf4", "#c4d8c4"))
    doc.add('<g transform="rotate(3 150 152)">')
    rect(doc, 56, 36, 188, 22, GREENC[0])
    for x in range(70, 240, 16):
        doc.ellipse(x, 47, 4, 4, "#0c3a1c")
    for i in range(6):
        y = 88 + i * 30
        doc.ellipse(78, y - 4, 9, 6, "#ffffff", stroke=INK, sw=1.6)
        doc.path(f"M72 {y - 4}L84 {y - 4}", stroke="#a0a6b4", sw=1.2)
        writing(doc, 96, y, 214, 1, seed=171 + i, sw=2.2)
        if i != 3:
            doc.path(f"M218 {y - 6}L224 {y}L236 {y - 12}", stroke=GREENC[1], sw=3)
    doc.ellipse(150, 174, 90, 16, "none", stroke=REDINK, sw=2.6)
    writing(doc, 150, 202, 236, 1, seed=178, color=REDINK, sw=2.4, short_last=False)
    doc.add("</g>")
    return doc.text()


def code_slip():
    """39 保险箱的密码纸: a slip kept in a book, four numbers on it: the safe's combination."""
    doc = card()
    book_block(doc, 40, 120, 220, 120, ("#5a3a5a", "#34203a"), depth=18, a=-4)
    slip = [(90, 40), (200, 50), (196, 170), (86, 160)]
    sheet(doc, slip, mat=("#fbf5e2", "#d8cca8"))
    doc.add('<g transform="rotate(5 143 105)">')
    for k in range(4):
        rect(doc, 100 + k * 24, 76, 20, 38, "none", stroke="#a89068", sw=1.4)
    doc.add("</g>")
    doc.add('<g transform="rotate(5 143 105)">')
    digits(doc, "1987", 104, 82, 12, 26, "#5a5a64", sw=3.4, gap=12, opacity=0.9)
    doc.add("</g>")
    return doc.text()


def seating_plan():
    """40 餐厅的座位图: her drawing of where everyone was that night, a coloured mark for each of us."""
    doc = card()
    sheet(doc, box(30, 36, 240, 228, -3), mat=("#fbf8ee", "#d8d0ba"))
    doc.add('<g transform="rotate(-3 150 150)">')
    grid = "".join(f"M{x} 50L{x} 250" for x in range(46, 262, 20)) + "".join(f"M40 {y}L262 {y}" for y in range(56, 262, 20))
    doc.path(grid, stroke="#b8c8d8", sw=0.8, opacity=0.7)
    # The house in three boxes, one per floor, and each person's mark where they said they were.
    for k, y in enumerate((60, 126, 192)):
        rect(doc, 56, y, 190, 54, "none", stroke="#3a3040", sw=2.4)
        doc.path(f"M{56 + 64} {y}L{56 + 64} {y + 54}M{56 + 128} {y}L{56 + 128} {y + 54}", stroke="#3a3040", sw=1.4)
        writing(doc, 36, y + 30, 50, 1, seed=181 + k, sw=2, short_last=False)
    marks = [(88, 87, "#C12B27"), (214, 219, "#2CA6E0"), (152, 87, "#787107"), (88, 153, "#048E3B"),
             (214, 153, "#DA61BF"), (152, 219, "#FFFFCC"), (88, 219, "#999999")]
    for x, y, c in marks:
        doc.ellipse(x, y, 13, 13, c, stroke=INK, sw=2.2)
    doc.path("M152 219L214 219", stroke=REDINK, sw=2, opacity=0.6)
    doc.add("</g>")
    return doc.text()


PICTURES = {
    "ItemL31": sale_intent, "ItemL32": collector_letter, "ItemL33": french_letter, "ItemL34": scissors, "ItemL35": recorder,
    "ItemL36": diary, "ItemL37": shirt, "ItemL38": medicine_list, "ItemL39": code_slip, "ItemL40": seating_plan,
}
