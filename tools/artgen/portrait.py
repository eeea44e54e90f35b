# Assembles a portrait: layers shared by everyone, with each character's hair and clothes.
from svg import Doc
from geo import W, H, CX
import base
import face as fc

SKIN = {
    "skin": "#fde8da",
    "skin_low": "#f9dccb",
    "skin_shade": "#f0c2ae",
    "skin_line": "#b06e5c",
    "blush": "#f58f92",
}

EMO = {
    1: {},
    2: {"bot_raise": 13, "top": 3, "look_y": -1, "brow": {"in": -3, "out": -1, "arch": -3}, "blush": 1.25},
    3: {"in_drop": 13, "top": 3, "in_y": 2, "iris": 0.95, "pupil": 0.85,
        "brow": {"in": 13, "out": -7, "arch": 4}, "furrow": True, "blush": 0.35},
    4: {"in_drop": -10, "out_drop": 14, "out_y": 9, "top": 3, "look_y": 4, "bot": -1, "iris": 0.95, "flick_dy": 6,
        "brow": {"in": -15, "out": 10, "arch": -2}, "tear": True, "blush": 0.8},
    "sleep": {"asleep": True, "brow": {"in": -4, "out": 3, "arch": -2}, "blush": 1.0},
    "surprised": {"top": -8, "bot": 2, "iris": 0.8, "pupil": 0.65, "hl": 0.8,
                  "brow": {"in": -14, "out": -11, "arch": -4}, "blush": 0.6},
    "suspicious": {"top": 10, "in_drop": 2, "out_drop": 1, "look": 8, "iris": 0.95,
                   "brow_r": {"in": -9, "out": -9, "arch": -4}, "brow_l": {"in": 8, "out": -1, "arch": 2},
                   "blush": 0.4, "no_crease": False},
}


def merged(a, b):
    out = dict(a)
    for k, v in b.items():
        if isinstance(v, dict) and isinstance(out.get(k), dict):
            d = dict(out[k])
            d.update(v)
            out[k] = d
        else:
            out[k] = v
    return out


def portrait(ch, emo):
    doc = Doc(W, H)
    P = dict(SKIN)
    P.update(ch.PAL)
    E = EMO[ch.EMO5 if emo == 5 else emo]
    E = merged(E, ch.EMO_TWEAK.get(emo, {}))
    kind = ch.KIND
    ch.back_hair(doc, P, E)
    ch.body(doc, P, E)
    # a faint lit edge keeps dark clothes apart from dark rooms
    base.rim(doc, base.TORSO["m" if kind == "m" else "f"].d(), P.get("rim", "#f2e8d0"), 8, P.get("rim_a", 0.18))
    if hasattr(ch, "mid_hair"):
        ch.mid_hair(doc, P, E)
    base.neck(doc, P, "m" if kind == "m" else "f")
    if hasattr(ch, "collar"):
        ch.collar(doc, P, E)
    if getattr(ch, "EARS", True):
        base.ear(doc, -1, P, x=ch.EAR_X, y=ch.EAR_Y)
        base.ear(doc, 1, P, x=560 - ch.EAR_X, y=ch.EAR_Y)
    if hasattr(ch, "ear_deco"):
        ch.ear_deco(doc, P, E)
    fclip = base.face(doc, P, kind)
    ch.face_shade(doc, P, E, fclip)
    fc.blush(doc, CX, ch.BLUSH_Y, 62, P, E.get("blush", 0.6) * ch.BLUSH)
    ex, ey = ch.EYE
    EP = dict(ch.EYEP)
    EP["line"] = P["skin_line"]
    fc.eye(doc, CX - ex, ey, -1, EP, E)
    fc.eye(doc, CX + ex, ey, 1, EP, E)
    fc.nose(doc, CX + 2, ch.NOSE_Y, P)
    if hasattr(ch, "face_marks"):
        ch.face_marks(doc, P, E)
    BP = {"brow": ch.BROW, "brow_c": P["brow"], "line": P["skin_line"]}
    fc.brow(doc, CX - ex, ey, -1, BP, E)
    fc.brow(doc, CX + ex, ey, 1, BP, E)
    doc.recording = []
    ch.front_hair(doc, P, E)
    hair_shapes, doc.recording = doc.recording, None
    # brows show through the bangs, as drawn in this style
    BP2 = dict(BP); BP2["brow"] = dict(ch.BROW); BP2["brow"]["alpha"] = getattr(ch, "BROW_THROUGH", 0.9)
    BP2["brow"]["halo"] = P.get("brow_halo", P["skin"])
    hc = doc.clip_multi(hair_shapes)
    doc.group(lambda: (fc.brow(doc, CX - ex, ey, -1, BP2, dict(E, furrow=False)),
                       fc.brow(doc, CX + ex, ey, 1, BP2, dict(E, furrow=False))), clip=hc)
    if hasattr(ch, "accessories"):
        ch.accessories(doc, P, E)
    return doc.text()
