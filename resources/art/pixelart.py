"""Pixel-art building blocks for the program's bitmaps.

A Canvas holds RGB tuples; pictures are drawn with rectangles, lines, glyphs of the
pixel fonts and sprites read from text sheets. The writers turn a canvas into an
8-bit-per-pixel BMP (the palette is built from the colours actually used), a 32-bit
ICO or a PNG for looking at the result. Standard library only.
"""

import struct
import zlib


class ArtError(Exception):
    """A sheet or a drawing that cannot be turned into a picture."""


class Canvas:
    def __init__(self, width, height, fill):
        if width <= 0 or height <= 0:
            raise ArtError(f"canvas size {width} x {height} is not positive")
        self.width = width
        self.height = height
        self.pixels = [fill] * (width * height)

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def set(self, x, y, colour):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise ArtError(f"pixel ({x}, {y}) lies outside {self.width} x {self.height}")
        self.pixels[y * self.width + x] = colour

    def fill_rect(self, x, y, width, height, colour):
        for row in range(y, y + height):
            for col in range(x, x + width):
                self.set(col, row, colour)

    def hline(self, x, y, length, colour):
        self.fill_rect(x, y, length, 1, colour)

    def vline(self, x, y, length, colour):
        self.fill_rect(x, y, 1, length, colour)

    def frame(self, x, y, width, height, colour):
        self.hline(x, y, width, colour)
        self.hline(x, y + height - 1, width, colour)
        self.vline(x, y, height, colour)
        self.vline(x + width - 1, y, height, colour)

    def draw_rows(self, x, y, rows, colours):
        """Draws character rows; colours maps a character to an RGB tuple, or to None
        for a pixel that is left as it is."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch not in colours:
                    raise ArtError(f"character {ch!r} has no colour")
                if colours[ch] is not None:
                    self.set(x + dx, y + dy, colours[ch])

    def scaled(self, factor):
        big = Canvas(self.width * factor, self.height * factor, (0, 0, 0))
        for y in range(big.height):
            for x in range(big.width):
                big.set(x, y, self.get(x // factor, y // factor))
        return big


def read_sheet(text, source="sheet"):
    """Parses a sheet: '== name' starts a block whose following non-empty lines are its
    rows; lines starting with ';' are comments. Returns {name: [rows]} in file order."""
    blocks = {}
    name = None
    for number, line in enumerate(text.splitlines(), start=1):
        line = line.rstrip()
        if not line or line.startswith(";"):
            continue
        if line.startswith("=="):
            name = line[2:].strip()
            if not name:
                raise ArtError(f"{source}:{number}: block without a name")
            if name in blocks:
                raise ArtError(f"{source}:{number}: block {name!r} appears twice")
            blocks[name] = []
            continue
        if name is None:
            raise ArtError(f"{source}:{number}: rows before the first block")
        rows = blocks[name]
        if rows and len(line) != len(rows[0]):
            raise ArtError(f"{source}:{number}: row of {name!r} is {len(line)} wide, "
                           f"the block's first row {len(rows[0])}")
        rows.append(line)
    for name, rows in blocks.items():
        if not rows:
            raise ArtError(f"{source}: block {name!r} has no rows")
    return blocks


class Font:
    """A pixel font read from a sheet: block 'FONT CHAR' for each glyph, drawn with '#'
    on '.'. Glyph rows below `height` hang under the baseline (comma, descenders)."""

    def __init__(self, blocks, name, height, space, spacing=1):
        self.height = height
        self.space = space
        self.spacing = spacing
        self.glyphs = {}
        prefix = name + " "
        for key, rows in blocks.items():
            if not key.startswith(prefix):
                continue
            char = key[len(prefix):]
            if len(char) != 1:
                raise ArtError(f"glyph name {key!r} must end in one character")
            if set("".join(rows)) - set("#."):
                raise ArtError(f"glyph {key!r} uses characters other than '#' and '.'")
            if len(rows) < height:
                raise ArtError(f"glyph {key!r} has {len(rows)} rows, fewer than {height}")
            self.glyphs[char] = rows
        if not self.glyphs:
            raise ArtError(f"no glyphs for font {name!r}")

    def glyph(self, char):
        if char not in self.glyphs:
            raise ArtError(f"the font has no glyph for {char!r}")
        return self.glyphs[char]

    def advance(self, char):
        return self.space if char == " " else len(self.glyph(char)[0])

    def width(self, text):
        return sum(self.advance(c) for c in text) + self.spacing * (len(text) - 1)

    def draw(self, canvas, x, y, text, colour):
        """Draws text with its top-left corner at (x, y); returns the x after it."""
        for char in text:
            if char != " ":
                canvas.draw_rows(x, y, self.glyph(char), {"#": colour, ".": None})
            x += self.advance(char) + self.spacing
        return x - self.spacing


def write_bmp8(path, canvas):
    """Writes a bottom-up, uncompressed 8-bit BMP whose palette holds the canvas's
    colours in order of first appearance."""
    palette = list(dict.fromkeys(canvas.pixels))
    if len(palette) > 256:
        raise ArtError(f"{path}: {len(palette)} colours do not fit an 8-bit palette")
    index = {colour: i for i, colour in enumerate(palette)}
    stride = (canvas.width + 3) & ~3
    rows = []
    for y in reversed(range(canvas.height)):
        row = bytes(index[canvas.get(x, y)] for x in range(canvas.width))
        rows.append(row + bytes(stride - canvas.width))
    bits = b"".join(rows)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(colours)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(bits),
                       2835, 2835, len(palette), 0)
    with open(path, "wb") as f:
        f.write(file_header + info + colours + bits)


def read_bmp8(data):
    """Reads what write_bmp8 writes (and any bottom-up uncompressed 8-bit BMP): returns
    a Canvas."""
    magic, _, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    if magic != b"BM":
        raise ArtError("not a BMP file")
    (size, width, height, planes, bpp, compression, _, _, _, used,
     _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    if size != 40 or planes != 1 or bpp != 8 or compression != 0 or height <= 0:
        raise ArtError("not a bottom-up uncompressed 8-bit BMP")
    count = used or 256
    palette = [struct.unpack_from("<BBBB", data, 54 + 4 * i)[2::-1] for i in range(count)]
    stride = (width + 3) & ~3
    canvas = Canvas(width, height, (0, 0, 0))
    for row in range(height):
        start = offset + (height - 1 - row) * stride
        for x in range(width):
            canvas.set(x, row, tuple(palette[data[start + x]]))
    return canvas


def write_ico(path, images, transparent):
    """Writes 32-bit icon images; pixels of the `transparent` colour become clear."""
    entries = []
    payloads = []
    offset = 6 + 16 * len(images)
    for canvas in images:
        if canvas.width > 256 or canvas.height > 256:
            raise ArtError("icon images are at most 256 x 256")
        xor = bytearray()
        mask_stride = ((canvas.width + 31) // 32) * 4
        mask = bytearray()
        for y in reversed(range(canvas.height)):
            mask_row = bytearray(mask_stride)
            for x in range(canvas.width):
                colour = canvas.get(x, y)
                if colour == transparent:
                    xor += b"\0\0\0\0"
                    mask_row[x // 8] |= 0x80 >> (x % 8)
                else:
                    r, g, b = colour
                    xor += bytes((b, g, r, 255))
            mask += mask_row
        header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height * 2, 1, 32, 0,
                             len(xor) + len(mask), 0, 0, 0, 0)
        payload = header + bytes(xor) + bytes(mask)
        entries.append(struct.pack("<BBBBHHII", canvas.width % 256, canvas.height % 256, 0,
                                   0, 1, 32, len(payload), offset))
        payloads.append(payload)
        offset += len(payload)
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + b"".join(entries) +
                b"".join(payloads))


def write_png(path, canvas):
    """Writes an RGB PNG, for looking at pictures."""
    raw = b"".join(b"\0" + b"".join(bytes(canvas.get(x, y)) for x in range(canvas.width))
                   for y in range(canvas.height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
