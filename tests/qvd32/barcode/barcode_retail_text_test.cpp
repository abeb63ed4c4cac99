// EAN and UPC human-readable digits as retail symbols print them: under the bars between the guards,
// the leading digit, number system and check digit outside the bars, supplement digits above the
// supplement. The text is found by drawing the symbol with and without it.

#include "BarcodeTestSupport.h"

#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CUPC.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

using bctest::kDpi;

bool Dark(const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && img.constScanLine(y)[x] < 128;
}

int FirstDarkX(const QImage& img, int y) {
    for (int x = 0; x < img.width(); ++x)
        if (Dark(img, x, y)) return x;
    return -1;
}

int LastDarkX(const QImage& img, int y) {
    for (int x = img.width() - 1; x >= 0; --x)
        if (Dark(img, x, y)) return x;
    return -1;
}

// The last row in which column x is dark, going down from y.
int BottomOf(const QImage& img, int x, int y) {
    while (Dark(img, x, y + 1))
        ++y;
    return y;
}

struct RetailCase {
    const char* name;
    std::function<std::unique_ptr<CBarCode>()> make;
    QString data;
    bool leftDigit;  // a digit left of the bars
    bool rightDigit; // a digit right of the main symbol
    bool supplement;
};

template <class T> std::function<std::unique_ptr<CBarCode>()> MakeRetail(std::function<void(T&)> setup = {}) {
    return [setup] {
        auto bc = std::make_unique<T>();
        bc->densityFormat = CBarCode::kMils;
        bc->density = 13.0;
        bc->height = 1080;
        if (setup) setup(*bc);
        return std::unique_ptr<CBarCode>(std::move(bc));
    };
}

const RetailCase kRetailCases[] = {
    {"Ean13", MakeRetail<CEAN>(), "590123412345", true, false, false},
    {"Ean8", MakeRetail<CEAN>([](CEAN& c) { c.type = 2; }), "9638507", false, false, false},
    {"Ean13Supplement", MakeRetail<CEAN>(), "590123412345 54495", true, false, true},
    {"UpcA", MakeRetail<CUPC>([](CUPC& c) {
         c.printNS = 1;
         c.printCD = 1;
     }),
     "03600029145", true, true, false},
    {"UpcANoCheckDigit", MakeRetail<CUPC>([](CUPC& c) {
         c.printNS = 1;
         c.printCD = 0;
     }),
     "03600029145", true, false, false},
    {"UpcE", MakeRetail<CUPC>([](CUPC& c) {
         c.type = 1;
         c.printNS = 1;
         c.printCD = 1;
     }),
     "123456", true, true, false},
    {"UpcASupplement", MakeRetail<CUPC>([](CUPC& c) {
         c.printNS = 1;
         c.printCD = 1;
     }),
     "03600029145 12", true, true, true},
};

class RetailTextTest : public ::testing::TestWithParam<RetailCase> {};

TEST_P(RetailTextTest, DigitsSitBetweenAndBesideTheGuards) {
    const RetailCase& c = GetParam();
    std::unique_ptr<CBarCode> withText = c.make();
    std::unique_ptr<CBarCode> barsOnly = c.make();
    withText->printHR = 1;
    barsOnly->printHR = 0;
    const QImage a = bctest::RenderPrinted(*withText, c.data, kDpi);
    const QImage b = bctest::RenderPrinted(*barsOnly, c.data, kDpi);
    // Bars start at the same height in both; the first bar gives the horizontal shift.
    const int row = bctest::BarRow(b);
    const int firstA = FirstDarkX(a, row), firstB = FirstDarkX(b, row);
    ASSERT_GE(firstA, 0);
    ASSERT_GE(firstB, 0);
    const int shift = firstA - firstB;
    // The regular bars end at `barBottom`; the guards (and UPC-A's outer digits) descend below it.
    int barBottom = b.height(), guardBottom = 0;
    for (int x = firstB; x <= LastDarkX(b, row); ++x)
        if (Dark(b, x, row)) {
            const int bottom = BottomOf(b, x, row);
            barBottom = std::min(barBottom, bottom);
            guardBottom = std::max(guardBottom, bottom);
        }
    ASSERT_GT(guardBottom, barBottom) << "guards descend below the bars";
    std::set<int> guardColumns;
    for (int x = 0; x < b.width(); ++x)
        if (Dark(b, x, barBottom + 2)) guardColumns.insert(x + shift);
    ASSERT_FALSE(guardColumns.empty());
    const int mainEnd = *guardColumns.rbegin();
    // A supplement's bars follow the main symbol after a gap.
    int suppStart = a.width();
    for (int x = mainEnd - shift + 1; x < b.width(); ++x)
        if (Dark(b, x, row)) {
            suppStart = x + shift;
            break;
        }
    EXPECT_EQ(suppStart < a.width(), c.supplement) << c.name;

    int left = 0, right = 0, under = 0, above = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!Dark(a, x, y) || Dark(b, x - shift, y)) continue;
            // A pixel of text: never on a guard, never among the main bars.
            ASSERT_FALSE(guardColumns.count(x)) << c.name << ": text on a guard at " << x << "," << y;
            if (y <= barBottom) {
                ASSERT_GE(x, suppStart) << c.name << ": text among the bars at " << x << "," << y;
                ++above;
            } else if (x < firstA) {
                ++left;
            } else if (x <= mainEnd) {
                ++under;
            } else {
                ASSERT_LT(x, suppStart) << c.name << ": supplement digits below its bars at " << x << "," << y;
                ++right;
            }
        }
    EXPECT_GT(under, 0) << c.name;
    EXPECT_EQ(left > 0, c.leftDigit) << c.name;
    EXPECT_EQ(right > 0, c.rightDigit) << c.name;
    EXPECT_EQ(above > 0, c.supplement) << c.name;
    if (c.supplement) {
        // The supplement's bars make room for its digits: they start lower than the main bars.
        int top = 0;
        while (top < a.height() && !Dark(a, suppStart, top))
            ++top;
        int mainTop = 0;
        while (mainTop < a.height() && !Dark(a, firstA, mainTop))
            ++mainTop;
        EXPECT_GT(top, mainTop) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Symbols, RetailTextTest, ::testing::ValuesIn(kRetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
