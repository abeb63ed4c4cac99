// Reads arbitrary bytes as a merge file the way printing and the record browser read one: decoded, cut
// into lines, each line split into its values. Accepted files keep every bound the reader promises, and
// the streaming reader a print uses gives the same lines as reading the file whole.

#include "qvd32/data/MergeFile.h"
#include "qvd32/data/merge/MergeFileIndex.h"
#include "qvd32/data/merge/MergeFileReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QBuffer> FuzzBufferOver(const QByteArray& bytes) {
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

bool CleanlyEncoded(const QByteArray& bytes) {
    const bool utf16 = bytes.startsWith("\xFF\xFE");
    if (!utf16 && !bytes.startsWith("\xEF\xBB\xBF")) return true; // UTF-8 throughout, or Windows-1252
    QStringDecoder decoder(utf16 ? QStringDecoder::Utf16LE : QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes).sliced(utf16 ? 2 : 3));
    return !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const MergeFile::Text text = MergeFile::Parse(bytes);
    if (text.status != MergeFile::Status::Ok && !text.lines.isEmpty()) std::abort();
    for (const QString& line : text.lines) {
        if (line.size() > MergeFile::kMaxLineChars) std::abort();
        const QStringList values = MergeFile::SplitLine(line);
        if (values.size() > MergeFile::kMaxFields) std::abort();
        if (!values.isEmpty()) MergeFile::LeadingInteger(values.front());
    }

    const std::shared_ptr<const MergeFileIndex> index = MergeFileIndex::Build(*FuzzBufferOver(bytes));
    MergeFileReader reader(index, FuzzBufferOver(bytes));
    // Broken character sequences after a byte order mark decode to replacement characters, which decoding a
    // line at a time may count apart from decoding the whole: such files are only read, not compared.
    const bool comparable = CleanlyEncoded(bytes);
    if (comparable && (index->Status() != text.status || index->LineCount() != text.lines.size())) std::abort();
    for (qint64 line = 0; line < index->LineCount(); ++line) {
        const std::optional<QString> read = reader.Line(line);
        if (!read || (comparable && *read != text.lines[line])) std::abort();
    }
    // A jump back, as a range of a print makes.
    if (index->LineCount() > 0 && (!reader.Line(0) || (comparable && *reader.Line(0) != text.lines[0]))) std::abort();
    return 0;
}
