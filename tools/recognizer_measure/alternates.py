#!/usr/bin/env python3
"""How often the right word is among the alternates offered for a misread word.

Reads composed lines (DIR/<set>.ink with DIR/<set>.expected, as compose_lines.py writes
them) with `inkrec --alternates`; of the lines read with as many words as were written,
counts the words read wrong and those whose right reading is offered.

    tools/recognizer_measure/alternates.py INKREC DIR [SET ...]

Try changes on the tuning writers' lines only (compose_lines.py --group tune --out-dir
DIR); tests/recognizer/data holds the held-out ones.
"""
import subprocess
import sys

SETS = ["writers-real-sums", "writers-sums", "writers-words", "writers-digits-alone"]


def measure(inkrec, directory, name):
    with open(f"{directory}/{name}.ink", "rb") as ink:
        out = subprocess.run([inkrec, "--alternates"], stdin=ink, capture_output=True,
                             check=True).stdout.decode()
    with open(f"{directory}/{name}.expected", encoding="utf-8") as f:
        expected = f.read().split("\n")
    misread = offered = 0
    for line, want in zip(out.split("\n"), expected):
        text, _, rest = line.partition("\t\t")
        words = text.split(" ")
        alternates = [a.split("|") if a else [] for a in rest.split("\t")] if rest or words else []
        wanted = want.split()
        if len(words) != len(wanted) or len(alternates) != len(words):
            continue
        for read, right, others in zip(words, wanted, alternates):
            if read != right:
                misread += 1
                offered += right in others
    return misread, offered


def main():
    inkrec, directory = sys.argv[1], sys.argv[2]
    total_misread = total_offered = 0
    for name in sys.argv[3:] or SETS:
        misread, offered = measure(inkrec, directory, name)
        total_misread += misread
        total_offered += offered
        print(f"{name}: right word offered for {offered} of {misread} misread words "
              f"({100 * offered / max(misread, 1):.1f} %)")
    print(f"all: {total_offered} of {total_misread} "
          f"({100 * total_offered / max(total_misread, 1):.1f} %)")


if __name__ == "__main__":
    main()
