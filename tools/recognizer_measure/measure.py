#!/usr/bin/env python3
"""Measures the recognizer of this working tree against that of another revision, side
by side in one run, on handwriting that nothing was trained or tuned on:

  real lines      real UNIPEN lines of writing (unipen-lines.txt): of the test writers of
                  the sites the networks trained on, and of whole sites no network saw
                  (compared without spaces, since the labels' spaces are not the ink's);
                  "numeric" is the part of them that holds only digits, spaces and
                  + - = ( ) / . ,
  real sums       sums composed as people write them (training/real_sums.py)
  even sums       sums composed on one baseline with even gaps (the older composition)
  digits alone    lone digits
  words           words of random letters

Each is given for held-out writers and held-out sites (composed sets of held-out sites are
read with the network trained without those sites): characters read right (1 - edit
distance / characters), whole lines, the median writer and the worst tenth of writers
(the tenth percentile of writers' character figures), and the commonest misreadings.

    tools/recognizer_measure/measure.py [--before main] [--group test|tune]

--group tune measures the tuning writers and sites instead, composed afresh: the only
ones to try changes on. Both revisions are built here with g++ (through ccache where it
is installed) under build/measure.
"""
import argparse
import collections
import concurrent.futures
import os
import random
import shutil
import statistics
import subprocess
import sys
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TRAINING = os.path.join(ROOT, "ink", "recognizer", "training")
sys.path.insert(0, TRAINING)
import handwriting_data as H  # noqa: E402

NUMERIC = set("0123456789 +-=()/.,")
COMPOSED = (("real sums", "real-sums"), ("even sums", "sums"), ("digits alone", "digits-alone"),
            ("words", "words"))


def run(command, **kwargs):
    subprocess.run(command, check=True, **kwargs)


def build_reader(source, out_dir, jobs):
    """Builds read_lines.cpp against the recognizer sources under `source`."""
    os.makedirs(out_dir, exist_ok=True)
    embed = os.path.join(source, "ink", "recognizer", "embed_network.py")
    generated = []
    for weights, name in (("ink/recognizer/classifier_weights.bin", "BuiltInNetwork"),
                          ("tests/recognizer/data/site-split-classifier.bin", "SiteSplitNetwork")):
        output = os.path.join(out_dir, name + ".cpp")
        run([sys.executable, embed, "--weights", os.path.join(source, weights), "--name", name,
             "--output", output])
        generated.append(output)
    recognizer = os.path.join(source, "ink", "recognizer")
    sources = [os.path.join(recognizer, f) for f in sorted(os.listdir(recognizer)) if f.endswith(".cpp")]
    sources += generated + [os.path.join(ROOT, "tools", "recognizer_measure", "read_lines.cpp")]
    compiler = ["ccache", "g++"] if shutil.which("ccache") else ["g++"]
    flags = ["-std=c++20", "-O2", "-I", source]

    def compile_one(path):
        obj = os.path.join(out_dir, os.path.basename(path) + ".o")
        run(compiler + flags + ["-c", path, "-o", obj])
        return obj

    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        objects = list(pool.map(compile_one, sources))
    binary = os.path.join(out_dir, "read_lines")
    run(["g++", "-o", binary] + objects)
    return binary


def export_revision(revision, out_dir):
    if os.path.isdir(out_dir):
        shutil.rmtree(out_dir)
    os.makedirs(out_dir)
    archive = subprocess.run(["git", "-C", ROOT, "archive", revision], check=True,
                             capture_output=True).stdout
    run(["tar", "-x", "-C", out_dir], input=archive)


def write_set(prefix, lines):
    """lines: [(text, writer, strokes)]"""
    with open(prefix + ".ink", "w") as ink, open(prefix + ".expected", "w") as expected, \
            open(prefix + ".writers", "w") as writers:
        for text, writer, strokes in lines:
            for s in strokes:
                ink.write(" ".join("%d %d" % p for p in s) + "\n")
            ink.write("\n")
            expected.write(text + "\n")
            writers.write(writer + "\n")


