#!/usr/bin/env python3
"""Writes the preferences.qvp fixtures from the file layout, independently of the program's code.

Numeric field n holds 1000 + n. Schema 100 stores its texts in the older 8-bit (Windows-1252) form;
the others use the UTF-16 form. The schema 108 file holds its password in clear, as an earlier version
wrote it.
"""
import struct
from pathlib import Path

def num(v):
    return struct.pack('<i', v)

def text(s):
    units = s.encode('utf-16-le')
    n = len(units) // 2
    assert n < 0xFF
    return b'\xff' + struct.pack('<H', 0xFFFE) + bytes([n]) + units

def ansi(b):
    assert len(b) < 0xFF
    return bytes([len(b)]) + b

def record(schema, texts):
    out = struct.pack('<HHH', 0xFFFF, schema, 12) + b'TPreferences'
    out += b''.join(num(1000 + n) for n in range(1, 36))         # fields 1-35
    out += texts['viewer']                                         # field 36
    out += b''.join(num(1000 + n) for n in range(37, 47))        # fields 37-46
    out += texts['server']                                         # field 47
    out += b''.join(num(1000 + n) for n in range(52, 56))        # fields 52-55
    for n, since in ((56, 101), (57, 102), (58, 103), (59, 104), (60, 105)):
        if schema >= since:
            out += num(1000 + n)
    if schema >= 106:
        out += texts['user'] + texts['password']                   # fields 48, 49
    if schema >= 107:
        out += num(1000 + 50)                                      # field 50
    if schema >= 108:
        out += texts['service']                                    # field 51
    return out

here = Path(__file__).resolve().parent
unicode_texts = {
    'viewer': text('/opt/viewer \u20ac'),
    'server': text('https://print.example/\u00e9'),
    'user': text('alice'),
    'password': text('clear-pass'),
    'service': text('Print Service'),
}
(here / 'preferences_schema100.qvp').write_bytes(
    record(100, {'viewer': ansi(b'/opt/viewer \x80'), 'server': ansi(b'https://print.example/\xe9')}))
(here / 'preferences_schema105.qvp').write_bytes(record(105, unicode_texts))
(here / 'preferences_schema108.qvp').write_bytes(record(108, unicode_texts))
