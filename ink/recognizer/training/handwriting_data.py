"""Reading the UNIPEN character and line files and splitting their writers.

Writers are split once, by a hash of who wrote: 70 % training, 15 % tuning, 15 % test.
The same person appears under several ids (the ap sites file one writer under apa, apb
and app; kai and mot number a writer's sessions), so the split keys on the person, not
the id. A second split holds out whole sites, each of which used its own tablet. Lines
of writing from sites the character file lacks go, whole sites at a time, to tuning or
test (line_site_group).
Source: UNIPEN train_r01_v07, International Unipen Foundation, CC BY 4.0.
"""
import hashlib
import re

# Sites whose writers are only ever tested on in the site split.
HELD_OUT_SITES = ("kai", "lav", "mot", "uqb")


def site_of(writer_id):
    site = writer_id.split("/")[0]
    return "ap" if site in ("apa", "apb", "app") else site


def person_of(writer_id):
    parts = writer_id.split("/")
    site = site_of(writer_id)
    if site == "ap":
        return "ap/" + parts[-1]
    if site == "sie":
        return "sie/" + parts[2]
    return site + "/" + re.sub(r"\d+$", "", parts[-1])


def writer_group(writer_id):
    """'train', 'tune' or 'test' for the person who wrote."""
    bucket = hashlib.md5(person_of(writer_id).encode()).digest()[0] % 20
    return "test" if bucket < 3 else "tune" if bucket < 6 else "train"


def site_group(writer_id):
    """The site split: 'test' for held-out sites; the other sites keep their writer groups
    for training and tuning, and their test writers stay unused."""
    if site_of(writer_id) in HELD_OUT_SITES:
        return "test"
    group = writer_group(writer_id)
    return None if group == "test" else group


# Sites of the character file: a network trained on it has seen their tablets.
CHARACTER_SITES = ("ap", "ceb", "gmd", "kai", "lav", "lou", "mot", "sie", "uqb")


def line_site_group(writer_id):
    """For lines of writing from sites that no network here was trained on: whole sites
    go to 'tune' or 'test', by a hash of the site; None for the character file's sites."""
    site = site_of(writer_id)
    if site in CHARACTER_SITES:
        return None
    return "tune" if hashlib.md5(site.encode()).digest()[0] % 2 else "test"


def read_lines(path):
    """[(text, writer id, strokes)] of the lines-of-writing file, strokes as [[(x, y)]];
    the mis-cut ceb site left out."""
    lines = []
    with open(path, encoding="utf-8") as f:
        for block in f.read().split("\n\n"):
            rows = block.strip("\n").split("\n")
            if not rows[0].startswith("= "):
                continue
            text, writer = rows[0][2:].rsplit(" ", 1)
            if site_of(writer) == "ceb":
                continue
            strokes = []
            for row in rows[1:]:
                v = [int(t) for t in row.split()]
                if v:
                    strokes.append(list(zip(v[0::2], v[1::2])))
            if strokes:
                lines.append((text, writer, strokes))
    return lines


def box(strokes):
    xs = [p[0] for s in strokes for p in s]
    ys = [p[1] for s in strokes for p in s]
    return min(xs), min(ys), max(xs), max(ys)


def usable(label, strokes):
    """Some samples are a few points at one spot (the tablet lost the pen), others carry
    stray taps beside the character."""
    if label == ".":
        return True
    x0, y0, x1, y1 = box(strokes)
    size = max(x1 - x0, y1 - y0)
    if size == 0 or sum(len(s) for s in strokes) < 5:
        return False
    if label in "ij,%!?;:\"":
        return True
    for s in strokes:
        sx0, sy0, sx1, sy1 = box([s])
        if len(s) <= 2 or max(sx1 - sx0, sy1 - sy0) < 0.08 * size:
            return False
    return True


def read_samples(path):
    """[(label, writer id, strokes)] of the usable samples, strokes as [[(x, y)]]."""
    samples = []
    with open(path, encoding="utf-8") as f:
        label = writer = None
        strokes = []
        for raw in f:
            line = raw.strip()
            if line.startswith("= "):
                if label is not None and strokes:
                    samples.append((label, writer, strokes))
                _, label, writer = line.split()
                strokes = []
            elif line and label is not None:
                v = [int(t) for t in line.split()]
                strokes.append(list(zip(v[0::2], v[1::2])))
        if label is not None and strokes:
            samples.append((label, writer, strokes))
    return [s for s in samples if usable(s[0], s[2])]


def parse_jhf(path):
    """The glyphs of a Hershey font (.jhf), stored in ASCII order from the space onwards,
    as {character: strokes}, y downwards."""
    records, pending = [], ""
    with open(path, encoding="latin-1") as f:
        for line in f:
            pending += line.rstrip("\r\n")
            count = int(pending[5:8])
            if len(pending) - 8 >= 2 * count:
                records.append(pending)
                pending = ""
    glyphs = {}
    for index, record in enumerate(records):
        data = record[8:]
        strokes = [[]]
        for k in range(2, len(data) - 1, 2):
            pair = data[k:k + 2]
            if pair == " R":
                strokes.append([])
                continue
            strokes[-1].append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        glyphs[chr(32 + index)] = [s for s in strokes if s]
    return glyphs


def parse_samples(path):
    """[(label, strokes)] of a file of "= <char> <name>" blocks of strokes."""
    samples, label, strokes = [], None, []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("= "):
                label, strokes = line.split()[1], []
                samples.append((label, strokes))
            elif line and label is not None:
                values = [int(v) for v in line.split()]
                strokes.append(list(zip(values[0::2], values[1::2])))
    return samples
