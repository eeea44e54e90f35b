# Writes the portrait SVGs, the mouth SVGs and the library file.
import json, os, sys, importlib
sys.path.insert(0, os.path.dirname(__file__))
from portrait import portrait
import mouth

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ART = os.path.join(REPO, "assets/art/chara")
CAST = [("Red", "red"), ("Blue", "blue"), ("Yellow", "yellow"), ("Green", "green"), ("Pink", "pink"), ("White", "white")]

def main(only=None):
    os.makedirs(ART, exist_ok=True)
    symbols = {}
    global order, order_m
    order, order_m = [], []
    for no, (key, mod) in enumerate(CAST, 1):
        if only and mod not in only:
            continue
        try:
            ch = importlib.import_module(mod)
        except ModuleNotFoundError:
            continue
        emos = [1] if key == "White" else [1, 2, 3, 4, 5]
        for e in emos:
            name = f"{mod}{e}.svg"
            open(os.path.join(ART, name), "w").write(portrait(ch, e))
            mname = f"CharaMouth_{key}" + ("" if e == 1 else str(e))
            frames = []
            mx, my, svgs = mouth.mouths(ch, e)
            for i, t in enumerate(svgs, 1):
                fn = f"mouth_{mod}{e}_{i}.svg"
                open(os.path.join(ART, fn), "w").write(t)
                frames.append("chara/" + fn)
            symbols[mname] = {"pictureFrames": frames, "scripts": {"1": ["stop"]}}
            pname = f"Chara_{key}" + ("" if e == 1 else str(e))
            symbols[pname] = {"children": [
                {"name": "figure", "picture": "chara/" + name, "x": -280, "y": -800},
                {"name": "mouth", "symbol": mname, "x": int(mx), "y": int(my)},
            ]}
            order.append(pname)
            order_m.append(mname)
    return symbols

if __name__ == "__main__":
    syms = main(sys.argv[1:] or None)
    note = ("Character portraits. A portrait's origin is the bottom centre of the figure (560 x 800 above it); "
            "its child 'mouth' is a clip of mouth shapes: frame 1 closed, 2 slightly open, 3 open, 4 wide open. "
            "Emotions: 1 calm, 2 smiling, 3 stern, 4 worried, 5 surprised or suspicious. Art in assets/art/chara.")
    lines = ["{", " \"note\": " + json.dumps(note) + ",", " \"symbols\": {"]
    names = order + order_m
    for i, n in enumerate(names):
        body = syms[n]
        if "children" in body:
            ch = ",\n".join("   " + json.dumps(c) for c in body["children"])
            txt = f"  {json.dumps(n)}: {{\"children\": [\n{ch}\n  ]}}"
        else:
            txt = f"  {json.dumps(n)}: " + json.dumps(body)
        lines.append(txt + ("," if i < len(names) - 1 else ""))
    lines += [" }", "}"]
    text = "\n".join(lines) + "\n"
    json.loads(text)
    if not sys.argv[1:]:
        open(os.path.join(REPO, "assets/library/chara.json"), "w").write(text)
        for extra in ("ending", "note", "badend"): importlib.import_module(extra).main()  # their pictures use these portraits
        importlib.import_module("story_bg").main()  # the backgrounds the story names
        importlib.import_module("items").main()  # the item pictures
        importlib.import_module("round").main()  # the meeting: its seated members use these portraits
        importlib.import_module("house").main(); importlib.import_module("house_symbols").main()  # the research's house
