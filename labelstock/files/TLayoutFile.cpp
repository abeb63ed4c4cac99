/*
 * Reads and writes layout library bytes: a 57-byte header, then chained 60-byte records, each
 * pointing at a 46-byte layout block with its annotation records behind it. Open keeps just the
 * path, title and scramble flag, so GetLayoutNames and FindLayout load the whole file afresh and
 * walk its directory on each call. Saving leaves old blocks as they are: it marks records of the
 * same name deleted, appends the new record and block, links them from the last readable record
 * and replaces the file as a whole.
 */
#include "labelstock/files/TLayoutFile.h"

#include "app/settings/InstallKey.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/LayoutDirectory.h"
#include "labelstock/files/Windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

const QString kUserFileTitle = QStringLiteral("*User Defined Labels");
constexpr int kFormatMarker = 5;
// An annotation's length field is 16 bits.
constexpr int kMaxAnnotationText = 0xFFFF - TLayoutFile::kAnnotationFixedSize;

QByteArray LayoutFileHeader(const QByteArray& title) {
    // The zero fill ends the title, which takes at most bytes 0 to 46, and leaves byte 56 clear,
    // which marks the body as plain.
    QByteArray header(TLayoutFile::kHeaderSize, '\0');
    std::copy_n(title.constData(), std::min<qsizetype>(title.size(), TLayoutFile::kMaxNameLength), header.data());
    header.replace(49, 3, "lbl");
    header[55] = char(kFormatMarker);
    return header;
}

// Both names are cut first, so two names that differ only after their 47th character count as the
// same, just as they would once stored.
bool SameLayoutName(const QString& a, const QString& b) {
    return TLayoutFile::StoredName(a).compare(TLayoutFile::StoredName(b), Qt::CaseInsensitive) == 0;
}

// The order and widths of these fields must match the offsets in ReadLayout and ReadAnnotations:
// type at 4, shape at 5, label height at 6, width at 10, and so on to the annotation count at 42.
// Heights come before widths for the label size and margins, but after them for the repeats and
// page size.
void AppendLayoutBlock(QByteArray& bytes, const CLabelLayout& layout) {
    const auto& annotations = layout.GetAnnotationList();
    labelstock::AppendU32(bytes, 0);
    bytes.append(char(layout.GetLabelType()));
    bytes.append(char(layout.GetLblShape()));
    labelstock::AppendU32(bytes, quint32(layout.GetLabelSize().height()));
    labelstock::AppendU32(bytes, quint32(layout.GetLabelSize().width()));
    labelstock::AppendU16(bytes, quint16(layout.GetNumAcrossDown().width()));
    labelstock::AppendU16(bytes, quint16(layout.GetNumAcrossDown().height()));
    labelstock::AppendU32(bytes, quint32(layout.GetMargins().height()));
    labelstock::AppendU32(bytes, quint32(layout.GetMargins().width()));
    labelstock::AppendU32(bytes, quint32(layout.GetRepeatSize().width()));
    labelstock::AppendU32(bytes, quint32(layout.GetRepeatSize().height()));
    labelstock::AppendU32(bytes, quint32(layout.GetPageSize().width()));
    labelstock::AppendU32(bytes, quint32(layout.GetPageSize().height()));
    // The count and the loop below share one cap, so the stored count equals the number of records
    // written.
    labelstock::AppendU16(bytes, quint16(std::min<size_t>(annotations.size(), 0xFFFF)));
    labelstock::AppendU16(bytes, 0);
    for (size_t i = 0; i < std::min<size_t>(annotations.size(), 0xFFFF); ++i) {
        const CLblAnnotation& a = annotations[i];
        // Annotation texts come from library files, which hold Windows-1252; anything else is replaced.
        QByteArray text =
            labelstock::EncodeWindows1252(a.GetText()).value_or(a.GetText().toLatin1()).left(kMaxAnnotationText);
        // An empty text is stored as one zero byte, making the record 34 bytes long;
        // ReadAnnotations turns that byte back into an empty string.
        if (text.isEmpty()) text = QByteArray(1, '\0');
        const tagLabelAnnotations& r = a.Record();
        bytes.append(char(r.kind));
        // The length covers the whole record, fixed part included: a text of 5 bytes gives 38. The
        // cut above keeps the sum within 65535.
        labelstock::AppendU16(bytes, quint16(TLayoutFile::kAnnotationFixedSize + text.size()));
        labelstock::AppendU16(bytes, 0);
        labelstock::AppendU32(bytes, quint32(r.left));
        labelstock::AppendU32(bytes, quint32(r.top));
        labelstock::AppendU32(bytes, quint32(r.right));
        labelstock::AppendU32(bytes, quint32(r.bottom));
        labelstock::AppendU16(bytes, quint16(a.GetCornerSize().width()));
        labelstock::AppendU16(bytes, quint16(a.GetCornerSize().height()));
        bytes.append(char(r.red));
        bytes.append(char(r.green));
        bytes.append(char(r.blue));
        bytes.append(char(r.attribute));
        labelstock::AppendU16(bytes, r.penWidth);
        bytes.append(char(r.lineStyle));
        bytes.append(char(r.fontStyle));
        bytes.append(text);
    }
}

} // namespace

