# Items 41-50: the last day's keys, the will, her phone and the cardigan.
from items_base import *
from items_day4 import deed


def red_key():
    """41 沈砚秋的房门钥匙: her room key, a plain steel key with a red plastic head, on a ring with a tag."""
    doc = card()
    doc.ellipse(76, 90, 36, 36, "none", stroke=SILVER[1], sw=8)
    doc.ellipse(76, 90, 36, 36, "none", stroke=SILVER[0], sw=4)
    # The little wooden tag on the ring, her surname cut into it.
    doc.path("M76 126L70 176", stroke=SILVER[0], sw=3)
    tag = rbox(34, 170, 62, 84, 8)
    shadow(doc, tag)
    cel(doc, tag, ("#b88a5a", "#7a5430"), ofs=5)
    doc.path("M46 190l6 4M44 206l6 4M44 236l8 -14M64 188L64 200L86 200M66 200L60 240M74 200L74 234Q74 242 86 238",
             stroke="#4a2e16", sw=3.4)
    doc.add('<g transform="rotate(24 110 150)">')
    shaft = poly(box(130, 142, 130, 16))
    cel(doc, shaft, SILVER, ofs=4)
    doc.path("M176 158L188 170L200 158L212 170L224 158L236 170L248 158L260 158", fill=SILVER[0], stroke=INK, sw=2.4)
    head = rbox(64, 110, 80, 80, 24)
    cel(doc, head, REDC, ofs=10)
    doc.ellipse(86, 132, 10, 10, "#1c1926", stroke=INK, sw=2)
    shine(doc, "M78 170Q74 150 84 124", sw=4, opacity=0.35)
    doc.add("</g>")
    return doc.text()


def will():
    """42 陆鹤年的遗嘱: his will on old paper, tied with a ribbon, its red wax seal broken open."""
    doc = card()
    # The envelope it was kept in, addressed to him, lying open behind it.
    env = box(24, 120, 210, 130, -14)
    sheet(doc, env, mat=("#e8dcc0", "#c0ae86"))
    doc.add('<g transform="rotate(-14 129 185)">')
    writing(doc, 36, 160, 90, 2, gap=22, seed=190, color="#2a1a10", sw=3.4, short_last=False)
    doc.add("</g>")
    pts = box(60, 30, 180, 240, 3)
    sheet(doc, pts, mat=OLDPAPER)
    doc.add('<g transform="rotate(3 150 150)">')
    doc.path(rbox(72, 44, 156, 212, 4), stroke="#8a6a3a", sw=2)
    writing(doc, 118, 76, 182, 1, seed=191, color="#2a1a10", sw=4.4, short_last=False)
    writing(doc, 88, 112, 214, 6, gap=18, seed=192, color="#2a1a10", sw=2.2)
    doc.path("M150 226C134 214 120 224 132 234C140 240 150 236 150 226C150 236 160 240 168 234C180 224 166 214 150 226Z",
             fill=REDC[0], stroke=INK, sw=2)
    doc.add("</g>")
    doc.path("M150 238L124 286M150 238L178 286", stroke="#5a1a22", sw=7)
    d = "M150 222C170 222 180 236 174 250C168 264 132 264 126 250C120 236 130 222 150 222Z"
    cel(doc, d, ("#a82a2a", "#6a1216"), ofs=5)
    doc.path("M150 224L146 240L156 248L150 262", stroke="#3a0808", sw=2.4)
    doc.ellipse(150, 242, 10, 10, "none", stroke="#6a1216", sw=2)
    return doc.text()


def boat_ticket():
    """43 湿透的船票: the supply boat's timetable ticket, soaked, the ink run; the boat goes on the sixth morning."""
    doc = card()
    pts = box(34, 82, 232, 136, -8)
    d = sheet(doc, pts, mat=("#bcd8ee", "#86acd0"))
    cid = doc.clip(d)
    doc.add('<g transform="rotate(-8 150 150)">')
    doc.path("M196 82L196 218", stroke="#1d3a60", sw=2, extra='stroke-dasharray="6 6"')
    # The boat on the waves.
    doc.path("M60 150L140 150L128 172L72 172Z", fill="#f4f6fa", stroke="#1d3a60", sw=2.4)
    doc.path("M92 150L92 116L122 146Z", fill="#f4f6fa", stroke="#1d3a60", sw=2.4)
    doc.path("M52 184Q66 176 80 184T108 184T136 184T164 184", stroke="#1d3a60", sw=2.4)
    writing(doc, 56, 104, 180, 1, seed=201, color="#1d3a60", sw=3, short_last=False)
    digits(doc, "7:00", 206, 124, 10, 22, "#1d3a60", sw=3, gap=8)
    # Her pen ring round the time, and a word under it.
    doc.ellipse(228, 136, 30, 22, "none", stroke=REDINK, sw=2.6)
    writing(doc, 210, 176, 246, 1, seed=203, color=REDINK, sw=2.6, short_last=False)
    writing(doc, 56, 204, 180, 1, seed=202, color="#1d3a60", sw=2)
    doc.add("</g>")
    doc.ellipse(120, 196, 60, 26, "#2a4a70", opacity=0.25, clip=cid)
    doc.ellipse(230, 110, 34, 20, "#2a4a70", opacity=0.2, clip=cid)
    drops(doc, [(64, 238), (250, 226), (220, 84)], r=5)
    return doc.text()


