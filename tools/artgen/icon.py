# Draws the application icon: the house by the lake at night under the moon, framed in the title's gold.
# Writes packaging/icons/quillmere.svg and, with rsvg-convert, the PNGs of the usual hicolor sizes beside it.
import os, shutil, subprocess, sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Doc
from scenery import rect, glow, LAMP, GOLD

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(REPO, "packaging", "icons")
SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]


def icon():
    S = 256
    doc = Doc(S, S)
    frame = "M40 8H216Q248 8 248 40V216Q248 248 216 248H40Q8 248 8 216V40Q8 8 40 8Z"
    inside = doc.clip(frame)

    def scene():
        sky = doc.lin([(0, "#090812"), (0.55, "#17152a"), (1, "#2a2440")], 0, 0, 0, 170, "userSpaceOnUse")
        rect(doc, 0, 0, S, S, sky)
        glow(doc, 186, 70, 70, GOLD, 0.3)
        doc.ellipse(186, 70, 26, 26, doc.rad([(0, "#fbf4df"), (0.8, "#eadfbd"), (1, "#d9c99c")], 186, 70, 26))
        # the moon's shadowed bite, so it reads as a crescent even at 16 pixels
        doc.ellipse(174, 62, 22, 22, "#1a1830", opacity=0.85)
        doc.path("M0 150C40 138 80 146 118 136C160 126 206 134 256 140L256 190L0 190Z", fill="#14121e")
        # the manor: a central gable between two wings, lit windows in the lamp's colour
        dark, edge, roof = "#0d0c14", "#3a3450", "#131220"
        doc.path("M54 136L202 136L202 188L54 188Z", fill=dark, stroke=edge, sw=2.5)
        doc.path("M44 140L128 108L212 140Z", fill=roof, stroke=edge, sw=2.5)
        doc.path("M104 122L128 96L152 122L152 188L104 188Z", fill=dark, stroke=edge, sw=2.5)
        doc.path("M98 126L128 90L158 126", stroke=edge, sw=3.5)
        for x, y, a in ((70, 148, 0.9), (90, 148, 0.35), (166, 148, 0.85), (186, 148, 0.3), (122, 126, 1.0)):
            glow(doc, x + 6, y + 9, 22, LAMP, 0.35 * a)
            rect(doc, x, y, 12, 18, LAMP, stroke="#3a2a14", sw=1.5, opacity=0.3 + 0.7 * a)
        rect(doc, 120, 164, 16, 24, "#6a4a24", stroke="#3a2a14", sw=1.5)
        lake = doc.lin([(0, "#1b1928"), (1, "#08070d")], 0, 188, 0, 256, "userSpaceOnUse")
        rect(doc, 0, 188, S, 68, lake)
        for x, y, w, a in ((68, 196, 18, 0.45), (164, 198, 20, 0.45), (116, 206, 26, 0.35), (120, 222, 18, 0.2)):
            rect(doc, x, y, w, 3, LAMP, opacity=a)
        doc.path("M0 189L256 189", stroke="#2e2a40", sw=2.5)

    doc.group(scene, clip=inside)
    doc.path(frame, stroke=GOLD, sw=8)
    doc.path("M42 20H214Q236 20 236 42V214Q236 236 214 236H42Q20 236 20 214V42Q20 20 42 20Z", stroke="#5c4a2a", sw=2)
    return doc.text()


def main():
    os.makedirs(OUT, exist_ok=True)
    svg_path = os.path.join(OUT, "quillmere.svg")
    with open(svg_path, "w") as out:
        out.write(icon())
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("icon.py: rsvg-convert (Debian package librsvg2-bin) is needed to write the PNGs")
    for size in SIZES:
        png = os.path.join(OUT, f"quillmere-{size}.png")
        subprocess.run([tool, "-w", str(size), "-h", str(size), "-o", png, svg_path], check=True)
    print(f"wrote {svg_path} and {len(SIZES)} PNGs")


if __name__ == "__main__":
    main()
