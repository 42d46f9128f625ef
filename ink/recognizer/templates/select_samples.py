#!/usr/bin/env python3
"""Prepares handwriting data from the UNIPEN character file (not run by the build).

  templates: picks samples of writers of the training groups as templates
             (written to handwritten.txt, scaled to a 100-unit box).
  lines:     composes handwritten lines from samples of one split, placing each
             character on a baseline at a size and height that suit it, and writes
             strokes in inkrec's input format plus the expected text, one line each.

Writers are split by their group (the second part of the writer id) into training
(templates), validation (tuning) and held-out (measuring) groups, so no writer of the
validation or held-out groups ever contributes a template.
Source: UNIPEN train_r01_v07, International Unipen Foundation, CC BY 4.0.
"""
import argparse
import hashlib
import random
import sys

DIGITS_OPS = "0123456789+-x*/=,.()%"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"

# Where each character sits on a line: (top, bottom) above the baseline in units of
# the line height (capital height).
ZONES = {c: (1.0, 0.0) for c in "0123456789" + LETTERS[:26] + "bdfhkl"}
ZONES.update({c: (0.6, 0.0) for c in "acemnorsuvwxz"})
ZONES.update({c: (0.6, -0.35) for c in "gpqy"})
ZONES.update({"i": (0.85, 0.0), "t": (0.85, 0.0), "j": (0.85, -0.35),
              "+": (0.8, 0.15), "-": (0.52, 0.48), "=": (0.65, 0.3), "*": (0.95, 0.4),
              "/": (1.05, -0.05), "(": (1.1, -0.15), ")": (1.1, -0.15), "%": (1.0, 0.0),
              ",": (0.1, -0.25), ".": (0.07, 0.0)})
WIDE = {"-": 0.45, "=": 0.45}


def split_of(writer):
    group = writer.split("/")[1] if "/" in writer else writer
    return ("heldout", "validation", "train", "train", "train")[hashlib.md5(group.encode()).digest()[0] % 5]


def read_samples(path):
    samples = []
    with open(path, encoding="utf-8") as f:
        label = None
        for raw in f:
            line = raw.strip()
            if line.startswith("= "):
                _, label, writer = line.split()
                samples.append([label, writer, []])
            elif line and label is not None:
                v = [int(t) for t in line.split()]
                samples[-1][2].append(list(zip(v[0::2], v[1::2])))
    return [s for s in samples if s[2] and usable(s[0], s[2])]


def usable(label, strokes):
    # Some samples are a few points at one spot (the tablet lost the pen), others carry
    # stray taps beside the character.
    if label == ".":
        return True
    x0, y0, x1, y1 = box(strokes)
    size = max(x1 - x0, y1 - y0)
    if size == 0 or sum(len(s) for s in strokes) < 5:
        return False
    if label in "ij,%":
        return True
    for s in strokes:
        sx0, sy0, sx1, sy1 = box([s])
        if len(s) <= 2 or max(sx1 - sx0, sy1 - sy0) < 0.08 * size:
            return False
    return True


def box(strokes):
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    return min(xs), min(ys), max(xs), max(ys)


def thin(stroke, spacing):
    out = [stroke[0]]
    for p in stroke[1:]:
        if abs(p[0] - out[-1][0]) + abs(p[1] - out[-1][1]) >= spacing:
            out.append(p)
    if out[-1] != stroke[-1]:
        out.append(stroke[-1])
    return out


def write_templates(samples, per_class, path, rng):
    by_class = {}
    for label, writer, strokes in samples:
        if label in DIGITS_OPS + LETTERS and split_of(writer) == "train":
            by_class.setdefault(label, []).append((writer, strokes))
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Templates from UNIPEN train_r01_v07 (International Unipen Foundation, CC BY 4.0).\n")
        for label in DIGITS_OPS + LETTERS:
            pool = by_class.get(label, [])
            for writer, strokes in rng.sample(pool, min(per_class, len(pool))):
                x0, y0, x1, y1 = box(strokes)
                scale = 100.0 / max(x1 - x0, y1 - y0, 1)
                f.write("= %s %s\n" % (label, writer))
                for s in strokes:
                    pts = thin([(round((x - x0) * scale), round((y - y0) * scale)) for x, y in s], 3)
                    f.write(" ".join("%d %d" % p for p in pts) + "\n")
                f.write("\n")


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


def compose(text, pools, rng):
    height = rng.uniform(24, 48)
    baseline = rng.uniform(60, 90)
    x = rng.uniform(10, 40)
    strokes = []
    for ch in text:
        if ch == " ":
            x += height * rng.uniform(0.8, 1.1)
            continue
        sample = rng.choice(pools[ch])
        x0, y0, x1, y1 = box(sample)
        top, bottom = ZONES[ch]
        jitter = rng.uniform(0.85, 1.15)
        if ch in WIDE:
            scale = WIDE[ch] * height * jitter / max(x1 - x0, 1)
        else:
            scale = max(top - bottom, 0.07) * height * jitter / max(y1 - y0, 1)
        base = baseline + rng.uniform(-0.05, 0.05) * height
        bottom_y = base - bottom * height
        if ch in WIDE:
            bottom_y = base - (top + bottom) / 2 * height + (y1 - y0) * scale / 2
        for s in sample:
            strokes.append([(round(x + (px - x0) * scale), round(bottom_y - (y1 - py) * scale))
                            for px, py in s])
        x += (x1 - x0) * scale + height * rng.uniform(0.12, 0.3)
    return strokes


def write_lines(samples, split, kind, count, prefix, rng, text_to_write=None):
    pools = {}
    for label, writer, strokes in samples:
        if split_of(writer) == split:
            pools.setdefault(label, []).append(strokes)
    make = random_expression if kind == "digits" else random_words
    if kind == "text":
        make = lambda rng: text_to_write
    write_line_files(prefix, count, make, compose, pools, rng)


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--unipen", required=True)
    sub = parser.add_subparsers(dest="command", required=True)
    t = sub.add_parser("templates")
    t.add_argument("--per-class", type=int, default=1000)
    t.add_argument("--output", required=True)
    lines = sub.add_parser("lines")
    lines.add_argument("--split", choices=("train", "validation", "heldout"), required=True)
    lines.add_argument("--kind", choices=("digits", "letters", "text"), required=True)
    lines.add_argument("--text", help="the text to write, for --kind text")
    lines.add_argument("--count", type=int, default=150)
    lines.add_argument("--seed", type=int, default=1)
    lines.add_argument("--prefix", required=True)
    args = parser.parse_args()
    samples = read_samples(args.unipen)
    if args.command == "templates":
        write_templates(samples, args.per_class, args.output, random.Random(7))
    else:
        write_lines(samples, args.split, args.kind, args.count, args.prefix, random.Random(args.seed), args.text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