def her_phone():
    """44 白若溪的手机: her phone in its pale case, a voice message to me waiting on the screen."""
    doc = card()
    sx, sy, sw_, sh = phone(doc, 92, 26, 120, 246, WHITEC, a=-6)
    doc.path(f"M{sx + 12} {sy + 16}L{sx + sw_ - 12} {sy + 16}", stroke="#5a6a8a", sw=2)
    bubble = rbox(sx + 10, sy + 80, sw_ - 22, 54, 14)
    doc.path(bubble, fill="#fffbe0", stroke=INK, sw=2)
    doc.path(f"M{sx + 30} {sy + 94}l14 13l-14 13Z", fill="#2a8a5a")
    wave = "".join(f"M{f(sx + 52 + k * 6)} {f(sy + 107 - (4 + (k * 5) % 11))}l0 {f(2 * (4 + (k * 5) % 11))}" for k in range(7))
    doc.path(wave, stroke="#3a3040", sw=3)
    doc.ellipse(sx + sw_ - 10, sy + 80, 7, 7, "#e04040", stroke=INK, sw=1.4)
    writing(doc, sx + 12, sy + 160, sx + sw_ - 20, 2, gap=16, seed=211, color="#c8d0e0", sw=2)
    end_group(doc, -6)
    return doc.text()


def broken_screw(doc, cx, cy, s=1.0, a=0):
    """A rusted screw snapped off at its neck: head with its slot, a short threaded stub, a rough old break."""
    doc.add(f'<g transform="translate({f(cx)} {f(cy)}) rotate({a}) scale({f(s)})">')
    stub = "M-14 0L-14 60L-6 68L2 62L8 70L14 60L14 0Z"
    cel(doc, stub, RUST, ofs=4)
    doc.path("".join(f"M-14 {8 + k * 12}L14 {14 + k * 12}" for k in range(5)), stroke=RUST[1], sw=3)
    head = "M-42 0C-42 -26 42 -26 42 0Z"
    cel(doc, head, ("#a86a3a", "#5e3016"), ofs=6)
    doc.path("M-30 -10L30 -10", stroke="#2a1208", sw=6)
    doc.path("M-6 66L2 60L8 68", stroke="#4a2410", sw=3)
    for x, y in ((-30, -6), (20, -14), (-4, 30), (6, 46)):
        doc.ellipse(x, y, 4, 3, "#d8883a", opacity=0.8)
    doc.add("</g>")


def screw():
    """45 铜压条的螺丝: the stair rod's screw, snapped; the break brown with old rust, not bright metal."""
    doc = card()
    floor_shadow(doc, 150, 236, 96, 14)
    broken_screw(doc, 130, 120, s=1.5, a=-24)
    # The other piece, its broken face turned up: dark with rust all over.
    doc.ellipse(226, 224, 22, 14, RUST[0], stroke=INK, sw=2.4)
    doc.ellipse(226, 222, 14, 8, "#5a2a10", stroke=INK, sw=1.6)
    doc.ellipse(222, 220, 4, 2, "#d8883a")
    return doc.text()


def torn_agreement():
    """46 转让协议: the transfer agreement torn in two, the seal split across the tear."""
    doc = card()
    tear = [(150, 30), (140, 70), (158, 110), (144, 150), (160, 190), (146, 230), (156, 272)]
    left = [(40, 36)] + tear + [(44, 268)]
    right = [(p[0] + 14, p[1] - 4) for p in tear] + [(264, 262), (262, 30)]
    for pts, dx in ((left, 0), (right, 0)):
        d = sheet(doc, pts, mat=("#fbf8ee", "#d8d0ba"))
        cid = doc.clip(d)
        writing(doc, 56, 62, 248, 1, seed=221, color="#1a1420", sw=3.6, clip=cid)
        writing(doc, 56, 96, 248, 7, gap=18, seed=222, sw=2, clip=cid)
        seal(doc, 152, 236, 22)
        doc.path("M160 230L168 244L186 232", stroke="none")
    for pts in (left, right):
        doc.path(poly(pts), fill="none", stroke="#5a4a34", sw=2.4)
    return doc.text()


def final_translation():
    """47 顾清澜的终稿: her full translation of his letters, a thick stack squared off, a blue clip on it."""
    doc = card()
    for k in range(5, 0, -1):
        pts = box(56 + k * 3, 48 + k * 5, 188, 214, -2 + k)
        sheet(doc, pts, lift=(k == 5))
    top = box(54, 44, 188, 214, -2)
    d = sheet(doc, top, lift=False)
    doc.add('<g transform="rotate(-2 148 151)">')
    grid = "".join(f"M{x} 76L{x} 248" for x in range(78, 232, 16)) + "".join(f"M72 {y}L226 {y}" for y in range(76, 252, 18))
    doc.path(grid, stroke="#7aa88a", sw=1.1, opacity=0.6)
    writing(doc, 78, 90, 222, 9, gap=18, seed=231, color="#2a4a7a", sw=2.2)
    clip_ = "M112 30L188 30L184 62L116 62Z"
    cel(doc, clip_, BLUEC, ofs=4)
    doc.path("M124 44L176 44", stroke="#1d3a60", sw=3)
    doc.add("</g>")
    return doc.text()


