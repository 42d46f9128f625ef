"""Sums composed as people write them: each symbol of one writer's own characters sized,
placed and spaced by figures measured on real handwritten arithmetic lines (written on
tablets in one go; ../../../../shared/handwriting/real-arithmetic-figures.md), rather
than set in its zone with even gaps.

Figures are median [10 %, 90 %] in H, the median height of the line's digits; places are
the height of a symbol's centre above the digits' baseline. A value is drawn from a
normal curve on each side of the median, wide enough to put the 10th and 90th
percentiles where they were measured, so gaps below zero (overlapping neighbours) come
up about as often as in real lines.
Source of the ink: UNIPEN train_r01_v07, International Unipen Foundation, CC BY 4.0.
"""
import math
import statistics

import handwriting_data as H

# symbol: (height, centre above the baseline), each (median, 10 %, 90 %).
FIGURES = {
    "0": ((0.80, 0.62, 1.00), (0.46, 0.30, 0.58)),
    "1": ((1.00, 0.84, 1.16), (0.50, 0.40, 0.63)),
    "2": ((0.98, 0.82, 1.09), (0.50, 0.38, 0.59)),
    "3": ((1.00, 0.88, 1.16), (0.50, 0.41, 0.58)),
    "4": ((1.05, 0.93, 1.25), (0.51, 0.39, 0.63)),
    "5": ((0.98, 0.84, 1.10), (0.49, 0.39, 0.60)),
    "6": ((1.01, 0.90, 1.20), (0.52, 0.43, 0.64)),
    "7": ((1.03, 0.91, 1.19), (0.49, 0.42, 0.59)),
    "8": ((1.02, 0.92, 1.22), (0.50, 0.41, 0.60)),
    "9": ((1.04, 0.94, 1.17), (0.49, 0.38, 0.57)),
    "+": ((0.67, 0.39, 0.92), (0.43, 0.26, 0.56)),
    "=": ((0.41, 0.23, 0.54), (0.31, 0.15, 0.54)),
    "(": ((1.55, 1.23, 2.08), (0.49, 0.32, 0.66)),
    ")": ((1.62, 1.29, 2.29), (0.52, 0.34, 0.69)),
    "/": ((1.43, 1.20, 2.00), (0.50, 0.32, 0.68)),
    "x": ((0.70, 0.54, 0.89), (0.31, 0.16, 0.46)),
    ",": ((0.52, 0.33, 0.79), (-0.28, -0.45, 0.07)),
    # Not measured: a * as the + and x around it, a % as a digit.
    "*": ((0.60, 0.40, 0.85), (0.45, 0.30, 0.60)),
    "%": ((1.00, 0.85, 1.15), (0.50, 0.40, 0.60)),
}
# A - is a flat stroke and a . a dot: their width, not their height, sets their size.
WIDTHS = {"-": (0.55, 0.40, 0.85), ".": (0.07, 0.02, 0.22)}
CENTRES = {"-": (0.39, 0.15, 0.54), ".": (0.12, -0.05, 0.34)}

# Gap to the next symbol by the kinds of the two: d digit, o operator or bracket, m a
# full stop or comma.
GAPS = {
    ("d", "d"): (0.27, 0.06, 0.50),
    ("d", "o"): (0.52, 0.14, 1.18),
    ("o", "d"): (0.49, 0.12, 1.06),
    ("o", "o"): (0.61, 0.16, 1.10),
    ("d", "m"): (0.24, 0.00, 0.47),
    ("m", "d"): (0.38, 0.22, 0.63),
}

# Share of each symbol written in two or more strokes, where the writer has both forms.
SEVERAL_STROKES = {"4": 0.57, "5": 0.72, "7": 0.76, "+": 0.99, "x": 0.99, "=": 1.0}

# A / leans this much more than the line's 1s (degrees), or this much from upright in
# a line without them.
SLASH_BEYOND_ONE = (13.6, 7.4, 25.6)
SLASH_LEAN = (19.0, 12.6, 29.4)

Z90 = 1.2816  # the 90th percentile of the standard normal


def draw(rng, figure):
    """A value around `figure` = (median, 10 %, 90 %)."""
    median, low, high = figure
    z = rng.gauss(0.0, 1.0)
    return median + z * ((high - median) if z > 0 else (median - low)) / Z90


def kind(symbol):
    return "d" if symbol.isdigit() else "m" if symbol in ".," else "o"


