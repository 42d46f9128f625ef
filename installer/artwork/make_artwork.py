#!/usr/bin/env python3
"""Draws the installer's banner (500 x 150, 256 colours) and its icon (32 x 32 and
16 x 16, each in 16 and 256 colours).

    make_artwork.py <banner.bmp> <icon.ico>

Everything is drawn from the shapes and the stroke lettering below with anti-aliased
distance fields, then reduced to a palette, so the output is the same on every run.
"""
import math
import struct
import sys

# ---------------------------------------------------------------------------------------
# Canvas: linear floats per channel, 0..1, drawn with coverage from signed distances.


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


class Canvas:
    def __init__(self, width, height, fill=(0.0, 0.0, 0.0), alpha=1.0):
        self.width = width
        self.height = height
        self.rgb = [list(fill) for _ in range(width * height)]
        self.alpha = [alpha] * (width * height)
        # Hard edges (no anti-aliasing), for images with a fixed 16-colour palette.
        self.hard = False

    def blend(self, x, y, colour, cover):
        if self.hard:
            cover = 1.0 if cover >= 0.5 else 0.0
        if cover <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        i = y * self.width + x
        px = self.rgb[i]
        a = self.alpha[i]
        out_a = cover + a * (1.0 - cover)
        for c in range(3):
            px[c] = (colour[c] * cover + px[c] * a * (1.0 - cover)) / out_a if out_a else 0.0
        self.alpha[i] = out_a

    def shape(self, box, distance, paint, opacity=1.0, soften=0.0):
        """Fills where `distance(x, y)` < 0. `paint` is a colour or a function of (x, y).
        `soften` widens the edge into a blur (for shadows)."""
        x0, y0, x1, y1 = box
        grow = 1 + int(soften) + 1
        for y in range(max(0, int(y0) - grow), min(self.height, int(y1) + grow + 1)):
            for x in range(max(0, int(x0) - grow), min(self.width, int(x1) + grow + 1)):
                d = distance(x + 0.5, y + 0.5)
                if soften:
                    cover = clamp(0.5 - d / (2.0 * soften))
                    cover = cover * cover * (3 - 2 * cover)
                else:
                    cover = clamp(0.5 - d)
                if cover > 0.0:
                    colour = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                    self.blend(x, y, colour, cover * opacity)

    def strokes(self, polylines, width, paint, opacity=1.0):
        """Round-capped strokes of `width` along polylines, blended once as one shape."""
        points = [p for line in polylines for p in line]
        if not points:
            return
        r = width / 2.0
        x0 = max(0, int(min(p[0] for p in points) - r - 2))
        y0 = max(0, int(min(p[1] for p in points) - r - 2))
        x1 = min(self.width - 1, int(max(p[0] for p in points) + r + 2))
        y1 = min(self.height - 1, int(max(p[1] for p in points) + r + 2))
        w = x1 - x0 + 1
        nearest = [1e9] * (w * (y1 - y0 + 1))
        for line in polylines:
            segments = list(zip(line, line[1:])) or [(line[0], line[0])]
            for (ax, ay), (bx, by) in segments:
                sx0 = max(x0, int(min(ax, bx) - r - 2))
                sx1 = min(x1, int(max(ax, bx) + r + 2))
                sy0 = max(y0, int(min(ay, by) - r - 2))
                sy1 = min(y1, int(max(ay, by) + r + 2))
                dx, dy = bx - ax, by - ay
                length2 = dx * dx + dy * dy
                for y in range(sy0, sy1 + 1):
                    py = y + 0.5
                    row = (y - y0) * w
                    for x in range(sx0, sx1 + 1):
                        px = x + 0.5
                        t = 0.0
                        if length2:
                            t = clamp(((px - ax) * dx + (py - ay) * dy) / length2)
                        qx, qy = ax + t * dx - px, ay + t * dy - py
                        d = qx * qx + qy * qy
                        if d < nearest[row + x - x0]:
                            nearest[row + x - x0] = d
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                d = math.sqrt(nearest[(y - y0) * w + x - x0]) - r
                cover = clamp(0.5 - d)
                if cover > 0.0:
                    colour = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                    self.blend(x, y, colour, cover * opacity)


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def distance(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return (x0, y0, x1, y1), distance


def circle(cx, cy, radius):
    return (cx - radius, cy - radius, cx + radius, cy + radius), \
        lambda x, y: math.hypot(x - cx, y - cy) - radius


# ---------------------------------------------------------------------------------------
# Lettering: a geometric monoline face. Glyphs are centre-line strokes in units of the
# cap height, y up from the baseline; `w` is the stroke weight in the same units, so the
# outer edges of the strokes, not their centres, meet the baseline and the x-height.

X_HEIGHT = 0.70
ASCENDER = 1.04
DESCENDER = -0.30


def arc(cx, cy, rx, ry, start, end, steps=None):
    steps = steps or max(6, int(abs(end - start) / 7))
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


def glyph(ch, w):
    """Returns (advance, strokes) of one character."""
    h = w / 2.0
    base, top = h, X_HEIGHT - h
    cap, asc, desc = 1.0 - h, ASCENDER - h, DESCENDER + h
    r = (top - base) / 2.0
    mid = (top + base) / 2.0
    bowl_x = r + h
    if ch == ' ':
        return 0.30, []
    if ch == 'o':
        return 2 * r + w, [arc(bowl_x, mid, r, r, 0, 360, 72)]
    if ch == 'c':
        return 2 * r + w - 0.04, [arc(bowl_x, mid, r, r, 42, 318)]
    if ch == 'e':
        return 2 * r + w, [[(h, mid), (bowl_x + r, mid)] + arc(bowl_x, mid, r, r, 0, 318)]
    if ch in 'adpq':
        stem_x = 2 * r + h if ch in 'adq' else h
        stem = {'a': (top, base), 'd': (asc, base), 'p': (top, desc), 'q': (top, desc)}[ch]
        return 2 * r + w, [arc(bowl_x, mid, r, r, 0, 360, 72),
                           [(stem_x, stem[0]), (stem_x, stem[1])]]
    if ch == 'b':
        return 2 * r + w, [arc(bowl_x, mid, r, r, 0, 360, 72), [(h, asc), (h, base)]]
    if ch == 'u':
        x1 = h + 2 * r * 0.9
        ru = r * 0.9
        return x1 + h, [[(h, top)] + arc(h + ru, mid, ru, r, 180, 360) + [(x1, top)],
                        [(x1, top), (x1, base)]]
    if ch == 'n':
        x1 = h + 2 * r * 0.9
        ru = r * 0.9
        return x1 + h, [[(h, top), (h, base)],
                        [(h, mid)] + arc(h + ru, mid, ru, r, 180, 0) + [(x1, base)]]
    if ch == 'm':
        ra = r * 0.72
        xa = h + 2 * ra
        xb = xa + 2 * ra
        arch = top - ra
        return xb + h, [[(h, top), (h, base)],
                        [(h, arch)] + arc(h + ra, arch, ra, ra, 180, 0) + [(xa, base)],
                        [(xa, arch)] + arc(xa + ra, arch, ra, ra, 180, 0) + [(xb, base)]]
    if ch == 'r':
        rr = r * 0.85
        return h + rr * 1.25 + h, [[(h, top), (h, base)],
                                  [(h, top - rr)] + arc(h + rr, top - rr, rr, rr, 180, 75)]
    if ch == 'l':
        return w, [[(h, asc), (h, base)]]
    if ch == 'i':
        return w, [[(h, top), (h, base)], [(h, top + 0.22)]]
    if ch == 't':
        return 0.32 + h, [[(0.12, asc - 0.12), (0.12, base + 0.12)] +
                          arc(0.12 + 0.12, base + 0.12, 0.12, 0.12, 180, 300),
                          [(h - 0.02, top), (0.32, top)]]
    if ch == 'f':
        rf = 0.16
        return 0.34 + h, [[(0.12, base), (0.12, asc - rf)] + arc(0.12 + rf, asc - rf, rf, rf,
                                                                  180, 60),
                          [(h - 0.04, top), (0.34, top)]]
    if ch == 's':
        q = (top - base) / 4.0
        rx = q * 1.3
        cx = rx + h
        upper = arc(cx, mid + q, rx, q, 35, 270)
        lower = arc(cx, mid - q, rx, q, 90, -145)
        return 2 * rx + w, [upper + lower]
    if ch == 'k':
        return 0.46 + h, [[(h, asc), (h, base)],
                          [(0.44, top), (h, base + 0.22)], [(h + 0.12, base + 0.30), (0.46, base)]]
    if ch == 'v':
        return 0.52 + w, [[(h, top), (h + 0.26, base), (h + 0.52, top)]]
    if ch == 'C':
        rc = (cap - h) / 2.0
        return 2 * rc * 0.95 + w, [arc(rc + h, (cap + h) / 2, rc, rc, 45, 315, 60)]
    if ch in 'OQ':
        rc = (cap - h) / 2.0
        strokes = [arc(rc + h, (cap + h) / 2, rc, rc, 0, 360, 90)]
        if ch == 'Q':
            strokes.append([(rc + h + rc * 0.35, h + rc * 0.35), (2 * rc + h + 0.02, base - 0.04)])
        return 2 * rc + w, strokes
    if ch == 'P':
        rp = (cap - 0.46) / 2.0
        return 0.30 + rp + w, [[(h, base), (h, cap), (0.30, cap)] +
                               arc(0.30, cap - rp, rp, rp, 90, -90) + [(h, cap - 2 * rp)]]
    if ch == 'F':
        return 0.52 + h, [[(h, base), (h, cap), (0.52, cap)], [(h, 0.54), (0.45, 0.54)]]
    raise ValueError(f'no glyph for {ch!r}')


def text_strokes(text, x, baseline, size, weight, tracking=0.07):
    """Strokes of `text` placed at pixel position (x, baseline) with a cap height of
    `size` pixels; returns (polylines, end x)."""
    w = weight / size
    lines = []
    for ch in text:
        advance, strokes = glyph(ch, w)
        for stroke in strokes:
            lines.append([(x + px * size, baseline - py * size) for px, py in stroke])
        x += (advance + tracking) * size
    return lines, x - tracking * size


def text_width(text, size, weight, tracking=0.07):
    return text_strokes(text, 0, 0, size, weight, tracking)[1]


# ---------------------------------------------------------------------------------------
# Motif: a calculator in front of a ruled note with a line of handwriting.

NAVY = hex_colour('123b73')
BLUE = hex_colour('1f64b4')
TEAL = hex_colour('23a6b8')
WHITE = (1.0, 1.0, 1.0)
PAPER = hex_colour('fff3b0')
PAPER_EDGE = hex_colour('d9b748')
RULE = hex_colour('8fb3e0')
INK = hex_colour('1d4f9e')
BODY_TOP = hex_colour('3a4a5e')
BODY_BOTTOM = hex_colour('222c3a')
BODY_EDGE = hex_colour('151b24')
SCREEN = hex_colour('d6ecd9')
SCREEN_INK = hex_colour('1f3a2a')
KEY = hex_colour('e9eef5')
KEY_DARK = hex_colour('9aa7b8')
ACCENT = hex_colour('f58a1f')


def seven_segment(digit, x, y, w, h):
    """Centre lines of a seven-segment digit in the box (x, y, w, h)."""
    segs = {'a': [(x, y), (x + w, y)], 'b': [(x + w, y), (x + w, y + h / 2)],
            'c': [(x + w, y + h / 2), (x + w, y + h)], 'd': [(x, y + h), (x + w, y + h)],
            'e': [(x, y + h / 2), (x, y + h)], 'f': [(x, y), (x, y + h / 2)],
            'g': [(x, y + h / 2), (x + w, y + h / 2)]}
    lit = {'0': 'abcdef', '1': 'bc', '2': 'abged', '3': 'abgcd', '4': 'fgbc', '5': 'afgcd',
           '6': 'afgedc', '7': 'abc', '8': 'abcdefg', '9': 'abcdfg'}[digit]
    return [segs[s] for s in lit]


def draw_note(canvas, x0, y0, x1, y1, radius, rule_step, ink_width, shadow):
    if shadow:
        box, dist = rounded_rect(x0 + shadow * 0.6, y0 + shadow, x1 + shadow * 0.6,
                                 y1 + shadow, radius)
        canvas.shape(box, dist, (0.02, 0.06, 0.15), opacity=0.35, soften=shadow)
    box, dist = rounded_rect(x0, y0, x1, y1, radius)
    canvas.shape(box, dist, PAPER_EDGE)
    box, dist = rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(0.0, radius - 1))
    canvas.shape(box, dist, lambda x, y: mix(PAPER, hex_colour('fde68a'), (y - y0) / (y1 - y0)))
    return x0, y0, x1, y1


