# Items 51-60: the evidence laid out on the last morning.
from items_base import *
from items_day3 import page_half
from items_day4 import deed
from items_day5 import broken_screw


def manuscript_book():
    """51 陆鹤年的手稿本: his handwritten notebook, old brown leather, a ribbon; its binding has come loose,
    leaves stand out of the block and the thread trails from the spine."""
    doc = card()
    # loose leaves standing out of the block (drawn first: the book covers all but their edges)
    for k, (y, w) in enumerate(((92, 34), (158, 26))):
        pts = rot([(226, y), (240 + w, y - 4), (242 + w, y + 40), (228, y + 44)], 4, 144, 152)
        flat(doc, poly(pts), "#efe0b8" if k else OLDPAPER[0], sw=2, line="#5a4a34")
    book_block(doc, 46, 44, 196, 216, ("#7a4a2a", "#4a2a16"), pages=OLDPAPER, depth=18, a=4)
    doc.add('<g transform="rotate(4 144 152)">')
    doc.path(rbox(68, 62, 160, 180, 8), stroke=GOLD, sw=2.4, opacity=0.8)
    doc.path(rbox(76, 70, 144, 164, 6), stroke=GOLD, sw=1, opacity=0.6)
    writing(doc, 112, 124, 186, 1, seed=261, color=GOLD, sw=4, short_last=False)
    doc.ellipse(148, 172, 16, 16, "none", stroke=GOLD, sw=2)
    doc.add("</g>")
    doc.path("M190 250L194 290L204 280L214 288L206 250", fill=REDC[0], stroke=INK, sw=2)
    # the binding thread, long come loose, trailing from the spine
    doc.path("M62 250C56 266 70 270 62 284C56 294 68 298 74 292", stroke="#e8dcc0", sw=3)
    doc.path("M62 250C56 266 70 270 62 284C56 294 68 298 74 292", stroke=INK, sw=1, opacity=0.5)
    return doc.text()


def joined_page():
    """52 拼好的第七页: page 7 whole again, its two halves joined along the tear with strips of tape."""
    doc = card()
    pts = box(50, 28, 200, 244, -2)
    d = sheet(doc, pts, mat=OLDPAPER)
    cid = doc.clip(d)
    doc.add('<g transform="rotate(-2 150 150)">')
    ruled(doc, 60, 52, 240, 12, 18, color="#a89068", opacity=0.5, clip=cid)
    writing(doc, 64, 48, 236, 6, gap=18, seed=271, color="#2a2030", sw=2.4)
    tear = torn(50, 250, 160, 3, amp=10)
    doc.path(poly(tear, closed=False), stroke="#5a4a34", sw=2.4)
    doc.path("M136 214C148 194 158 220 168 204C176 192 184 220 194 206C204 194 212 218 224 210", stroke="#1a1018", sw=4)
    writing(doc, 140, 240, 230, 1, seed=272, color="#2a2030", sw=2.4, short_last=False)
    for x in (70, 136, 202):
        rect(doc, x, 146, 34, 28, "#f8f4e0", opacity=0.55, stroke="#c8c0a0", sw=1)
    doc.add("</g>")
    return doc.text()


def bagged_screw():
    """53 铜压条的螺丝: the broken screw again, sealed in a small clear bag for the police, a label on it."""
    doc = card()
    bag = rbox(60, 52, 180, 210, 8)
    shadow(doc, bag, 6, 8, 0.3)
    doc.path(bag, fill="#dceaf6", opacity=0.25)
    broken_screw(doc, 148, 136, s=1.2, a=-24)
    doc.path(bag, fill="#ffffff", opacity=0.12, stroke="#e8f0f8", sw=2.6)
    rect(doc, 60, 52, 180, 20, "#e8f0f8", opacity=0.5)
    doc.path("M64 76L236 76", stroke="#c04040", sw=4)
    doc.path("M64 76L236 76", stroke="#f4f6fa", sw=1.4)
    label = box(80, 206, 140, 42)
    flat(doc, poly(label), "#fbfbf6", sw=2, line="#5a4a34")
    rect(doc, 80, 206, 140, 10, REDC[0])
    writing(doc, 90, 234, 208, 1, seed=281, sw=2.2, short_last=False)
    shine(doc, "M76 96L76 190", sw=6, opacity=0.45)
    shine(doc, "M224 100L214 160", sw=3, opacity=0.3)
    return doc.text()


