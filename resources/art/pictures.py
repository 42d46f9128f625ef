"""Draws every bitmap of the program and writes them as 8-bit BMP files.

    pictures.py OUT_DIR [--preview PNG_DIR]

The button pictures come in normal/pressed pairs drawn by one routine each, so both
pictures of a pair share their layout exactly; only colours differ. Button rectangles
here are the ones the program cuts out of the pictures.
"""

import argparse
import os
import sys

import pixelart
from pixelart import Canvas, Font

HERE = os.path.dirname(os.path.abspath(__file__))

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
NAVY = (0, 0, 95)  # title strip and bottom bar, as the frame paints them
BRIGHT_CYAN = (0, 255, 255)
SIGNAL_RED = (240, 32, 32)
DISPLAY_CYAN = (190, 255, 255)  # display background
TOOLBAR_GREY = (188, 188, 188)  # note toolbar background
FACE_GREY = (192, 192, 192)
FACE_SHADE = (128, 128, 128)
LIGHT_FACE = (228, 228, 228)
DARK_TEXT = (48, 48, 48)
DIVIDER_GREY = (150, 150, 150)
KEY_LINE = (168, 168, 168)
KEY_SHADE = (228, 228, 228)
DIGIT_RED = (160, 0, 0)
OPERATOR_BLUE = (0, 0, 216)
PRESSED_RED = (216, 24, 24)
PRESSED_SHADE = (160, 0, 0)
BODY_BLUE = (16, 72, 200)
BODY_LIGHT = (96, 144, 240)
OUTLINE_NAVY = (0, 0, 64)
PAPER = (255, 244, 150)
RULE_BLUE = (64, 96, 208)
GRIP_LINE = (150, 160, 230)

SPRITE_COLOURS = {
    "K": OUTLINE_NAVY, "B": BODY_BLUE, "b": BODY_LIGHT, "D": DISPLAY_CYAN, "W": WHITE,
    "R": SIGNAL_RED, "Y": PAPER, "L": RULE_BLUE, ".": None,
}


def load_sheets():
    def read(name):
        with open(os.path.join(HERE, name), encoding="utf-8") as f:
            return pixelart.read_sheet(f.read(), name)

    glyphs = read("glyphs.txt")
    fonts = {"small": Font(glyphs, "small", height=7, space=3),
             "key": Font(glyphs, "key", height=9, space=4)}
    return fonts, read("sprites.txt")


FONTS, SPRITES = load_sheets()
SMALL = FONTS["small"]
KEY = FONTS["key"]


def centred_text(canvas, font, text, x, y, width, height, colour):
    left = x + (width - font.width(text)) // 2
    top = y + (height - font.height) // 2
    font.draw(canvas, left, top, text, colour)


def sprite(canvas, name, x, y, colours=None):
    roles = dict(SPRITE_COLOURS)
    roles.update(colours or {})
    canvas.draw_rows(x, y, SPRITES[name], roles)


def centred_sprite(canvas, name, x, y, width, height, colours=None):
    rows = SPRITES[name]
    sprite(canvas, name, x + (width - len(rows[0])) // 2, y + (height - len(rows)) // 2,
           colours)


def title_strip(pressed):
    """COPY (32), PASTE (34) and the application menu mark (12) on the title strip."""
    c = Canvas(78, 12, NAVY)
    letters = BRIGHT_CYAN if pressed else WHITE
    centred_text(c, SMALL, "COPY", 0, 0, 32, 12, letters)
    centred_text(c, SMALL, "PASTE", 32, 0, 34, 12, letters)
    if pressed:
        c.fill_rect(67, 1, 10, 10, WHITE)
    c.fill_rect(69, 5, 6, 2, SIGNAL_RED)
    return c