def draw_calculator(canvas, x0, y0, x1, y1, radius, shadow, screen_digits, detail):
    if shadow:
        box, dist = rounded_rect(x0 + shadow * 0.6, y0 + shadow, x1 + shadow * 0.6,
                                 y1 + shadow, radius)
        canvas.shape(box, dist, (0.02, 0.05, 0.12), opacity=0.45, soften=shadow)
    box, dist = rounded_rect(x0, y0, x1, y1, radius)
    canvas.shape(box, dist, BODY_EDGE)
    box, dist = rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(0.0, radius - 1))
    canvas.shape(box, dist, lambda x, y: mix(BODY_TOP, BODY_BOTTOM, (y - y0) / (y1 - y0)))
    return detail


# ---------------------------------------------------------------------------------------
# Banner


def draw_banner():
    W, H = 500, 150
    c = Canvas(W, H)

    # Background: navy to blue to teal across, lighter towards the top.
    for y in range(H):
        for x in range(W):
            t = (x + 0.35 * (H - y)) / (W + 0.35 * H)
            base = mix(NAVY, BLUE, t / 0.6) if t < 0.6 else mix(BLUE, TEAL, (t - 0.6) / 0.4)
            light = 0.10 * (1.0 - y / H) ** 2
            c.rgb[y * W + x] = list(mix(base, WHITE, light))
    # Soft rings behind the motif.
    for cx, cy, rad, op in ((420, 70, 120, 0.07), (470, 10, 70, 0.06), (330, 150, 60, 0.05)):
        box, dist = circle(cx, cy, rad)
        c.shape(box, dist, WHITE, opacity=op)

    # Note sheet with rules and handwriting.
    nx0, ny0, nx1, ny1 = 390, 16, 484, 126
    draw_note(c, nx0, ny0, nx1, ny1, 5, 0, 0, shadow=6)
    rules = [[(nx0 + 12, y), (nx1 - 10, y)] for y in range(ny0 + 30, ny1 - 8, 14)]
    c.strokes(rules, 1.2, RULE)
    c.strokes([[(nx0 + 8, ny0 + 12), (nx0 + 8, ny1 - 6)]], 1.0, hex_colour('f08c8c'))
    # Handwriting: a slanted word, a tick and a wavy line, as if written with a stylus.
    def slant(lines, baseline):
        return [[(x + (baseline - y) * 0.22, y) for x, y in line] for line in lines]

    writing, _ = text_strokes('notes', nx0 + 22, ny0 + 43, 19, 1.9, tracking=0.03)
    c.strokes(slant(writing, ny0 + 43), 1.9, INK)
    tick = [(nx0 + 24, ny0 + 51), (nx0 + 28, ny0 + 56), (nx0 + 36, ny0 + 45)]
    c.strokes([tick], 2.2, hex_colour('2f8f4e'))
    wave = [(nx0 + 42 + i * 0.5, ny0 + 53 - 3.2 * math.sin(i * 0.5 / 4.2) * (1 - i / 150))
            for i in range(75)]
    c.strokes([wave], 1.6, INK)
    wave2 = [(nx0 + 24 + i * 0.5, ny0 + 67 - 3.0 * math.sin(i * 0.5 / 3.6 + 1.0))
             for i in range(96)]
    c.strokes([wave2], 1.6, INK)

    # Calculator in front.
    kx0, ky0, kx1, ky1 = 330, 36, 408, 140
    draw_calculator(c, kx0, ky0, kx1, ky1, 8, 7, '', True)
    box, dist = rounded_rect(kx0 + 8, ky0 + 9, kx1 - 8, ky0 + 31, 3)
    c.shape(box, dist, lambda x, y: mix(SCREEN, hex_colour('b8dcc0'), (y - ky0 - 9) / 22))
    digits = []
    for i, d in enumerate('42'):
        digits += seven_segment(d, kx1 - 36 + i * 13, ky0 + 14, 8, 12)
    c.strokes(digits, 2.2, SCREEN_INK)
    cols, rows = 4, 4
    gx0, gy0, gx1, gy1 = kx0 + 8, ky0 + 38, kx1 - 8, ky1 - 8
    kw = (gx1 - gx0 - (cols - 1) * 4) / cols
    kh = (gy1 - gy0 - (rows - 1) * 4) / rows
    for row in range(rows):
        for col in range(cols):
            x = gx0 + col * (kw + 4)
            y = gy0 + row * (kh + 4)
            colour = ACCENT if (row, col) == (rows - 1, cols - 1) else \
                KEY_DARK if col == cols - 1 else KEY
            box, dist = rounded_rect(x, y, x + kw, y + kh, 2.5)
            c.shape(box, dist, colour)

    # Name and line.
    title, _ = text_strokes('Flipsum', 30, 84, 52, 9.0, tracking=0.06)
    shadow = [[(x + 1.5, y + 2.0) for x, y in line] for line in title]
    c.strokes(shadow, 9.0, (0.02, 0.06, 0.16), opacity=0.35)
    c.strokes(title, 9.0, WHITE)
    sub, _ = text_strokes('calculator and notes for Pocket PC', 32, 116, 12.5, 1.7, tracking=0.09)
    c.strokes(sub, 1.7, hex_colour('d4ecfb'))
    maker, _ = text_strokes('Quorvane', 32, 28, 10, 1.4, tracking=0.16)
    c.strokes(maker, 1.4, hex_colour('a9cdee'))
    return c


