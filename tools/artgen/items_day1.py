# Items 1-10: what the stairhead, her room, the library and the keys give on the first day.
from items_base import *


def stair_rod():
    """1 松动的铜压条: the brass rod across the top step's red carpet, its screw rusted through."""
    doc = card()
    # The top step seen from above the stairwell: the tread, the nosing and the riser below it, carpeted.
    tread = poly([(14, 112), (286, 70), (286, 150), (14, 194)])
    riser = poly([(14, 194), (286, 150), (286, 236), (14, 282)])
    cel(doc, tread, ("#b0364a", "#7a1e2e"), ofs=10)
    cel(doc, riser, ("#5a1422", "#3a0c16"), ofs=8)
    doc.path("M14 194L286 150", stroke="#e86a7a", sw=4, opacity=0.6)
    doc.path("M14 128L286 86", stroke=GOLD, sw=3, opacity=0.5)
    doc.path("M14 250L286 204", stroke=GOLD, sw=3, opacity=0.35)
    floor = poly([(14, 282), (286, 236), (286, 296), (14, 296)])
    flat(doc, floor, "#3d2619", sw=2)
    # The rod across the nosing, its right end sprung up where the screw broke.
    rod = "M24 198L232 162Q258 156 268 132L278 138Q272 168 240 176L28 212Q18 206 24 198Z"
    shadow(doc, rod, 4, 12, 0.55)
    cel(doc, rod, BRASS, ofs=4)
    shine(doc, "M34 200L230 166", sw=3, opacity=0.7)
    for x, y in ((60, 200), (146, 185)):
        doc.ellipse(x, y, 7, 7, BRASS[1], stroke=INK, sw=2)
        doc.path(f"M{x - 4} {y}L{x + 4} {y}", stroke=INK, sw=2)
    # The broken screw left standing in the wood under the lifted end.
    doc.ellipse(246, 186, 11, 6, "#2a1a12", stroke=INK, sw=2)
    doc.path("M240 186L242 170L248 166L252 172L252 186Z", fill=RUST[0], stroke=INK, sw=2)
    doc.path("M242 176L251 174M242 181L252 179", stroke=RUST[1], sw=1.6)
    return doc.text()


def grey_button():
    """2 灰色的纽扣: a grey cardigan button with its thread still in it, on the carpet's edge."""
    doc = card()
    floor_shadow(doc, 150, 214, 92, 20)
    doc.path("M150 148C120 120 92 110 66 122C48 130 44 150 60 158", stroke="#6e6a78", sw=4)
    doc.path("M150 150C170 128 196 116 214 126", stroke="#6e6a78", sw=3.5)
    d = circle(150, 160, 74)
    cel(doc, d, ("#9a96a2", "#5e5a68"), ofs=12)
    doc.ellipse(150, 160, 54, 54, "none", stroke="#5e5a68", sw=5)
    doc.ellipse(150, 160, 54, 54, "none", stroke=INK, sw=1.4, opacity=0.6)
    for dx, dy in ((-16, -16), (16, -16), (-16, 16), (16, 16)):
        doc.ellipse(150 + dx, 160 + dy, 9, 9, "#2a2632", stroke=INK, sw=2)
    doc.path("M134 144L166 176M166 144L134 176", stroke="#d8d4de", sw=3)
    doc.path("M166 176C182 204 176 232 196 250", stroke="#d8d4de", sw=3)
    shine(doc, "M96 128Q110 100 142 94", sw=6, opacity=0.45)
    # Soil from the flower pot it fell into.
    for x, y, r in ((112, 206, 5), (186, 196, 4), (200, 214, 6), (96, 182, 3), (172, 222, 3)):
        doc.ellipse(x, y, r, r * 0.8, "#4a3020", stroke=INK, sw=1)
    return doc.text()


