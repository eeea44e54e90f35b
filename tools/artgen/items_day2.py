# Items 11-20: the slipper in its two versions and what the bath, kitchen, dining room and rooms give on day 2.
from items_base import *

SLIPPER = ("#4a5a7a", "#2a3450")


def slipper_shape(doc, sole_fill, a=-14):
    """A guest slipper lying on its side, the sole turned towards the lamp; returns the sole's clip."""
    doc.add(f'<g transform="rotate({a} 150 160)">')
    floor_shadow(doc, 150, 236, 120, 18)
    upper = "M40 168C40 120 80 104 120 108L250 118C270 122 276 150 262 166L60 190C48 190 40 182 40 168Z"
    cel(doc, upper, SLIPPER, ofs=10)
    doc.path("M70 130C110 118 160 124 200 132", stroke="#6a7a9a", sw=3, opacity=0.8)
    doc.path("M60 150L240 150", stroke="#c9a45c", sw=2, opacity=0.5)
    sole = "M36 186C30 170 44 160 62 162L250 148C276 146 288 164 280 180C272 200 252 206 230 206L70 214C50 214 40 202 36 186Z"
    cid = cel(doc, sole, sole_fill, ofs=6)
    # The tread: waves across the sole.
    doc.path("".join(f"M{x} {176 - (x - 40) * 0.07}q6 5 0 10t0 10t0 10" for x in range(60, 262, 14)),
             stroke=INK, sw=1.8, opacity=0.5, clip=cid)
    return cid


def waxed_slipper():
    """11_1 沾蜡的拖鞋: the guest slipper, white wax pressed into its sole."""
    doc = card()
    cid = slipper_shape(doc, ("#7a6a5a", "#4a3e34"))
    wax = "M120 170C136 160 170 160 188 164C206 168 214 182 200 192C184 202 150 204 130 198C112 192 106 180 120 170Z"
    doc.path(wax, fill=WAX[0], stroke="#8c7a52", sw=2, clip=cid)
    doc.path("M132 178Q150 172 182 176M140 190Q160 186 190 186", stroke=WAX[1], sw=2.4, clip=cid)
    doc.ellipse(228, 178, 10, 6, WAX[0], stroke="#8c7a52", sw=1.6)
    doc.ellipse(88, 192, 8, 5, WAX[0], stroke="#8c7a52", sw=1.6)
    doc.add("</g>")
    return doc.text()


def washed_slipper():
    """11_2 洗净的拖鞋: the same slipper, its sole scalded clean, still steaming and wet."""
    doc = card()
    cid = slipper_shape(doc, ("#8a7a6a", "#54473c"))
    doc.path("M90 176Q150 166 230 166", stroke="#ffffff", sw=4, opacity=0.45, clip=cid)
    doc.add("</g>")
    drops(doc, [(84, 236), (196, 230), (238, 214)], r=5)
    for x in (110, 150, 190):
        doc.path(f"M{x} 112C{x - 12} 96 {x + 12} 84 {x} 68C{x - 10} 56 {x + 8} 46 {x} 34", stroke="#e8eef8", sw=4, opacity=0.5)
    return doc.text()


def guest_slippers():
    """12 同款的客用拖鞋: the shoe cabinet's shelf, six more pairs just alike."""
    doc = card()
    shelf = poly([(20, 100), (280, 100), (280, 250), (20, 250)])
    cel(doc, shelf, WOODC, ofs=10)
    flat(doc, poly(box(20, 172, 260, 10)), WOODC[0], sw=2.4)
    flat(doc, poly(box(20, 244, 260, 12)), WOODC[0], sw=2.4)
    rect(doc, 28, 108, 244, 64, "#1c1210")
    rect(doc, 28, 182, 244, 62, "#1c1210")
    # Seen from above, the open shelves: three pairs on each, toes out, the navy band across each.
    for y in (140, 213):
        for k in range(3):
            x = 58 + k * 86
            for j in (0, 1):
                sx = x + j * 34
                cel(doc, rbox(sx - 15, y - 30, 30, 62, 14), ("#d8c8a8", "#a08a68"), ofs=3, sw=2)
                doc.path(rbox(sx - 10, y - 24, 20, 50, 10), fill="#efe4cc")
                band = f"M{sx - 18} {y - 8}Q{sx} {y - 20} {sx + 18} {y - 8}L{sx + 18} {y + 10}Q{sx} {y} {sx - 18} {y + 10}Z"
                cel(doc, band, SLIPPER, ofs=3, sw=2)
    doc.path("M20 100L280 100", stroke=INK, sw=3)
    return doc.text()


