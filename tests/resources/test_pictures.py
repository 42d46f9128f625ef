"""Checks the picture generator: the file writers read back exactly, malformed sheets
are refused with a useful message, and every drawn picture keeps its size."""

import os
import struct
import tempfile
import unittest

import pictures
import pixelart
from pixelart import ArtError, Canvas


def canvas_from(rows, colours):
    canvas = Canvas(len(rows[0]), len(rows), (0, 0, 0))
    canvas.draw_rows(0, 0, rows, colours)
    return canvas


class BmpWriter(unittest.TestCase):
    def round_trip(self, canvas):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "p.bmp")
            pixelart.write_bmp8(path, canvas)
            with open(path, "rb") as f:
                data = f.read()
        return data, pixelart.read_bmp8(data)

    def test_round_trip_for_every_row_padding(self):
        colours = {"a": (1, 2, 3), "b": (250, 128, 0), "c": (0, 0, 95)}
        for width in (1, 2, 3, 4, 5, 7, 121):
            with self.subTest(width=width):
                rows = ["".join("abc"[(x * 7 + y) % 3] for x in range(width))
                        for y in range(3)]
                canvas = canvas_from(rows, colours)
                data, back = self.round_trip(canvas)
                self.assertEqual((back.width, back.height), (width, 3))
                self.assertEqual(back.pixels, canvas.pixels)
                stride = (width + 3) & ~3
                file_size, = struct.unpack_from("<I", data, 2)
                self.assertEqual(file_size, len(data))
                self.assertEqual(len(data), 14 + 40 + 3 * 4 + stride * 3)

    def test_header_says_eight_bits_and_counts_the_palette(self):
        canvas = canvas_from(["ab", "ba"], {"a": (9, 9, 9), "b": (200, 0, 0)})
        data, _ = self.round_trip(canvas)
        (size, width, height, planes, bpp, compression, _, _, _, used,
         _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
        self.assertEqual((size, width, height, planes, bpp, compression, used),
                         (40, 2, 2, 1, 8, 0, 2))
        # Palette entries are stored blue, green, red, 0.
        self.assertEqual(data[54:62], bytes((9, 9, 9, 0, 0, 0, 200, 0)))

    def test_256_colours_fit_and_257_do_not(self):
        canvas = Canvas(16, 16, (0, 0, 0))
        canvas.pixels = [(i, 0, 0) for i in range(256)]
        _, back = self.round_trip(canvas)
        self.assertEqual(back.pixels, canvas.pixels)
        canvas = Canvas(257, 1, (0, 0, 0))
        canvas.pixels = [(i % 256, i // 256, 0) for i in range(257)]
        with self.assertRaisesRegex(ArtError, "257 colours"):
            self.round_trip(canvas)


class IcoWriter(unittest.TestCase):
    def test_directory_and_mask(self):
        clear = (255, 0, 255)
        small = canvas_from(["x.", ".x"], {"x": (10, 20, 30), ".": clear})
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "i.ico")
            pixelart.write_ico(path, [small, small.scaled(2)], clear)
            with open(path, "rb") as f:
                data = f.read()
        self.assertEqual(struct.unpack_from("<HHH", data, 0), (0, 1, 2))
        width, height, _, _, _, bpp, size, offset = struct.unpack_from("<BBBBHHII", data, 6)
        self.assertEqual((width, height, bpp), (2, 2, 32))
        self.assertEqual(struct.unpack_from("<i", data, offset + 8)[0], 4)  # XOR + AND
        pixels = data[offset + 40:offset + 40 + 16]
        # Bottom row first: (clear, x), then (x, clear).
        self.assertEqual(pixels[4:8], bytes((30, 20, 10, 255)))
        self.assertEqual(pixels[0:4], bytes(4))
        mask = data[offset + 56:offset + 64]
        self.assertEqual(mask[0], 0x80)  # bottom row: left pixel clear
        self.assertEqual(mask[4], 0x40)  # top row: right pixel clear
        self.assertEqual(offset + size, struct.unpack_from("<I", data, 6 + 16 + 12)[0])


class Sheets(unittest.TestCase):
    def test_blocks_keep_rows_and_skip_comments(self):
        blocks = pixelart.read_sheet("; note\n== small A\n#.\n.#\n\n== key 1\n#\n")
        self.assertEqual(blocks, {"small A": ["#.", ".#"], "key 1": ["#"]})

    def test_malformed_sheets_name_the_line(self):
        cases = {
            "== a\n##\n###\n": "sheet:3: row of 'a' is 3 wide",
            "##\n": "sheet:1: rows before the first block",
            "== a\n#\n== a\n#\n": "sheet:3: block 'a' appears twice",
            "== a\n== b\n#\n": "block 'a' has no rows",
            "==\n#\n": "sheet:1: block without a name",
        }
        for text, message in cases.items():
            with self.subTest(text=text):
                with self.assertRaises(ArtError) as caught:
                    pixelart.read_sheet(text)
                self.assertIn(message, str(caught.exception))

    def test_font_refuses_bad_glyphs_and_measures_text(self):
        with self.assertRaisesRegex(ArtError, "other than"):
            pixelart.Font({"f A": ["#x"]}, "f", height=1, space=2)
        with self.assertRaisesRegex(ArtError, "fewer than 2"):
            pixelart.Font({"f A": ["#"]}, "f", height=2, space=2)
        font = pixelart.Font({"f A": ["##", "#."], "f B": ["#", "#"]}, "f", height=2,
                             space=3)
        self.assertEqual(font.width("AB A"), 2 + 1 + 1 + 1 + 3 + 1 + 2)
        canvas = Canvas(4, 2, (0, 0, 0))
        font.draw(canvas, 0, 0, "AB", (9, 9, 9))
        ink = [(x, y) for y in range(2) for x in range(4) if canvas.get(x, y) != (0, 0, 0)]
        self.assertEqual(ink, [(0, 0), (1, 0), (3, 0), (0, 1), (3, 1)])
        with self.assertRaisesRegex(ArtError, "no glyph for 'C'"):
            font.width("C")

    def test_drawing_outside_the_canvas_is_refused(self):
        with self.assertRaisesRegex(ArtError, r"\(3, 0\) lies outside 3 x 1"):
            Canvas(3, 1, (0, 0, 0)).fill_rect(1, 0, 3, 1, (1, 1, 1))


class DrawnPictures(unittest.TestCase):
    def test_pairs_share_size_and_background(self):
        drawn = pictures.draw_all()
        for group in ("title_strip", "mode_bar", "keypad", "note_toolbar"):
            with self.subTest(group=group):
                normal = drawn[group + "_normal"]
                pressed = drawn[group + "_pressed"]
                self.assertEqual((normal.width, normal.height),
                                 (pressed.width, pressed.height))
                self.assertEqual(normal.get(0, 0), pressed.get(0, 0))

    def test_every_key_label_stays_inside_its_face(self):
        drawn = pictures.draw_all()
        for name in ("keypad_normal", "keypad_pressed"):
            canvas = drawn[name]
            for x, y, width, height in pictures.keypad_cells():
                with self.subTest(name=name, cell=(x, y)):
                    # The lines along the key's left and top edges are untouched; the
                    # picture's top row is the display's black frame line.
                    left = {canvas.get(x, y + i) for i in range(1 if y == 0 else 0, height)}
                    top = {canvas.get(x + i, y) for i in range(width)}
                    self.assertEqual(left, {pictures.KEY_LINE})
                    self.assertEqual(top, {pictures.BLACK if y == 0 else pictures.KEY_LINE})

    def test_the_point_key_is_the_comma_key_with_a_point(self):
        drawn = pictures.draw_all()
        labels = [text for row in pictures.KEYPAD_LABELS for text, _, _ in row]
        comma_x, comma_y, width, height = pictures.keypad_cells()[labels.index(",")]
        point_x, point_y, point_width, point_height = pictures.DECIMAL_POINT_CELL
        self.assertEqual((point_y, point_width, point_height), (comma_y, width, height))
        for name, ink in (("keypad_normal", pictures.DIGIT_RED),
                          ("keypad_pressed", pictures.WHITE)):
            with self.subTest(name=name):
                canvas = drawn[name]
                differ = []
                point_ink = 0
                for y in range(height):
                    for x in range(width):
                        comma = canvas.get(comma_x + x, comma_y + y)
                        point = canvas.get(point_x + x, point_y + y)
                        point_ink += point == ink
                        if comma != point:
                            differ.append((comma, point))
                # Only the labels differ: face, shade and grid lines are the comma key's.
                self.assertTrue(differ)
                self.assertTrue(all(ink in pair for pair in differ), differ[:3])
                self.assertEqual(point_ink, 9)  # a 3 x 3 dot

    def test_main_writes_every_picture_and_the_icon(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(pictures.main([folder]), 0)
            for name, (_, size) in pictures.PICTURES.items():
                with open(os.path.join(folder, name + ".bmp"), "rb") as f:
                    back = pixelart.read_bmp8(f.read())
                self.assertEqual((back.width, back.height), size, name)
            self.assertTrue(os.path.getsize(os.path.join(folder, "flipsum.ico")) > 0)


if __name__ == "__main__":
    unittest.main()
