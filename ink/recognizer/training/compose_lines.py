#!/usr/bin/env python3
"""Composes the recognizer's held-out test lines from the UNIPEN character file (not run
by the build; the output is kept in tests/recognizer/data).

Every line is written by one writer of a test group, from that writer's own characters
at their real sizes, centred on the line where each character belongs, as a person
writes a sum or a few words; nothing of these writers was trained or tuned on.

    compose_lines.py --split writer --prefix writers
    compose_lines.py --split site --prefix sites

writes <prefix>-digits-alone (each digit of the group on a line of its own),
<prefix>-sums and <prefix>-words, each as .ink (inkrec's input format) and .expected,
and <prefix>-real-sums: sums whose symbols are sized, placed and spaced as people write
them on a tablet (real_sums.py). <prefix>-sums sets every character in its zone with
even gaps; it stays as a guard against losing what was read before.
Source: UNIPEN train_r01_v07, International Unipen Foundation, CC BY 4.0.
"""
import argparse
import os
import random
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import handwriting_data as H  # noqa: E402
import real_sums  # noqa: E402

DIGITS_OPS = "0123456789+-x*/=,.()%"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
DATA = os.path.join(HERE, "..", "..", "..", "tests", "recognizer", "data")

# Where each character sits on a line: (top, bottom) above the baseline in units of
# the line height (capital height).
ZONES = {c: (1.0, 0.0) for c in "0123456789" + LETTERS[:26] + "bdhkl%"}
ZONES.update({c: (0.6, 0.0) for c in "acemnorsuvwxz"})
ZONES.update({c: (0.6, -0.35) for c in "gpqy"})
ZONES.update({"f": (1.0, -0.17), "i": (0.85, 0.0), "t": (0.85, 0.0), "j": (0.85, -0.35),
              "+": (0.8, 0.15), "-": (0.52, 0.48), "=": (0.65, 0.3), "*": (0.85, 0.3),
              "/": (1.05, -0.05), "(": (1.1, -0.15), ")": (1.1, -0.15),
              ",": (0.1, -0.25), ".": (0.07, 0.0)})
# Characters whose height shows the line height.
FULL_HEIGHT = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZbdhkl"


def random_expression(rng, has=DIGITS_OPS):
    """A sum such as 2084-9413-187,39 or (3136+4263-373)-5822=, of the characters in `has`."""
    digits = [c for c in "0123456789" if c in has]
    ops = [c for c in "+-x*/" if c in has]
    parts = []
    for k in range(rng.randint(2, 3)):
        number = "".join(rng.choice(digits) for _ in range(rng.randint(1, 4)))
        marks = [c for c in ".," if c in has]
        if marks and rng.random() < 0.3:
            number += rng.choice(marks) + "".join(rng.choice(digits) for _ in range(rng.randint(1, 2)))
        if "%" in has and rng.random() < 0.1:
            number += "%"
        parts.append(number)
    text = parts[0]
    for p in parts[1:]:
        text += rng.choice(ops) + p
    if "(" in has and ")" in has and rng.random() < 0.2:
        text = "(" + text + ")" + rng.choice(ops) + "".join(rng.choice(digits) for _ in range(rng.randint(1, 4)))
    if "=" in has and rng.random() < 0.4:
        text += "="
    return text


def random_words(rng, has=LETTERS):
    small = [c for c in LETTERS[26:] if c in has]
    capitals = [c for c in LETTERS[:26] if c in has]
    words = []
    for _ in range(rng.randint(1, 3)):
        word = "".join(rng.choice(small) for _ in range(rng.randint(2, 7)))
        if capitals and rng.random() < 0.5:
            word = rng.choice(capitals) + word
        words.append(word)
    return " ".join(words)


def write_line_files(prefix, texts_and_strokes, writers):
    """Writes <prefix>.ink and <prefix>.expected, one handwritten line each, and
    <prefix>.writers, who wrote each line (for figures per writer)."""
    with open(prefix + ".ink", "w") as ink, open(prefix + ".expected", "w") as expected:
        for text, strokes in texts_and_strokes:
            for s in strokes:
                ink.write(" ".join("%d %d" % p for p in s) + "\n")
            ink.write("\n")
            expected.write(text + "\n")
    with open(prefix + ".writers", "w") as f:
        f.write("".join(w + "\n" for w in writers))


