# Item pictures: each of the story's items as one thing lying on a card of the house's wallpaper under
# lamp light, 300 x 300, drawn by items_day1 ... items_end; and the pictures that talks open by name
# (items_extra): "ItemL_Audio", "ItemL_NotePC" with its four screens, "ItemL_Clock", the meeting's
# "ItemLGlass" and the share picture "SNSImage". Writes assets/art/items/ and assets/library/item_art.json.
# python3 tools/artgen/items.py [NAME...] limits the run to the symbols named (the library is then not written).
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import items_day1
import items_day2
import items_day3
import items_day4
import items_day5
import items_end
import items_extra

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "assets/art/items")

# The round scene opens the glass in a large-picture view it places at (-100, -100), whose picture holder
# sits at (-150, -170) from the view: the glass is moved so that it covers the stage from its top edge down
# to the dialogue frame.
GLASS_AT = (250, 270)


def file_name(sym):
    if sym.startswith("ItemL") and sym[5:6].isdigit():
        return "item" + sym[5:] + ".svg"
    return {"ItemL_Audio": "audio.svg", "ItemL_Clock": "clock.svg"}.get(sym, sym + ".svg")


def pictures():
    """Every picture drawn here, by symbol name (the laptop's screens by frame file name)."""
    out = {}
    for mod in (items_day1, items_day2, items_day3, items_day4, items_day5, items_end, items_extra):
        for name, fn in mod.PICTURES.items():
            if name in out:
                raise SystemExit(f"items: {name} is drawn twice ({mod.__name__})")
            out[name] = fn
    return out


def main(only=None):
    os.makedirs(ART, exist_ok=True)
    pics = pictures()
    symbols = {}

    def put(sym, fn, svg):
        open(os.path.join(ART, fn), "w").write(svg)
        symbols[sym] = {"children": [{"picture": "items/" + fn}]}

    for sym, draw in pics.items():
        if sym.startswith("notepc") or (only and sym not in only):
            continue
        put(sym, file_name(sym), draw())
    frames = []
    for k in range(1, 5):
        fn = f"notepc{k}.svg"
        if not only or "ItemL_NotePC" in only:
            open(os.path.join(ART, fn), "w").write(pics[f"notepc{k}"]())
        frames.append("items/" + fn)
    symbols["ItemL_NotePC"] = {"pictureFrames": frames, "scripts": {"1": ["stop"]}}
    if not only or "ItemLGlass" in only:
        open(os.path.join(ART, "glass.svg"), "w").write(items_extra.magnifier())
        open(os.path.join(ART, "sns.svg"), "w").write(items_extra.share_picture())
    symbols["ItemLGlass"] = {"children": [{"picture": "items/glass.svg", "x": GLASS_AT[0], "y": GLASS_AT[1]}]}
    symbols["SNSImage"] = {"children": [
        {"name": "picture", "picture": "items/sns.svg"},
        {"name": "title", "x": 30, "y": 234, "text": {"width": 540, "height": 44, "size": 32, "color": "#f4ecd8",
                                                      "align": "center", "text": "Quillmere", "bold": True}},
        {"name": "sub", "x": 30, "y": 276, "text": {"width": 540, "height": 26, "size": 18, "color": "#c9a45c",
                                                    "align": "center", "text": "五天。一个秘密。"}},
    ]}
    if only:
        return
    order = sorted(symbols, key=lambda s: (not s[5:6].isdigit(), [int(p) if p.isdigit() else p for p in s[5:].split("_")] if s[5:6].isdigit() else s))
    body = {
        "note": ("Item pictures, 300 x 300 from the top-left corner: ItemL<n> for items 1-60 (item 11 as ItemL11_1 and "
                 "ItemL11_2, its versions), the pictures room talks open by name (ItemL_Audio, ItemL_Clock, ItemL_NotePC: "
                 "frame 1 the desktop, 2 and 3 the letter's pages, 4 the letter deleted), ItemLGlass (640 x 690, placed "
                 "for the round scene's view at (-100, -100) to cover the stage above the dialogue frame) and the share picture SNSImage (600 x 315). "
                 "Written by tools/artgen/items.py."),
        "symbols": {k: symbols[k] for k in order},
    }
    open(os.path.join(REPO, "assets/library/item_art.json"), "w").write(json.dumps(body, ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:] or None)