def real_line_sets(path, group, out_dir, cap):
    """The real lines of the group's writers and of its whole sites, each at most `cap`
    lines (a fixed sample), half of them numeric where there are that many."""
    lines = H.read_lines(path)
    writers = [l for l in lines
               if H.site_of(l[1]) in H.CHARACTER_SITES and H.writer_group(l[1]) == group]
    sites = [l for l in lines if H.line_site_group(l[1]) == group]
    rng = random.Random(30)
    out = []
    for name, chosen in (("writers-real-lines", writers), ("sites-real-lines", sites)):
        numeric = [l for l in chosen if any(c.isdigit() for c in l[0]) and set(l[0]) <= NUMERIC]
        other = [l for l in chosen if l not in numeric] if len(chosen) > cap else []
        if len(chosen) > cap:
            numeric = rng.sample(numeric, min(len(numeric), cap // 2))
            chosen = numeric + rng.sample(other, cap - len(numeric))
        write_set(os.path.join(out_dir, name), chosen)
        out.append(name)
    return out


def edit_script(truth, read):
    """Edit distance and the edits [(truth char or '', read char or '')]."""
    n, m = len(truth), len(read)
    d = [[0] * (m + 1) for _ in range(n + 1)]
    for i in range(n + 1):
        d[i][0] = i
    for j in range(m + 1):
        d[0][j] = j
    for i in range(1, n + 1):
        for j in range(1, m + 1):
            d[i][j] = min(d[i - 1][j] + 1, d[i][j - 1] + 1,
                          d[i - 1][j - 1] + (truth[i - 1] != read[j - 1]))
    edits, i, j = [], n, m
    while i > 0 or j > 0:
        if i > 0 and j > 0 and d[i][j] == d[i - 1][j - 1] + (truth[i - 1] != read[j - 1]):
            if truth[i - 1] != read[j - 1]:
                edits.append((truth[i - 1], read[j - 1]))
            i, j = i - 1, j - 1
        elif i > 0 and d[i][j] == d[i - 1][j] + 1:
            edits.append((truth[i - 1], ""))
            i -= 1
        else:
            edits.append(("", read[j - 1]))
            j -= 1
    return d[n][m], edits


def score(truths, reads, writers, spaceless, numeric_only=False):
    per_writer = collections.defaultdict(lambda: [0, 0])
    edits_total = chars = exact = lines = 0
    confusions = collections.Counter()
    for truth, read, writer in zip(truths, reads, writers):
        if numeric_only and not (any(c.isdigit() for c in truth) and set(truth) <= NUMERIC):
            continue
        if spaceless:
            truth, read = truth.replace(" ", ""), read.replace(" ", "")
        distance, edits = edit_script(truth, read)
        confusions.update(edits)
        edits_total += distance
        chars += len(truth)
        exact += distance == 0
        lines += 1
        per_writer[writer][0] += distance
        per_writer[writer][1] += len(truth)
    figures = sorted(1 - e / max(n, 1) for e, n in per_writer.values())
    return {
        "lines": lines, "writers": len(figures),
        "chars": 1 - edits_total / max(chars, 1), "whole": exact / max(lines, 1),
        "median": statistics.median(figures) if figures else 0,
        "worst": figures[len(figures) // 10] if figures else 0,
        "confusions": confusions.most_common(8),
    }


def describe(confusions):
    return ", ".join("%s→%s ×%d" % (a or "∅", b or "∅", n) for (a, b), n in confusions)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--before", default="main", help="revision to compare with")
    parser.add_argument("--group", choices=("test", "tune"), default="test")
    parser.add_argument("--lines", default="/work/shared/handwriting/unipen-lines.txt")
    parser.add_argument("--characters", default="/work/shared/handwriting/unipen-train-all.txt")
    parser.add_argument("--cap", type=int, default=1500, help="real lines per set at most")
    parser.add_argument("--out-dir", default=os.path.join(ROOT, "build", "measure"))
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    if not os.path.exists(args.lines) or not os.path.exists(args.characters):
        sys.exit("measure.py: the handwriting data is not at hand (--lines, --characters)")
    os.makedirs(args.out_dir, exist_ok=True)
    started = time.time()
    before_source = os.path.join(args.out_dir, "before-source")
    export_revision(args.before, before_source)
    readers = {"before": build_reader(before_source, os.path.join(args.out_dir, "before"), args.jobs),
               "after": build_reader(ROOT, os.path.join(args.out_dir, "after"), args.jobs)}

    sets_dir = os.path.join(args.out_dir, "sets-" + args.group)
    os.makedirs(sets_dir, exist_ok=True)
    composed_dir = os.path.join(ROOT, "tests", "recognizer", "data")
    if args.group == "tune":
        composed_dir = sets_dir
        for split, prefix in (("writer", "writers"), ("site", "sites")):
            run([sys.executable, os.path.join(TRAINING, "compose_lines.py"), "--unipen",
                 args.characters, "--split", split, "--prefix", prefix, "--group", "tune",
                 "--out-dir", sets_dir], stdout=subprocess.DEVNULL)
    real_line_sets(args.lines, args.group, sets_dir, args.cap)

    # (title, files prefix, site-split network, compare without spaces, numeric lines only)
    rows = []
    for held, split in (("writers", "writers"), ("sites", "sites")):
        rows.append(("real lines, held-out " + held, os.path.join(sets_dir, split + "-real-lines"),
                     False, True, False))
        rows.append(("real lines, numeric, held-out " + held,
                     os.path.join(sets_dir, split + "-real-lines"), False, True, True))
        for title, name in COMPOSED:
            # Sites held out of the site-split network's training are read by it; the
            # tuning group of the site split are sites both networks trained on.
            rows.append(("%s, held-out %s" % (title, held),
                         os.path.join(composed_dir, "%s-%s" % (split, name)),
                         split == "sites" and args.group == "test", False, False))

    def read(reader, prefix, site_split):
        with open(prefix + ".ink") as ink:
            out = subprocess.run([reader] + (["--site-split"] if site_split else []), stdin=ink,
                                 check=True, capture_output=True, text=True).stdout
        return out.split("\n")[:-1]

    results = []
    with concurrent.futures.ThreadPoolExecutor(2) as pool:
        for title, prefix, site_split, spaceless, numeric in rows:
            truths = open(prefix + ".expected").read().split("\n")[:-1]
            writers = open(prefix + ".writers").read().split("\n")[:-1]
            futures = {k: pool.submit(read, r, prefix, site_split) for k, r in readers.items()}
            results.append((title, {k: score(truths, f.result(), writers, spaceless, numeric)
                                    for k, f in futures.items()}))

    print("Held-out %s group; before = %s, after = this working tree (%.0f s)\n"
          % (args.group, args.before, time.time() - started))
    print("| set | lines | writers | before: characters | lines | median writer | worst tenth "
          "| after: characters | lines | median writer | worst tenth |")
    print("|---|---|---|---|---|---|---|---|---|---|---|")
    for title, by in results:
        cells = ["%.1f %%" % (100 * by[k][f]) for k in ("before", "after")
                 for f in ("chars", "whole", "median", "worst")]
        print("| %s | %d | %d | %s |" % (title, by["after"]["lines"], by["after"]["writers"],
                                          " | ".join(cells)))
    print("\nCommonest misreadings (truth→read, ∅ = nothing):\n")
    for title, by in results:
        print("- %s\n  - before: %s\n  - after: %s" % (title, describe(by["before"]["confusions"]),
                                                       describe(by["after"]["confusions"])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
