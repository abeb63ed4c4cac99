#include "qvd32/data/SerialMask.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct MaskCase {
    const char* mask;
    qint64 value;
    qint64 quantity;
    const char* expected;
};

} // namespace

TEST(SerialMask, FormatsTheWizardExamplesAndEdgeCases) {
    const MaskCase cases[] = {
        // The five rows of the serial-number wizard's example list.
        {"$###,###.##", 123456, 1, "$1,234.56"},
        {"00000000", 123456, 1, "00123456"},
        {"????????", 123456, 1, "123456"},
        {"00\"A0\"00000", 123456, 1, "01A023456"},
        {"###### of @", 1, 80, "1 of 80"},
        // Literals between placeholders with only unused positions before them are left out.
        {"$###,###.##", 12, 1, "$12"},
        {"$###,###.##", 1234, 1, "$12.34"},
        {"$###,###.##", 0, 1, "$0"},
        // More digits than placeholders: nothing is cut off.
        {"000", 123456, 1, "123456"},
        {"A-00", 12345, 1, "A-12345"},
        // Negative values: the sign stands before the first printed digit.
        {"0000", -12, 1, "-0012"},
        {"####", -12, 1, "-12"},
        {"\"No. \"###", -5, 1, "No. -5"},
        {"", 42, 1, "42"},
        {"", -42, 1, "-42"},
        {"", 0, 1, "0"},
        // A mask without placeholders still shows the number.
        {"ABC-", 7, 1, "ABC-7"},
        {"@", 7, 25, "257"},
        // '@' outside a run (quantity 1 or unknown).
        {"# of @", 3, 0, "3 of 1"},
        {"\"@\"#", 3, 9, "@3"},
        {"\"unclosed", 3, 1, "unclosed3"},
        {"0", std::numeric_limits<qint64>::min(), 1, "-9223372036854775808"},
        {"?", std::numeric_limits<qint64>::max(), 1, "9223372036854775807"},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(SerialMask::Format(QString::fromUtf8(c.mask), c.value, c.quantity), QString::fromUtf8(c.expected))
            << c.mask << " with " << c.value;
}