def candlestick():
    """3 熄灭的烛台: a brass candlestick, the candle burnt half down and out, its wax run over."""
    doc = card()
    pool = "M60 236C70 214 120 218 150 222C196 226 248 214 252 236C256 258 196 264 150 262C100 262 52 258 60 236Z"
    doc.path(pool, fill=WAX[1], stroke="#8c7a52", sw=2)
    doc.path("M78 238C100 228 150 236 206 230", stroke="#ffffff", sw=3, opacity=0.6)
    base = "M92 236C92 218 124 212 150 212C176 212 208 218 208 236C208 248 180 252 150 252C120 252 92 248 92 236Z"
    cel(doc, base, BRASS, ofs=6)
    stem = "M138 214L136 150L164 150L162 214Z"
    cel(doc, stem, BRASS, ofs=5)
    doc.ellipse(150, 182, 20, 8, BRASS[0], stroke=INK, sw=2.4)
    cup = "M112 150C112 136 130 130 150 130C170 130 188 136 188 150C188 158 170 162 150 162C130 162 112 158 112 150Z"
    cel(doc, cup, BRASS, ofs=5)
    candle = "M130 144L130 86C130 80 170 80 170 86L170 144Z"
    cel(doc, candle, WAX, ofs=7)
    doc.ellipse(150, 86, 20, 6, "#fffdf4", stroke=INK, sw=2)
    doc.path("M132 98Q126 118 130 132M168 104Q176 126 172 150", stroke=WAX[1], sw=5)
    doc.path("M150 84L150 70", stroke=INK, sw=3)  # the wick, black: out since the night
    shine(doc, "M118 232Q130 220 148 218", sw=3, opacity=0.7)
    shine(doc, "M140 148L140 200", sw=2.5, opacity=0.5)
    return doc.text()


def her_planner():
    """4 白若溪的记事本: her pocket planner open at yesterday, one line circled in red."""
    doc = card()
    cover = poly([(40, 70), (262, 58), (272, 242), (48, 254)])
    shadow(doc, cover)
    cel(doc, cover, WHITEC, ofs=8, line="#5a4a34")
    left = poly([(54, 80), (152, 76), (156, 238), (60, 244)])
    right = poly([(152, 76), (252, 70), (260, 232), (156, 238)])
    flat(doc, left, PAPERC[0], sw=2, line="#8c7a52")
    flat(doc, right, "#f8f0dc", sw=2, line="#8c7a52")
    doc.path("M152 76L156 238", stroke="#8c7a52", sw=3)
    ruled(doc, 66, 104, 146, 8, 16, color="#c8b892")
    writing(doc, 68, 100, 140, 4, gap=16, seed=4)
    writing(doc, 166, 98, 240, 2, gap=16, seed=5)
    writing(doc, 168, 150, 236, 1, gap=16, seed=6, color=HANDINK, sw=2.8)
    doc.ellipse(202, 148, 46, 16, "none", stroke=REDINK, sw=3)
    writing(doc, 166, 186, 240, 3, gap=16, seed=7, opacity=0.5)
    doc.path("M222 58L226 40L236 58Z", fill=REDC[0], stroke=INK, sw=1.6)
    doc.path("M230 70L238 250", stroke=REDC[0], sw=4)
    return doc.text()


def blister_pack():
    """5 空了两格的药板: two pockets cut from a sleeping pills' strip with scissors, both pressed out."""
    doc = card()
    pts = box(82, 96, 136, 112, -12)
    shadow(doc, poly(pts))
    cel(doc, poly(pts), SILVER, ofs=6)
    doc.add('<g transform="rotate(-12 150 152)">')
    for c in range(2):
        x, y = 118 + c * 64, 152
        doc.ellipse(x, y, 22, 32, "#5a5e6a", stroke=INK, sw=2.4)
        # the foil torn open where the pill was pressed through
        doc.path(f"M{x - 14} {y - 14}L{x - 3} {y + 3}L{x - 12} {y + 16}M{x + 14} {y - 10}L{x + 3} {y + 6}L{x + 12} {y + 18}",
                 stroke="#e8ecf4", sw=2.4)
    doc.path("M150 98L150 206", stroke="#8c93a4", sw=2)  # the perforation between the two
    # the straight cut edges, left and right
    doc.path("M82 96L82 208M218 96L218 208", stroke="#5a5e6a", sw=2.4)
    doc.add("</g>")
    return doc.text()


