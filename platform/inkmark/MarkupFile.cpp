/*
 * Turns a list of markup items into one flat block of bytes and back. Writer appends little-endian
 * fields to a growing array, and Reader takes them out through a cursor, reporting a short read as
 * an empty optional. Nothing in the bytes names a field, so the order in Write and the order in
 * Read and ReadItem must change together. Read collects into a local list and hands it over only
 * once the whole block has been accepted.
 */
#include "inkmark/MarkupFile.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace Inkmark::MarkupFile {

namespace {

constexpr char kMagic[4] = {'Q', 'V', 'M', 'K'};
// Layer pixels far beyond any page: a coordinate outside is damage, not a drawing.
constexpr float kMaxCoordinate = 1.0e7f;
constexpr float kMaxWidth = 1000.0f;
// The smallest stored item (a stroke of one point) bounds the item count by the bytes.
constexpr qsizetype kMinItemBytes = 1 + 4 + 4 + 4 + 4 + 8;
// Two f32 values, x and y; ReadItem uses this to bound a stroke's point count.
constexpr qsizetype kPointBytes = 8;

class Writer {
public:
    void Bytes(const char* data, qsizetype n) { out_.append(data, n); }
    void U8(uint8_t v) { out_.append(char(v)); }
    void U16(uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        Bytes(b, 2);
    }
    void U32(uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        Bytes(b, 4);
    }
    // The bit pattern is copied into an integer so that U32 settles the byte order: 1.0f is
    // 0x3F800000 and is stored as 00 00 80 3F.
    void F32(float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        U32(bits);
    }
    // The count is in UTF-8 bytes, not characters: a single e-acute is stored with count 2.
    void Str(const QString& s) {
        const QByteArray utf8 = s.toUtf8();
        U32(uint32_t(utf8.size()));
        Bytes(utf8.constData(), utf8.size());
    }
    QByteArray Take() { return std::move(out_); }

private:
    QByteArray out_;
};

// Holds a reference to the bytes, so the array must outlive the reader. The cursor moves only
// after a length check and thus never passes the end.
class Reader {
public:
    explicit Reader(const QByteArray& in) : in_(in) {}
    qsizetype Left() const { return in_.size() - pos_; }
    // A short read copies nothing and leaves the cursor where it was.
    bool Bytes(char* out, qsizetype n) {
        if (n < 0 || Left() < n) return false;
        std::memcpy(out, in_.constData() + pos_, size_t(n));
        pos_ += n;
        return true;
    }
    std::optional<uint8_t> U8() {
        char b;
        if (!Bytes(&b, 1)) return std::nullopt;
        return uint8_t(b);
    }
    std::optional<uint16_t> U16() {
        char b[2];
        if (!Bytes(b, 2)) return std::nullopt;
        return qFromLittleEndian<uint16_t>(b);
    }
    std::optional<uint32_t> U32() {
        char b[4];
        if (!Bytes(b, 4)) return std::nullopt;
        return qFromLittleEndian<uint32_t>(b);
    }
    std::optional<float> F32() {
        const std::optional<uint32_t> bits = U32();
        if (!bits) return std::nullopt;
        float v;
        std::memcpy(&v, &*bits, 4);
        return v;
    }
    // NaN needs the isfinite test, because comparing it with the limit is false and would let it
    // through.
    std::optional<float> Coordinate() {
        const std::optional<float> v = F32();
        if (!v || !std::isfinite(*v) || std::fabs(*v) > kMaxCoordinate) return std::nullopt;
        return v;
    }
    std::optional<QString> Str() {
        const std::optional<uint32_t> n = U32();
        // Checked before mid, which would silently return a shorter string when too few bytes are
        // left.
        if (!n || qsizetype(*n) > Left()) return std::nullopt;
        const QByteArray utf8 = in_.mid(pos_, qsizetype(*n));
        pos_ += qsizetype(*n);
        return QString::fromUtf8(utf8);
    }

private:
    const QByteArray& in_;
    qsizetype pos_ = 0;
};

// Reads one item at the cursor. On false the item may be half filled and the cursor stands
// somewhere inside it, so the caller has to give up the whole block, as Read does.
bool ReadItem(Reader& r, MarkupItem& item) {
    const auto kind = r.U8();
    const auto id = r.U32();
    const auto colour = r.U32();
    const auto width = r.F32();
    if (!kind || !id || !colour || !width) return false;
    if (!std::isfinite(*width) || *width <= 0.0f || *width > kMaxWidth) return false;
    item.id = *id;
    item.colour = *colour;
    item.width = *width;
    if (*kind == MarkupItem::kStroke) {
        item.kind = MarkupItem::kStroke;
        const auto count = r.U32();
        // Dividing what is left bounds the count before memory is reserved for it: with 20 bytes
        // left, 20 / 8 gives 2, so a count of 3 is refused.
        if (!count || *count == 0 || qsizetype(*count) > r.Left() / kPointBytes) return false;
        item.points.reserve(*count);
        for (uint32_t i = 0; i < *count; ++i) {
            const auto x = r.Coordinate();
            const auto y = r.Coordinate();
            if (!x || !y) return false;
            item.points.emplace_back(*x, *y);
        }
        return true;
    }
    if (*kind == MarkupItem::kComment) {
        item.kind = MarkupItem::kComment;
        const auto x = r.Coordinate();
        const auto y = r.Coordinate();
        if (!x || !y) return false;
        item.position = QPointF(*x, *y);
        auto author = r.Str();
        if (!author) return false;
        auto initials = r.Str();
        if (!initials) return false;
        auto text = r.Str();
        if (!text) return false;
        item.author = std::move(*author);
        item.initials = std::move(*initials);
        item.text = std::move(*text);
        return true;
    }
    // An unknown kind cannot be skipped, since no item length is stored to tell where the next one
    // starts.
    return false;
}

} // namespace

