#!/usr/bin/env python3
"""Composes handwritten test lines from character forms the classifier never trained on.

The forms come from two sources, both kept apart from the classifier's training data:
our own hand-drawn forms (own-drawn.txt, made by draw_samples.py) and the Hershey
cursive font, a stroke style the training data does not use. Each form carries its own size
and height on the line; every character written is distorted on its own (wobble,
rotation, stretch, a shifted baseline) and every line gets its own slant and size,
then the strokes are sampled the way a mouse or pen reports them.

Writes <prefix>.ink (inkrec's input format) and <prefix>.expected, one line each. The
test lines were made with
    make_style_lines.py --kind digits --count 300 --seed 1 --prefix styles-digits
    make_style_lines.py --kind letters --count 300 --seed 2 --prefix styles-letters
Not run by the build: the output is kept in the repository, so the tests read the same
lines every time.

The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the
U. S. National Bureau of Standards. The format of the Font data in this distribution
was originally created by James Hurt, Cognition, Inc., 900 Technology Park Drive,
Billerica, MA 01821.
"""
import argparse
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.join(ROOT, "ink", "recognizer", "training"))
from handwriting_data import parse_jhf, parse_samples  # noqa: E402

DIGITS_OPS = "0123456789+-x*/=,.()%"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"

# The writing grid of the forms: capital top at 0, baseline at 100.
BASELINE = 100.0
# Where the cursive font's capital top and baseline lie in its own units.
HERSHEY_CAP_TOP, HERSHEY_BASELINE = -12.0, 9.0


def random_expression(rng):
    parts = []
    for k in range(rng.randint(2, 3)):
        number = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 3)))
        if rng.random() < 0.3:
            number += rng.choice(".,") + rng.choice("0123456789")
        if rng.random() < 0.15:
            number += "%"
        if k and rng.random() < 0.15:
            number = "(" + number + ")"
        parts.append(number)
    text = parts[0]
    for p in parts[1:]:
        text += rng.choice("+-x*/=") + p
    return text


def random_words(rng):
    words = []
    for _ in range(rng.randint(1, 3)):
        word = "".join(rng.choice(LETTERS[26:]) for _ in range(rng.randint(2, 7)))
        if rng.random() < 0.5:
            word = rng.choice(LETTERS[:26]) + word
        words.append(word)
    return " ".join(words)


def write_line_files(prefix, count, make_text, compose_text, pools, rng):
    """Writes `count` lines of text from `make_text`, written by `compose_text` from
    the forms in `pools`, to <prefix>.ink (inkrec's input format) and <prefix>.expected."""
    with open(prefix + ".ink", "w") as ink, open(prefix + ".expected", "w") as expected:
        for _ in range(count):
            text = make_text(rng)
            for s in compose_text(text, pools, rng):
                ink.write(" ".join("%d %d" % p for p in s) + "\n")
            ink.write("\n")
            expected.write(text + "\n")


def hershey_forms(path):
    scale = BASELINE / (HERSHEY_BASELINE - HERSHEY_CAP_TOP)
    forms = {}
    for ch, strokes in parse_jhf(path).items():
        if ch in DIGITS_OPS + LETTERS and strokes:
            forms[ch] = [[(x * scale, (y - HERSHEY_CAP_TOP) * scale) for x, y in s] for s in strokes]
    return forms


def densify(stroke, spacing):
    """Points at most `spacing` apart along the stroke, so that distortion bends lines."""
    out = [stroke[0]]
    for a, b in zip(stroke, stroke[1:]):
        steps = max(1, math.ceil(math.dist(a, b) / spacing))
        out += [(a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps)
                for k in range(1, steps + 1)]
    return out


def distort(strokes, slant, rng):
    """One character as someone writes it once: stretched, turned, wobbly, slanted."""
    xs = [p[0] for s in strokes for p in s]
    cx = (min(xs) + max(xs)) / 2
    sx, sy = rng.uniform(0.85, 1.15), rng.uniform(0.9, 1.1)
    turn = math.radians(rng.uniform(-4, 4))
    cos, sin = math.cos(turn), math.sin(turn)
    amplitude = rng.uniform(1.0, 3.0)
    phases = [rng.uniform(0, 2 * math.pi) for _ in range(4)]
    shift = rng.uniform(-4, 4)
    out = []
    for s in strokes:
        moved = []
        for x, y in densify(s, 4.0):
            x, y = (x - cx) * sx, (y - BASELINE) * sy
            x, y = x * cos - y * sin, x * sin + y * cos
            x += amplitude * math.sin(y / 23 + phases[0]) + 0.5 * amplitude * math.sin(y / 9 + phases[1])
            y += amplitude * math.sin(x / 19 + phases[2]) + 0.5 * amplitude * math.sin(x / 7 + phases[3])
            moved.append((x - slant * y, y + shift))
        out.append(moved)
    return out


def sample_like_a_pen(stroke, spacing, rng):
    """Integer points about `spacing` pixels apart, as pointer moves arrive."""
    out = [(round(stroke[0][0]), round(stroke[0][1]))]
    travelled, gap = 0.0, spacing * rng.uniform(0.6, 1.4)
    for a, b in zip(stroke, stroke[1:]):
        travelled += math.dist(a, b)
        if travelled >= gap:
            out.append((round(b[0]), round(b[1])))
            travelled, gap = 0.0, spacing * rng.uniform(0.6, 1.4)
    last = (round(stroke[-1][0]), round(stroke[-1][1]))
    if out[-1] != last:
        out.append(last)
    return out


def compose(text, pools, rng):
    height = rng.uniform(24, 48)  # pixels from the capital top to the baseline
    scale = height / BASELINE
    baseline = rng.uniform(60, 90)
    slant = rng.uniform(-0.1, 0.3)
    spacing = rng.uniform(1.5, 3.5)
    x = rng.uniform(10, 40)
    strokes = []
    for ch in text:
        if ch == " ":
            x += height * rng.uniform(0.7, 1.0)
            continue
        form = distort(rng.choice(pools[ch]), slant, rng)
        left = min(p[0] for s in form for p in s)
        right = max(p[0] for s in form for p in s)
        for s in form:
            placed = [(x + (px - left) * scale, baseline + py * scale) for px, py in s]
            strokes.append(sample_like_a_pen(placed, spacing, rng))
        x += (right - left) * scale + height * rng.uniform(0.12, 0.3)
    return strokes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--hershey", default="/usr/share/hershey-fonts/cursive.jhf")
    parser.add_argument("--drawn", default=os.path.join(HERE, "own-drawn.txt"))
    parser.add_argument("--kind", choices=("digits", "letters"), required=True)
    parser.add_argument("--count", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--prefix", required=True)
    args = parser.parse_args()

    pools = {}
    for ch, strokes in parse_samples(args.drawn):
        pools.setdefault(ch, []).append(strokes)
    for ch, strokes in hershey_forms(args.hershey).items():
        pools.setdefault(ch, []).append(strokes)
    make = random_expression if args.kind == "digits" else random_words
    write_line_files(args.prefix, args.count, make, compose, pools, random.Random(args.seed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