TLayoutFile::TLayoutFile() = default;
TLayoutFile::~TLayoutFile() = default;

// Each key byte comes from the absolute position, so the array must hold the file from its first
// byte. At position 57 the sum is 57 * 157 + 91 = 9040, whose low byte 0x50 is the key. The header
// stays readable, and with it the flag that tells whether the body is scrambled.
void TLayoutFile::ScrambleBody(QByteArray& bytes) {
    for (qsizetype i = kHeaderSize; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ char((i * 0x9D + 0x5B) & 0xFF));
}

std::optional<QByteArray> TLayoutFile::ReadFileBytes(const QString& path) {
    QFile file(path);
    // The size is tested before readAll, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.size() < kHeaderSize) return std::nullopt;
    // Byte 56 stays set in the returned array although the body is now plain; whoever writes the
    // bytes back must clear it first.
    if (bytes[56] != 0) ScrambleBody(bytes);
    return bytes;
}

void TLayoutFile::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        path_.clear();
        return;
    }
    const QByteArray header = file.read(kHeaderSize);
    if (header.size() < kHeaderSize) {
        path_.clear();
        return;
    }
    path_ = path;
    // The field is 48 bytes wide: 47 characters and the terminating zero.
    brandTitle_ = labelstock::ReadFixedText(header, 0, kMaxNameLength + 1);
    scrambled_ = header[56] != 0;
}

void TLayoutFile::GetLayoutNames(QStringList& out) const {
    if (path_.isEmpty()) return;
    const std::optional<QByteArray> bytes = ReadFileBytes(path_);
    if (!bytes) return;
    // A name is listed only when its whole block lies inside the file, the same condition
    // ReadLayout applies. The sum is made in 64 bits because in 32 bits an offset of 0xFFFFFFFF
    // plus 46 would wrap to 45 and pass.
    for (const labelstock::LayoutRecord& record : labelstock::WalkLayoutDirectory(*bytes))
        if (!record.deleted && qint64(record.blockOffset) + kBlockSize <= bytes->size()) out.append(record.name);
}

std::unique_ptr<CAnnotationLayout> TLayoutFile::FindLayout(const QString& name) const {
    if (path_.isEmpty()) return nullptr;
    const std::optional<QByteArray> bytes = ReadFileBytes(path_);
    if (!bytes) return nullptr;
    for (const labelstock::LayoutRecord& record : labelstock::WalkLayoutDirectory(*bytes)) {
        if (record.deleted || !SameLayoutName(record.name, name)) continue;
        auto layout = std::make_unique<CAnnotationLayout>();
        // A block that does not fit does not end the search: a later live record of the same name
        // may still be readable.
        if (ReadLayout(*layout, *bytes, qsizetype(record.blockOffset))) return layout;
    }
    return nullptr;
}

