#!/usr/bin/env python3
"""Writes objects_schema300.bin from the object records in docs/label-file-format.md, independently of the
program's code: five tagged objects one after the other in one archive (a text, a Code 128, a Data Matrix,
a picture, and a group of a text and a nested group holding a rounded rectangle).

The values are those the object tests' SetAllProperties gives with seeds 1 to 5 (the group's members
take seeds 6 and 7); positions, sizes, bar code densities and heights and the Data Matrix module size are
what the engine's geometry makes of them.
"""
import struct
import sys
import zlib
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parents[1] / 'data'))  # qvd32_stream, shared with the other fixture script
sys.dont_write_bytecode = True  # no cache folder in the source tree
from qvd32_stream import TRANSPARENT, Stream, data_object, label_object, log_font, text_fields, write_fixture

CHARS_PER_INCH = 2  # bar code density format
CIRCULAR = 1  # bar code shape
QUIET_ZONES = 0x08  # 2D bar code flag
RIGHT_TOP = 4  # picture anchor
PNG = 1  # embedded picture kind


def seeded_object(s, seed, origin, size, offset=(7, -9), rotation=33.5):
    label_object(s, id=40 + seed, page=2, cell=(1, 3), origin=origin, offset=offset, size=size, rotation=rotation,
                 layer=5, annotation=True, replication=2, hide_at_print=True, z=12 + seed)


def seeded_data(s, seed):
    data_object(s, source_id=77 + seed, strip_mode=7, lead_char='x', trail_char='y', num_leading=3, num_trailing=4,
                strip_matching_first=0)


def seeded_text(s, seed, wrap_width, wrap_disabled):
    log_font(s, height=-300 - seed, width=120 + seed, escapement=1, orientation=2, weight=700,
             byte_fields=[1, 1, 1, 2, 3, 4, 5, 6], face='Courier New')
    text_fields(s, justification=2, leading=333 + seed, spacing=1, char_spacing=17 + seed, wrap_width=wrap_width,
                wrap_disabled=wrap_disabled, size_from_outline=False, color=0x112233, fill_color=0x445566,
                bk_color=0x778899, shadow_color=0x0A0B0C, outline=True, shadow=4)


def text(s, seed):
    s.tag('CText')
    seeded_object(s, seed, origin=(1234 + seed, -567), size=(2100 + seed, -1300))
    seeded_data(s, seed)
    seeded_text(s, seed, wrap_width=2100 + seed, wrap_disabled=True)  # the width follows the size


def bar_code_fields(s, seed, density, height, print_hr):
    """What every bar code adds after the text fields (CBarCode)."""
    s.f64(density).u8(CHARS_PER_INCH).i32(height).u8(2)  # density, its format, height, anchor
    s.i32(-2, 3).u32(0x010203, TRANSPARENT)  # bar and space adjustment, bar and space colour
    s.i32(print_hr, 0, 1)  # print human-readable, below, size to fit
    s.u8(CIRCULAR).i32(2000 + seed).f64(15.5, 200.25)  # shape, radius, start and end angle
    s.text('PRE', '\\013')  # preamble, postamble


def code128(s, seed):
    s.tag('CCode128')
    seeded_object(s, seed, origin=(3040, -567), size=(2100 + seed, -1300))
    seeded_data(s, seed)
    seeded_text(s, seed, wrap_width=4000 + seed, wrap_disabled=False)
    bar_code_fields(s, seed, density=2.055185537583254, height=1300, print_hr=0)
    s.u8(3, 2, 1)  # subset, encoding mask, type
    s.i32(1, 1, 1).char('#')  # check digit, print it, print start/stop, start/stop character
    s.i32(1, 15)  # secondary, primary id


def data_matrix(s, seed):
    s.tag('CDataMatrix')
    seeded_object(s, seed, origin=(1234 + seed, -567), size=(2100 + seed, -1300))
    seeded_data(s, seed)
    seeded_text(s, seed, wrap_width=4000 + seed, wrap_disabled=False)
    bar_code_fields(s, seed, density=15.5, height=999 + seed, print_hr=1)
    s.text(f'comment {seed}').i32(0).u8(QUIET_ZONES)  # comment, comment below, flags
    s.i32(3, 140, 167, 1)  # data format, error correction, module size, standard ASCII


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def tiny_png(seed):
    """The 3 x 2 picture of the object tests at 300 dpi, as Qt writes it: 8-bit RGBA, rows filtered Sub and
    Up, deflate data in one stored block."""
    fill = bytes([10 * seed, 20, 30, 255])
    rows = [fill * 3, fill + bytes([200, 100, seed, 255]) + fill]
    sub = bytes([1]) + fill + bytes(8)  # each pixel minus its left neighbour
    up = bytes([2]) + bytes(a - b & 0xFF for a, b in zip(rows[1], rows[0]))  # each byte minus the one above
    raw = sub + up
    stored = bytes([1]) + struct.pack('<HH', len(raw), len(raw) ^ 0xFFFF) + raw  # final block, not compressed
    deflate = bytes([0x08, 0x1D]) + stored + struct.pack('>I', zlib.adler32(raw))  # 256-byte window
    dots_per_metre = 11811
    return (b'\x89PNG\r\n\x1a\n' + png_chunk(b'IHDR', struct.pack('>IIBBBBB', 3, 2, 8, 6, 0, 0, 0))
            + png_chunk(b'pHYs', struct.pack('>IIB', dots_per_metre, dots_per_metre, 1))
            + png_chunk(b'IDAT', deflate) + png_chunk(b'IEND', b''))


def picture(s, seed):
    s.tag('CImage')
    seeded_object(s, seed, origin=(1234 + seed, -567), size=(7, -10))  # the right half of the picture's size
    seeded_data(s, seed)
    s.i32(RIGHT_TOP).flag(True, True).u32(0x123456)  # anchor, proportional, actual size, fill colour
    s.flag(True).f64(0.5, 0.0, 0.5, 1.0)  # cropped to the right half: x, y, width, height
    s.text(f'pictures/logo{seed}.png').u8(PNG).blob(tiny_png(seed))


def rounded_rect(s, seed):
    s.tag('CRoundedRect')
    seeded_object(s, seed, origin=(1234 + seed, -567), size=(2100 + seed, -1300))
    s.u32(0x0000FF, 0x00FF00, 0xFF0000).i32(45).u8(3)  # colour, background, pen colour, pen width, fill pattern
    s.i32(500, 250)  # corner width and height


def group(s, seed):
    s.tag('CGroupedObject')
    seeded_object(s, seed, origin=(-509, -172), size=(3990, -2108), offset=(0, 0), rotation=0.0)  # fixed by groups
    s.u32(2)  # members
    text(s, seed + 1)
    s.tag('CGroupedObject')  # a group inside a group takes none of the settings
    label_object(s, id=0, page=2, cell=(1, 3), origin=(1122, -172), offset=(0, 0), size=(2359, -2108), rotation=0.0,
                 layer=0, annotation=False, replication=0, hide_at_print=False, z=0)
    s.u32(1)
    rounded_rect(s, seed + 2)


stream = Stream()
for seed, write in enumerate((text, code128, data_matrix, picture, group), start=1):
    write(stream, seed)
write_fixture(here / 'objects_schema300.bin', stream.data)
