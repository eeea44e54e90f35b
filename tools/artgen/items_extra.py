# The pictures talks open by name rather than by item number: her song in the earphones, the laptop's
# screens page by page, the kitchen clock's face, the magnifying glass of the third night, and the share
# picture.
from items_base import *
from items_day3 import laptop_body, window, battery
from scenery import glow, rain, vignette


def audio():
    """ItemL_Audio: her earphones playing her favourite song: the player lit, notes rising from the buds."""
    doc = card()
    g = doc.rad([(0, "#9ad8ff", 0.35), (1, "#9ad8ff", 0)], 150, 130, 130)
    doc.ellipse(150, 130, 130, 130, g)
    sx, sy, sw_, sh = phone(doc, 168, 140, 84, 140, ("#fffbe0", "#e2d9a6"), screen="#1e2a44", a=10)
    doc.ellipse(sx + sw_ / 2, sy + 50, 24, 24, "#3a5a8a", stroke="#9ad8ff", sw=2)
    doc.ellipse(sx + sw_ / 2, sy + 50, 6, 6, "#9ad8ff")
    rect(doc, sx + 10, sy + 92, sw_ - 20, 4, "#5a6a8a")
    rect(doc, sx + 10, sy + 92, (sw_ - 20) * 0.6, 4, "#9ad8ff")
    end_group(doc, 10)
    cord = "M96 150C90 200 130 240 190 220"
    doc.path(cord, stroke=INK, sw=6)
    doc.path(cord, stroke="#f4f2ec", sw=3.4)
    doc.path("M96 150L80 110M96 150L126 108", stroke=INK, sw=6)
    doc.path("M96 150L80 110M96 150L126 108", stroke="#f4f2ec", sw=3.4)
    for cx, cy, a in ((128, 92, 20), (74, 96, -30)):
        doc.add(f'<g transform="rotate({a} {cx} {cy})">')
        cel(doc, ell(cx, cy, 20, 24), ("#fbfaf6", "#c8c4bc"), ofs=5)
        doc.ellipse(cx, cy - 6, 10, 8, "#8a8a94", stroke=INK, sw=1.6)
        doc.add("</g>")
    # Notes rising.
    for x, y, s in ((150, 60, 1.0), (196, 86, 0.8), (60, 54, 0.7), (230, 46, 0.9)):
        doc.add(f'<g transform="translate({x} {y}) scale({s})">')
        doc.ellipse(0, 14, 10, 7, "#fff4c8", stroke=INK, sw=2, extra='transform="rotate(-20 0 14)"')
        doc.path("M9 12L9 -22L26 -16L26 -6L9 -12", fill="#fff4c8", stroke=INK, sw=2)
        doc.add("</g>")
    return doc.text()


