/*
 * Checks how a label layout converts between page and cell coordinates, and what is kept, adjusted
 * or refused when a layout is stored and read back. Most conversion tests share Sheet, whose first
 * cell starts at position plus margin, (100 + 500, -50 - 400) = (600, -450); each further column
 * adds 2200 to x and each further row takes 1200 from y. The storage tests look at a layout only
 * after a round trip, as the reader leaves it.
 */
#include "LabelTestSupport.h"
#include "qvd32/label/CLabelLayout.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 2 sheet: margins 500/400, labels 2000 x 1000 on a pitch of 2200 x 1200, page at (100, -50).
CLabelLayout Sheet() {
    CLabelLayout l;
    l.SetPageSize({12240, 15840});
    l.SetMargins(500, 400);
    l.SetLabelSize(2000, 1000);
    l.SetNumAcrossDown(3, 2);
    l.SetRepeatSize(2200, 1200);
    l.SetPosition({100, -50});
    return l;
}

TEST(LabelLayout, DefaultsAreOneLetterLabel) {
    CLabelLayout l;
    EXPECT_EQ(l.GetPageSize(), QSize(12240, 15840));
    EXPECT_EQ(l.GetNumAcrossDown(), QSize(1, 1));
    EXPECT_FALSE(l.IsMultiLabel());
    EXPECT_TRUE(l.GetDrawRowsFirst());
    EXPECT_TRUE(Sheet().IsMultiLabel());
}

