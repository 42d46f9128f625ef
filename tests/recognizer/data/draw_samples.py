#!/usr/bin/env python3
"""Hand-drawn handwriting forms for measuring the recognizer.

Each character below is described in a few personal writing styles with a
handful of drawing primitives, in the stroke order and direction people
write them. The forms were drawn from how people write, not from the
recognizer's training forms, so the file they produce (own-drawn.txt, next to
this script) is an independent test set for its accuracy.

Grid: y grows downwards; y=0 is the capital/ascender top, y=40 the top of
small letters, y=100 the baseline, y=135 the bottom of descenders.

Arc angles are in degrees, counted counter-clockwise as seen on the page
(0 = right, 90 = up); a rising angle range therefore draws counter-clockwise.

Usage: draw_samples.py            write own-drawn.txt
       draw_samples.py --check    verify the set (writes nothing)
       draw_samples.py --show a g show forms of the given characters as ASCII
"""

import math
import os
import random
import sys

STEP = 4.5  # distance between sampled points along a curve or line

# ---------------------------------------------------------------- primitives


def _sample(at):
    """Points spaced evenly along the curve at(t), 0 <= t <= 1."""
    fine = [at(i / 256) for i in range(257)]
    walked = [0.0]
    for a, b in zip(fine, fine[1:]):
        walked.append(walked[-1] + math.dist(a, b))
    n = max(2, math.ceil(walked[-1] / STEP) + 1)
    out, j = [], 0
    for i in range(n):
        goal = walked[-1] * i / (n - 1)
        while j < len(fine) - 2 and walked[j + 1] < goal:
            j += 1
        span = walked[j + 1] - walked[j]
        f = (goal - walked[j]) / span if span else 0.0
        out.append((fine[j][0] + (fine[j + 1][0] - fine[j][0]) * f,
                    fine[j][1] + (fine[j + 1][1] - fine[j][1]) * f))
    return out