def wax_sketch():
    """13 蜡印的草图: her tracing of half a print in the wax, its waves drawn clearly, a pencil beside it."""
    doc = card()
    d = sheet(doc, box(52, 34, 186, 234, 5), mat=("#eef0ea", "#c8ccc4"))
    doc.add('<g transform="rotate(5 145 151)">')
    # Half a print: the front of the sole, broken off where the wax ended.
    sole = "M112 64C150 52 184 74 184 116C184 146 176 170 174 188L100 196C100 170 92 140 92 112C92 84 100 70 112 64Z"
    doc.path(sole, fill="#dcdcd6", stroke="#3a3a44", sw=2.4)
    cid = doc.clip(sole)
    doc.path("".join(f"M86 {y}q12 -8 24 0t24 0t24 0t24 0t24 0" for y in range(74, 200, 13)), stroke="#4a4a54", sw=2.6, opacity=0.85, clip=cid)
    doc.path("M100 196L174 188", stroke="#3a3a44", sw=2, opacity=0.5, extra='stroke-dasharray="5 5"')
    doc.path("M112 224C116 244 150 250 168 236", stroke="#3a3a44", sw=1.6, opacity=0.35, extra='stroke-dasharray="4 6"')
    doc.add("</g>")
    pencil = "M208 262L266 104L280 110L222 268Z"
    shadow(doc, pencil, 6, 8)
    cel(doc, pencil, ("#e0b84a", "#a07a24"), ofs=4)
    doc.path("M208 262L206 282L222 268Z", fill="#e8cfa0", stroke=INK, sw=2)
    doc.path("M262 114L280 120", stroke="#d08a8a", sw=8)
    return doc.text()


def candle_box():
    """14 少了一根的蜡烛盒: the kitchen's box of twelve candles, one gap in the row."""
    doc = card()
    inside = poly([(40, 100), (262, 86), (270, 220), (44, 236)])
    shadow(doc, inside)
    cel(doc, inside, ("#c89a5a", "#8a6232"), ofs=8)
    rect(doc, 52, 108, 206, 112, "#5a3c20", opacity=0.7)
    for k in range(12):
        if k == 7:
            continue
        x = 56 + k * 17
        d = f"M{x} 112L{x + 14} 112L{x + 14} 214L{x} 214Z"
        cel(doc, d, WAX, ofs=3, sw=1.8)
        doc.path(f"M{x + 7} 112L{x + 7} 104", stroke=INK, sw=2)
    doc.path("M175 120L175 206", stroke="#2a1a10", sw=2, opacity=0.6)
    lid = poly([(36, 232), (270, 216), (280, 262), (40, 280)])
    cel(doc, lid, ("#d8aa68", "#9a703a"), ofs=6)
    rect(doc, 110, 238, 90, 24, "#a83232", opacity=0.85)
    doc.path("M120 250L190 246", stroke="#f2e8d2", sw=3)
    return doc.text()