def id_heights(samples):
    """{writer id: its line height}: the median height of its digits, capitals and tall
    letters, or of its small letters over their share of it. The same person's files
    may come from tablets set up differently, so sizes compare only within one file."""
    heights = {}
    for label, writer, strokes in samples:
        x0, y0, x1, y1 = H.box(strokes)
        if label in FULL_HEIGHT:
            heights.setdefault(writer, ([], []))[0].append(y1 - y0)
        elif label in "acemnorsuvwxz":
            heights.setdefault(writer, ([], []))[1].append((y1 - y0) / ZONES[label][0])
    out = {}
    for writer, (full, small) in heights.items():
        if len(full) >= 3:
            out[writer] = statistics.median(full)
        elif len(small) >= 3:
            out[writer] = statistics.median(small)
    return out


def compose(text, pool, height, rng, target_height):
    """The writer's own characters of `text` side by side on one baseline, each at its
    real size, then the whole line scaled so that its line height is `target_height`."""
    x = 0.0
    placed = []
    for ch in text:
        if ch == " ":
            x += height * rng.uniform(0.7, 1.0)
            continue
        sample = rng.choice(pool[ch])
        x0, y0, x1, y1 = H.box(sample)
        top, bottom = ZONES[ch]
        centre = -(top + bottom) / 2 * height + rng.uniform(-0.05, 0.05) * height
        dy = centre - (y0 + y1) / 2
        placed += [[(x + px - x0, py + dy) for px, py in s] for s in sample]
        gap = rng.uniform(0.1, 0.3) if ch not in ".," else rng.uniform(0.05, 0.2)
        x += (x1 - x0) + height * gap
    scale = target_height / height
    return [[(round(20 + px * scale), round(100 + py * scale)) for px, py in s] for s in placed]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--unipen", default="/work/shared/handwriting/unipen-train-all.txt")
    parser.add_argument("--split", choices=("writer", "site"), required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--lines", type=int, default=300)
    parser.add_argument("--digits", type=int, default=600, help="at most this many lone digits")
    parser.add_argument("--group", choices=("test", "tune"), default="test",
                        help="tune: lines of the tuning writers, for trying changes out")
    parser.add_argument("--out-dir", default=DATA)
    args = parser.parse_args()
    rng = random.Random(21)
    group = H.writer_group if args.split == "writer" else H.site_group
    samples = [s for s in H.read_samples(args.unipen) if group(s[1]) == args.group]
    heights = id_heights(samples)
    # Each person's characters, scaled by their file's line height to a line height of 1.
    pools = {}
    for label, writer, strokes in samples:
        if writer in heights:
            unit = [[(x / heights[writer], y / heights[writer]) for x, y in s] for s in strokes]
            pools.setdefault(H.person_of(writer), {}).setdefault(label, []).append(unit)
    writers = sorted(pools)

    alone = [(c, s, w) for w in writers for c in "0123456789" for s in pools[w].get(c, [])]
    alone = rng.sample(alone, min(args.digits, len(alone)))
    write_line_files(os.path.join(args.out_dir, args.prefix + "-digits-alone"),
                     [(c, compose(c, {c: [s]}, 1.0, rng, 60)) for c, s, _ in alone],
                     [w for _, _, w in alone])

    for kind, make, alphabet in (("sums", random_expression, DIGITS_OPS), ("words", random_words, LETTERS)):
        able = []
        for w in writers:
            has = "".join(c for c in alphabet if pools[w].get(c))
            height = 1.0
            enough = (sum(c.isdigit() for c in has) >= 3 and any(c in has for c in "+-x*/")
                      if kind == "sums" else sum(c.islower() for c in has) >= 8)
            if enough:
                able.append((w, has, height))
        lines, by = [], []
        for i in range(args.lines):
            w, has, height = able[i % len(able)] if i < len(able) else rng.choice(able)
            text = make(rng, has)
            lines.append((text, compose(text, pools[w], height, rng, rng.uniform(40, 80))))
            by.append(w)
        write_line_files(os.path.join(args.out_dir, "%s-%s" % (args.prefix, kind)), lines, by)
        print("%s %s: %d lines by %d writers" % (args.prefix, kind, len(lines), len(able)))
    print("%s digits alone: %d" % (args.prefix, len(alone)))

    # Drawn from a generator of their own, so that the sets above stay as they were.
    lines, by = real_sums.compose_set(pools, writers, args.lines, random.Random(30))
    write_line_files(os.path.join(args.out_dir, args.prefix + "-real-sums"), lines, by)
    print("%s real sums: %d lines" % (args.prefix, len(lines)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