# ---------------------------------------------------------------------------------------
# Icon


# Colours of the icon: shaded for the 256-colour images, plain system colours for the
# 16-colour ones, where shading would only turn into noise.
ICON_COLOURS = {
    8: dict(paper_edge=PAPER_EDGE, paper=PAPER, paper_low=hex_colour('fde68a'), rule=RULE,
            ink=INK, body_edge=BODY_EDGE, body=BODY_TOP, body_low=BODY_BOTTOM, screen=SCREEN,
            screen_ink=SCREEN_INK, key=KEY, accent=ACCENT),
    4: dict(paper_edge=(0.5, 0.5, 0.0), paper=(1.0, 1.0, 1.0), paper_low=(1.0, 1.0, 1.0),
            rule=(0.0, 0.0, 1.0), ink=(0.0, 0.0, 0.5), body_edge=(0.0, 0.0, 0.0),
            body=(0.0, 0.0, 0.5), body_low=(0.0, 0.0, 0.5), screen=(0.0, 0.5, 0.5),
            screen_ink=(1.0, 1.0, 1.0), key=(0.75, 0.75, 0.75), accent=(1.0, 0.0, 0.0)),
}

# Pixel layout per size: note (x0, y0, x1, y1), calculator, screen, key grid
# (x, y, key width, key height, columns, rows, gap).
ICON_LAYOUT = {
    32: dict(note=(12, 1, 31, 26), calc=(1, 8, 20, 32), screen=(4, 11, 17, 16),
             keys=(4, 18, 4, 3, 3, 3, 1), radius=2.0),
    16: dict(note=(6, 0, 16, 13), calc=(0, 4, 11, 16), screen=(2, 6, 9, 8),
             keys=(2, 9, 2, 2, 3, 2, 1), radius=1.0),
}


