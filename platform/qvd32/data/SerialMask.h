#pragma once
// Serial-number masks. Placeholders: '0' a digit, zero-filled; '#' and '?' a digit, printing nothing
// when unused. Text between double quotes is literal (the quotes are not printed); '@' prints the run's
// total quantity; every other character is literal.
//
// The digits of the value fill the placeholders from the right; digits beyond the placeholders go in
// front of the first one (nothing is cut off); a negative value gets '-' before its first printed digit.
// A literal standing between placeholders with only unused '#'/'?' positions before it is left out
// ("$###,###.##" with 123456 prints "$1,234.56", with 12 prints "$12"). An empty mask, or one without
// placeholders, prints the plain number (after the mask's literals).

#include <QString>

class SerialMask {
public:
    static QString Format(const QString& mask, qint64 value, qint64 quantity = 1);
};