def autopsy_notes():
    """15 叶知夏的验尸笔记: her green notebook open at a sketch of the right palm: the burn marked, the nail."""
    doc = card()
    cover = poly([(34, 52), (270, 44), (276, 258), (38, 266)])
    shadow(doc, cover)
    cel(doc, cover, GREENC, ofs=8)
    page = poly([(46, 62), (262, 56), (266, 248), (50, 254)])
    flat(doc, page, PAPERC[0], sw=2, line="#8c7a52")
    ruled(doc, 170, 90, 250, 9, 16, color="#a8c8b0")
    writing(doc, 172, 86, 248, 8, gap=16, seed=41, color="#1a4a2a", sw=2)
    hand = ("M92 236L88 150L70 92Q66 80 76 78Q84 78 88 90L100 136L98 72Q98 60 108 60Q118 60 118 72L120 132L124 66"
            "Q126 56 136 58Q144 60 142 72L140 134L148 84Q152 74 160 78Q166 82 162 94L152 150L150 236Z")
    doc.path(hand, fill="#f8efe2", stroke="#3a3a40", sw=2.4)
    doc.ellipse(120, 176, 16, 12, "#d2443a", opacity=0.6)
    doc.ellipse(120, 176, 22, 17, "none", stroke=REDINK, sw=2.4)
    doc.ellipse(78, 84, 9, 9, "none", stroke=REDINK, sw=2.4)
    doc.path("M142 176L172 196M86 84L170 120", stroke=REDINK, sw=1.8)
    return doc.text()


def pill_bottle():
    """16 写着叶知夏名字的药瓶: the prescription bottle with her name on the label, two tablets out."""
    doc = card()
    floor_shadow(doc, 140, 256, 80, 14)
    body = "M88 118L192 118L196 252Q196 262 186 262L94 262Q84 262 84 252Z"
    cel(doc, body, ("#c07a2a", "#7a4610"), ofs=12)
    doc.path("M96 130L96 248", stroke="#f8d8a0", sw=6, opacity=0.5)
    cap = rbox(80, 76, 120, 46, 8)
    cel(doc, cap, ("#f0f0f0", "#b8bcc4"), ofs=6)
    doc.path("".join(f"M{x} 80L{x} 118" for x in range(92, 196, 10)), stroke="#9aa0aa", sw=2)
    label = rbox(94, 150, 92, 80, 4)
    flat(doc, label, "#fbf9f2", sw=2, line="#5a4a34")
    rect(doc, 94, 150, 92, 18, GREENC[0])
    doc.path("M140 154L140 166M134 160L146 160", stroke="#ffffff", sw=3)
    writing(doc, 102, 186, 178, 3, gap=14, seed=51, color=HANDINK, sw=2.2)
    for x, y in ((226, 246), (248, 230)):
        doc.ellipse(x, y, 14, 9, "#ffffff", stroke=INK, sw=2)
        doc.path(f"M{x - 10} {y}L{x + 10} {y}", stroke="#a0a6b4", sw=1.4)
    return doc.text()


def raincoat():
    """17 湿透的雨衣: a pink raincoat on the bathroom door's hook, still dripping."""
    doc = card()
    doc.path("M150 30L150 52", stroke=BRASS[1], sw=5)
    doc.ellipse(150, 28, 9, 9, BRASS[0], stroke=INK, sw=2)
    coat = ("M150 56C130 56 114 62 104 72C80 84 66 110 58 150L44 236Q44 246 56 246L98 246L106 262L194 262L202 246L244 246"
            "Q256 246 256 236L242 150C234 110 220 84 196 72C186 62 170 56 150 56Z")
    cel(doc, coat, PINKC, ofs=12)
    hood = "M122 62Q150 34 178 62Q174 96 150 104Q126 96 122 62Z"
    cel(doc, hood, ("#ea96d6", "#b8529e"), ofs=5)
    doc.path("M150 104L150 256", stroke=PINKC[1], sw=3)
    for y in (128, 160, 192, 224):
        doc.ellipse(158, y, 5, 5, "#fbe6f4", stroke=INK, sw=1.6)
    doc.path("M96 120L86 220M204 120L214 220", stroke=PINKC[1], sw=3)
    shine(doc, "M80 124Q72 160 68 200", sw=6, opacity=0.45)
    shine(doc, "M118 80Q112 120 114 170", sw=4, opacity=0.35)
    drops(doc, [(60, 268), (120, 282), (190, 280), (246, 262)], r=5)
    doc.ellipse(152, 284, 70, 8, "#6a90c0", opacity=0.35)
    return doc.text()


