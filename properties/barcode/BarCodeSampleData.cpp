#include "properties/barcode/BarCodeSampleData.h"

#include "qvd32/QvdTypes.h"

QString BarCodeSampleData(int symbology) {
    switch (symbology) {
    case kEAN:
        return QStringLiteral("401234567890"); // EAN-13 without its check digit
    case kUPC:
        return QStringLiteral("01234567890"); // UPC-A without its check digit
    case kPostnet:
        return QStringLiteral("12345"); // a ZIP code
    case kFIM:
        return QStringLiteral("A");
    default:
        return QStringLiteral("12345678");
    }
}
