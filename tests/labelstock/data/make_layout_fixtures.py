#!/usr/bin/env python3
"""Writes the layout library fixtures from the byte layout in docs/label-layout-library.md, apart from the
program's code:

- user-address.lbl: USER.LBL as saving the layout "Address 3 x 10" into an empty installation leaves it
  (Letter, 3 x 10 labels of 2.625 x 1 in., a rounded outline and two texts, one of them one character);
- brand-sample.lbl: a brand file with a round layout, a deleted layout and a 2 x 7 layout on A4;
- brand-scrambled.lbl: the same brand file with its scramble flag set and its body scrambled.
"""
import struct
from pathlib import Path

here = Path(__file__).resolve().parent
HEADER, RECORD, BLOCK = 57, 60, 46


def fixed_text(text, width=48):
    data = text.encode('cp1252')[:width - 1]
    return data + b'\0' * (width - len(data))


def header(title, scrambled=0):
    return fixed_text(title) + b'\0' + b'lbl\0' + b'\0\0' + bytes([5, scrambled])


def annotation(kind, ltrb, corner=(0, 0), rgb=(0, 0, 0), attribute=0, pen=20, line=0, font=0, text=''):
    data = text.encode('cp1252') or b'\0'
    return (struct.pack('<BHH4i2H4BHBB', kind, 33 + len(data), 0, *ltrb, *corner, *rgb, attribute, pen, line, font)
            + data)


def block(ltype, shape, label_wh, across_down, top_side, repeat_hv, page_wh, annotations=()):
    fields = struct.pack('<IBBiiHHiiiiiiHH', 0, ltype, shape, label_wh[1], label_wh[0], *across_down, *top_side,
                         *repeat_hv, *page_wh, len(annotations), 0)
    assert len(fields) == BLOCK
    return fields + b''.join(annotations)


def library(title, layouts, scrambled=0):
    """layouts: (name, deleted, block bytes); records and blocks alternate, each record names the next."""
    out = bytearray(header(title, scrambled))
    for index, (name, deleted, body) in enumerate(layouts):
        at = len(out)
        following = at + RECORD + len(body) if index + 1 < len(layouts) else 0
        out += fixed_text(name) + bytes([deleted]) + b'\0\0' + struct.pack('<II', at + RECORD, following) + b'\5'
        out += body
    return bytes(out)


def scramble(data):
    out = bytearray(data)
    for i in range(HEADER, len(out)):
        out[i] ^= (i * 0x9D + 0x5B) & 0xFF
    return bytes(out)


address = block(0, 1, (3780, 1440), (3, 10), (720, 270), (3960, 1440), (12240, 15840), [
    annotation(0, (0, 0, 3780, 1440), corner=(180, 180), rgb=(0x80, 0x80, 0x80), pen=10),
    annotation(5, (100, 100, 1000, 400), rgb=(0x12, 0x34, 0x56), font=2, text='A'),
    annotation(5, (100, 500, 1000, 800), text=''),
])
round_label = block(0, 2, (2880, 2000), (3, 4), (1000, 400), (3000, 3100), (11906, 16838), [
    annotation(2, (0, 0, 3100, 3100), pen=10),
])
a4_2x7 = block(2, 0, (5669, 2155), (2, 7), (850, 283), (5669, 2155), (11906, 16838), [
    annotation(3, (100, 100, 110, 200), rgb=(255, 0, 0)),
    annotation(1, (0, 0, 5669, 0), line=1),
])
brand = [('Round 2 in.', 0, round_label), ('Withdrawn', 1, a4_2x7), ('A4 2 x 7', 0, a4_2x7)]

(here / 'user-address.lbl').write_bytes(library('*User Defined Labels', [('Address 3 x 10', 0, address)]))
(here / 'brand-sample.lbl').write_bytes(library('Fixture Brand', brand))
(here / 'brand-scrambled.lbl').write_bytes(scramble(library('Fixture Brand', brand, scrambled=1)))