def notepc(page):
    """ItemL_NotePC: her laptop, frame by frame: the desktop with the unsent letter, its two pages, then deleted."""
    doc = card()
    sx, sy, sw_, sh = laptop_body(doc, screen="#1e3a5a" if page < 4 else "#1a2436")
    battery(doc, sx + sw_ - 32, sy + 4, 0.15, "#e04040")
    if page == 1:
        for k, (ix, iy) in enumerate(((sx + 16, sy + 24), (sx + 16, sy + 72))):
            rect(doc, ix, iy, 30, 26, "#e0c060" if k == 0 else "#8aa8c8", stroke=INK, sw=1.4, rx=3)
        # The letter's icon, picked out in the middle of the desktop.
        ix, iy = sx + 86, sy + 48
        rect(doc, ix - 10, iy - 10, 56, 66, "#3a6ea8", opacity=0.7, rx=4)
        rect(doc, ix, iy, 36, 44, "#f4f6fa", stroke=INK, sw=1.6)
        writing(doc, ix + 5, iy + 12, ix + 30, 3, gap=9, seed=401, sw=1.6, short_last=False)
        rect(doc, ix - 6, iy + 50, 48, 8, "#f4f6fa", opacity=0.8)
    elif page in (2, 3):
        window(doc, sx + 14, sy + 14, sw_ - 28, sh - 22)
        if page == 2:
            leaf(doc, sx + 34, sy + 44, 8)
            writing(doc, sx + 48, sy + 46, sx + 120, 1, seed=410, sw=2.4, color="#1a1420", short_last=False)
            writing(doc, sx + 24, sy + 70, sx + sw_ - 24, 4, gap=14, seed=411, sw=2, color="#2a3040")
        else:
            writing(doc, sx + 24, sy + 44, sx + sw_ - 24, 4, gap=14, seed=412, sw=2, color="#2a3040")
            writing(doc, sx + 100, sy + 112, sx + sw_ - 26, 1, seed=413, sw=2.6, color="#1a1420", short_last=False)
        rect(doc, sx + sw_ - 22, sy + 30, 6, sh - 42, "#d8dce4")
        rect(doc, sx + sw_ - 22, sy + (30 if page == 2 else sh - 62), 6, 50, "#8a90a0")
    else:
        # Deleted: an empty window, the bin with the letter in it.
        cx, cy = sx + sw_ / 2, sy + sh / 2 + 4
        doc.path(f"M{cx - 22} {cy - 20}L{cx + 22} {cy - 20}L{cx + 16} {cy + 30}L{cx - 16} {cy + 30}Z",
                 fill="#c8d0dc", stroke=INK, sw=2)
        doc.path(f"M{cx - 28} {cy - 26}L{cx + 28} {cy - 26}M{cx - 8} {cy - 32}L{cx + 8} {cy - 32}", stroke="#c8d0dc", sw=4)
        doc.path(f"M{cx - 8} {cy - 10}L{cx - 6} {cy + 22}M{cx + 8} {cy - 10}L{cx + 6} {cy + 22}", stroke="#8a90a0", sw=2)
        rect(doc, cx - 10, cy - 42, 20, 24, "#f4f6fa", stroke=INK, sw=1.4)
    return doc.text()


def clock_face():
    """ItemL_Clock: close to the kitchen clock's face: its hands stopped at 0:40, the moment the power went."""
    doc = card()
    mains_clock(doc, 150, 150, 118, cord=False)
    return doc.text()


GLASS_W, GLASS_H = 640, 690  # the stage above the dialogue frame


def magnifier():
    """ItemLGlass: the magnifying glass held over the notebook's stub: the torn fibres white and fresh.
    It fills the stage above the dialogue frame, so only the glass and the talk under it are seen."""
    doc = Doc(GLASS_W, GLASS_H)
    # A close look: the meeting's table under the lamp fills the view, fading out above the dialogue frame.
    table = doc.lin([(0, "#2a1a12", 1), (0.88, "#1a100c", 1), (1, "#1a100c", 0)])
    rect(doc, 0, 0, GLASS_W, GLASS_H, table)
    doc.path("".join(f"M0 {y}C160 {y - 14} 420 {y + 16} 640 {y - 6}" for y in range(40, 620, 46)),
             stroke="#3d2619", sw=3, opacity=0.7)
    glow(doc, 300, 300, 360, LAMP, 0.22)
    cx, cy, r = 300, 330, 210
    # The notebook's open gutter, seen dim around the lens.
    rect(doc, 50, 130, 540, 420, "#d8c498", stroke="#5a4a34", sw=3, rx=10)
    doc.path("M320 130L320 550", stroke="#8a6a3a", sw=6)
    writing(doc, 352, 170, 560, 16, gap=24, seed=501, color="#4a3a3a", sw=3)
    writing(doc, 74, 170, 290, 16, gap=24, seed=502, color="#4a3a3a", sw=3)
    rect(doc, 50, 130, 540, 420, "#000000", opacity=0.45, rx=10)
    # Handle, then the lens and what it enlarges.
    handle = "M440 480L470 458L590 640Q596 658 580 668L570 674Q554 680 546 664Z"
    cel(doc, handle, WOODC, ofs=8)
    lens = circle(cx, cy, r)
    cid = doc.clip(lens)
    doc.path(lens, fill="#e4d2a6")
    doc.add(f'<g clip-path="url(#{cid})">')
    rect(doc, cx - 20, cy - r, 60, r * 2, "#b8a070")
    # The stub of the torn page: a ragged strip along the binding, fibres bright where it parted.
    tips = [(cx + 40 + (18 if k % 2 else -6) + (k * 7) % 11, cy - r + k * 26) for k in range(17)]
    doc.path(poly([(cx - 20, cy - r)] + tips + [(cx - 20, cy + r)]), fill="#f0e0b4", stroke="#6a5230", sw=3)
    for x, y in tips:
        doc.path(f"M{x} {y}l14 -4M{x} {y}l12 6M{x} {y}l9 12", stroke="#ffffff", sw=2.4, opacity=0.9)
    # Thread holes of the binding.
    for y in range(cy - 180, cy + 200, 60):
        doc.ellipse(cx - 2, y, 6, 6, "#3a2a1a")
        doc.path(f"M{cx - 2} {y}L{cx - 2} {y + 60}", stroke="#e8dcc0", sw=4)
    writing(doc, cx + 96, cy - 140, cx + 200, 10, gap=34, seed=503, color="#3a2a2a", sw=5)
    writing(doc, cx - 196, cy - 150, cx - 44, 10, gap=34, seed=504, color="#3a2a2a", sw=5)
    doc.add("</g>")
    g = doc.rad([(0, "#ffffff", 0.25), (0.6, "#ffffff", 0), (1, "#000000", 0.25)], cx - 60, cy - 60, r * 1.3)
    doc.path(lens, fill=g)
    doc.ellipse(cx, cy, r, r, "none", stroke=BRASS[1], sw=26)
    doc.ellipse(cx, cy, r, r, "none", stroke=BRASS[0], sw=16)
    doc.ellipse(cx, cy, r + 13, r + 13, "none", stroke=INK, sw=3)
    doc.ellipse(cx, cy, r - 13, r - 13, "none", stroke=INK, sw=3)
    shine(doc, f"M{cx - 150} {cy - 60}Q{cx - 140} {cy - 150} {cx - 60} {cy - 170}", sw=12, opacity=0.35)
    return doc.text()


