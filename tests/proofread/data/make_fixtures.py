#!/usr/bin/env python3
"""Writes the spell-check options fixtures byte by byte from the options file layout:
new-class tag 0xFFFF, the 16-bit schema, the class name (16-bit length, 8-bit characters), six 32-bit
flags, then the dictionaries, lexicons and ignored words (16-bit count, strings) and the text option.
A string is 0xFF, 0xFFFE, a one-byte length and UTF-16LE characters (the 8-bit form is a one-byte length
and Windows-1252 characters). Run it in this folder."""
import struct

CLASS = b"TPolarSpellCheckerOptions"


def header(schema, name=CLASS):
    return struct.pack("<HHH", 0xFFFF, schema, len(name)) + name


def utf16(text):
    units = text.encode("utf-16-le")
    assert len(units) // 2 < 0xFF
    return b"\xff" + struct.pack("<H", 0xFFFE) + bytes([len(units) // 2]) + units


def ansi(text):
    data = text.encode("cp1252")
    assert len(data) < 0xFF
    return bytes([len(data)]) + data


def strings(items, form=utf16):
    return struct.pack("<H", len(items)) + b"".join(form(s) for s in items)


def flags(values):
    return b"".join(struct.pack("<i", v) for v in values)


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


# Flags of the switches 49, 36, 75, 37, 38, 76.
FLAGS = [1, 0, 1, 1, 0, 1]

write("options-102.opt",
      header(102) + flags(FLAGS)
      + strings(["/home/user/words.dic"])
      + strings(["/opt/quorvi/spell/SpellUS.lex"])
      + strings(["Zebrafish", "Grüße"])
      + utf16("blue"))

# Schema 101: no text option; written with 8-bit strings, which reading accepts too.
write("options-101-ansi.opt",
      header(101) + flags([0, 1, 0, 0, 1, 0])
      + strings([], ansi)
      + strings(["/opt/quorvi/spell/SpellUS.lex"], ansi)
      + strings(["Café"], ansi))

# Schema 100: flags, dictionaries and lexicons only.
write("options-100.opt",
      header(100) + flags([0, 0, 0, 0, 0, 0])
      + strings([])
      + strings(["/opt/quorvi/spell/SpellUS.lex"]))

# The same body under another class name.
write("options-other-class.opt",
      header(102, b"TPreferences") + flags(FLAGS) + strings([]) + strings([]) + strings([]) + utf16(""))
