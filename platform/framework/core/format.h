#pragma once
// fw::Format: the printf subset the program's texts use ("%s %s", "%d%%", "%.2f", "(Error Code: %d)").
// Each conversion is checked against the real type of its argument. Texts come from language files, so a
// translator's slip must never read garbage or crash: a conversion without an argument prints
// "%!d(MISSING)", one whose argument does not fit prints "%!d(text=abc)", an unknown conversion prints
// "%!y(BADVERB)", and arguments left over are ignored. Numbers are formatted in the C locale.
//
// Conversions: %s %c %d %i %u %o %x %X %f %F %e %E %g %G %%, flags "-0+ #", width and precision (digits or
// '*'), length modifiers (h l ll I64 ...) are accepted and ignored: the argument's own width decides.
// Integers go to any integer conversion with C's meaning for their width (%u of -1 is 4294967295, %x of an
// int prints its 32 bits); integers also go to the floating conversions.

#include <QString>
#include <QStringView>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace fw {

class FormatArg {
public:
    enum class Kind { Text, Signed, Unsigned, Real };

    FormatArg(const QString& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(QStringView text) : kind_(Kind::Text), text_(text.toString()) {}
    FormatArg(QLatin1StringView text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const char* utf8) : kind_(Kind::Text), text_(utf8 ? QString::fromUtf8(utf8) : QStringLiteral("(null)")) {}
    FormatArg(const std::string& utf8) : kind_(Kind::Text), text_(QString::fromStdString(utf8)) {}
    FormatArg(QChar c) : kind_(Kind::Text), text_(c) {}
    FormatArg(double v) : kind_(Kind::Real), real_(v) {}
    FormatArg(float v) : kind_(Kind::Real), real_(v) {}
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, char> && !std::same_as<I, char8_t> &&
             !std::same_as<I, char16_t> && !std::same_as<I, char32_t> && !std::same_as<I, wchar_t>) FormatArg(I v)
        : wide_(sizeof(I) > 4) {
        if constexpr (std::signed_integral<I>) {
            kind_ = Kind::Signed;
            signed_ = v;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = v;
        }
    }
    // A bool or a pointer is almost always a mistake in a text; refuse it at compile time.
    FormatArg(bool) = delete;
    FormatArg(const void*) = delete;

    Kind kind() const { return kind_; }
    const QString& text() const { return text_; }
    int64_t signedValue() const { return signed_; }
    uint64_t unsignedValue() const { return unsigned_; }
    double real() const { return real_; }
    bool wide() const { return wide_; } // a 64-bit integer

private:
    Kind kind_ = Kind::Text;
    QString text_;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double real_ = 0;
    bool wide_ = false;
};

QString FormatArgs(QStringView format, std::span<const FormatArg> args);

template <class... A> QString Format(QStringView format, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

// How data exchange shows numbers: %g with 6 significant digits for a float (1.0f → "1", 2.33f → "2.33")
// and 15 for a double.
QString FloatText(float value);
QString DoubleText(double value);

// Numbers typed by the user, read as data exchange reads them: blanks and tabs may stand around the
// number, nothing else. Integers are base 10 with an optional sign; a value out of the type's range is no
// number. ParseUnsigned refuses '-'. ParseReal reads the decimal forms strtod reads (in the C locale,
// whatever the user's locale) and refuses infinities and NaN, which would pass any range check.
std::optional<int64_t> ParseInteger(QStringView text);
std::optional<uint64_t> ParseUnsigned(QStringView text);
std::optional<double> ParseReal(QStringView text);

} // namespace fw