bool TLayoutFile::ReadLayout(CLabelLayout& layout, const QByteArray& bytes, qsizetype offset) {
    // Comparing with the size less 46 avoids adding to an offset taken from the file. With fewer
    // than 46 bytes the right side is negative, so every offset is refused.
    if (offset < 0 || offset > bytes.size() - kBlockSize) return false;
    const auto at = [offset](int field) { return offset + field; };
    layout.SetPageSize({labelstock::ReadI32(bytes, at(34)), labelstock::ReadI32(bytes, at(38))});
    // The file holds the top margin at 18 and the side margin at 22, while SetMargins takes the
    // side margin first.
    layout.SetMargins(labelstock::ReadI32(bytes, at(22)), labelstock::ReadI32(bytes, at(18)));
    layout.SetNumAcrossDown(labelstock::ReadU16(bytes, at(14)), labelstock::ReadU16(bytes, at(16)));
    // Kept in a variable because it also serves as the diameter of a round label below.
    const int vertRepeat = labelstock::ReadI32(bytes, at(30));
    layout.SetRepeatSize(labelstock::ReadI32(bytes, at(26)), vertRepeat);
    layout.SetLabelSize(labelstock::ReadI32(bytes, at(10)), labelstock::ReadI32(bytes, at(6)));
    layout.SetLblShape(static_cast<unsigned char>(bytes[at(5)]));
    // A round label is a circle whose diameter is the vertical repeat.
    if (layout.GetLblShape() == 2) layout.SetLabelSize(vertRepeat, vertRepeat);
    layout.SetLabelType(static_cast<unsigned char>(bytes[at(4)]));
    const int count = labelstock::ReadU16(bytes, at(42));
    // Annotations start right behind the block. Damage among them does not change the result: the
    // layout keeps those read so far and still counts as loaded.
    if (count > 0) ReadAnnotations(layout, count, bytes, offset + kBlockSize);
    return true;
}

void TLayoutFile::ReadAnnotations(CLabelLayout& layout, int count, const QByteArray& bytes, qsizetype offset) {
    tagLabelAnnotations record;
    // The loop condition ensures that the 33 fixed bytes are present before any field is read.
    for (int i = 0; i < count && offset <= bytes.size() - kAnnotationFixedSize; ++i) {
        record.kind = quint8(bytes[offset]);
        record.length = labelstock::ReadU16(bytes, offset + 1);
        // A length under 33 would make the text length negative, and a length of 0 would never
        // move the offset on. One reaching past the end would read outside the array.
        if (record.length < kAnnotationFixedSize || offset + record.length > bytes.size()) return;
        record.reserved = labelstock::ReadU16(bytes, offset + 3);
        record.left = labelstock::ReadI32(bytes, offset + 5);
        record.top = labelstock::ReadI32(bytes, offset + 9);
        record.right = labelstock::ReadI32(bytes, offset + 13);
        record.bottom = labelstock::ReadI32(bytes, offset + 17);
        record.cornerW = labelstock::ReadU16(bytes, offset + 21);
        record.cornerH = labelstock::ReadU16(bytes, offset + 23);
        record.red = quint8(bytes[offset + 25]);
        record.green = quint8(bytes[offset + 26]);
        record.blue = quint8(bytes[offset + 27]);
        record.attribute = quint8(bytes[offset + 28]);
        record.penWidth = labelstock::ReadU16(bytes, offset + 29);
        record.lineStyle = quint8(bytes[offset + 31]);
        record.fontStyle = quint8(bytes[offset + 32]);
        const qsizetype textLength = record.length - kAnnotationFixedSize;
        const char* text = bytes.constData() + offset + kAnnotationFixedSize;
        const bool empty = textLength == 0 || (textLength == 1 && text[0] == '\0');
        layout.AddAnnotation(&record, empty ? QString() : labelstock::DecodeWindows1252(text, textLength));
        offset += record.length;
    }
}