def night_rule():
    """18 夜间守则: her rule for the night, pinned up: no one leaves their room after midnight."""
    doc = card()
    d = sheet(doc, box(54, 40, 192, 232, -3))
    doc.add('<g transform="rotate(-3 150 156)">')
    rect(doc, 54, 40, 192, 36, REDC[0])
    # A crescent moon on the header: the rule is for the night.
    doc.path("M88 46A14 14 0 1 0 100 70A11 11 0 1 1 88 46Z", fill="#fff4c8")
    writing(doc, 116, 60, 226, 1, seed=61, color="#fff4e8", sw=3)
    # Two rules, the first underlined twice.
    for i in range(2):
        y = 116 + i * 70
        doc.path(f"M70 {y - 6}L70 {y + 6}" if i == 0 else f"M66 {y - 6}L66 {y + 6}M74 {y - 6}L74 {y + 6}", stroke=REDC[1], sw=4)
        writing(doc, 90, y, 228, 3, gap=16, seed=62 + i, sw=2.6)
    doc.path("M88 124L226 122M88 130L200 128", stroke=REDINK, sw=2.6, opacity=0.8)
    doc.add("</g>")
    doc.ellipse(150, 46, 11, 11, REDC[0], stroke=INK, sw=2)
    shine(doc, "M146 42L150 40", sw=3, opacity=0.8)
    return doc.text()


def wall_clock():
    """19 停在零点四十分的挂钟: the kitchen's mains wall clock, its hands stopped at 0:40 when the power went."""
    doc = card()
    floor_shadow(doc, 150, 262, 90, 10, opacity=0.25)
    mains_clock(doc, 150, 120, 82)
    return doc.text()


def key_board():
    """20 空着的钥匙钩: the dining room's key board, one hook bare where the study's key should hang."""
    doc = card()
    board = rbox(30, 60, 240, 180, 10)
    shadow(doc, board)
    cel(doc, board, WOODC, ofs=10)
    doc.path(rbox(40, 70, 220, 160, 6), stroke="#8a6a4a", sw=2)
    for k in range(3):
        for r in range(2):
            x, y = 74 + k * 76, 76 + r * 80
            empty = (k, r) == (1, 0)
            rect(doc, x - 28, y + 60, 56, 16, "#f2e8d2" if not empty else "#ffe8b0", stroke="#5a4a34", sw=1.6)
            writing(doc, x - 20, y + 70, x + 20, 1, seed=70 + k + r * 4, sw=2, short_last=False)
            doc.path(f"M{x} {y}L{x} {y + 10}Q{x} {y + 16} {x + 6} {y + 14}", stroke=BRASS[0], sw=4)
            doc.ellipse(x, y, 4, 4, BRASS[1], stroke=INK, sw=1.4)
            if not empty:
                key_shape(doc, x + 2, y + 16, 26, 14, BRASS if (k + r) % 2 else SILVER, a=90)
            else:
                # The cord that held the study's key, snapped.
                doc.path(f"M{x + 4} {y + 14}Q{x + 10} {y + 24} {x + 6} {y + 32}", stroke="#c8b892", sw=3)
                doc.path(f"M{x + 6} {y + 32}l-3 5M{x + 6} {y + 32}l2 6M{x + 6} {y + 32}l5 3", stroke="#c8b892", sw=1.6)
    doc.ellipse(150, 112, 34, 40, "none", stroke=REDINK, sw=3, opacity=0.85)
    return doc.text()


PICTURES = {
    "ItemL11_1": waxed_slipper, "ItemL11_2": washed_slipper, "ItemL12": guest_slippers, "ItemL13": wax_sketch,
    "ItemL14": candle_box, "ItemL15": autopsy_notes, "ItemL16": pill_bottle, "ItemL17": raincoat,
    "ItemL18": night_rule, "ItemL19": wall_clock, "ItemL20": key_board,
}