def report():
    """48 叶知夏的报告: her report on a green clipboard: a figure with the break marked at the neck."""
    doc = card()
    board = rbox(56, 30, 188, 246, 10)
    shadow(doc, board)
    cel(doc, board, ("#3a7a4a", "#1c4a2a"), ofs=8)
    doc.path(poly(box(70, 54, 160, 210)), fill="#fbfbf6", stroke="#5a4a34", sw=2)
    clipd = rbox(110, 20, 80, 40, 8)
    cel(doc, clipd, SILVER, ofs=5)
    doc.ellipse(150, 30, 8, 5, "#2b2436", stroke=INK, sw=1.6)
    fig = ("M110 92A12 12 0 1 1 110 93ZM110 106L110 160M92 120L128 120M110 160L96 200M110 160L124 200")
    doc.path(fig, stroke="#3a3a44", sw=3)
    doc.ellipse(110, 107, 8, 6, "none", stroke=REDINK, sw=2.6)
    writing(doc, 140, 90, 220, 6, gap=16, seed=241, color="#1a3a2a", sw=2)
    writing(doc, 80, 222, 220, 2, gap=16, seed=242, color="#1a1420", sw=2.6)
    doc.path("M176 206L220 206", stroke=GREENC[1], sw=2)
    return doc.text()


def call_log_phone(doc, case, a, seed):
    sx, sy, sw_, sh = phone(doc, 90, 26, 124, 248, case, screen="#f4f6fa", a=a)
    rect(doc, sx, sy, sw_, 26, "#2a8a5a")
    doc.path(f"M{sx + 12} {sy + 18}q2 -10 8 -10l3 4l-3 4q2 4 6 6l4 -3l4 3q0 6 -10 8q-10 -2 -12 -12Z", fill="#ffffff")
    for i in range(5):
        y = sy + 42 + i * 38
        hi = i == 1
        if hi:
            rect(doc, sx + 2, y - 8, sw_ - 4, 34, "#fde7f4")
        doc.ellipse(sx + 16, y + 8, 8, 8, "#2a8a5a" if i != 3 else "#e04040")
        digits(doc, ["11:18", "0:52", "9:30", "2:14", "8:06"][i], sx + 30, y + 1, 7, 14, "#1a1420" if hi else "#8a8a94", sw=2.2, gap=5)
        writing(doc, sx + 70, y + 10, sx + sw_ - 8, 1, seed=seed + i, sw=2, short_last=False, color="#8a8a94")
    end_group(doc, a)


def call_log():
    """49 唐小棠的通话记录: her phone's call list, the call at 0:52 that lasted eight minutes."""
    doc = card()
    call_log_phone(doc, PINKC, 5, 251)
    return doc.text()


def cardigan():
    """50 灰色开衫: my grey cardigan, folded; one button gone, the thread still hanging."""
    doc = card()
    body = "M44 90Q44 70 64 70L236 70Q256 70 256 90L262 250Q262 262 250 262L50 262Q38 262 38 250Z"
    shadow(doc, body)
    cel(doc, body, GREYC, ofs=12)
    cid = doc.clip(body)
    doc.path("".join(f"M{x} 70L{x} 262" for x in range(54, 262, 12)), stroke="#6e6a78", sw=2, opacity=0.6, clip=cid)
    doc.path("M44 230L256 230", stroke="#5a5662", sw=8, opacity=0.8)
    placket = "M138 70L162 70L162 262L138 262Z"
    cel(doc, placket, ("#9a96a2", "#6e6a78"), ofs=3, sw=2.4)
    for y, there in ((104, True), (150, False), (196, True), (242, True)):
        if there:
            doc.ellipse(150, y, 11, 11, "#9a96a2", stroke=INK, sw=2.2)
            doc.path(f"M146 {y - 3}L154 {y + 3}M154 {y - 3}L146 {y + 3}", stroke="#d8d4de", sw=1.6)
        else:
            doc.path(f"M146 {y}L154 {y}M150 {y}C156 {y + 12} 146 {y + 20} 156 {y + 30}", stroke="#d8d4de", sw=2.4)
            doc.ellipse(150, y, 22, 22, "none", stroke=REDINK, sw=3)
    doc.path("M96 70L150 118L204 70", stroke="#5a5662", sw=3)
    return doc.text()


PICTURES = {
    "ItemL41": red_key, "ItemL42": will, "ItemL43": boat_ticket, "ItemL44": her_phone, "ItemL45": screw,
    "ItemL46": torn_agreement, "ItemL47": final_translation, "ItemL48": report, "ItemL49": call_log, "ItemL50": cardigan,
}