QString TLayoutFile::UserFilePath(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("USER.LBL"));
}

bool TLayoutFile::UserLayoutExists(const QString& name) {
    return UserLayoutExistsIn(GetInstallRoot(), name);
}

bool TLayoutFile::UserLayoutExistsIn(const QString& folder, const QString& name) {
    // Without a USER.LBL the path becomes empty, FindLayout returns null and the answer is false.
    Open(UserFilePath(folder));
    return FindLayout(name) != nullptr;
}

TLayoutFile::SaveResult TLayoutFile::SaveUserLayout(const QString& name, const CLabelLayout* layout) {
    return SaveUserLayoutIn(GetInstallRoot(), name, layout);
}

TLayoutFile::SaveResult TLayoutFile::SaveUserLayoutIn(const QString& folder, const QString& name,
                                                      const CLabelLayout* layout) {
    // Encoding comes first, so a name that cannot be stored is refused before any file is touched.
    const std::optional<QByteArray> storedName = labelstock::EncodeWindows1252(StoredName(name));
    if (!storedName) return SaveResult::NameNotWritable;
    const QString path = UserFilePath(folder);

    // Stays empty when there is no file yet or the old one was moved aside; a fresh header is then
    // made below.
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        std::optional<QByteArray> existing = ReadFileBytes(path);
        if (!existing) {
            // Not a library file: keep it aside rather than overwrite what the user may still need.
            QFile::remove(path + QStringLiteral(".bad"));
            // QFile::rename does not replace an existing file, hence the removal before it. If the
            // rename fails, nothing is written.
            if (!QFile::rename(path, path + QStringLiteral(".bad"))) return SaveResult::WriteFailed;
        } else {
            bytes = std::move(*existing);
            bytes[56] = 0; // written back plain
        }
    }
    if (bytes.isEmpty()) bytes = LayoutFileHeader(kUserFileTitle.toLatin1());

    const std::vector<labelstock::LayoutRecord> records = labelstock::WalkLayoutDirectory(bytes);
    // Every live record of the name is marked, not just the first, or FindLayout would come upon
    // an older duplicate. Without a layout this marking is the whole deletion.
    for (const labelstock::LayoutRecord& record : records)
        if (!record.deleted && SameLayoutName(record.name, name)) bytes[record.offset + 48] = 1;

    if (layout) {
        // The new record goes at the end of the file. For a first layout without annotations it
        // stands at 57 and its block at 117, and the file ends at 163; the next save puts its
        // record at 163 and writes 163 into the first record's link at 57 + 55 = 112.
        qsizetype recordOffset = bytes.size();
        if (records.empty()) {
            // Whatever follows a header without a readable first record is not reachable: the first record
            // stands right after the header.
            bytes.truncate(kHeaderSize);
            recordOffset = kHeaderSize;
        } else {
            // The last readable record's link is overwritten whatever it held, so the next walk
            // goes from there to the new record.
            labelstock::WriteU32(bytes, records.back().offset + 55, quint32(recordOffset));
        }
        // The zero fill supplies the name's terminator, a clear deleted flag at 48 and a next
        // offset of 0 at 55, which ends the chain.
        QByteArray record(kRecordSize, '\0');
        std::copy(storedName->begin(), storedName->end(), record.begin());
        labelstock::WriteU32(record, 51, quint32(recordOffset + kRecordSize));
        record[59] = char(kFormatMarker);
        bytes.append(record);
        AppendLayoutBlock(bytes, *layout);
    }

    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves the previous USER.LBL intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return SaveResult::WriteFailed;
    return SaveResult::Saved;
}