def draw_icon(size, bits):
    colours = ICON_COLOURS[bits]
    layout = ICON_LAYOUT[size]
    c = Canvas(size, size, fill=(0, 0, 0), alpha=0.0)
    c.hard = bits == 4
    radius = layout['radius']

    def panel(rect, edge, top, low, r):
        x0, y0, x1, y1 = rect
        box, dist = rounded_rect(x0, y0, x1, y1, r)
        c.shape(box, dist, edge)
        box, dist = rounded_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(0.0, r - 1))
        c.shape(box, dist, lambda x, y: mix(top, low, (y - y0) / (y1 - y0)))

    nx0, ny0, nx1, ny1 = layout['note']
    panel(layout['note'], colours['paper_edge'], colours['paper'], colours['paper_low'], radius)
    if size == 32:
        c.strokes([[(nx0 + 9, y), (nx1 - 3, y)] for y in (11.5, 15.5, 19.5)], 1.0,
                  colours['rule'])
        c.strokes([[(nx0 + 4, 6.5), (nx0 + 6.5, 4.5), (nx0 + 9, 6.5), (nx0 + 11.5, 4.5),
                    (nx0 + 14, 6.5)]], 1.1, colours['ink'])
    else:
        c.strokes([[(nx0 + 6, 2.5), (nx1 - 2, 2.5)]], 1.0, colours['ink'])
    panel(layout['calc'], colours['body_edge'], colours['body'], colours['body_low'], radius)
    sx0, sy0, sx1, sy1 = layout['screen']
    box, dist = rounded_rect(sx0, sy0, sx1, sy1, 0.0)
    c.shape(box, dist, colours['screen'])
    if size == 32:
        c.strokes(seven_segment('7', sx1 - 4.5, sy0 + 1.5, 2, 2), 1.0, colours['screen_ink'])
    kx, ky, kw, kh, cols, rows, gap = layout['keys']
    for row in range(rows):
        for col in range(cols):
            x = kx + col * (kw + gap)
            y = ky + row * (kh + gap)
            colour = colours['accent'] if (row, col) == (rows - 1, cols - 1) else colours['key']
            box, dist = rounded_rect(x, y, x + kw, y + kh, 0.0)
            c.shape(box, dist, colour)
    return c


