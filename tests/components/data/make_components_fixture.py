#!/usr/bin/env python3
"""Writes components.qvp from the custom-objects file layout, independently of the program's code: the
collection with two custom objects. "Part label" copies a text bound to a constant source and keeps one
entry in its primary id map; "Empty" holds two empty labels and no entries.
"""
import struct
import sys
from pathlib import Path

here = Path(__file__).resolve().parent
sys.path.insert(0, str(here.parents[1] / 'qvd32' / 'data'))  # the engine's stream encoding
sys.dont_write_bytecode = True  # no cache folder in the source tree
from qvd32_stream import TRANSPARENT, Stream, data_object, label_object, log_font, text_fields, write_fixture

COMPONENT_SCHEMA = 103


def label(s, with_text):
    s.tag('CQVDLabel')
    s.text('', '')  # description, author
    s.text('', '')  # editing and printing passwords: none
    s.tag('CLabelLayout')
    s.i32(12240, 15840, 720, 720, 5760, 2880)  # page size, margins, label size (twips)
    s.i32(1, 1, 5760, 2880)  # labels across and down, repeats
    s.i32(0, 0)  # label shape, label type
    s.text('', 'Custom')  # brand, layout name
    s.i32(0, 0, 0)  # position, print orientation
    s.flag(True)  # draw rows first
    s.u32(0)  # stock annotations
    s.tag('CLayers').u32(2)
    for layer_id, name in ((0, 'Master'), (1, 'Annotation')):
        s.i32(layer_id).text(name).flag(True)
    s.tag('CPreferences').flag(True)
    s.tag('CTextTabs').i32(720).u32(0)
    s.text('', '', '')  # printer
    s.blob(b'')  # printer settings
    s.tag('OrvaneConnection').text('', '', '').i32(-1).text('')
    s.tag('TDataSources').u32(0)
    s.u32(2 if with_text else 1)  # next id
    s.u32(1).u32(0)  # pages, current page
    s.blob(b'')  # the page's markup
    if not with_text:
        s.u32(0).u32(0)  # no sources, no objects
        return
    s.u32(1)
    s.tag('CDataSource').i32(1).text('PartNo', 'A-100')
    s.flag(False, False, False).text('', '', '', '').flag(False, False).u32(0).u32(0)
    s.u32(1)
    s.tag('CText')
    label_object(s, id=1, page=0, cell=(0, 0), origin=(720, -720), offset=(0, 0), size=(1440, -1440), rotation=0.0,
                 layer=0, annotation=False, replication=0, hide_at_print=False, z=1)
    data_object(s, source_id=1, strip_mode=0, lead_char='0', trail_char=' ', num_leading=0, num_trailing=0,
                strip_matching_first=1)
    log_font(s, height=-240, width=0, escapement=0, orientation=0, weight=400, byte_fields=[0] * 8, face='Arial')
    text_fields(s, justification=0, leading=276, spacing=0, char_spacing=0, wrap_width=2880, wrap_disabled=False,
                size_from_outline=True, color=0x000000, fill_color=0x000000, bk_color=TRANSPARENT,
                shadow_color=0x969696, outline=False, shadow=0)


def component(s, name, with_text, id_map):
    s.tag('TComponent', COMPONENT_SCHEMA)
    s.text(name)
    label(s, with_text)  # copied objects
    label(s, False)  # referenced objects
    s.u32(len(id_map))
    for key in sorted(id_map):
        s.u32(key, id_map[key])


s = Stream()
s.tag('TComponents', COMPONENT_SCHEMA)
s.u16(2)  # the object array's count (a WORD below 0xFFFF)
component(s, 'Part label', True, {7: 9})
component(s, 'Empty', False, {})
write_fixture(here / 'components.qvp', s.data)

empty = Stream()
empty.tag('TComponents', COMPONENT_SCHEMA)
empty.u16(0)
write_fixture(here / 'components-empty.qvp', empty.data)
