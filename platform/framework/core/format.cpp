/*
 * Turns a printf-style text and typed arguments into a string, and reads numbers back from text.
 * FormatArgs walks the format once, collects flags, width and precision in a Spec and passes it
 * with the next argument to the formatter for text, characters, integers or reals. Numbers reach
 * snprintf through a conversion text rebuilt from the Spec, so its length modifier matches the
 * value really passed. Mistakes become markers in the output. The parsers share Trimmed and
 * FromChars and demand that the number fills the whole trimmed text.
 */
#include "framework/core/format.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace fw {

namespace {

// One parsed conversion without its length modifier. A width or precision of 0 differs from -1:
// "%.0f" rounds to a whole number, while "%f" without precision prints six decimals.
struct Spec {
    QString flags;
    int width = -1;     // -1: none
    int precision = -1; // -1: none
    QChar conversion;
};

QString KindName(const FormatArg& a) {
    switch (a.kind()) {
    case FormatArg::Kind::Text:
        return QStringLiteral("text=") + a.text();
    case FormatArg::Kind::Signed:
        return QStringLiteral("int=") + QString::number(a.signedValue());
    case FormatArg::Kind::Unsigned:
        return QStringLiteral("uint=") + QString::number(a.unsignedValue());
    case FormatArg::Kind::Real:
        return QStringLiteral("real=") + QString::number(a.real(), 'g', 17);
    }
    return {};
}

QString Marker(QChar conversion, const QString& detail) {
    qWarning("fw::Format: conversion %%%c %s", char(conversion.toLatin1()), qPrintable(detail));
    return QStringLiteral("%!") + conversion + u'(' + detail + u')';
}

// The C conversion text for CPrintf.
QByteArray CSpec(const Spec& s, const char* length, char conversion) {
    QByteArray out = "%";
    out += s.flags.toLatin1();
    if (s.width >= 0) out += QByteArray::number(s.width);
    if (s.precision >= 0) out += '.' + QByteArray::number(s.precision);
    out += length;
    out += conversion;
    return out;
}

// snprintf in the C locale, whatever locale the application set (QApplication takes the user's).
template <class T> QString CPrintf(const QByteArray& conv, T value) {
    // Created once, on first use, and kept for the life of the process. uselocale() switches just
    // the calling thread, so other threads keep their locale; the previous one must be restored
    // before returning.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(cLocale);
    char small[128];
    int n = std::snprintf(small, sizeof small, conv.constData(), value);
    QString out;
    if (n >= 0 && size_t(n) < sizeof small) {
        out = QString::fromLatin1(small, n);
    } else if (n >= 0) {
        // snprintf returns the length it needed, without the terminator. 1e300 with "%.2f" needs
        // 304 characters, too many for the small buffer, so a second pass writes into 305 bytes. A
        // negative result leaves the text empty.
        std::vector<char> big(size_t(n) + 1);
        std::snprintf(big.data(), big.size(), conv.constData(), value);
        out = QString::fromLatin1(big.data(), n);
    }
    uselocale(previous);
    return out;
}

// Width counts UTF-16 units and pads with blanks; longer text is not cut. Precision must therefore
// be applied before this call, as FormatText does.
QString Pad(QString text, const Spec& s) {
    if (s.width > text.size()) {
        const QString fill(s.width - text.size(), u' ');
        text = s.flags.contains(u'-') ? text + fill : fill + text;
    }
    return text;
}

QString FormatText(const Spec& s, const FormatArg& a) {
    if (a.kind() != FormatArg::Kind::Text) return Marker(s.conversion, KindName(a));
    return Pad(s.precision >= 0 ? a.text().left(s.precision) : a.text(), s);
}

// Accepts text, of which the first UTF-16 unit is used, or a number taken as a Unicode code point:
// 65 gives "A". Code points above 0xFFFF become two units. Negative numbers and those beyond
// 0x10FFFF give a marker.
QString FormatChar(const Spec& s, const FormatArg& a) {
    QString text;
    if (a.kind() == FormatArg::Kind::Text)
        text = a.text().left(1);
    else if (a.kind() == FormatArg::Kind::Signed && a.signedValue() >= 0 && a.signedValue() <= 0x10FFFF)
        text = QStringView(QChar::fromUcs4(char32_t(a.signedValue()))).toString();
    else if (a.kind() == FormatArg::Kind::Unsigned && a.unsignedValue() <= 0x10FFFF)
        text = QStringView(QChar::fromUcs4(char32_t(a.unsignedValue()))).toString();
    else
        return Marker(s.conversion, KindName(a));
    return Pad(text, s);
}

QString FormatInteger(const Spec& s, const FormatArg& a) {
    const char conversion = char(s.conversion.toLatin1());
    const bool signedConversion = conversion == 'd' || conversion == 'i';
    // C's meaning for the argument's width: a 32-bit value is reinterpreted within 32 bits.
    int64_t sv = 0;
    // Both views are filled because the conversion, not the argument, picks one. An int of -1
    // becomes 4294967295 in uv, where a plain 64-bit cast would give 18446744073709551615; an
    // unsigned 32-bit 4294967295 becomes -1 in sv.
    uint64_t uv = 0;
    if (a.kind() == FormatArg::Kind::Signed) {
        sv = a.signedValue();
        uv = a.wide() ? uint64_t(sv) : uint64_t(uint32_t(int32_t(sv)));
    } else if (a.kind() == FormatArg::Kind::Unsigned) {
        uv = a.unsignedValue();
        sv = a.wide() ? int64_t(uv) : int64_t(int32_t(uint32_t(uv)));
    } else {
        return Marker(s.conversion, KindName(a));
    }
    // "ll" matches the cast to long long, whatever length the format named.
    if (signedConversion) return CPrintf(CSpec(s, "ll", 'd'), static_cast<long long>(sv));
    return CPrintf(CSpec(s, "ll", conversion), static_cast<unsigned long long>(uv));
}

QString FormatReal(const Spec& s, const FormatArg& a) {
    double v = 0;
    switch (a.kind()) {
    case FormatArg::Kind::Real:
        v = a.real();
        break;
    case FormatArg::Kind::Signed:
        v = double(a.signedValue());
        break;
    case FormatArg::Kind::Unsigned:
        v = double(a.unsignedValue());
        break;
    case FormatArg::Kind::Text:
        return Marker(s.conversion, KindName(a));
    }
    return CPrintf(CSpec(s, "", char(s.conversion.toLatin1())), v);
}

// Reads a width or precision: digits, or '*' taking an integer argument. Returns false (with a marker in
// error) when '*' has no integer argument.
bool ReadCount(QStringView f, qsizetype& i, std::span<const FormatArg> args, size_t& next, int& count, QString& error) {
    // The '*' takes its argument before the value does, so "%*d" uses two arguments, width first.
    // The clamp to 4096 bounds the padding a wrong argument can cause.
    if (i < f.size() && f[i] == u'*') {
        ++i;
        if (next >= args.size()) {
            error = Marker(u'*', QStringLiteral("MISSING"));
            return false;
        }
        const FormatArg& a = args[next++];
        if (a.kind() == FormatArg::Kind::Signed)
            count = int(std::clamp<int64_t>(a.signedValue(), -4096, 4096));
        else if (a.kind() == FormatArg::Kind::Unsigned)
            count = int(std::min<uint64_t>(a.unsignedValue(), 4096));
        else {
            error = Marker(u'*', KindName(a));
            return false;
        }
        return true;
    }
    if (i < f.size() && f[i].isDigit()) {
        count = 0;
        while (i < f.size() && f[i].isDigit()) {
            // Capping at each digit keeps the product from overflowing while the remaining digits
            // are still consumed: 99999 runs through 9, 99, 999, 4096, 4096.
            count = qMin(count * 10 + f[i].digitValue(), 4096);
            ++i;
        }
    }
    return true;
}

void SkipLength(QStringView f, qsizetype& i) {
    if (f.mid(i).startsWith(u"I64") || f.mid(i).startsWith(u"I32")) {
        i += 3;
        return;
    }
    while (i < f.size() && QStringView(u"hlLqjztI").contains(f[i]))
        ++i;
}

} // namespace

