#!/usr/bin/env python3
"""Writes label-300.qvl (a tagged label, as a document starts) and label-299.lbl (a bare label file) from
the label stream layout in docs/label-file-format.md, independently of the program's code.

Both hold the same label: a 2 x 5 layout, the two fixed layers and one more, two pages with markup on the
first, and one text bound to a constant source. The bare file leaves out the text tabs, the server
connection and the database connections, and starts its class indices anew after its six-byte header.
"""
import struct
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parents[1] / 'data'))  # qvd32_stream, shared with the other fixture script
sys.dont_write_bytecode = True  # no cache folder in the source tree
from qvd32_stream import TRANSPARENT, Stream, data_object, label_object, log_font, text_fields, write_fixture


def layout(s):
    s.tag('CLabelLayout')
    s.i32(12240, 15840)  # page size (Letter, twips)
    s.i32(720, 720)  # side and top margins
    s.i32(5760, 2880)  # label size
    s.i32(2, 5)  # labels across and down
    s.i32(6000, 2880)  # horizontal and vertical repeat
    s.i32(0, 0)  # label shape, label type
    s.text('', 'Fixture 2x5')  # brand, layout name
    s.i32(0, 0)  # position
    s.i32(0)  # print orientation
    s.flag(True)  # draw rows first
    s.u32(0)  # stock annotations


def layers(s):
    s.tag('CLayers').u32(3)
    for layer_id, name in ((0, 'Master'), (1, 'Annotation'), (2, 'Layer 2')):
        s.i32(layer_id).text(name).flag(True)  # active


def constant_source(s):
    s.tag('CDataSource').i32(1).text('PartNo', 'A-100')  # id, name, data
    s.flag(False, False, False)  # prompt at print, update on file open, spell-checked
    s.text('', '', '', '')  # prompt format: name, pattern description, example, pattern
    s.flag(False, False).u32(0)  # no length limit, empty allowed, longest entry
    s.u32(0)  # scenarios


def text(s):
    s.tag('CText')
    label_object(s, id=1, page=0, cell=(0, 0), origin=(720, -720), offset=(0, 0), size=(1440, -1440), rotation=0.0,
                 layer=0, annotation=False, replication=0, hide_at_print=False, z=1)
    data_object(s, source_id=1, strip_mode=0, lead_char='0', trail_char=' ', num_leading=0, num_trailing=0,
                strip_matching_first=1)
    log_font(s, height=-240, width=0, escapement=0, orientation=0, weight=400, byte_fields=[0] * 8, face='Arial')
    text_fields(s, justification=0, leading=276, spacing=0, char_spacing=0, wrap_width=2880, wrap_disabled=False,
                size_from_outline=True, color=0x000000, fill_color=0x000000, bk_color=TRANSPARENT,
                shadow_color=0x969696, outline=False, shadow=0)


def label_body(s, current):
    s.text('Fixture label', 'QuorviStudio')  # description, author
    s.text('', '')  # editing and printing passwords: none
    layout(s)
    layers(s)
    s.tag('CPreferences').flag(True)  # print empty bar codes
    if current:
        s.tag('CTextTabs').i32(720).u32(1).i32(1440)  # default width, one stop
    s.text('driver', 'device', 'output')  # printer
    s.blob(b'')  # printer settings
    if current:
        s.tag('OrvaneConnection').text('https://kdw.example', '', '').i32(-1).text('')  # user, password, group, service
        s.tag('TDataSources').u32(1)
        s.tag('TDataSource').text('Parts', 'DSN=parts')
    s.u32(2)  # next id
    s.u32(2).u32(0)  # pages, current page
    s.blob(b'markup').blob(b'')  # each page's markup
    s.u32(1)
    constant_source(s)
    s.u32(1)
    text(s)


document = Stream()
document.tag('CQVDLabel')
label_body(document, current=True)
write_fixture(here / 'label-300.qvl', document.data)

bare = Stream()
label_body(bare, current=False)
write_fixture(here / 'label-299.lbl', b'QVDL' + struct.pack('<H', 299) + bare.data)