SNS_W, SNS_H = 600, 315


def share_picture():
    """SNSImage: the house on its peninsula in the storm, one candle lit on the top floor; the game's
    name is written over the water by the symbol."""
    doc = Doc(SNS_W, SNS_H)
    sky = doc.lin([(0, "#121a30"), (1, "#2a2440")])
    rect(doc, 0, 0, SNS_W, SNS_H, sky)
    doc.path("M0 210Q120 190 240 206Q360 196 600 212L600 315L0 315Z", fill="#0c1222")
    rain(doc, 0, -20, SNS_W, SNS_H, 90, "#8fa6c8", seed=7, length=30, opacity=0.3)
    # The house: three storeys, a steep roof, one lit window on the third floor.
    doc.path("M250 214L250 96L300 58L350 96L350 214Z", fill="#1c1622", stroke=INK, sw=2.4)
    doc.path("M300 58L240 104L360 104Z", fill="#2a1e28", stroke=INK, sw=2.4)
    doc.path("M330 70L330 46L342 46L342 80", fill="#1c1622", stroke=INK, sw=2)
    for fl, y in enumerate((190, 154, 118)):
        for k, x in enumerate((264, 292, 320)):
            lit = fl == 2 and k == 2
            rect(doc, x, y - 14, 16, 20, "#f4c46a" if lit else "#2a3450", stroke=INK, sw=1.4)
    glow(doc, 328, 108, 60, LAMP, 0.45)
    doc.path("M160 214L250 210M350 210L470 216", stroke="#1c1622", sw=6)
    # The water, and the light on it.
    doc.path("M0 232L600 232", stroke="#3a4a6a", sw=2, opacity=0.6)
    doc.path("M322 222L334 222M316 228L340 228", stroke="#f4c46a", sw=2.4, opacity=0.5)
    doc.path("M60 40L80 70L70 72L92 110", stroke="#dfe8ff", sw=3, opacity=0.7)
    vignette(doc, SNS_W, SNS_H, 0.6)
    rect(doc, 6, 6, SNS_W - 12, SNS_H - 12, "none", stroke=GOLD, sw=3, rx=14)
    return doc.text()


PICTURES = {
    "ItemL_Audio": audio, "ItemL_Clock": clock_face,
    "notepc1": lambda: notepc(1), "notepc2": lambda: notepc(2), "notepc3": lambda: notepc(3), "notepc4": lambda: notepc(4),
}
