#include "app/settings/InstallKey.h"

#include "app/ErrorReporting.h"
#include "framework/core/strings.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr uint32_t kLanguageReadError = 1;
constexpr uint32_t kInstallReadError = 2;
constexpr uint32_t kNoLanguages = 3;
constexpr unsigned kCompanyKeyId = 46;
constexpr unsigned kProductKeyId = 47;
constexpr char16_t kVersionKey[] = u"7.1.0.7";
constexpr qsizetype kLanguagePrefixLength = 5; // "qvres"

std::optional<fw::reg::Value> ReadInstallValue(QStringView name) {
    const auto key = OpenInstallKey();
    if (!key) return std::nullopt;
    return key->Query(name);
}

// The C library's unsigned hex conversion: blanks, a sign, an optional 0x, then hex digits; a minus
// negates modulo 2^32 and an overflow gives the largest value.
uint32_t HexToUnsigned(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    auto digit = [&text](qsizetype at) -> int {
        if (at >= text.size()) return -1;
        const char16_t c = text[at].unicode();
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    };
    if (digit(i) == 0 && i + 1 < text.size() && (text[i + 1] == u'x' || text[i + 1] == u'X') && digit(i + 2) >= 0)
        i += 2;
    uint64_t value = 0;
    for (int d; (d = digit(i)) >= 0; ++i) {
        value = value * 16 + uint64_t(d);
        if (value > 0xFFFFFFFFu) return 0xFFFFFFFFu;
    }
    return negative ? uint32_t(0u - uint32_t(value)) : uint32_t(value);
}

} // namespace

std::optional<fw::reg::Key> OpenInstallKey() {
    auto key = fw::reg::Key::Open(fw::reg::Hive::LocalMachine, u"SOFTWARE");
    for (const QString& level : {fw::Str(kCompanyKeyId), fw::Str(kProductKeyId), QString::fromUtf16(kVersionKey)}) {
        if (!key) break;
        key = key->OpenSub(level);
    }
    return key;
}

QString GetInstallRoot() {
    const auto value = ReadInstallValue(u"InstallRoot");
    if (!value) ThrowException(kInstallReadError, false, false);
    return fw::reg::Key::QueryString(*value);
}

LANGID GetInterfaceLanguage() {
    const auto value = ReadInstallValue(u"Language");
    // The first two bytes whatever the value's type; a value too short to hold them cannot be read.
    if (!value || value->bytes.size() < 2) ThrowException(kLanguageReadError, false, false);
    const QByteArray& b = value->bytes;
    return LANGID(uint8_t(b[0]) | (uint8_t(b[1]) << 8));
}

QString GetLanguageFolder() {
    return QDir(GetInstallRoot()).filePath(QStringLiteral("langres")) + u'/';
}

LANGID LanguageOfFile(const QString& fileName) {
    const QString title = QFileInfo(fileName).completeBaseName();
    return LANGID(HexToUnsigned(QStringView(title).mid(std::min(kLanguagePrefixLength, title.size()))) & 0xFFFF);
}

int GetAvailableLanguages(std::vector<LANGID>& languages) {
    const QDir folder(GetLanguageFolder());
    // Name filters match without regard to case; sorted so that the list does not depend on the disk.
    const QStringList files = folder.entryList({QStringLiteral("qvres*.qvr")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) ThrowException(kNoLanguages, false, false);
    for (const QString& file : files)
        languages.push_back(LanguageOfFile(file));
    return int(languages.size());
}

void FreeLanguageLibrary() {
    fw::StringTable::Instance().UnloadLanguageFile();
}
