# Geometry helpers for the portrait generator: paths as a start point plus segments.
W, H, CX = 560, 800, 280


def f(v):
    s = f"{v:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pt(p):
    return f"{f(p[0])} {f(p[1])}"


class Path:
    """start point + list of segments: ('L', p) or ('C', c1, c2, p) or ('Q', c, p)."""

    def __init__(self, start, segs=None, closed=True):
        self.start = start
        self.segs = list(segs or [])
        self.closed = closed

    def d(self):
        out = ["M" + pt(self.start)]
        for s in self.segs:
            if s[0] == "L":
                out.append("L" + pt(s[1]))
            elif s[0] == "C":
                out.append("C" + pt(s[1]) + " " + pt(s[2]) + " " + pt(s[3]))
            elif s[0] == "Q":
                out.append("Q" + pt(s[1]) + " " + pt(s[2]))
        if self.closed:
            out.append("Z")
        return "".join(out)

    def end(self):
        return self.segs[-1][-1] if self.segs else self.start

    def mapped(self, fn):
        return Path(fn(self.start), [(s[0],) + tuple(fn(p) for p in s[1:]) for s in self.segs], self.closed)

    def reversed(self):
        pts = [self.start] + [s[-1] for s in self.segs]
        segs = []
        for i in range(len(self.segs) - 1, -1, -1):
            s = self.segs[i]
            target = pts[i]
            if s[0] == "L":
                segs.append(("L", target))
            elif s[0] == "C":
                segs.append(("C", s[2], s[1], target))
            elif s[0] == "Q":
                segs.append(("Q", s[1], target))
        return Path(pts[-1], segs, self.closed)


def mirror_pt(p, cx=CX):
    return (2 * cx - p[0], p[1])


def mirror(path, cx=CX):
    return path.mapped(lambda p: mirror_pt(p, cx))


def sym(start, segs):
    """A left half from `start` (on the axis) down to a point on the axis, closed by its mirror."""
    left = Path(start, segs, closed=False)
    right = mirror(left).reversed()
    return Path(start, left.segs + right.segs[0:] if False else left.segs + right.segs, closed=True)


def join(*paths, closed=True):
    """Concatenate open paths; each must start where the previous ended (a line bridges gaps)."""
    first = paths[0]
    segs = list(first.segs)
    cur = first.end()
    for p in paths[1:]:
        if abs(p.start[0] - cur[0]) > 0.01 or abs(p.start[1] - cur[1]) > 0.01:
            segs.append(("L", p.start))
        segs += p.segs
        cur = p.end()
    return Path(first.start, segs, closed)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def curve_through(points, tension=0.5, closed=False):
    """Catmull-Rom through points as cubic segments."""
    n = len(points)
    segs = []
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = points[(i - 1) % n] if (closed or i > 0) else points[i]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        segs.append(("C", c1, c2, p2))
    return Path(points[0], segs, closed)


def bez(p0, c1, c2, p1, t):
    u = 1 - t
    return (
        u * u * u * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p1[0],
        u * u * u * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p1[1],
    )