# ---------------------------------------------------------------------------------------
# Palettes and files

VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def to_bytes(colour):
    return tuple(int(round(clamp(v) * 255)) for v in colour)


def median_cut(colours, count):
    """Palette of at most `count` colours for a list of (r, g, b) byte tuples."""
    unique = {}
    for col in colours:
        unique[col] = unique.get(col, 0) + 1
    if len(unique) <= count:
        return sorted(unique)
    boxes = [list(unique.items())]
    while len(boxes) < count:
        def spread(box):
            return max(max(c[0][i] for c in box) - min(c[0][i] for c in box) for i in range(3))
        boxes.sort(key=lambda b: (spread(b) * math.log2(1 + sum(n for _, n in b)), len(b)))
        box = boxes.pop()
        if len(box) < 2:
            boxes.append(box)
            break
        axis = max(range(3), key=lambda i: max(c[0][i] for c in box) - min(c[0][i] for c in box))
        box.sort(key=lambda item: item[0][axis])
        total = sum(n for _, n in box)
        run, cut = 0, 1
        for i, (_, n) in enumerate(box):
            run += n
            if run >= total / 2:
                cut = max(1, min(len(box) - 1, i + 1))
                break
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(int(round(sum(col[i] * n for col, n in box) / total))
                             for i in range(3)))
    return sorted(set(palette))