TEST(LabelLayout, CellOffsetsGoRightAndDown) {
    const CLabelLayout l = Sheet();
    struct Case {
        QPoint cell, offset;
    } cases[] = {
        {{0, 0}, {600, -450}},
        {{1, 0}, {2800, -450}},
        {{2, 1}, {5000, -1650}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(l.GetLabelOffset(c.cell), c.offset);
        QPoint p(10, -20);
        l.GetObjScrCoord(c.cell, p);
        EXPECT_EQ(p, c.offset + QPoint(10, -20));
    }
}

TEST(LabelLayout, PageToLabelFindsTheCellUnderThePoint) {
    const CLabelLayout l = Sheet();
    struct Case {
        QPoint page, cell, pos;
    } cases[] = {
        {{600, -450}, {0, 0}, {0, 0}},      // top-left corner of the first cell
        {{2799, -451}, {0, 0}, {2199, -1}}, // inside the gap before the second column
        {{2800, -450}, {1, 0}, {0, 0}},
        {{5100, -1700}, {2, 1}, {100, -50}},
        {{-10000, 10000}, {0, 0}, {-10600, 10450}}, // above and left of the grid: nearest cell
        {{90000, -90000}, {2, 1}, {85000, -88350}}, // below and right of the grid
    };
    for (const Case& c : cases) {
        // With the last argument false the cell is output only, so the start value (9, 9), which
        // is off the grid, must be overwritten.
        QPoint cell(9, 9), pos;
        l.GetObjLabelCoord(c.page, cell, pos, false);
        EXPECT_EQ(cell, c.cell) << c.page.x() << "," << c.page.y();
        EXPECT_EQ(pos, c.pos);
        // The way back must give the same page point even outside the grid, so the distance from
        // the clamped cell is kept whole and not cut to the label size.
        QPoint back = pos;
        l.GetObjScrCoord(cell, back);
        EXPECT_EQ(back, c.page);
    }
}

TEST(LabelLayout, KeepCellMapsIntoTheGivenCell) {
    const CLabelLayout l = Sheet();
    QPoint cell(1, 1), pos;
    // With true the cell is input. Cell (1, 1) starts at (2800, -1650), so a point at the start of
    // cell (0, 0) comes out left of it and above it, at (-2200, 1200).
    l.GetObjLabelCoord(QPoint(600, -450), cell, pos, true);
    EXPECT_EQ(cell, QPoint(1, 1));
    EXPECT_EQ(pos, QPoint(600 - 2800, -450 + 1650));
}

TEST(LabelLayout, RectanglesAndPointListsTakeTheTopLeftCell) {
    const CLabelLayout l = Sheet();
    QPoint cell;
    TwRect label;
    // The bottom edge at -2000 already lies in the second row, which starts at -1650, but the row
    // follows from the top edge.
    l.GetObjLabelCoord(TwRect{2900, -500, 3100, -2000}, cell, label, false);
    EXPECT_EQ(cell, QPoint(1, 0));
    EXPECT_EQ(label, (TwRect{100, -50, 300, -1550}));

    // The bottom-right point comes first, so the cell cannot simply be taken from the first entry
    // of the list.
    const QPoint pts[2] = {{3100, -2000}, {2900, -500}};
    QPoint rel[2];
    l.GetObjLabelCoord(pts, 2, cell, rel);
    EXPECT_EQ(cell, QPoint(1, 0));
    EXPECT_EQ(rel[0], QPoint(300, -1550));
    EXPECT_EQ(rel[1], QPoint(100, -50));

    TwRect r{0, 0, 10, -10};
    l.GetObjScrCoord(QPoint(2, 1), r);
    EXPECT_EQ(r, (TwRect{5000, -1650, 5010, -1660}));
}

TEST(LabelLayout, CreateCornersAreRelativeToTheTopLeftOnCellZero) {
    const CLabelLayout l = Sheet();
    QPoint origin, corners[4];
    // The origin is measured from the first cell, 700 - 600 and -500 + 450. The corners are
    // offsets from that origin, going from top left down the left side and round to top right.
    l.GetObjLabelCoord(TwRect{700, -500, 1700, -900}, origin, corners);
    EXPECT_EQ(origin, QPoint(100, -50));
    EXPECT_EQ(corners[0], QPoint(0, 0));
    EXPECT_EQ(corners[1], QPoint(0, -400));
    EXPECT_EQ(corners[2], QPoint(1000, -400));
    EXPECT_EQ(corners[3], QPoint(1000, 0));
}

TEST(LabelLayout, ZeroRepeatDoesNotDivideByZero) {
    CLabelLayout l = Sheet();
    // The column and row depend on the pitch, so a zero pitch needs its own answer, cell (0, 0),
    // however far away the point is.
    l.SetRepeatSize(0, 0);
    QPoint cell, pos;
    l.GetObjLabelCoord(QPoint(5000, -5000), cell, pos, false);
    EXPECT_EQ(cell, QPoint(0, 0));
}

TEST(LabelLayout, RoundTripKeepsEveryField) {
    CLabelLayout l = Sheet();
    l.SetLblShape(3);
    l.SetLabelType(4);
    l.SetBrandName(QStringLiteral("Brand é"));
    l.SetLayoutName(QStringLiteral("5160"));
    l.SetPrintOrientation(2);
    l.SetDrawRowsFirst(false);
    tagLabelAnnotations rec;
    rec.kind = 5;
    rec.left = 1;
    rec.top = 2;
    rec.right = 300;
    rec.bottom = 400;
    rec.cornerW = 7;
    // The three channels differ so that a swapped order shows: colour() puts blue in the highest
    // byte and red in the lowest.
    rec.red = 0x11;
    rec.green = 0x22;
    rec.blue = 0x33;
    rec.penWidth = 9;
    rec.fontStyle = 3;
    l.AddAnnotation(&rec, QStringLiteral("Fold here"));
    const auto back = labeltest::RoundTrip(l);
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == l);
    ASSERT_EQ(back->GetAnnotationList().size(), 1u);
    EXPECT_EQ(back->GetAnnotationList()[0].colour(), 0x332211u);
    EXPECT_EQ(back->GetAnnotationList()[0].GetText(), QStringLiteral("Fold here"));
}

TEST(LabelLayout, ReadingClampsCountsAndCodes) {
    CLabelLayout l;
    // Counts below one come back as one, whereas counts too large for the page make reading fail,
    // as the next test shows.
    l.SetNumAcrossDown(0, -3);
    // Codes outside their range come back as its nearest end and are not refused: 99 gives 4, -1
    // gives 0 and 7 gives 3.
    l.SetLblShape(99);
    l.SetLabelType(-1);
    l.SetPrintOrientation(7);
    const auto back = labeltest::RoundTrip(l);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetNumAcrossDown(), QSize(1, 1));
    EXPECT_EQ(back->GetLblShape(), 4);
    EXPECT_EQ(back->GetLabelType(), 0);
    EXPECT_EQ(back->GetPrintOrientation(), 3);
}

