#!/usr/bin/env python3
"""Composes the sum the pane test writes: (4+2.5)/5= in one test writer's own characters,
each symbol at the median size, place and gap measured on real handwritten sums
(real_sums.py): an = two fifths of the digits' height sitting low, brackets half as tall
again as the digits, a 4 of two strokes, a full stop on the baseline. The writer is the
first test writer, in sorted order, who wrote every symbol needed and a 4 in two strokes.

    make_pane_sum.py > real-placed-sum.ink

Not run by the build. Source of the ink: UNIPEN train_r01_v07, International Unipen
Foundation, CC BY 4.0.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "ink", "recognizer", "training"))
import handwriting_data as H  # noqa: E402
import real_sums  # noqa: E402

TEXT = "(4+2.5)/5="


class Medians:
    """Stands in for a random generator: every figure at its median, every choice the
    first, several strokes wherever the writer has them."""

    def gauss(self, mu, sigma):
        return mu

    def random(self):
        return 0.0

    def choice(self, items):
        return items[0]


def main():
    unipen = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/handwriting/unipen-train-all.txt"
    # Every symbol is scaled to its measured height, so the scales of a writer's files
    # need not agree.
    pools = {}
    for label, writer, strokes in H.read_samples(unipen):
        if H.writer_group(writer) == "test":
            pools.setdefault(H.person_of(writer), {}).setdefault(label, []).append(strokes)
    for person in sorted(pools):
        pool = pools[person]
        if all(pool.get(c) for c in TEXT) and any(len(s) == 2 for s in pool["4"]):
            strokes = real_sums.compose(TEXT, pool, Medians(), 40)
            # From the top of the pane, as the other lines the pane test writes.
            top = min(y for s in strokes for _, y in s)
            for s in strokes:
                print(" ".join("%d %d" % (x, y - top + 20) for x, y in s))
            return 0
    sys.exit("no test writer wrote every symbol of " + TEXT)


if __name__ == "__main__":
    sys.exit(main())