def nearest_index(palette, colour, cache):
    index = cache.get(colour)
    if index is None:
        index = min(range(len(palette)),
                    key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)))
        cache[colour] = index
    return index


# Ordered dither of +-2 levels: breaks the steps a palette leaves in smooth gradients
# into an even texture.
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def indexed(canvas, palette):
    cache = {}
    out = []
    for i, p in enumerate(canvas.rgb):
        y, x = divmod(i, canvas.width)
        offset = (BAYER[y % 4][x % 4] - 7.5) / 16.0 * 4.0 / 255.0
        out.append(nearest_index(palette, to_bytes([v + offset for v in p]), cache))
    return out


def palette_bytes(palette, entries):
    padded = list(palette) + [(0, 0, 0)] * (entries - len(palette))
    return b''.join(bytes((b, g, r, 0)) for r, g, b in padded)


def packed_rows(indices, width, height, bits):
    """Bottom-up rows of `bits`-per-pixel indices, each padded to four bytes."""
    out = bytearray()
    stride = (width * bits + 31) // 32 * 4
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            v = indices[y * width + x]
            bit = x * bits
            row[bit // 8] |= v << (8 - bits - bit % 8)
        out += row
    return bytes(out)


def info_header(width, height, bits, colours, image_size):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, image_size, 2835, 2835,
                       colours, 0)