// A stored layout must be one a page can hold: positive sizes, counts whose pitch keeps every cell's start on
// the page, and hard bounds, so that no small file makes printing walk billions of cells.
TEST(LabelLayout, ReadingRefusesLayoutsNoPageCanHold) {
    struct Case {
        const char* name;
        void (*change)(CLabelLayout&);
        bool read;
    };
    const Case cases[] = {
        {"sheet", [](CLabelLayout&) {}, true},
        {"last_cell_starts_on_the_edge",
         [](CLabelLayout& l) {
             // The last column starts 5 * 2448 = 12240 after the first, exactly the page width,
             // and the last row 13 * 1218 = 15834, within 15840. Margins and position do not count
             // in this limit, or the case would be refused.
             l.SetNumAcrossDown(6, 14);
             l.SetRepeatSize(2448, 1218);
         },
         true},
        {"a_thousand_across",
         [](CLabelLayout& l) {
             // Both bounds are met exactly, 1000 columns and 1000 * 10 = 10000 labels, while 999 *
             // 12 = 11988 stays on the page.
             l.SetNumAcrossDown(1000, 10);
             l.SetRepeatSize(12, 1200);
         },
         true},
        {"one_label_on_a_long_roll",
         [](CLabelLayout& l) {
             l.SetPageSize({4320, 1440 * 200});
             l.SetNumAcrossDown(1, 1);
         },
         true},
        {"columns_0x7FFFFFFF", [](CLabelLayout& l) { l.SetNumAcrossDown(0x7FFFFFFF, 2); }, false},
        {"rows_0x7FFFFFFF", [](CLabelLayout& l) { l.SetNumAcrossDown(3, 0x7FFFFFFF); }, false},
        {"columns_past_the_page", [](CLabelLayout& l) { l.SetNumAcrossDown(7, 2); }, false},
        {"more_than_1000_across",
         [](CLabelLayout& l) {
             // A pitch of 1 keeps all 1001 columns on the page, so the bound on columns alone
             // refuses this.
             l.SetNumAcrossDown(1001, 1);
             l.SetRepeatSize(1, 1200);
         },
         false},
        {"more_than_10000_labels",
         [](CLabelLayout& l) {
             // The rows still fit, 10 * 1200 = 12000 down, so only the total of 11000 labels is
             // too large.
             l.SetNumAcrossDown(1000, 11);
             l.SetRepeatSize(12, 1200);
         },
         false},
        {"no_pitch_for_many_labels", [](CLabelLayout& l) { l.SetRepeatSize(0, 1200); }, false},
        {"negative_pitch", [](CLabelLayout& l) { l.SetRepeatSize(2200, -1200); }, false},
        {"empty_page",
         [](CLabelLayout& l) {
             l.SetPageSize({0, 15840});
         },
         false},
        {"page_past_200_inches",
         [](CLabelLayout& l) {
             l.SetPageSize({12240, 1440 * 200 + 1});
         },
         false},
        {"empty_label", [](CLabelLayout& l) { l.SetLabelSize(2000, 0); }, false},
        {"label_0x7FFFFFFF", [](CLabelLayout& l) { l.SetLabelSize(0x7FFFFFFF, 1000); }, false},
        {"margin_of_minus_2_to_the_31", [](CLabelLayout& l) { l.SetMargins(-0x7FFFFFFF - 1, 400); }, false},
        {"position_far_off",
         [](CLabelLayout& l) {
             l.SetPosition({0, -0x7FFFFFFF});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the readable sheet, so its one change decides the result.
        CLabelLayout l = Sheet();
        c.change(l);
        if (c.read) {
            const auto back = labeltest::RoundTrip(l);
            ASSERT_TRUE(back);
            EXPECT_TRUE(*back == l);
        } else {
            EXPECT_THROW(labeltest::RoundTrip(l), fw::ArchiveException);
        }
    }
}

} // namespace