def L(*xy):
    """Straight segments through the points x0, y0, x1, y1, ..."""
    pts = list(zip(xy[::2], xy[1::2]))
    out = []
    for a, b in zip(pts, pts[1:]):
        seg = _sample(lambda t: (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        out.extend(seg if not out else seg[1:])
    return out


def A(cx, cy, rx, ry, a0, a1):
    """Elliptic arc from angle a0 to a1 (degrees, counter-clockwise on the page)."""
    def at(t):
        a = math.radians(a0 + (a1 - a0) * t)
        return (cx + rx * math.cos(a), cy - ry * math.sin(a))
    return _sample(at)


def Q(x0, y0, x1, y1, x2, y2):
    """Quadratic Bezier curve."""
    def at(t):
        u = 1 - t
        return (u * u * x0 + 2 * u * t * x1 + t * t * x2,
                u * u * y0 + 2 * u * t * y1 + t * t * y2)
    return _sample(at)


def C(x0, y0, x1, y1, x2, y2, x3, y3):
    """Cubic Bezier curve."""
    def at(t):
        u = 1 - t
        return (u ** 3 * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t ** 3 * x3,
                u ** 3 * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t ** 3 * y3)
    return _sample(at)


def D(*xy):
    """A dot: one to three points exactly as given, a tiny stroke."""
    return list(zip(xy[::2], xy[1::2]))


class T:
    """Inside S(): a straight line from where the pen is to (x, y)."""

    def __init__(self, x, y):
        self.x, self.y = x, y


def S(*parts):
    """One pen-down stroke made of several parts drawn without lifting."""
    out = []
    for part in parts:
        if isinstance(part, T):
            part = L(*out[-1], part.x, part.y)
        if out and math.dist(out[-1], part[0]) < 1.0:
            part = part[1:]
        out.extend(part)
    return out


# A form is a list of strokes; FORMS maps each character to {style: form}.
# Strokes are listed in the order they are written.

DIGITS = {
    '0': {
        'oval': [A(24, 50, 22, 50, 95, 455)],
        'overlap': [A(23, 51, 21, 49, 55, 470)],
        'clockwise': [A(24, 50, 23, 50, 95, -262)],
        'narrow': [A(16, 50, 15, 50, 80, 440)],
    },
    '1': {
        'plain': [L(12, 0, 12, 100)],
        'flag': [L(0, 20, 15, 0, 14, 100)],
        'flag_base': [L(2, 18, 17, 0, 16, 100), L(2, 100, 32, 100)],
        'slanted': [L(18, 0, 8, 100)],
    },
    '2': {
        'curved': [S(A(22, 26, 20, 24, 160, -25), Q(40, 36, 22, 64, 2, 100), T(48, 100))],
        'loop': [S(A(22, 25, 20, 24, 165, -25), Q(40, 36, 28, 66, 12, 89),
                   A(9, 94, 6, 6, 60, 330), T(50, 99))],
        'angular': [S(Q(3, 20, 22, -10, 42, 18), T(3, 100), T(48, 99))],
        'flat_base_lifted': [S(A(21, 26, 20, 24, 160, -20), Q(40, 34, 24, 66, 4, 99)),
                             L(2, 99, 47, 100)],
    },
    '3': {
        'round': [S(A(22, 25, 20, 23, 150, -90), A(22, 74, 24, 26, 90, -150))],
        'flat_top': [S(L(2, 0, 42, 1, 18, 38), C(18, 38, 48, 34, 52, 72, 40, 88),
                       C(40, 88, 28, 104, 6, 102, 0, 88))],
        'pointy': [S(C(2, 12, 14, -4, 40, -2, 38, 20), C(38, 20, 36, 36, 22, 44, 14, 46),
                     C(14, 46, 40, 44, 50, 64, 46, 80), C(46, 80, 42, 100, 12, 106, 0, 86))],
    },
    '4': {
        'open': [S(L(6, 0, 3, 64, 48, 62)), L(38, 14, 38, 100)],
        'closed': [S(L(34, 0, 2, 66, 50, 66)), L(35, 0, 35, 100)],
        'closed_stem_first': [L(34, 0, 34, 100), S(L(33, 2, 1, 68, 48, 68))],
    },
    '5': {
        'bar_last': [S(L(8, 0, 5, 42), C(5, 42, 20, 32, 46, 38, 46, 66),
                       C(46, 66, 46, 98, 14, 104, 2, 90)), L(8, 1, 44, 0)],
        'one_stroke': [S(L(44, 0, 8, 1, 6, 44), C(6, 44, 22, 34, 48, 42, 46, 70),
                         C(46, 70, 44, 100, 12, 104, 1, 88))],
        'big_bowl': [S(L(10, 2, 4, 38), C(4, 38, 28, 26, 54, 46, 50, 72),
                       C(50, 72, 46, 100, 16, 104, 2, 92)), L(9, 2, 48, 4)],
    },
    '6': {
        'round': [S(C(40, 6, 30, -4, 4, 6, 3, 76), A(24, 74, 21, 25, 185, 530))],
        'straight': [S(L(36, 0, 5, 75), A(25, 75, 20, 24, 180, 525))],
        'small_bowl': [S(Q(40, 2, 2, 20, 6, 85), A(22, 82, 16, 18, 190, 530))],
    },
    '7': {
        'plain': [L(2, 2, 46, 2, 16, 100)],
        'crossed': [L(2, 2, 46, 2, 16, 100), L(12, 52, 44, 50)],
        'bar_first': [L(2, 0, 44, 1), L(45, 1, 18, 100)],
        'serif': [L(3, 12, 4, 2, 46, 3, 20, 100)],
    },
    '8': {
        's_curves': [S(C(38, 10, 30, -4, 6, 2, 8, 20), C(8, 20, 10, 38, 42, 54, 44, 76),
                       C(44, 76, 46, 100, 4, 104, 4, 78), C(4, 78, 4, 58, 38, 40, 40, 22),
                       C(40, 22, 41, 12, 38, 6, 34, 4))],
        'two_circles': [A(24, 24, 16, 22, 60, 430), A(24, 74, 21, 25, 80, 450)],
        's_then_line': [S(C(40, 8, 30, -4, 4, 0, 6, 20), C(6, 20, 8, 40, 44, 54, 44, 76),
                          C(44, 76, 44, 100, 4, 102, 4, 78), T(40, 10))],
    },
    '9': {
        'straight': [S(A(22, 24, 20, 22, 10, 360), T(40, 100))],
        'curved': [S(A(22, 24, 20, 22, 10, 360), Q(42, 24, 42, 100, 8, 96))],
        'two_strokes': [A(21, 25, 19, 23, 20, 385), L(41, 4, 38, 100)],
    },
}

SYMBOLS = {
    '+': {
        'vertical_first': [L(25, 25, 25, 90), L(0, 58, 50, 58)],
        'horizontal_first': [L(0, 57, 50, 58), L(24, 26, 26, 90)],
        'small': [L(20, 34, 21, 86), L(0, 60, 42, 58)],
    },
    '-': {
        'plain': [L(0, 62, 40, 62)],
        'short': [L(0, 63, 24, 62)],
        'rising': [L(0, 65, 36, 59)],
    },
    'x': {
        'backslash_first': [L(0, 40, 40, 100), L(40, 40, 0, 100)],
        'slash_first': [L(38, 40, 2, 100), L(0, 42, 40, 100)],
        'back_to_back': [A(8, 70, 10, 30, 80, -80), A(32, 70, 10, 30, 100, 260)],
        'small': [L(4, 50, 34, 96), L(34, 48, 2, 98)],
    },
    '*': {
        'three_lines': [L(20, 5, 20, 55), L(0, 18, 40, 42), L(40, 18, 0, 42)],
        'x_and_bar': [L(2, 12, 38, 48), L(38, 12, 2, 48), L(0, 30, 40, 30)],
        'x_and_stem': [L(2, 12, 36, 50), L(36, 12, 2, 50), L(19, 5, 19, 58)],
    },
    '/': {
        'plain': [L(40, -5, 0, 105)],
        'steep': [L(26, -5, 4, 105)],
        'wide': [L(52, -4, 0, 104)],
    },
    '=': {
        'plain': [L(0, 50, 44, 50), L(0, 75, 44, 75)],
        'short': [L(0, 52, 28, 51), L(0, 74, 30, 74)],
        'uneven': [L(4, 49, 40, 50), L(0, 76, 46, 75)],
    },
    ',': {
        'hook': [C(6, 96, 9, 102, 6, 112, 0, 120)],
        'straight': [L(8, 94, 2, 120)],
        'tadpole': [S(A(6, 97, 3, 3, 90, 360), Q(9, 97, 8, 110, 1, 119))],
    },
    '.': {
        'dot': [D(3, 97)],
        'dab': [D(2, 96, 4, 98)],
        'tick': [D(2, 97, 4, 96, 5, 98)],
    },
    '(': {
        'round': [C(22, -6, 0, 20, 0, 80, 22, 106)],
        'flat': [C(18, -5, 4, 14, 2, 86, 18, 105)],
        'tall': [C(20, -10, -2, 24, 2, 84, 24, 110)],
    },
    ')': {
        'round': [C(0, -6, 22, 20, 22, 80, 0, 106)],
        'flat': [C(2, -5, 16, 14, 18, 86, 2, 105)],
        'tall': [C(2, -10, 24, 24, 20, 84, -2, 110)],
    },
    '%': {
        'circle_slash_circle': [A(10, 18, 9, 12, 60, 430), L(46, -2, 4, 102),
                                A(40, 82, 9, 12, 60, 430)],
        'slash_first': [L(44, 0, 6, 100), A(10, 18, 9, 11, 80, 450),
                        A(40, 82, 9, 11, 80, 450)],
        'tiny_circles': [A(8, 16, 6, 7, 60, 430), L(42, 0, 4, 100), A(38, 86, 6, 7, 60, 430)],
    },
}

CAPITALS = {
    'A': {
        'tent_and_bar': [L(0, 100, 22, 0, 46, 100), L(10, 62, 36, 62)],
        'three': [L(22, 0, 0, 100), L(22, 0, 46, 100), L(10, 60, 36, 60)],
        'round_top': [S(L(0, 100, 14, 16), Q(14, 16, 22, -6, 30, 16), T(44, 100)),
                      L(8, 64, 38, 62)],
    },
    'B': {
        'stem_then_bumps': [L(2, 0, 2, 100),
                            S(C(2, 1, 44, -4, 44, 46, 4, 48), C(4, 48, 52, 46, 52, 104, 2, 100))],
        'one_stroke': [S(L(2, 100, 2, 0), C(2, 0, 42, -4, 44, 44, 4, 48),
                         C(4, 48, 54, 48, 52, 104, 2, 100))],
        'three': [L(3, 0, 2, 100), C(2, 0, 40, -2, 42, 44, 3, 47),
                  C(3, 48, 50, 46, 50, 102, 2, 99)],
    },
    'C': {
        'round': [A(28, 50, 27, 50, 50, 310)],
        'narrow': [A(22, 50, 21, 50, 40, 320)],
        'open': [A(28, 50, 28, 50, 65, 295)],
    },
    'D': {
        'stem_then_bowl': [L(2, 0, 2, 100), C(2, 0, 58, -4, 58, 104, 2, 100)],
        'one_stroke': [S(L(2, 100, 2, 0), C(2, 0, 56, -6, 56, 106, 2, 100))],
        'top_bar': [L(4, 0, 3, 100), S(L(0, 1, 20, 0), C(20, 0, 52, 2, 54, 98, 2, 100))],
    },
    'E': {
        'four': [L(2, 0, 2, 100), L(2, 0, 40, 0), L(2, 48, 32, 48), L(2, 100, 42, 100)],
        'l_and_two_bars': [L(2, 0, 2, 100, 42, 100), L(3, 1, 40, 0), L(3, 48, 30, 48)],
        'c_shape_and_bar': [L(40, 0, 2, 0, 2, 100, 42, 100), L(3, 50, 32, 49)],
        'curly': [S(C(40, 10, 30, -4, 4, 0, 6, 22), C(6, 22, 8, 40, 20, 46, 28, 48),
                    C(28, 48, 4, 48, 0, 66, 2, 80), C(2, 80, 4, 100, 34, 106, 44, 88))],
    },
    'F': {
        'three': [L(2, 0, 2, 100), L(2, 0, 40, 0), L(2, 48, 32, 48)],
        'gamma_and_bar': [L(40, 0, 2, 0, 2, 100), L(3, 48, 30, 48)],
        'bars_last': [L(3, 0, 2, 100), L(3, 1, 42, 2), L(2, 50, 34, 46)],
    },
    'G': {
        'bar_in': [S(A(28, 50, 27, 50, 45, 352), T(54, 56), T(32, 56))],
        'bar_separate': [A(28, 50, 27, 50, 50, 355), L(30, 56, 56, 56)],
        'up_and_in': [S(A(28, 50, 27, 50, 45, 330), T(53, 54), T(32, 54))],
    },
    'H': {
        'left_right_bar': [L(2, 0, 2, 100), L(42, 0, 42, 100), L(2, 50, 42, 50)],
        'left_bar_right': [L(2, 0, 2, 100), L(2, 52, 42, 50), L(42, 0, 42, 100)],
        'bar_right_to_left': [L(2, 0, 3, 100), L(44, 0, 43, 100), L(44, 48, 2, 50)],
    },
    'I': {
        'stem': [L(10, 0, 10, 100)],
        'serifs': [L(0, 0, 24, 0), L(12, 0, 12, 100), L(0, 100, 24, 100)],
        'slanted': [L(16, 0, 8, 100)],
    },
    'J': {
        'hook': [S(L(34, 0, 34, 76), A(18, 76, 16, 22, 0, -170))],
        'top_bar': [S(L(36, 0, 36, 76), A(20, 76, 16, 22, 0, -165)), L(18, 0, 50, 0)],
        'one_stroke_bar': [S(L(16, 0, 44, 0), T(34, 0), T(34, 78), A(18, 78, 16, 20, 0, -160))],
    },
    'K': {
        'stem_and_angle': [L(4, 0, 4, 100), L(40, 0, 4, 58, 42, 100)],
        'three': [L(4, 0, 4, 100), L(40, 0, 4, 58), L(16, 44, 44, 100)],
        'arm_from_stem': [L(3, 0, 3, 100), L(40, 0, 6, 54), L(6, 54, 44, 100)],
    },
    'L': {
        'one_stroke': [L(2, 0, 2, 100, 40, 100)],
        'two_strokes': [L(2, 0, 2, 100), L(2, 100, 40, 100)],
        'slanted': [L(8, 0, 2, 100, 38, 98)],
    },
    'M': {
        'one_stroke': [L(2, 100, 6, 0, 26, 64, 46, 0, 50, 100)],
        'stem_first': [L(2, 0, 2, 100), L(2, 0, 26, 64, 50, 0, 50, 100)],
        'short_middle': [L(2, 100, 2, 0, 26, 44, 50, 0, 50, 100)],
    },
    'N': {
        'one_stroke': [L(2, 100, 2, 0, 42, 100, 42, 0)],
        'stem_first': [L(2, 0, 2, 100), L(2, 0, 42, 100, 42, 0)],
        'three': [L(2, 0, 2, 100), L(2, 0, 42, 100), L(42, 0, 42, 100)],
    },
    'O': {
        'from_top': [A(28, 50, 27, 50, 90, 450)],
        'overlap': [A(28, 50, 27, 50, 60, 470)],
        'clockwise': [A(27, 50, 26, 50, 95, -265)],
    },
    'P': {
        'stem_then_bowl': [L(2, 0, 2, 100), C(2, 0, 50, -4, 50, 56, 2, 54)],
        'one_stroke': [S(L(2, 100, 2, 0), C(2, 0, 48, -4, 50, 54, 3, 52))],
        'open_bowl': [L(2, 0, 2, 100), C(6, 2, 46, -2, 48, 50, 8, 54)],
    },
    'Q': {
        'tail': [A(28, 50, 27, 50, 90, 450), L(32, 72, 56, 104)],
        'short_tail': [A(28, 50, 27, 50, 70, 440), L(38, 84, 54, 100)],
        'curly_tail': [A(28, 50, 27, 50, 95, 460), Q(26, 82, 40, 100, 60, 96)],
    },
    'R': {
        'stem_then_bowl_leg': [L(2, 0, 2, 100), S(C(2, 0, 48, -4, 48, 54, 2, 52), T(42, 100))],
        'one_stroke': [S(L(2, 100, 2, 0), C(2, 0, 48, -4, 48, 54, 3, 52), T(42, 100))],
        'three': [L(2, 0, 2, 100), C(2, 0, 46, -2, 48, 52, 3, 52), L(18, 52, 44, 100)],
    },
    'S': {
        'round': [S(C(40, 8, 30, -4, 4, 0, 4, 22), C(4, 22, 4, 44, 46, 50, 46, 74),
                    C(46, 74, 46, 104, 6, 106, 0, 86))],
        'narrow': [S(C(32, 6, 24, -4, 4, 2, 4, 22), C(4, 22, 4, 42, 36, 52, 36, 74),
                     C(36, 74, 36, 102, 6, 104, 0, 88))],
        'angular': [S(Q(42, 6, 6, -8, 4, 20), L(4, 20, 44, 68), Q(44, 68, 48, 106, 0, 92))],
    },
    'T': {
        'bar_first': [L(0, 0, 46, 0), L(23, 0, 23, 100)],
        'stem_first': [L(24, 0, 24, 100), L(0, 1, 48, 0)],
        'slanted_bar': [L(0, 4, 48, -2), L(24, 1, 22, 100)],
    },
    'U': {
        'round': [S(L(2, 0, 2, 66), A(23, 66, 21, 33, 180, 360), T(44, 0))],
        'with_stem': [S(L(2, 0, 2, 66), A(23, 66, 21, 32, 180, 360), T(44, 0)),
                      L(45, 0, 45, 100)],
        'narrow_bottom': [S(L(2, 0, 4, 76), C(4, 76, 6, 104, 36, 104, 40, 76), T(42, 0))],
    },
    'V': {
        'one_stroke': [L(0, 0, 22, 100, 44, 0)],
        'two_strokes': [L(0, 0, 22, 100), L(44, 0, 22, 100)],
        'rounded': [S(L(0, 0, 16, 88), Q(16, 88, 22, 104, 28, 88), T(46, 0))],
    },
    'W': {
        'one_stroke': [L(0, 0, 20, 100, 44, 20, 68, 100, 88, 0)],
        'two_vs': [L(0, 0, 20, 100, 44, 16), L(44, 16, 68, 100, 90, 0)],
        'rounded': [S(L(0, 0, 4, 70), C(4, 70, 6, 104, 40, 104, 44, 60),
                      C(44, 60, 48, 104, 82, 104, 84, 70), T(86, 0))],
    },
    'X': {
        'backslash_first': [L(0, 0, 46, 100), L(46, 0, 0, 100)],
        'slash_first': [L(44, 0, 2, 100), L(0, 2, 46, 100)],
        'curved': [Q(0, 0, 30, 46, 48, 100), Q(46, 0, 18, 50, 0, 98)],
    },
    'Y': {
        'three': [L(0, 0, 22, 48), L(44, 0, 22, 48), L(22, 48, 22, 100)],
        'arm_then_long': [L(0, 0, 22, 50), L(44, 0, 22, 50, 22, 100)],
        'v_then_stem': [L(0, 0, 22, 50, 44, 0), L(22, 50, 22, 100)],
    },
    'Z': {
        'one_stroke': [L(2, 0, 44, 0, 2, 100, 46, 100)],
        'crossed': [L(2, 0, 44, 0, 2, 100, 46, 100), L(10, 50, 38, 50)],
        'bar_first': [L(2, 0, 44, 0), L(44, 1, 2, 100, 46, 100)],
    },
}

SMALL = {
    'a': {
        'single': [S(A(21, 70, 19, 29, 40, 380), T(40, 40), T(41, 100))],
        'double': [S(C(6, 50, 12, 36, 38, 36, 38, 56), T(38, 68), C(38, 68, 0, 64, 0, 102, 22, 100),
                     C(22, 100, 32, 99, 38, 92, 38, 86), T(40, 100))],
        'tail': [S(A(20, 70, 18, 29, 35, 375), T(38, 40), T(38, 92), Q(38, 92, 40, 100, 48, 96))],
        'two_strokes': [A(20, 70, 19, 29, 30, 400), L(40, 40, 40, 100)],
    },
    'b': {
        'one_stroke': [S(L(4, 0, 4, 98), C(4, 98, 4, 62, 12, 42, 26, 42),
                         C(26, 42, 48, 42, 48, 100, 24, 100), T(6, 96))],
        'looped': [S(C(2, 44, 14, 30, 18, 4, 10, 2), C(10, 2, 4, 0, 6, 40, 6, 98),
                     C(6, 98, 6, 62, 14, 42, 28, 42), C(28, 42, 48, 42, 48, 100, 26, 100),
                     T(8, 96))],
        'two_strokes': [L(4, 0, 4, 100), A(24, 71, 20, 29, 150, -150)],
    },
    'c': {
        'round': [A(22, 70, 21, 30, 45, 315)],
        'narrow': [A(16, 70, 15, 30, 40, 320)],
        'hooked_top': [S(Q(40, 54, 40, 40, 28, 40), A(22, 70, 21, 30, 75, 315))],
    },
    'd': {
        'one_stroke': [S(A(20, 71, 19, 29, 30, 375), T(40, 0), T(40, 100))],
        'two_strokes': [A(20, 70, 19, 29, 35, 405), L(40, 0, 40, 100)],
        'tail': [S(A(20, 71, 18, 29, 30, 372), T(38, 0), T(38, 92), Q(38, 92, 40, 100, 48, 96))],
    },
    'e': {
        'plain': [S(L(2, 70, 40, 67), A(21, 70, 19, 29, 5, 320))],
        'loop': [S(C(0, 84, 20, 80, 38, 64, 30, 46), C(30, 46, 22, 34, 2, 50, 4, 76),
                   C(4, 76, 6, 100, 30, 104, 42, 90))],
        'high_bar': [S(L(3, 64, 38, 62), C(38, 62, 40, 44, 24, 38, 14, 44),
                       C(14, 44, 0, 52, 0, 96, 20, 99), Q(20, 99, 32, 100, 40, 90))],
    },
    'f': {
        'no_descender': [S(C(36, 6, 28, -4, 10, 0, 10, 20), T(10, 100)), L(0, 42, 30, 42)],
        'descender': [S(C(38, 6, 30, -4, 14, 0, 14, 24), T(14, 118), Q(14, 118, 12, 136, 0, 130)),
                      L(2, 44, 30, 42)],
        'straight_bar_first': [L(0, 40, 28, 40), S(Q(34, 4, 12, -6, 12, 24), T(12, 100))],
    },
    'g': {
        'open_tail': [S(A(20, 66, 18, 24, 30, 375), T(38, 42), T(38, 118),
                        C(38, 118, 38, 140, 8, 138, 2, 124))],
        'looped': [S(A(20, 66, 18, 24, 30, 375), T(38, 42), T(38, 118),
                     C(38, 118, 38, 142, 4, 140, 6, 124), C(6, 124, 8, 112, 30, 110, 46, 106))],
        'two_strokes': [A(20, 66, 18, 24, 25, 400),
                        S(L(39, 42, 39, 120), Q(39, 120, 36, 136, 6, 128))],
    },
    'h': {
        'one_stroke': [S(L(4, 0, 4, 98), T(5, 66), C(5, 66, 12, 42, 38, 40, 40, 60), T(41, 100))],
        'two_strokes': [L(4, 0, 4, 100), S(C(5, 62, 14, 40, 40, 40, 40, 62), T(40, 100))],
        'looped': [S(C(2, 44, 14, 30, 18, 4, 10, 2), C(10, 2, 4, 0, 6, 40, 6, 98), T(7, 66),
                     C(7, 66, 14, 42, 40, 40, 42, 60), T(43, 100))],
    },
    'i': {
        'plain': [L(10, 40, 10, 100), D(10, 20)],
        'tail': [S(L(8, 40, 8, 90), Q(8, 90, 10, 100, 18, 96)), D(8, 20)],
        'dash_dot': [L(9, 42, 10, 100), D(8, 20, 10, 18, 12, 17)],
    },
    'j': {
        'hook': [S(L(20, 40, 20, 118), Q(20, 118, 18, 136, 0, 128)), D(20, 20)],
        'short_hook': [S(L(18, 40, 18, 124), Q(18, 124, 16, 134, 8, 132)), D(18, 19)],
        'dash_dot': [S(L(22, 42, 22, 116), C(22, 116, 22, 136, 4, 138, 0, 124)),
                     D(21, 20, 24, 18)],
    },
    'k': {
        'two_strokes': [L(4, 0, 4, 100), L(36, 44, 4, 76, 38, 100)],
        'one_stroke': [S(L(4, 0, 4, 100), T(5, 76), C(5, 76, 20, 48, 40, 50, 34, 62),
                         C(34, 62, 28, 72, 12, 74, 8, 74), T(40, 100))],
        'three': [L(4, 0, 4, 100), L(36, 42, 5, 74), L(14, 66, 38, 100)],
    },
    'l': {
        'stroke': [L(8, 0, 8, 100)],
        'looped': [S(C(0, 72, 20, 50, 22, 0, 12, 0), C(12, 0, 2, 0, 6, 60, 6, 90),
                     Q(6, 90, 8, 102, 18, 96))],
        'tail': [S(L(6, 0, 6, 90), Q(6, 90, 8, 100, 18, 96))],
    },
    'm': {
        'one_stroke': [S(L(3, 40, 3, 100), T(4, 62), C(4, 62, 10, 40, 34, 38, 34, 62), T(34, 100),
                         T(35, 62), C(35, 62, 42, 40, 66, 40, 66, 62), T(67, 100))],
        'stem_first': [L(3, 40, 3, 100),
                       S(C(4, 60, 10, 40, 32, 38, 33, 60), T(33, 100), T(34, 62),
                         C(34, 62, 42, 40, 64, 40, 64, 62), T(65, 100))],
        'narrow': [S(L(2, 40, 2, 100), T(3, 58), C(3, 58, 8, 40, 26, 40, 26, 58), T(26, 100),
                     T(27, 58), C(27, 58, 32, 40, 50, 40, 50, 58), T(51, 100))],
    },
    'n': {
        'one_stroke': [S(L(3, 40, 3, 100), T(4, 62), C(4, 62, 10, 40, 38, 38, 38, 62), T(39, 100))],
        'two_strokes': [L(3, 40, 3, 100), S(C(4, 60, 10, 40, 38, 38, 38, 62), T(39, 100))],
        'pointed': [S(L(2, 40, 2, 100), T(3, 58), L(3, 58, 20, 40, 36, 56), T(38, 100))],
    },
    'o': {
        'from_top': [A(20, 70, 19, 29, 90, 450)],
        'overlap': [A(20, 70, 19, 29, 55, 460)],
        'clockwise': [A(20, 70, 20, 29, 95, -265)],
        'loop_top': [S(A(20, 71, 19, 29, 80, 440), C(23, 42, 30, 46, 36, 40, 44, 42))],
    },
    'p': {
        'one_stroke': [S(L(4, 40, 4, 134), T(5, 64), C(5, 64, 12, 40, 44, 40, 44, 68),
                         C(44, 68, 44, 100, 14, 102, 5, 92))],
        'two_strokes': [L(4, 40, 4, 135), A(24, 69, 20, 28, 150, -160)],
        'open_bowl': [L(4, 42, 4, 134), S(C(6, 48, 20, 36, 44, 42, 42, 70),
                                          C(42, 70, 40, 96, 18, 100, 8, 92))],
    },
    'q': {
        'plain': [S(A(20, 70, 18, 29, 30, 375), T(38, 42), T(38, 135))],
        'hook': [S(A(20, 70, 18, 29, 30, 375), T(38, 42), T(38, 126),
                   Q(38, 126, 40, 136, 50, 128))],
        'two_strokes': [A(20, 70, 19, 29, 30, 400), L(39, 40, 39, 134)],
    },
    'r': {
        'one_stroke': [S(L(4, 40, 4, 100), T(4, 66), C(4, 66, 10, 44, 24, 40, 34, 46))],
        'two_strokes': [L(4, 40, 4, 100), C(5, 60, 10, 44, 24, 40, 34, 44)],
        'serif': [S(L(0, 45, 4, 40, 4, 100), T(4, 64), Q(4, 64, 14, 38, 32, 44))],
    },
    's': {
        'round': [S(C(34, 46, 28, 38, 4, 38, 4, 54), C(4, 54, 4, 68, 36, 68, 36, 84),
                    C(36, 84, 36, 104, 6, 104, 0, 92))],
        'narrow': [S(C(26, 46, 22, 38, 4, 38, 4, 54), C(4, 54, 4, 68, 28, 68, 28, 84),
                     C(28, 84, 28, 104, 4, 104, 0, 92))],
        'angular': [S(Q(34, 44, 4, 34, 4, 52), L(4, 52, 34, 80), Q(34, 80, 36, 106, 0, 94))],
    },
    't': {
        'bar_after': [S(L(14, 10, 14, 90), Q(14, 90, 16, 100, 28, 96)), L(0, 40, 32, 40)],
        'bar_before': [L(0, 40, 30, 40), S(L(14, 12, 14, 92), Q(14, 92, 16, 100, 26, 96))],
        'straight': [L(14, 8, 14, 100), L(2, 38, 28, 38)],
    },
    'u': {
        'with_stem': [S(L(2, 40, 2, 80), C(2, 80, 2, 104, 36, 104, 36, 78), T(36, 40), T(37, 100))],
        'cup': [S(L(2, 40, 2, 76), A(20, 76, 18, 24, 180, 360), T(38, 40))],
        'two_strokes': [S(L(2, 40, 2, 80), C(2, 80, 2, 104, 36, 104, 36, 76), T(36, 42)),
                        L(38, 40, 38, 100)],
    },
    'v': {
        'one_stroke': [L(0, 40, 20, 100, 40, 40)],
        'rounded': [S(L(0, 40, 14, 92), Q(14, 92, 20, 104, 26, 92), T(40, 40))],
        'two_strokes': [L(0, 40, 20, 100), L(40, 40, 20, 100)],
    },
    'w': {
        'one_stroke': [L(0, 40, 16, 100, 32, 52, 48, 100, 64, 40)],
        'rounded': [S(L(0, 40, 2, 76), C(2, 76, 4, 102, 30, 102, 32, 68),
                      C(32, 68, 34, 102, 62, 102, 62, 76), T(64, 40))],
        'two_vs': [L(0, 40, 16, 100, 32, 50), L(32, 50, 48, 100, 64, 40)],
    },
    'y': {
        'straight': [L(0, 40, 20, 98), L(40, 40, 8, 135)],
        'curved': [S(L(2, 40, 2, 74), C(2, 74, 2, 98, 36, 98, 36, 74), T(36, 40), T(36, 118),
                     C(36, 118, 36, 140, 6, 138, 2, 124))],
        'looped': [S(L(0, 40, 20, 96)), S(L(40, 40, 16, 124), C(16, 124, 10, 140, 0, 134, 6, 122),
                                         Q(6, 122, 14, 110, 34, 104))],
        'v_then_tail': [S(L(0, 40, 18, 96, 38, 40), T(12, 130), Q(12, 130, 8, 136, 2, 132))],
    },
    'z': {
        'one_stroke': [L(2, 40, 38, 40, 2, 100, 40, 100)],
        'crossed': [L(2, 40, 38, 40, 2, 100, 40, 100), L(8, 70, 32, 70)],
        'round_corners': [S(L(2, 42, 32, 40), Q(32, 40, 40, 40, 34, 50), T(4, 92),
                            Q(4, 92, 0, 100, 10, 100), T(40, 99))],
    },
}

FORMS = {**DIGITS, **SYMBOLS, **CAPITALS, **SMALL}

# The x serves both as the times sign and as the letter.
CHARACTERS = '0123456789+-*/=,.()%ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'

# ------------------------------------------------------------ hand and output


def by_hand(char, style, form):
    """The form as one person's hand draws it: a slight slant, width and a
    slow wobble along each stroke, the same on every run; whole units,
    starting at x=0."""
    rng = random.Random(f'{char} {style}')
    slant = rng.uniform(-0.03, 0.08)
    width = rng.uniform(0.92, 1.08)
    strokes = []
    for stroke in form:
        wave = [rng.uniform(0, 2 * math.pi) for _ in range(2)]
        period = rng.uniform(45, 80)
        out, walked = [], 0.0
        for i, (x, y) in enumerate(stroke):
            if i:
                walked += math.dist(stroke[i - 1], (x, y))
            phase = 2 * math.pi * walked / period
            out.append((x * width + slant * (100 - y) + 1.1 * math.sin(phase + wave[0]),
                        y + 1.1 * math.sin(phase + wave[1])))
        strokes.append(out)
    left = min(x for stroke in strokes for x, _ in stroke)
    result = []
    for stroke in strokes:
        points = []
        for x, y in stroke:
            p = (round(x - left), round(y))
            if not points or points[-1] != p:
                points.append(p)
        result.append(points)
    return result


def drawn_forms():
    for char in CHARACTERS:
        for style, form in FORMS[char].items():
            yield char, style, by_hand(char, style, form)


def write(path):
    with open(path, 'w', encoding='utf-8', newline='\n') as out:
        out.write('# Hand-drawn handwriting forms, apart from the recognizer templates; '
                  'generated by draw_samples.py\n')
        for char, style, strokes in drawn_forms():
            out.write(f'= {char} {style}\n')
            for stroke in strokes:
                out.write(' '.join(f'{x} {y}' for x, y in stroke) + '\n')
            out.write('\n')


# ------------------------------------------------------------------- checking


def check():
    problems = []
    missing = [c for c in CHARACTERS if len(FORMS.get(c, {})) < 3]
    if missing:
        problems.append(f'fewer than 3 styles: {"".join(missing)}')
    extra = set(FORMS) - set(CHARACTERS)
    if extra:
        problems.append(f'not in the set: {"".join(sorted(extra))}')
    for char, style, strokes in drawn_forms():
        if not strokes or any(not s for s in strokes):
            problems.append(f'{char} {style}: empty stroke')
        for x, y in (p for s in strokes for p in s):
            if not (-10 <= x <= 130 and -15 <= y <= 145):
                problems.append(f'{char} {style}: point {x},{y} off the grid')
                break
    for p in problems:
        print(p)
    count = sum(len(styles) for styles in FORMS.values())
    print(f'{len(FORMS)} characters, {count} forms' + ('' if problems else ', all fine'))
    return not problems


def show(chars, per_row=6):
    """Print each form on a coarse grid (4 x 8 units a cell), several side by
    side; the digit in a cell is the number of the stroke passing through."""
    cols, rows = 24, 20
    blocks = []
    for char, style, strokes in drawn_forms():
        if char not in chars:
            continue
        grid = [[' '] * cols for _ in range(rows)]
        for n, stroke in enumerate(strokes, 1):
            pairs = list(zip(stroke, stroke[1:])) or [(stroke[0], stroke[0])]
            for (x0, y0), (x1, y1) in pairs:
                for k in range(9):
                    col = int((x0 + (x1 - x0) * k / 8) // 4)
                    row = int((y0 + (y1 - y0) * k / 8 + 16) // 8)
                    if 0 <= col < cols and 0 <= row < rows:
                        grid[row][col] = str(n % 10)
        marks = {2: '^', 7: '-', 14: '_'}  # cap top, x-height, baseline
        blocks.append([f'{char} {style}'[:cols + 1].ljust(cols + 1)]
                      + [marks.get(r, '|') + ''.join(line) for r, line in enumerate(grid)])
    for i in range(0, len(blocks), per_row):
        for lines in zip(*blocks[i:i + per_row]):
            print('  '.join(lines).rstrip())


def main(args):
    if args and args[0] == '--check':
        return 0 if check() else 1
    if args and args[0] == '--show':
        show(''.join(args[1:]))
        return 0
    write(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'own-drawn.txt'))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