def lean_degrees(strokes):
    """Lean of the longest stroke from its lowest to its highest point, + = top to the
    right (y grows downwards)."""
    stroke = max(strokes, key=lambda s: H.box([s])[3] - H.box([s])[1])
    top = min(stroke, key=lambda p: p[1])
    bottom = max(stroke, key=lambda p: p[1])
    return math.degrees(math.atan2(top[0] - bottom[0], max(bottom[1] - top[1], 1e-6)))


def sheared(strokes, degrees_more):
    """`strokes` leaned `degrees_more` further, about their middle height."""
    x0, y0, x1, y1 = H.box(strokes)
    middle = (y0 + y1) / 2
    now = math.radians(lean_degrees(strokes))
    shift = math.tan(now + math.radians(degrees_more)) - math.tan(now)
    return [[(x + shift * (middle - y), y) for x, y in s] for s in strokes]


def pick_sample(rng, samples, symbol):
    share = SEVERAL_STROKES.get(symbol)
    if share is not None:
        several = [s for s in samples if len(s) >= 2]
        one = [s for s in samples if len(s) == 1]
        if several and one:
            return rng.choice(several if rng.random() < share else one)
    return rng.choice(samples)


def expression(rng, has):
    """A sum such as 157x(50x(89x18))=12575700 or 24/125=0.19, of the characters in `has`."""
    digits = [c for c in "0123456789" if c in has]
    ops = [c for c in "+-x/*" if c in has]
    marks = [c for c in ".," if c in has]

    def number(most):
        text = "".join(rng.choice(digits) for _ in range(rng.randint(1, most)))
        if marks and rng.random() < 0.25:
            mark = "." if "." in marks and (rng.random() < 0.85 or "," not in marks) else ","
            text += mark + "".join(rng.choice(digits) for _ in range(rng.randint(1, 2)))
        return text

    def term(depth):
        if depth < 2 and "(" in has and ")" in has and rng.random() < 0.25:
            return "(" + term(depth + 1) + rng.choice(ops) + term(depth + 1) + ")"
        return number(4 if depth == 0 else 3)

    text = term(0)
    for _ in range(rng.randint(1, 2)):
        text += rng.choice(ops) + term(0)
    if "=" in has and rng.random() < 0.6:
        text += "="
        if rng.random() < 0.7:
            text += number(6)
    if "%" in has and rng.random() < 0.05:
        text += "%"
    return text


def compose(text, pool, rng, target_height):
    """The writer's own characters of `text` (pool: unit line height) on one baseline,
    each sized, placed and spaced as measured, scaled so that H is `target_height`."""
    ones = [lean_degrees(s) for s in pool.get("1", [])]
    slash_lean = (statistics.median(ones) + draw(rng, SLASH_BEYOND_ONE) if ones
                  else draw(rng, SLASH_LEAN))
    x = 0.0
    placed = []
    for i, ch in enumerate(text):
        sample = pick_sample(rng, pool[ch], ch)
        if ch == "/":
            sample = sheared(sample, slash_lean - lean_degrees(sample))
        x0, y0, x1, y1 = H.box(sample)
        if ch in WIDTHS:
            size = max(draw(rng, WIDTHS[ch]), 0.02)
            scale = size / max(x1 - x0, y1 - y0 if ch == "." else 0, 1e-6)
            centre = draw(rng, CENTRES[ch])
        else:
            height, centre_figure = FIGURES[ch]
            scale = max(draw(rng, height), 0.1) / max(y1 - y0, 1e-6)
            centre = draw(rng, centre_figure)
        # Baseline at y = 0, y downwards.
        dy = -centre - (y0 + y1) / 2 * scale
        placed += [[(x + (px - x0) * scale, py * scale + dy) for px, py in s] for s in sample]
        x += (x1 - x0) * scale
        if i + 1 < len(text):
            x += draw(rng, GAPS.get((kind(ch), kind(text[i + 1])), GAPS[("o", "o")]))
    return [[(round(20 + px * target_height), round(100 + py * target_height)) for px, py in s]
            for s in placed]


def compose_set(pools, writers, count, rng):
    """`count` sums, [(text, strokes)], each by one writer who has at least three digits
    and an operator, every such writer once before any twice; and who wrote each."""
    alphabet = "0123456789+-x*/=,.()%"
    able = []
    for w in writers:
        has = "".join(c for c in alphabet if pools[w].get(c))
        if sum(c.isdigit() for c in has) >= 3 and any(c in has for c in "+-x*/"):
            able.append((w, has))
    lines, by = [], []
    for i in range(count):
        w, has = able[i] if i < len(able) else rng.choice(able)
        text = expression(rng, has)
        lines.append((text, compose(text, pools[w], rng, rng.uniform(40, 80))))
        by.append(w)
    return lines, by