def write_bmp(path, canvas):
    palette = median_cut([to_bytes(p) for p in canvas.rgb], 256)
    pixels = packed_rows(indexed(canvas, palette), canvas.width, canvas.height, 8)
    header = info_header(canvas.width, canvas.height, 8, 256, len(pixels))
    offset = 14 + len(header) + 256 * 4
    with open(path, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset))
        f.write(header + palette_bytes(palette, 256) + pixels)


def icon_image(canvas, bits):
    size = canvas.width
    opaque = [a >= 0.5 for a in canvas.alpha]
    solid = [[v / a if a else 0.0 for v in px] if a else [0.0, 0.0, 0.0]
             for px, a in zip(canvas.rgb, canvas.alpha)]
    colours = [to_bytes(px) if op else (0, 0, 0) for px, op in zip(solid, opaque)]
    if bits == 4:
        palette = VGA
    else:
        palette = median_cut(colours, 256)
    cache = {}
    indices = [nearest_index(palette, col, cache) if op else 0
               for col, op in zip(colours, opaque)]
    xor = packed_rows(indices, size, size, bits)
    mask = packed_rows([0 if op else 1 for op in opaque], size, size, 1)
    entries = 1 << bits
    header = info_header(size, size * 2, bits, 0, len(xor) + len(mask))
    return header + palette_bytes(palette, entries) + xor + mask


def write_ico(path, sizes):
    images = [(size, bits, icon_image(draw_icon(size, bits), bits))
              for size in sizes for bits in (4, 8)]
    offset = 6 + 16 * len(images)
    directory = struct.pack('<HHH', 0, 1, len(images))
    data = b''
    for size, bits, image in images:
        directory += struct.pack('<BBBBHHII', size, size, 16 if bits == 4 else 0, 0, 1, bits,
                                 len(image), offset + len(data))
        data += image
    with open(path, 'wb') as f:
        f.write(directory + data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    write_bmp(sys.argv[1], draw_banner())
    write_ico(sys.argv[2], (32, 16))


if __name__ == '__main__':
    main()