def her_note():
    """54 白若溪的纸条: the note she slipped under my door, a page torn from her planner, folded twice."""
    doc = card()
    pts = [(58, 84), (246, 70), (252, 222), (62, 234)]
    d = sheet(doc, pts, mat=WHITEC)
    cid = doc.clip(d)
    doc.path("M58 84L62 234", stroke="#c8b892", sw=1)
    doc.path("M152 76L156 228", stroke="#c8b892", sw=2, clip=cid)
    doc.path("M154 76L158 228", stroke="#ffffff", sw=2, opacity=0.6, clip=cid)
    doc.path("M60 154L250 146", stroke="#c8b892", sw=2, clip=cid)
    for y in range(92, 234, 14):
        doc.ellipse(66, y, 3, 3, "#2b2436")
    writing(doc, 84, 118, 232, 2, gap=24, seed=291, color="#2a2030", sw=3.2)
    digits(doc, "1:00", 96, 176, 12, 24, "#2a2030", sw=3, gap=10)
    doc.path("M168 198L232 194", stroke="#2a2030", sw=2.6)
    return doc.text()


def certificate():
    """55 青萍奖的获奖证书: the prize certificate in its red folder, open, the gold duckweed emblem."""
    doc = card()
    folder = poly([(20, 64), (280, 64), (280, 240), (20, 240)])
    shadow(doc, folder)
    cel(doc, folder, REDC, ofs=8)
    doc.path("M150 64L150 240", stroke=REDC[1], sw=4)
    for x0 in (30, 160):
        flat(doc, poly(box(x0, 76, 110, 152)), "#fbf5e2", sw=2, line="#8a6a3a")
        doc.path(rbox(x0 + 6, 82, 98, 140, 4), stroke=GOLD, sw=2.4)
    leaf(doc, 85, 124, 26, color=GOLD, dark="#8a6a2c")
    writing(doc, 52, 178, 122, 2, gap=18, seed=301, color="#6a1a1a", sw=2.6)
    writing(doc, 180, 112, 252, 1, seed=302, color="#1a1420", sw=4, short_last=False)
    writing(doc, 176, 144, 254, 3, gap=16, seed=303, sw=2)
    seal(doc, 228, 200, 18)
    return doc.text()


def publishing_contract():
    """56 出版合同: the publisher's contract, several pages stapled, my name to sign, the pen beside it."""
    doc = card()
    for k in (2, 1):
        sheet(doc, box(62 + k * 6, 34 + k * 6, 170, 226, 4 + k * 2), lift=(k == 2))
    deed(doc, box(54, 32, 172, 226, -3), 311, -3, stamp=False, mat=("#fbfbf6", "#d8d8cc"))
    doc.add('<g transform="rotate(-3 140 145)">')
    rect(doc, 70, 40, 14, 4, "#8c93a4")
    doc.path("M140 210L220 210", stroke=REDINK, sw=2.4)
    doc.add("</g>")
    pen = "M196 268L268 178L280 188L208 278Z"
    shadow(doc, pen, 5, 7)
    cel(doc, pen, ("#2a2a34", "#121218"), ofs=4)
    doc.path("M196 268L188 288L208 278Z", fill=SILVER[0], stroke=INK, sw=2)
    doc.path("M262 192L274 202", stroke=SILVER[0], sw=4)
    return doc.text()


def bound_translation():
    """57 顾清澜的译稿（终稿）: the finished translation bound as a booklet, a blue cover and a label on it."""
    doc = card()
    book_block(doc, 58, 40, 180, 222, BLUEC, depth=12, a=-5)
    doc.add('<g transform="rotate(-5 148 151)">')
    for y in range(56, 250, 14):
        doc.ellipse(70, y, 4, 4, "#dceaf6", stroke=INK, sw=1.2)
    label = rbox(100, 80, 110, 70, 6)
    flat(doc, label, "#f4f6fa", sw=2, line="#1d3a60")
    writing(doc, 112, 106, 198, 2, gap=20, seed=321, color="#1d3a60", sw=2.8, short_last=False)
    doc.path("M104 200L206 200M104 214L176 214", stroke="#dceaf6", sw=2.4, opacity=0.7)
    doc.add("</g>")
    return doc.text()


