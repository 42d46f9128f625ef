"""The classifier's input: a character's pen path drawn into a small grid, one plane per
stroke orientation and one for where strokes end.

The ink is scaled so that the larger side of its box spans SPAN cells and centred; each
pen segment is cut into steps of at most half a cell, and each step adds its length,
spread over the four nearest cells, to the planes of its orientation (horizontal,
vertical and the two diagonals, blended). A lone point is a dot in every orientation
plane. The last plane marks each stroke's two ends (a lone point once), where the pen
went down and came up.
character_features.cpp computes the same, in single precision.
"""
import numpy as np

GRID = 24
SPAN = 20.4
PLANES = 5
ENDS = 4  # the plane of stroke ends; the planes before it hold orientations
STEP = 0.5


def features(strokes):
    """strokes: list of sequences of (x, y), y downwards. Returns float32 [PLANES, GRID, GRID]."""
    out = np.zeros((PLANES, GRID, GRID), np.float64)
    pts = [np.asarray(s, np.float64).reshape(-1, 2) for s in strokes if len(s)]
    if not pts:
        return out.astype(np.float32)
    allp = np.concatenate(pts)
    lo, hi = allp.min(0), allp.max(0)
    size = max(hi[0] - lo[0], hi[1] - lo[1])
    scale = SPAN / size if size > 0 else 1.0
    centre = (lo + hi) / 2
    starts, ends, dots, tips = [], [], [], []
    for s in pts:
        g = (s - centre) * scale + GRID / 2
        tips += [g[0], g[-1]] if len(g) > 1 else [g[0]]
        if len(g) == 1:
            dots.append(g[0])
        else:
            starts.append(g[:-1])
            ends.append(g[1:])
    cells, planes, weights = [], [], []
    if starts:
        a, b = np.concatenate(starts), np.concatenate(ends)
        d = b - a
        length = np.hypot(d[:, 0], d[:, 1])
        keep = length > 0
        a, d, length = a[keep], d[keep], length[keep]
        if len(a):
            ux, uy = d[:, 0] / length, d[:, 1] / length
            c, s2 = ux * ux - uy * uy, 2 * ux * uy
            orient = np.zeros((len(a), PLANES))
            orient[:, :ENDS] = np.stack([np.maximum(c, 0), np.maximum(-c, 0),
                                         np.maximum(s2, 0), np.maximum(-s2, 0)], 1)
            n = np.maximum(1, np.ceil(length / STEP)).astype(np.int64)
            seg = np.repeat(np.arange(len(a)), n)
            first = np.cumsum(n) - n
            k = np.arange(len(seg)) - first[seg]
            t = (k + 0.5) / n[seg]
            p = a[seg] + t[:, None] * d[seg]
            w = (length / n)[seg]
            cells.append(p)
            weights.append(w[:, None] * orient[seg])
    if dots:
        cells.append(np.asarray(dots))
        dot = np.zeros(PLANES)
        dot[:ENDS] = 0.5
        weights.append(np.tile(dot, (len(dots), 1)))
    cells.append(np.asarray(tips))
    end = np.zeros(PLANES)
    end[ENDS] = 1.0
    weights.append(np.tile(end, (len(tips), 1)))
    p = np.concatenate(cells)
    w = np.concatenate(weights)
    f = p - 0.5
    i0 = np.floor(f).astype(np.int64)
    frac = f - i0
    for dx in (0, 1):
        for dy in (0, 1):
            ix, iy = i0[:, 0] + dx, i0[:, 1] + dy
            share = (frac[:, 0] if dx else 1 - frac[:, 0]) * (frac[:, 1] if dy else 1 - frac[:, 1])
            ok = (ix >= 0) & (ix < GRID) & (iy >= 0) & (iy < GRID)
            for plane in range(PLANES):
                np.add.at(out[plane], (iy[ok], ix[ok]), share[ok] * w[ok, plane])
    return out.astype(np.float32)