def cufflink():
    """6 银色袖扣: a silver cufflink with the family's character engraved on its face."""
    doc = card()
    floor_shadow(doc, 150, 232, 90, 18)
    post = "M180 174L224 208L214 222L170 190Z"
    cel(doc, post, SILVER, ofs=4)
    bar = "M200 220L252 196L258 208L206 232Z"
    cel(doc, bar, SILVER, ofs=4)
    face = ell(140, 140, 82, 70)
    cel(doc, face, SILVER, ofs=12)
    doc.path(ell(140, 140, 62, 52), fill="none", stroke="#8c93a4", sw=4)
    # The engraved 陆: the ear radical and the strokes beside it.
    doc.path("M104 104L104 176M104 104Q124 106 120 122Q116 132 106 134Q126 138 122 156Q118 166 106 164"
             "M132 118L176 118M154 100L154 132M136 132L172 132M140 144L140 170L168 170L168 144M154 138L154 176",
             stroke="#4a5060", sw=5)
    shine(doc, "M78 118Q90 84 130 74", sw=6, opacity=0.7)
    return doc.text()


def business_card():
    """7 收藏家的名片: the collector's card, turned to show the pencilled price note on its back."""
    doc = card()
    back = box(70, 70, 190, 112, 10)
    flat(doc, poly(back), "#e8e0cc", sw=2.2, line="#5a4a34")
    doc.add('<g transform="rotate(10 165 126)">')
    rect(doc, 70, 70, 190, 22, "#5a1a22")
    writing(doc, 90, 124, 230, 3, gap=18, seed=11, color="#6a6470", sw=2.4)
    doc.add("</g>")
    front = box(40, 130, 200, 118, -8)
    sheet(doc, front, mat=("#fbf7ee", "#ddd4c0"))
    doc.add('<g transform="rotate(-8 140 189)">')
    rect(doc, 40, 130, 200, 26, "#5a1a22")
    rect(doc, 40, 156, 200, 4, GOLD)
    # The firm's mark: an open book in gold.
    doc.path("M60 190Q74 180 88 190L88 222Q74 212 60 222ZM88 190Q102 180 116 190L116 222Q102 212 88 222Z",
             fill=GOLD, stroke="#5a4a34", sw=2)
    writing(doc, 130, 188, 226, 1, seed=12, color="#2a2230", sw=4)
    writing(doc, 130, 212, 222, 2, gap=14, seed=13, color="#6a6470", sw=2)
    doc.add("</g>")
    return doc.text()


def translation():
    """8 顾清澜的译稿: her night's translation on grid paper, times noted in the margin, her blue pen."""
    doc = card()
    under = box(56, 48, 196, 220, 6)
    sheet(doc, under)
    top = box(44, 54, 196, 220, -4)
    d = sheet(doc, top)
    cid = doc.clip(d)
    doc.add('<g transform="rotate(-4 142 164)">')
    grid = "".join(f"M{x} 84L{x} 262" for x in range(80, 240, 16)) + "".join(f"M80 {y}L224 {y}" for y in range(84, 270, 18))
    doc.path(grid, stroke="#7aa88a", sw=1.2, opacity=0.75)
    writing(doc, 84, 96, 220, 9, gap=18, seed=21, color="#2a4a7a", sw=2.2)
    doc.path("M50 84L76 84M50 90L70 90", stroke=REDINK, sw=2.5)
    doc.path("M50 178L76 178M50 184L70 184", stroke=REDINK, sw=2.5)
    doc.add("</g>")
    pen = "M196 250L262 120L276 128L210 258Z"
    shadow(doc, pen, 6, 8)
    cel(doc, pen, BLUEC, ofs=4)
    doc.path("M196 250L188 272L210 258Z", fill=GOLD, stroke=INK, sw=2)
    doc.path("M256 132L268 138", stroke=GOLD, sw=5)
    return doc.text()


