// Reads arbitrary bytes as the prompt field formats file: decoded as the program decodes text files (a
// UTF-16 or UTF-8 mark, else Windows-1252), then parsed. Accepted files keep the reader's bound on formats.

#include "datasources/prompts/PromptFieldFormats.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString text;
    if (bytes.startsWith("\xFF\xFE"))
        text = QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    else if (bytes.startsWith("\xEF\xBB\xBF"))
        text = QString::fromUtf8(bytes.mid(3));
    else
        text = QStringDecoder("windows-1252").decode(bytes);
    const std::optional<TPromptFieldFormatList> formats = ParsePromptFieldFormats(text);
    if (formats && formats->size() > 10000) std::abort();
    return 0;
}
