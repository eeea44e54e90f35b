# Tiny SVG document builder.
from geo import f


class Doc:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.ids = 0

    def uid(self, prefix):
        self.ids += 1
        return f"{prefix}{self.ids}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.uid("g")
        st = "".join(
            f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>"
            for (o, c, a) in [(s if len(s) == 3 else (s[0], s[1], 1)) for s in stops]
        )
        u = f' gradientUnits="{units}"' if units else ""
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{u}>{st}</linearGradient>'
        )
        return f"url(#{gid})"

    def rad(self, stops, cx, cy, r, fx=None, fy=None):
        gid = self.uid("g")
        st = "".join(
            f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>"
            for (o, c, a) in [(s if len(s) == 3 else (s[0], s[1], 1)) for s in stops]
        )
        fxy = ""
        if fx is not None:
            fxy = f' fx="{f(fx)}" fy="{f(fy)}"'
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{fxy} gradientUnits="userSpaceOnUse">{st}</radialGradient>'
        )
        return f"url(#{gid})"

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def clip_multi(self, ds):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">' + "".join(f'<path d="{d}"/>' for d in ds) + "</clipPath>")
        return cid

    def add(self, s):
        self.body.append(s)

    def path(self, d, fill="none", stroke=None, sw=None, opacity=None, clip=None, extra=""):
        if getattr(self, "recording", None) is not None and fill != "none" and clip is None and (opacity is None or opacity == 1):
            self.recording.append(d)
        a = [f'd="{d}"']
        if fill != "#000000":
            a.append(f'fill="{fill}"')
        if stroke:
            a.append(f'stroke="{stroke}"')
            a.append(f'stroke-width="{f(sw or 2.5)}"')
            a.append('stroke-linejoin="round" stroke-linecap="round"')
        if opacity is not None and opacity != 1:
            a.append(f'opacity="{f(opacity)}"')
        if clip:
            a.append(f'clip-path="url(#{clip})"')
        if extra:
            a.append(extra)
        self.body.append("<path " + " ".join(a) + "/>")

    def group(self, inner, clip=None, opacity=None, transform=None):
        a = []
        if clip:
            a.append(f'clip-path="url(#{clip})"')
        if opacity is not None:
            a.append(f'opacity="{f(opacity)}"')
        if transform:
            a.append(f'transform="{transform}"')
        self.body.append("<g " + " ".join(a) + ">")
        inner()
        self.body.append("</g>")

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=None, opacity=None, clip=None, extra=""):
        a = [f'cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"']
        if stroke:
            a.append(f'stroke="{stroke}" stroke-width="{f(sw or 2)}"')
        if opacity is not None:
            a.append(f'opacity="{f(opacity)}"')
        if clip:
            a.append(f'clip-path="url(#{clip})"')
        if extra:
            a.append(extra)
        self.body.append("<ellipse " + " ".join(a) + "/>")

    def text(self):
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
            + ("<defs>" + "".join(self.defs) + "</defs>" if self.defs else "")
            + "".join(self.body)
            + "</svg>\n"
        )
