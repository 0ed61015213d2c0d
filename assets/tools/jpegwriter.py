"""A small baseline JPEG writer for generated pictures (standard library only).

Colour, no chroma subsampling, fixed-length Huffman codes (4 bits for the DC sizes, 8 bits for the AC symbols):
the files are a little larger than an optimised encoder's, but any decoder reads them. Blocks of one flat colour
skip the transform, so flat-shaded art encodes quickly.
"""
import math
import struct

_LUMA_Q = [
    16, 11, 10, 16, 24, 40, 51, 61,
    12, 12, 14, 19, 26, 58, 60, 55,
    14, 13, 16, 24, 40, 57, 69, 56,
    14, 17, 22, 29, 51, 87, 80, 62,
    18, 22, 37, 56, 68, 109, 103, 77,
    24, 35, 55, 64, 81, 104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101,
    72, 92, 95, 98, 112, 100, 103, 99,
]
_CHROMA_Q = [
    17, 18, 24, 47, 99, 99, 99, 99,
    18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99,
    47, 66, 99, 99, 99, 99, 99, 99,
] + [99] * 32


def _zigzag():
    """Natural (row-major) indexes in zig-zag order."""
    order = []
    for s in range(15):
        cells = [(y, s - y) for y in range(8) if 0 <= s - y < 8]
        if s % 2 == 0:
            cells.reverse()
        order.extend(y * 8 + x for y, x in cells)
    return order


_ZIGZAG = _zigzag()
# Orthonormal DCT-II basis: row u holds C(u)/2 * cos((2x + 1) u pi / 16).
_BASIS = [[(math.sqrt(0.5) if u == 0 else 1.0) * 0.5 * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
          for u in range(8)]
# DC size categories 0..11 get 4-bit codes; the 162 AC symbols (EOB, ZRL, run/size pairs) get 8-bit codes.
_DC_SYMBOLS = list(range(12))
_AC_SYMBOLS = [0x00, 0xF0] + [(run << 4) | size for run in range(16) for size in range(1, 11)]
_AC_SYMBOLS.sort()
_DC_CODE = {symbol: code for code, symbol in enumerate(_DC_SYMBOLS)}
_AC_CODE = {symbol: code for code, symbol in enumerate(_AC_SYMBOLS)}


def _scaled(table, quality):
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (q * scale + 50) // 100)) for q in table]


class _Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.count = 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.count += length
        while self.count >= 8:
            self.count -= 8
            byte = (self.acc >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.put((1 << (8 - self.count)) - 1, 8 - self.count)


def _magnitude(value):
    size = abs(value).bit_length()
    return size, (value if value >= 0 else value + (1 << size) - 1)


def _dct(block):
    rows = [[sum(b * f for b, f in zip(basis, block[y * 8:y * 8 + 8])) for basis in _BASIS] for y in range(8)]
    columns = list(zip(*rows))
    out = [0.0] * 64
    for u in range(8):
        column = columns[u]
        for v, basis in enumerate(_BASIS):
            out[v * 8 + u] = sum(b * f for b, f in zip(basis, column))
    return out


def _encode_block(bits, coefficients, previous_dc):
    """Writes one quantised block (natural order); returns its DC."""
    dc = coefficients[0]
    size, value = _magnitude(dc - previous_dc)
    bits.put(_DC_CODE[size], 4)
    if size:
        bits.put(value, size)
    run = 0
    for index in _ZIGZAG[1:]:
        ac = coefficients[index]
        if ac == 0:
            run += 1
            continue
        while run > 15:
            bits.put(_AC_CODE[0xF0], 8)
            run -= 16
        size, value = _magnitude(ac)
        bits.put(_AC_CODE[(run << 4) | size], 8)
        bits.put(value, size)
        run = 0
    if run:
        bits.put(_AC_CODE[0x00], 8)
    return dc


def _ycc(r, g, b):
    return (0.299 * r + 0.587 * g + 0.114 * b - 128,
            -0.168736 * r - 0.331264 * g + 0.5 * b,
            0.5 * r - 0.418688 * g - 0.081312 * b)


def _segment(marker, payload):
    return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload


def _huffman_table(table_class, symbols, code_length):
    counts = [0] * 16
    counts[code_length - 1] = len(symbols)
    return bytes([table_class << 4]) + bytes(counts) + bytes(symbols)


def write_jpeg(path, width, height, rows, quality=90):
    """rows[y] is a bytes-like RGB row of `width` pixels, y from the top."""
    tables = [_scaled(_LUMA_Q, quality), _scaled(_CHROMA_Q, quality)]
    header = bytearray(b"\xff\xd8")
    header += _segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    for index, table in enumerate(tables):
        header += _segment(0xDB, bytes([index]) + bytes(table[i] for i in _ZIGZAG))
    header += _segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    header += _segment(0xC4, _huffman_table(0, _DC_SYMBOLS, 4) + _huffman_table(1, _AC_SYMBOLS, 8))
    header += _segment(0xDA, bytes([3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0]))

    bits = _Bits()
    previous = [0, 0, 0]
    quant = [tables[0], tables[1], tables[1]]
    for top in range(0, height, 8):
        block_rows = [rows[min(top + y, height - 1)] for y in range(8)]
        for left in range(0, width, 8):
            # Edge blocks repeat the last column and row.
            pixels = []
            for row in block_rows:
                piece = bytes(row[left * 3:min(left + 8, width) * 3])
                if len(piece) < 24:
                    piece += piece[-3:] * ((24 - len(piece)) // 3)
                pixels.append(piece)
            first = pixels[0][:3]
            if all(piece == first * 8 for piece in pixels):
                for c, value in enumerate(_ycc(*first)):
                    dc = int(round(8 * value / quant[c][0]))
                    coefficients = [dc] + [0] * 63
                    previous[c] = _encode_block(bits, coefficients, previous[c])
                continue
            planes = ([], [], [])
            for piece in pixels:
                for x in range(0, 24, 3):
                    y, cb, cr = _ycc(piece[x], piece[x + 1], piece[x + 2])
                    planes[0].append(y)
                    planes[1].append(cb)
                    planes[2].append(cr)
            for c in range(3):
                transformed = _dct(planes[c])
                table = quant[c]
                coefficients = [int(round(f / q)) for f, q in zip(transformed, table)]
                previous[c] = _encode_block(bits, coefficients, previous[c])
    bits.flush()
    with open(path, "wb") as f:
        f.write(bytes(header) + bytes(bits.out) + b"\xff\xd9")