// next is the index of the first unused argument and moves forward only. Each path through the
// loop leaves i on the last character it used, since the loop header advances it.
QString FormatArgs(QStringView f, std::span<const FormatArg> args) {
    QString out;
    out.reserve(f.size() + 16 * qsizetype(args.size()));
    size_t next = 0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] != u'%') {
            out += f[i];
            continue;
        }
        ++i;
        if (i >= f.size()) {
            out += QStringLiteral("%!(NOVERB)");
            break;
        }
        if (f[i] == u'%') {
            out += u'%';
            continue;
        }
        Spec conv;
        while (i < f.size() && QStringView(u"-0+ #").contains(f[i]))
            conv.flags += f[i++];
        QString error;
        if (!ReadCount(f, i, args, next, conv.width, error)) {
            out += error;
            continue;
        }
        // An argument of -8 becomes the flag '-' with width 8.
        if (conv.width < -1) { // a negative '*' width means left-aligned, as in C
            conv.flags += u'-';
            conv.width = -conv.width;
        }
        if (i < f.size() && f[i] == u'.') {
            ++i;
            // A dot without digits means precision 0, as in C, so the default is set before
            // ReadCount, which leaves it alone when it finds no number.
            conv.precision = 0;
            if (!ReadCount(f, i, args, next, conv.precision, error)) {
                out += error;
                continue;
            }
            if (conv.precision < 0) conv.precision = -1; // a negative '*' precision counts as none, as in C
        }
        SkipLength(f, i);
        if (i >= f.size()) {
            out += QStringLiteral("%!(NOVERB)");
            break;
        }
        conv.conversion = f[i];
        // A character outside Latin-1 turns into 0 here and is thus reported as unknown. An
        // unknown conversion takes no argument.
        const char c = char(conv.conversion.toLatin1());
        const bool known = c != 0 && QByteArrayView("sScCdiuoxXfFeEgG").contains(c);
        if (!known) {
            out += Marker(conv.conversion, QStringLiteral("BADVERB"));
            continue;
        }
        if (next >= args.size()) {
            out += Marker(conv.conversion, QStringLiteral("MISSING"));
            continue;
        }
        // The argument is used up even if its kind does not fit, so later conversions stay
        // aligned: "%d %s" with "abc" and "x" gives "%!d(text=abc) x".
        const FormatArg& a = args[next++];
        switch (c) {
        case 's':
        case 'S':
            out += FormatText(conv, a);
            break;
        case 'c':
        case 'C':
            out += FormatChar(conv, a);
            break;
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            out += FormatInteger(conv, a);
            break;
        default:
            out += FormatReal(conv, a);
            break;
        }
    }
    return out;
}