QByteArray Write(const std::vector<MarkupItem>& items) {
    if (items.empty()) return QByteArray();
    Writer w;
    w.Bytes(kMagic, 4);
    w.U16(kVersion);
    w.U16(0);
    w.U32(uint32_t(items.size()));
    for (const MarkupItem& item : items) {
        w.U8(item.kind);
        w.U32(item.id);
        w.U32(item.colour);
        w.F32(item.width);
        if (item.kind == MarkupItem::kStroke) {
            w.U32(uint32_t(item.points.size()));
            for (const QPointF& p : item.points) {
                // Coordinates are narrowed from qreal to float, so a value such as 0.1 comes back
                // slightly different.
                w.F32(float(p.x()));
                w.F32(float(p.y()));
            }
        } else {
            w.F32(float(item.position.x()));
            w.F32(float(item.position.y()));
            w.Str(item.author);
            w.Str(item.initials);
            w.Str(item.text);
        }
    }
    return w.Take();
}

bool Read(const QByteArray& bytes, std::vector<MarkupItem>& items) {
    items.clear();
    if (bytes.isEmpty()) return true;
    Reader r(bytes);
    char magic[4];
    if (!r.Bytes(magic, 4) || std::memcmp(magic, kMagic, 4) != 0) return false;
    const auto version = r.U16();
    const auto reserved = r.U16();
    const auto count = r.U32();
    // The second u16 only has to be present; its value is not tested.
    if (!version || *version != kVersion || !reserved || !count) return false;
    // At 25 bytes for the smallest item, 60 bytes left allow at most 2 items. A comment needs at
    // least 33, so this is only an upper bound and ReadItem still checks each field.
    if (qsizetype(*count) > r.Left() / kMinItemBytes) return false;
    std::vector<MarkupItem> read;
    read.reserve(*count);
    std::unordered_set<uint32_t> ids;
    for (uint32_t i = 0; i < *count; ++i) {
        MarkupItem item;
        if (!ReadItem(r, item) || !ids.insert(item.id).second) return false; // ids name items for undo
        read.push_back(std::move(item));
    }
    if (r.Left() != 0) return false;
    items = std::move(read);
    return true;
}

} // namespace Inkmark::MarkupFile
