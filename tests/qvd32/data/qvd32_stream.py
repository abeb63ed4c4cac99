"""The archive encoding of the engine's streams, for the scripts that write the engine's byte fixtures
(docs/label-file-format.md describes the layout). Standard library only; imported, not run."""
import struct

# Every engine class writes this schema with its class tag.
SCHEMA = 300


class Stream:
    """The bytes of one archive, appended in order. Classes and objects share one index space that
    starts at 1: a class takes an index when its name is first written, every object one when its tag
    is written (before its fields)."""

    def __init__(self):
        self.data = bytearray()
        self._class_index = {}
        self._next_index = 1

    def _pack(self, fmt, values):
        for v in values:
            self.data += struct.pack('<' + fmt, v)
        return self

    def u8(self, *values):
        return self._pack('B', values)

    def u16(self, *values):
        return self._pack('H', values)

    def i32(self, *values):
        return self._pack('i', values)

    def u32(self, *values):
        return self._pack('I', values)

    def f32(self, *values):
        return self._pack('f', values)

    def f64(self, *values):
        return self._pack('d', values)

    def flag(self, *values):
        """A bool as one byte, 0 or 1."""
        return self._pack('B', [1 if v else 0 for v in values])

    def char(self, *values):
        """A character as one UTF-16 code unit."""
        return self._pack('H', [ord(v) for v in values])

    def text(self, *values):
        """Texts in the form the archive writes: 0xFF, 0xFFFE, then the length in UTF-16 units
        (one byte below 0xFF, else 0xFF and 16 bits), then the UTF-16LE units."""
        for s in values:
            units = s.encode('utf-16-le')
            n = len(units) // 2
            assert n < 0xFFFE, 'longer texts use the 32-bit length form'
            self.data += b'\xff' + struct.pack('<H', 0xFFFE)
            self.data += bytes([n]) if n < 0xFF else b'\xff' + struct.pack('<H', n)
            self.data += units
        return self

    def blob(self, data):
        """A byte block: 32-bit length, then the bytes."""
        self.data += struct.pack('<I', len(data)) + data
        return self

    def tag(self, class_name, schema=SCHEMA):
        """The tag of a new object: the class name with its schema the first time, after that
        0x8000 | the class's index. The object's fields follow."""
        if class_name in self._class_index:
            index = self._class_index[class_name]
            assert index < 0x7FFF, 'larger indices use the 32-bit tag form'
            self.u16(0x8000 | index)
        else:
            name = class_name.encode('ascii')
            self.u16(0xFFFF, schema, len(name))
            self.data += name
            self._class_index[class_name] = self._next_index
            self._next_index += 1
        self._next_index += 1
        return self


# ---- the levels of a text object, which both fixtures hold ----
# Each writes one class level's fields; an object's record is its tag, then its levels from the base down.

TRANSPARENT = 0x80000000  # a colour that is not painted


def label_object(s, id, page, cell, origin, offset, size, rotation, layer, annotation, replication, hide_at_print,
                 z):
    """Fields every object has (CLabelObj)."""
    s.i32(id, page, *cell, *origin, *offset, *size).f32(rotation).i32(layer).flag(annotation)
    s.i32(replication).flag(hide_at_print).i32(z)


def data_object(s, source_id, strip_mode, lead_char, trail_char, num_leading, num_trailing, strip_matching_first):
    """The bound source's id and the data stripper (CDataObject)."""
    s.i32(source_id).u32(strip_mode).char(lead_char, trail_char).u32(num_leading, num_trailing)
    s.i32(strip_matching_first)


def log_font(s, height, width, escapement, orientation, weight, byte_fields, face):
    """The font: five 32-bit numbers, eight bytes (italic, underline, strike-out, character set, output
    and clip precision, quality, pitch and family), the face name."""
    s.i32(height, width, escapement, orientation, weight).u8(*byte_fields).text(face)


def text_fields(s, justification, leading, spacing, char_spacing, wrap_width, wrap_disabled, size_from_outline,
                color, fill_color, bk_color, shadow_color, outline, shadow):
    """What a text adds after its font (CText)."""
    s.u8(justification).i32(leading).u8(spacing).i32(char_spacing, wrap_width)
    s.flag(wrap_disabled, size_from_outline).u32(color, fill_color, bk_color, shadow_color)
    s.flag(outline).u8(shadow)


def write_fixture(path, data):
    """Writes the file and says whether its bytes changed."""
    old = path.read_bytes() if path.exists() else None
    path.write_bytes(bytes(data))
    print(('unchanged ' if old == bytes(data) else 'written   ') + path.name)