// Six digits hide the noise of widening: 0.1f prints as 0.1. Large values switch to an exponent,
// so 1234567 becomes 1.23457e+06.
QString FloatText(float value) {
    return CPrintf("%.6g", double(value));
}

QString DoubleText(double value) {
    return CPrintf("%.15g", value);
}

namespace {

// The number between leading and trailing blanks/tabs as ASCII; nullopt when anything else is there.
std::optional<std::string> Trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    std::string out;
    out.reserve(size_t(end - begin));
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) return std::nullopt;
        out += char(c);
    }
    // Blank input is refused here, which lets the parsers look at the first character without a
    // length check.
    if (out.empty()) return std::nullopt;
    return out;
}

template <class T> std::optional<T> FromChars(const std::string& s, size_t start) {
    T value{};
    const char* first = s.data() + start;
    const char* last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Stopping early is a failure, so "12a" is refused, and so is a value out of range, such as
    // 9223372036854775808 for int64_t.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

} // namespace

std::optional<int64_t> ParseInteger(QStringView text) {
    const std::optional<std::string> s = Trimmed(text);
    if (!s) return std::nullopt;
    // from_chars takes '-' but not '+'.
    const size_t start = (*s)[0] == '+' ? 1 : 0;
    // With the '+' skipped, "+-5" would be read as -5, so a second sign is refused here along with
    // a lone '+'.
    if (start == 1 && (s->size() == 1 || (*s)[1] == '-')) return std::nullopt;
    return FromChars<int64_t>(*s, start);
}

std::optional<uint64_t> ParseUnsigned(QStringView text) {
    const std::optional<std::string> s = Trimmed(text);
    if (!s || (*s)[0] == '-') return std::nullopt;
    const size_t start = (*s)[0] == '+' ? 1 : 0;
    if (start == 1 && (s->size() == 1 || (*s)[1] == '-')) return std::nullopt;
    return FromChars<uint64_t>(*s, start);
}

std::optional<double> ParseReal(QStringView text) {
    const std::optional<std::string> s = Trimmed(text);
    if (!s) return std::nullopt;
    const size_t start = (*s)[0] == '+' ? 1 : 0;
    if (start == 1 && (s->size() == 1 || (*s)[1] == '-')) return std::nullopt;
    const std::optional<double> v = FromChars<double>(*s, start);
    // from_chars accepts "inf" and "nan" as words, so they have to be filtered afterwards; "1e999"
    // already fails in FromChars as out of range.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

} // namespace fw
