#!/usr/bin/env python3
"""Trains the recognizer's character classifier and writes its weights (a development
step; the build only embeds the weights file).

  train_classifier.py --split writer --weights ../model/classifier.bin \
      --reference ../../../tests/recognizer/data/classifier-reference.txt

Data: the UNIPEN character file (training group of the chosen split, every sample
also drawn a few more times slanted, turned, stretched, bent and resampled a little;
digits and operators most often), the Hershey single-stroke fonts and our own drawn
forms. Model: three 3x3 convolutions over the orientation planes of features.py, then
two dense layers; batch norms are folded into the weights, which are stored as signed
bytes with one scale per output. Seeds are fixed, so a run on the same data with the
same thread count gives the same weights. Figures are printed for the tuning group and,
once the weights are final, for the test group.
"""
import argparse
import json
import math
import os
import random
import sys
import time

# Threads that wait by spinning stall each other on a busy machine: sleep instead.
os.environ.setdefault("OMP_WAIT_POLICY", "PASSIVE")
import numpy as np  # noqa: E402
import torch  # noqa: E402
import torch.nn as nn  # noqa: E402
import torch.nn.functional as F_nn  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import features as F  # noqa: E402
import handwriting_data as H  # noqa: E402

CLASSES = ("0123456789+-*/=%.,()"
           "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
# Characters written with one shape in two sizes or places; the classifier cannot tell
# them apart, the line can.
SAME_SHAPES = ("cC", "oO0", "sS", "uU", "vV", "wW", "xX", "zZ", "pP", "kK", "yY")
# Characters of sums (x is written for times) and letters often taken for one another.
SUM_CHARACTERS = "0123456789+-*/=%.,()xX"
OFTEN_CONFUSED = "iIlftuavr"
HERSHEY_FONTS = ("futural.jhf", "rowmans.jhf", "scripts.jhf")
CHANNELS = (16, 32, 64)
HIDDEN = 128


class Net(nn.Module):
    def __init__(self):
        super().__init__()
        c1, c2, c3 = CHANNELS
        self.conv1, self.bn1 = nn.Conv2d(F.PLANES, c1, 3, padding=1, bias=False), nn.BatchNorm2d(c1)
        self.conv2, self.bn2 = nn.Conv2d(c1, c2, 3, padding=1, bias=False), nn.BatchNorm2d(c2)
        self.conv3, self.bn3 = nn.Conv2d(c2, c3, 3, padding=1, bias=False), nn.BatchNorm2d(c3)
        # The dense layers as convolutions covering their whole input: the same
        # arithmetic, and much faster to train than this torch build's dense layers.
        side = F.GRID // 4
        self.fc1, self.bn4 = nn.Conv2d(c3, HIDDEN, side, bias=False), nn.BatchNorm2d(HIDDEN)
        self.fc2 = nn.Conv2d(HIDDEN, len(CLASSES), 1)
        self.drop = nn.Dropout(0.3)

    def forward(self, x):
        x = F_nn.max_pool2d(F_nn.relu(self.bn1(self.conv1(x))), 2)
        x = F_nn.max_pool2d(F_nn.relu(self.bn2(self.conv2(x))), 2)
        x = F_nn.relu(self.bn3(self.conv3(x)))
        x = self.drop(F_nn.relu(self.bn4(self.fc1(x))))
        return self.fc2(x).flatten(1)


def augmented(strokes, rng):
    """The strokes as another writer or tablet might have drawn them: slanted, turned and
    stretched, bent a little, sampled more or less densely, and now and then with a tiny
    end piece missing (a pen lifted early or put down late)."""
    xs = [x for s in strokes for x, _ in s]
    ys = [y for s in strokes for _, y in s]
    size = max(max(xs) - min(xs), max(ys) - min(ys))
    strokes = [resampled(s, size, rng) for s in strokes]
    if size > 0 and rng.random() < 0.2:
        strokes = trimmed(strokes, rng)
    angle = rng.uniform(-0.2, 0.2)
    shear = rng.uniform(-0.4, 0.4)
    stretch = math.exp(rng.uniform(-0.3, 0.3))
    c, s = math.cos(angle), math.sin(angle)
    bend = bent(size, rng)
    out = []
    for stroke in strokes:
        moved = []
        for x, y in stroke:
            x, y = bend(x, y)
            moved.append(((c * x - s * y) * stretch + shear * (s * x + c * y), s * x + c * y))
        out.append(moved)
    return out


def bent(size, rng):
    """A smooth displacement of a few hundredths of the character's size: one gentle wave
    across each axis, as a hand wavers."""
    if size == 0:
        return lambda x, y: (x, y)
    amount = 0.03 * size
    waves = [(rng.uniform(-amount, amount), rng.uniform(0.5, 2.0) * math.pi / size,
              rng.uniform(0, 2 * math.pi)) for _ in range(4)]
    (ax, fx, px), (ay, fy, py), (bx, gx, qx), (by, gy, qy) = waves
    return lambda x, y: (x + ax * math.sin(fy * y + px) + bx * math.sin(gx * x + qx),
                         y + ay * math.sin(fx * x + py) + by * math.sin(gy * y + qy))


def resampled(stroke, size, rng):
    """The stroke's path walked again at a random spacing of 1 to 6 % of the character's
    size, keeping both ends; a tablet's sampling rate and the pen's speed vary."""
    if len(stroke) < 3 or size == 0 or rng.random() < 0.5:
        return stroke
    step = size * rng.uniform(0.01, 0.06)
    out = [stroke[0]]
    left = step
    for (x0, y0), (x1, y1) in zip(stroke, stroke[1:]):
        length = math.hypot(x1 - x0, y1 - y0)
        at = 0.0
        while length - at >= left:
            at += left
            t = at / length
            out.append((x0 + t * (x1 - x0), y0 + t * (y1 - y0)))
            left = step
        left -= length - at
    if out[-1] != stroke[-1]:
        out.append(stroke[-1])
    return out


def trimmed(strokes, rng):
    """The strokes with up to 8 % of one long stroke's path cut from one of its ends."""
    long_ones = [i for i, s in enumerate(strokes) if len(s) >= 8]
    if not long_ones:
        return strokes
    i = rng.choice(long_ones)
    stroke = strokes[i]
    cut = max(1, int(len(stroke) * rng.uniform(0.02, 0.08)))
    stroke = stroke[cut:] if rng.random() < 0.5 else stroke[:-cut]
    return strokes[:i] + [stroke] + strokes[i + 1:]


def copies_of(label, copies):
    """How many renderings a character gets: sums are what the pad is for, and digits and
    operators are few in the data, so they get the most; letters often read as one
    another some more."""
    if label in SUM_CHARACTERS:
        return copies * 3
    if label in OFTEN_CONFUSED:
        return copies + copies // 2
    return copies


def render(samples, copies, rng):
    xs, ys = [], []
    for label, strokes in samples:
        for k in range(copies_of(label, copies) if copies > 1 else 1):
            xs.append(F.features(strokes if k == 0 else augmented(strokes, rng)))
            ys.append(CLASSES.index(label))
    return np.stack(xs).astype(np.float16), np.asarray(ys, np.int64)


def extra_forms(rng_copies):
    forms = []
    for font in HERSHEY_FONTS:
        for ch, strokes in H.parse_jhf("/usr/share/hershey-fonts/" + font).items():
            if ch in CLASSES and ch not in ".,":
                forms.append((ch, strokes))
    for ch, strokes in H.parse_samples(os.path.join(HERE, "drawn.txt")):
        if ch in CLASSES:
            forms.append((ch, strokes))
    return forms * rng_copies


def fold(conv_or_fc, bn):
    """Weights and biases with the batch norm folded in, as numpy arrays."""
    w = conv_or_fc.weight.detach().double().numpy()
    gamma = bn.weight.detach().double().numpy()
    beta = bn.bias.detach().double().numpy()
    mean = bn.running_mean.detach().double().numpy()
    var = bn.running_var.detach().double().numpy()
    k = gamma / np.sqrt(var + bn.eps)
    w = w * k.reshape(-1, *([1] * (w.ndim - 1)))
    return w, beta - mean * k


def quantize(w):
    """Signed bytes with one scale per output (the first axis of w), stored as an
    [inputs][outputs] matrix so that the inference code runs along the outputs."""
    flat = w.reshape(w.shape[0], -1)
    scale = np.abs(flat).max(1) / 127.0
    scale[scale == 0] = 1.0
    q = np.clip(np.round(flat / scale[:, None]), -127, 127).astype(np.int8)
    return np.ascontiguousarray(q.T), scale.astype(np.float32)


def export(net):
    """Every layer as a matrix [inputs][outputs] of signed bytes with a scale and a bias
    per output. A convolution's inputs run over [ky][kx][channel]; the first dense
    layer's over the channels-last activations [y][x][channel]."""
    net.eval()
    weights = []
    for conv, bn in ((net.conv1, net.bn1), (net.conv2, net.bn2), (net.conv3, net.bn3),
                     (net.fc1, net.bn4)):
        w, b = fold(conv, bn)
        weights.append((w.transpose(0, 2, 3, 1), b))
    weights.append((net.fc2.weight.detach().double().numpy(), net.fc2.bias.detach().double().numpy()))
    return [(*quantize(w), b.astype(np.float32)) for w, b in weights]


def forward_quantized(layers, x):
    """Log-probabilities from the stored weights, computed as the inference code does.
    x: [n, PLANES, GRID, GRID]."""
    h = torch.from_numpy(np.ascontiguousarray(x, np.float32)).double()
    sides = (3, 3, 3, F.GRID // 4, 1)
    for i, ((q, scale, bias), side) in enumerate(zip(layers, sides)):
        w = torch.from_numpy((q.astype(np.float64) * scale.astype(np.float64)).T)
        w = w.reshape(w.shape[0], side, side, -1).permute(0, 3, 1, 2)
        h = F_nn.conv2d(h, w, torch.from_numpy(bias.astype(np.float64)), padding=side // 2 if side == 3 else 0)
        if i < 4:
            h = F_nn.relu(h)
        if i < 2:
            h = F_nn.max_pool2d(h, 2)
    return F_nn.log_softmax(h.flatten(1), 1).numpy()


def write_weights(layers, path):
    header = {"classes": CLASSES, "grid": F.GRID, "planes": F.PLANES, "layers": [
        {"inputs": q.shape[0], "outputs": q.shape[1]} for q, _, _ in layers]}
    with open(path, "wb") as f:
        f.write(json.dumps(header).encode() + b"\n")
        for q, scale, bias in layers:
            f.write(scale.astype("<f4").tobytes())
            f.write(bias.astype("<f4").tobytes())
            f.write(q.tobytes())


def group_of(label):
    for g in SAME_SHAPES:
        if label in g:
            return g
    return label


def report(name, logp, labels):
    """Share right, a character counting as right when its shape group wins."""
    pred = logp.argmax(1)
    right = np.array([group_of(CLASSES[p]) == group_of(CLASSES[t]) for p, t in zip(pred, labels)])
    digits = labels < 10
    among_digits = logp[:, :10].argmax(1) == labels
    print("%s: %d characters, %.2f %% right; digits %d, %.2f %% right, %.2f %% among digits only"
          % (name, len(labels), 100 * right.mean(), digits.sum(), 100 * right[digits].mean(),
             100 * among_digits[digits].mean()), flush=True)


def write_reference(layers, samples, path):
    """Fixed samples with the classifier's log-probabilities, for the inference test."""
    with open(path, "w") as f:
        f.write("# Characters of test writers with the log-probability of every class as the\n"
                "# training script computes it from the stored weights. Classes: %s\n" % CLASSES)
        x = np.stack([F.features(s) for _, s in samples])
        logp = forward_quantized(layers, x)
        for (label, strokes), row in zip(samples, logp):
            f.write("= %s %s\n" % (label, " ".join("%.5f" % v for v in row)))
            for s in strokes:
                f.write(" ".join("%d %d" % p for p in s) + "\n")
            f.write("\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--unipen", default="/work/shared/handwriting/unipen-train-all.txt")
    parser.add_argument("--split", choices=("writer", "site"), default="writer")
    parser.add_argument("--epochs", type=int, default=20)
    parser.add_argument("--copies", type=int, default=3,
                        help="renderings of each letter; characters of sums get more")
    parser.add_argument("--threads", type=int, default=1,
                        help="torch threads; the weights depend on it, so keep it to reproduce them")
    parser.add_argument("--weights", required=True)
    parser.add_argument("--reference", help="also write reference outputs for these weights")
    args = parser.parse_args()
    torch.set_num_threads(args.threads)
    torch.manual_seed(21)
    rng = random.Random(21)
    np.random.seed(21)
    started = time.time()

    group = H.writer_group if args.split == "writer" else H.site_group
    samples = [s for s in H.read_samples(args.unipen) if s[0] in CLASSES]
    by_group = {}
    for label, writer, strokes in samples:
        by_group.setdefault(group(writer), []).append((label, strokes))
    train = by_group["train"] + extra_forms(4)
    x_train, y_train = render(train, args.copies, rng)
    x_tune, y_tune = render(by_group["tune"], 1, rng)
    print("rendered %d training and %d tuning images in %.0f s"
          % (len(y_train), len(y_tune), time.time() - started), flush=True)

    net = Net()
    batch = 128
    steps = args.epochs * (len(y_train) // batch)
    opt = torch.optim.AdamW(net.parameters(), lr=3e-3, weight_decay=1e-4)
    sched = torch.optim.lr_scheduler.OneCycleLR(opt, max_lr=3e-3, total_steps=steps)
    xt = torch.from_numpy(x_train)
    yt = torch.from_numpy(y_train)
    gen = torch.Generator().manual_seed(21)
    for epoch in range(args.epochs):
        net.train()
        order = torch.randperm(len(yt), generator=gen)
        total = 0.0
        for i in range(len(yt) // batch):
            idx = order[i * batch:(i + 1) * batch]
            loss = F_nn.cross_entropy(net(xt[idx].float()), yt[idx], label_smoothing=0.05)
            opt.zero_grad()
            loss.backward()
            opt.step()
            sched.step()
            total += loss.item()
        layers = export(net)
        print("epoch %d: loss %.4f, %.0f s" % (epoch + 1, total / (len(yt) // batch), time.time() - started),
              flush=True)
        report("  tuning", forward_quantized(layers, x_tune), y_tune)

    layers = export(net)
    write_weights(layers, args.weights)
    test = by_group["test"]
    x_test, y_test = render(test, 1, rng)
    report("test (%s split)" % args.split, forward_quantized(layers, x_test), y_test)
    if args.reference:
        picked = random.Random(5).sample(test, 40)
        write_reference(layers, picked, args.reference)
    print("trained in %.0f s" % (time.time() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