def death_certificate():
    """58 叶知夏的死亡证明草稿: the draft of the death certificate: a black-ruled form, filled in in green ink."""
    doc = card()
    pts = box(48, 30, 204, 244, 3)
    sheet(doc, pts, mat=("#fbfbf6", "#d8d8cc"))
    doc.add('<g transform="rotate(3 150 152)">')
    rect(doc, 60, 42, 180, 220, "none", stroke="#1a1a1e", sw=3)
    writing(doc, 110, 64, 190, 1, seed=331, color="#1a1a1e", sw=4, short_last=False)
    for i in range(6):
        y = 84 + i * 28
        doc.path(f"M60 {y}L240 {y}", stroke="#1a1a1e", sw=1.4)
        doc.path(f"M112 {y}L112 {y + 28}", stroke="#1a1a1e", sw=1.2)
        writing(doc, 68, y + 18, 104, 1, seed=332 + i, color="#3a3a44", sw=1.8, short_last=False)
        writing(doc, 120, y + 18, 226, 1, seed=340 + i, color="#0a6a34", sw=2.2)
    doc.path("M120 262L230 220", stroke="#1a1a1e", sw=1, opacity=0)
    writing(doc, 150, 248, 230, 1, seed=350, color="#0a6a34", sw=3, short_last=False)
    doc.add("</g>")
    return doc.text()


def call_record():
    """59 唐小棠的通话记录: the call copied out by hand on a slip torn from her pink diary, to give to the
    police: the time 0:52 circled, "妈妈" beside a little receiver, and the eight minutes underneath."""
    doc = card()
    top = torn(56, 244, 62, 352, amp=6, step=14)
    pts = rot(top + [(250, 236), (50, 244)], -6, 150, 150)
    d = sheet(doc, pts, mat=("#fde3f1", "#e6b2d2"))
    cid = doc.clip(d)
    doc.add('<g transform="rotate(-6 150 150)">')
    ruled(doc, 50, 96, 250, 6, 26, color="#d890bc", opacity=0.6, clip=cid)
    doc.path("M80 62L80 244", stroke="#e46a8a", sw=1.6, opacity=0.6, clip=cid)
    # the time, large, circled in red
    digits(doc, "0:52", 96, 104, 20, 38, "#2a2030", sw=5, gap=12)
    doc.ellipse(146, 124, 66, 34, "none", stroke=REDINK, sw=3.4, extra='transform="rotate(-4 146 124)"')
    # a receiver and the name written after it
    doc.path("M98 180q3 -16 13 -16l5 6l-5 6q3 6 9 9l6 -5l6 5q0 9 -15 12q-16 -3 -19 -17Z", fill=PINKC[1], stroke=INK, sw=1.6)
    writing(doc, 138, 186, 222, 1, seed=353, color="#2a2030", sw=3, short_last=False)
    # eight minutes, underlined, and a small heart
    digits(doc, "8", 100, 210, 12, 22, "#2a2030", sw=3.4)
    writing(doc, 124, 226, 176, 1, seed=354, color="#2a2030", sw=2.6, short_last=False)
    doc.path("M100 240L182 240", stroke=REDINK, sw=2.4)
    doc.path("M214 214c-6 -8 -16 -2 -10 6l10 10l10 -10c6 -8 -4 -14 -10 -6Z", fill="#e46a8a", stroke=INK, sw=1.4)
    doc.add("</g>")
    return doc.text()


def resignation():
    """60 沈砚秋的辞职信: her letter of resignation as president, in a white envelope, her red pen on it."""
    doc = card()
    env = box(40, 110, 220, 140, 4)
    sheet(doc, env, mat=("#fbfbf6", "#d8d8cc"))
    letter = box(70, 36, 164, 150, -6)
    sheet(doc, letter, mat=("#fbf8ee", "#d8d0ba"))
    doc.add('<g transform="rotate(-6 152 111)">')
    writing(doc, 122, 62, 182, 1, seed=361, color="#1a1420", sw=4.4, short_last=False)
    writing(doc, 86, 92, 220, 4, gap=17, seed=362, sw=2.2)
    doc.add("</g>")
    front = poly([(40, 170), (260, 154), (264, 256), (44, 268)])
    cel(doc, front, ("#fbfbf6", "#d0d0c4"), ofs=5, sw=2.4, line="#5a4a34")
    doc.path("M40 170L152 220L260 154", stroke="#b8b8ac", sw=2.4)
    writing(doc, 126, 244, 176, 1, seed=363, color="#1a1420", sw=3.4, short_last=False)
    pen = "M60 290L244 200L252 212L70 300Z"
    cel(doc, pen, REDC, ofs=4)
    doc.path("M236 204L252 212", stroke=GOLD, sw=5)
    return doc.text()


PICTURES = {
    "ItemL51": manuscript_book, "ItemL52": joined_page, "ItemL53": bagged_screw, "ItemL54": her_note,
    "ItemL55": certificate, "ItemL56": publishing_contract, "ItemL57": bound_translation,
    "ItemL58": death_certificate, "ItemL59": call_record, "ItemL60": resignation,
}