def mode_bar(pressed):
    """Calculator (19) and note (20) mode icons on button faces, then NEW (30) and
    OPEN (36) with a triangle for the list it opens."""
    c = Canvas(105, 15, NAVY)
    face = WHITE if pressed else FACE_GREY
    for x, width in ((0, 19), (19, 20)):
        c.fill_rect(x + 1, 1, width - 2, 13, face)
        for corner_x, corner_y in ((x + 1, 1), (x + width - 2, 1), (x + 1, 13),
                                   (x + width - 2, 13)):
            c.set(corner_x, corner_y, NAVY)
    centred_sprite(c, "calculator", 0, 0, 19, 15)
    centred_sprite(c, "notepad", 19, 0, 20, 15)
    letters = BRIGHT_CYAN if pressed else WHITE
    centred_text(c, SMALL, "NEW", 39, 0, 30, 15, letters)
    centred_text(c, SMALL, "OPEN >", 69, 0, 36, 15, letters)
    return c


KEYPAD_COLUMNS = (20, 20, 20, 20, 20, 21)
KEYPAD_ROWS = (20, 20, 20, 21)
# Labels row by row: (text, font, colour role).
KEYPAD_LABELS = (
    (("C", "key", "clear"), ("7", "key", "digit"), ("8", "key", "digit"),
     ("9", "key", "digit"), ("/", "key", "operator"), ("<", "key", "operator")),
    (("MC", "small", "clear"), ("4", "key", "digit"), ("5", "key", "digit"),
     ("6", "key", "digit"), ("*", "key", "operator"), ("%", "key", "operator")),
    (("MR", "small", "clear"), ("1", "key", "digit"), ("2", "key", "digit"),
     ("3", "key", "digit"), ("+", "key", "operator"), ("-", "key", "operator")),
    (("M+", "small", "clear"), ("0", "key", "digit"), (",", "key", "digit"),
     ("~", "key", "operator"), ("=", "key", "operator")),
)


def keypad_cells():
    """(x, y, width, height) of each key image, row by row; the last row's fifth key
    spans the last two columns."""
    cells = []
    y = 0
    for row, height in enumerate(KEYPAD_ROWS):
        x = 0
        widths = list(KEYPAD_COLUMNS)
        if row == len(KEYPAD_ROWS) - 1:
            widths[-2:] = [widths[-2] + widths[-1]]
        for width in widths:
            cells.append((x, y, width, height))
            x += width
        y += height
    return cells


# The decimal key's other image, for locales whose decimal mark is a point: beside the
# keypad, level with the comma key and of its size.
DECIMAL_POINT_CELL = (121, 60, 20, 21)
KEYPAD_SIZE = (141, 81)


def keypad(pressed):
    """The 23 keys, then the point beside them. Each key image carries a grey line on its
    left and top edge; the last column and row are one pixel larger and close the grid on
    the right and bottom. Faces are raised by a light shade along their right and bottom
    edges."""
    c = Canvas(*KEYPAD_SIZE, KEY_LINE)
    if pressed:
        face, shade = PRESSED_RED, PRESSED_SHADE
        ink = {"clear": WHITE, "digit": WHITE, "operator": WHITE}
    else:
        face, shade = WHITE, KEY_SHADE
        ink = {"clear": BLACK, "digit": DIGIT_RED, "operator": OPERATOR_BLUE}
    grid_width, grid_height = sum(KEYPAD_COLUMNS), sum(KEYPAD_ROWS)

    def key(x, y, width, height, closes_right, closes_bottom, text, font, role):
        face_w = width - 1 - (1 if closes_right else 0)
        face_h = height - 1 - (1 if closes_bottom else 0)
        c.fill_rect(x + 1, y + 1, face_w, face_h, shade)
        if pressed:
            c.fill_rect(x + 2, y + 2, face_w - 1, face_h - 1, face)
        else:
            c.fill_rect(x + 1, y + 1, face_w - 1, face_h - 1, face)
        centred_text(c, FONTS[font], text, x + 1, y + 1, face_w, face_h, ink[role])

    labels = [label for row in KEYPAD_LABELS for label in row]
    for (x, y, width, height), label in zip(keypad_cells(), labels):
        key(x, y, width, height, x + width == grid_width, y + height == grid_height, *label)
    # Drawn as the comma key is, so that either image fits that key's place.
    x, y, width, height = DECIMAL_POINT_CELL
    key(x, y, width, height, False, True, ".", "key", "digit")
    # The top row continues the display's frame line, which the keypad covers.
    c.hline(0, 0, c.width, BLACK)
    return c