def stopped_watch():
    """9 停走的手表: her wristwatch, the glass cracked, stopped at five past one."""
    doc = card()
    floor_shadow(doc, 150, 244, 70, 10)
    cel(doc, "M130 100L128 30Q128 20 138 20L162 20Q172 20 172 30L170 100Z", ("#d8b8a0", "#a88670"), ofs=5, sw=2.4)
    cel(doc, "M130 210L128 272Q128 282 138 282L162 282Q172 282 172 272L170 210Z", ("#d8b8a0", "#a88670"), ofs=5, sw=2.4)
    for y in (220, 240, 260):
        doc.ellipse(150, y, 3, 3, "#6a4a3a")
    case = circle(150, 156, 68)
    cel(doc, case, ("#e2c07a", "#9a7436"), ofs=8)
    doc.ellipse(150, 156, 54, 54, "#fbf5e6", stroke=INK, sw=2.4)
    for k in range(12):
        a = math.radians(k * 30)
        doc.path(f"M{f(150 + 46 * math.sin(a))} {f(156 - 46 * math.cos(a))}L{f(150 + 40 * math.sin(a))} {f(156 - 40 * math.cos(a))}",
                 stroke=INK, sw=3 if k % 3 == 0 else 1.6)
    # Five past one: the hour hand just past 1, the minute hand on 1.
    ha, ma = math.radians(32.5), math.radians(30)
    doc.path(f"M150 156L{f(150 + 26 * math.sin(ha))} {f(156 - 26 * math.cos(ha))}", stroke=INK, sw=5)
    doc.path(f"M150 156L{f(150 + 40 * math.sin(ma))} {f(156 - 40 * math.cos(ma))}", stroke=INK, sw=3)
    doc.ellipse(150, 156, 4, 4, INK)
    doc.path("M112 120L142 150L134 176L160 196M142 150L178 132L196 142M142 150L120 182", stroke="#7a8aa0", sw=2)
    doc.ellipse(218, 156, 8, 10, ("#e2c07a"), stroke=INK, sw=2)
    shine(doc, "M106 128Q118 104 144 98", sw=5, opacity=0.6)
    return doc.text()


def library_key():
    """10 藏书室的备用钥匙: the library's spare brass key on a ring, its paper tag tied on."""
    doc = card()
    doc.ellipse(88, 96, 34, 34, "none", stroke=SILVER[1], sw=8)
    doc.ellipse(88, 96, 34, 34, "none", stroke=SILVER[0], sw=4)
    key_shape(doc, 104, 140, 130, 32, BRASS, a=18)
    tag = poly([(58, 150), (110, 150), (118, 166), (110, 236), (58, 236)])
    doc.path("M92 122Q104 140 96 160", stroke="#c8b892", sw=2.5)
    shadow(doc, tag)
    cel(doc, tag, OLDPAPER, ofs=6, sw=2.4, line="#5a4a34")
    doc.ellipse(96, 164, 5, 5, "#2b2436", stroke="#5a4a34", sw=1.6)
    writing(doc, 66, 188, 104, 3, gap=14, seed=31, color=HANDINK, sw=2.6, short_last=False)
    return doc.text()


PICTURES = {
    "ItemL1": stair_rod, "ItemL2": grey_button, "ItemL3": candlestick, "ItemL4": her_planner, "ItemL5": blister_pack,
    "ItemL6": cufflink, "ItemL7": business_card, "ItemL8": translation, "ItemL9": stopped_watch, "ItemL10": library_key,
}