def note_toolbar(pressed):
    """Edit (26) and Tools (33) menus, the pen mode (17) and DELETE (42)."""
    c = Canvas(118, 17, TOOLBAR_GREY)
    for x, width in ((0, 26), (26, 33), (59, 17)):
        if pressed:
            c.fill_rect(x + 1, 1, width - 2, 15, WHITE)
        c.vline(x + width - 1, 3, 11, DIVIDER_GREY)
    centred_text(c, SMALL, "Edit", 0, 0, 26, 17, BLACK)
    centred_text(c, SMALL, "Tools", 26, 0, 33, 17, BLACK)
    centred_sprite(c, "pencil", 59, 0, 17, 17, {"K": BLACK})
    c.frame(77, 1, 40, 15, FACE_SHADE)
    c.fill_rect(78, 2, 38, 13, WHITE if pressed else LIGHT_FACE)
    centred_text(c, SMALL, "DELETE", 77, 1, 40, 15, SIGNAL_RED if pressed else DARK_TEXT)
    return c


def folded_icon():
    c = Canvas(15, 17, OUTLINE_NAVY)
    sprite(c, "folded", 0, 0)
    return c


def resize_grip():
    c = Canvas(9, 8, NAVY)
    sprite(c, "grip", 0, 0, {"L": GRIP_LINE})
    return c


def memory_mark():
    c = Canvas(5, 5, DISPLAY_CYAN)
    sprite(c, "memory", 0, 0)
    return c


# File name -> (drawing, expected size). The resource script names these files.
PICTURES = {
    "title_strip_normal": (lambda: title_strip(False), (78, 12)),
    "title_strip_pressed": (lambda: title_strip(True), (78, 12)),
    "mode_bar_normal": (lambda: mode_bar(False), (105, 15)),
    "mode_bar_pressed": (lambda: mode_bar(True), (105, 15)),
    "keypad_normal": (lambda: keypad(False), KEYPAD_SIZE),
    "keypad_pressed": (lambda: keypad(True), KEYPAD_SIZE),
    "note_toolbar_normal": (lambda: note_toolbar(False), (118, 17)),
    "note_toolbar_pressed": (lambda: note_toolbar(True), (118, 17)),
    "folded_icon": (folded_icon, (15, 17)),
    "resize_grip": (resize_grip, (9, 8)),
    "memory_mark": (memory_mark, (5, 5)),
}

# The icon shows on a clear background; this colour marks the clear pixels.
CLEAR = (255, 0, 255)


def app_icon_images():
    small = Canvas(16, 16, CLEAR)
    sprite(small, "app", 0, 0)
    return [small, small.scaled(2), small.scaled(3)]


def draw_all():
    """Returns {name: Canvas}, each checked against its expected size."""
    drawn = {}
    for name, (draw, size) in PICTURES.items():
        canvas = draw()
        if (canvas.width, canvas.height) != size:
            raise pixelart.ArtError(
                f"{name} is {canvas.width} x {canvas.height}, expected {size[0]} x {size[1]}")
        drawn[name] = canvas
    return drawn


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out_dir")
    parser.add_argument("--preview", metavar="PNG_DIR",
                        help="also write each picture 4x enlarged as PNG")
    args = parser.parse_args(argv)
    try:
        drawn = draw_all()
    except pixelart.ArtError as error:
        print(f"pictures.py: {error}", file=sys.stderr)
        return 1
    os.makedirs(args.out_dir, exist_ok=True)
    for name, canvas in drawn.items():
        pixelart.write_bmp8(os.path.join(args.out_dir, name + ".bmp"), canvas)
    pixelart.write_ico(os.path.join(args.out_dir, "flipsum.ico"), app_icon_images(), CLEAR)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)
        for name, canvas in drawn.items():
            pixelart.write_png(os.path.join(args.preview, name + ".png"), canvas.scaled(4))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
