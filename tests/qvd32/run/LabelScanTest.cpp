// What a scan reports for one label: a table of labels built to trip each problem code, the run-time
// class that goes with each code, and how the print actions change what is reported.

#include "RunTestSupport.h"

#include "qvd32/data/CFormulaDS.h"
#include "qvd32/formula/FormulaError.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CGroupedObject.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/run/ScanInvalidBarCodeError.h"
#include "qvd32/run/ScanInvalidFormulaError.h"
#include "qvd32/run/ScanLabelInfo.h"
#include "qvd32/run/ScanLowResBarCodeError.h"

#include <gtest/gtest.h>

#include <functional>

using namespace runtest;

namespace {

// Bar codes, pictures and rich texts whose checks give a chosen answer, so the scan is tested apart from
// the encoders and renderers.
class CheckedCode39 : public CCode39 {
public:
    // The given text is stored so that a test can see what the scan passed in. The 42 is an
    // arbitrary mark that must come back through the error's GetDataSpecCode().
    bool CheckData(const QString& text, int& err, int& hint) const override {
        checked = text;
        err = accept ? 0 : 1;
        hint = 42;
        return accept;
    }
    // The answer does not depend on the text or the resolution, but the resolution asked for is
    // kept for the test that checks it.
    PrintedResolution GetPrintedResolution(const QString&, int dpi) const override {
        askedDpi = dpi;
        return printed;
    }
    bool accept = true;
    // The first value is the printed width in millimetres, the second whether the bars fall on
    // whole printer dots.
    PrintedResolution printed{0.3, true};
    // The checks are const in the base class, so what they record has to be mutable.
    mutable QString checked;
    mutable int askedDpi = 0;
};

class UnreadableImage : public CImage {
public:
    bool IsPictureReadable(const QString*) const override { return false; }
};

class UnfitRichText : public CRichText {
public:
    bool IsPrintable(const QString*) const override { return false; }
};

// The symbol is placed inside the label's edges, so that the chosen answers are what a scan finds
// wrong with it.
std::unique_ptr<CheckedCode39> Code39(bool accept, CBarCode::PrintedResolution printed = {0.3, true}) {
    auto bc = std::make_unique<CheckedCode39>();
    bc->accept = accept;
    bc->printed = printed;
    bc->SetPosition(288, -288);
    return bc;
}

// The second member is a box well inside the label, so a problem found in the group comes from the
// member passed in. The group takes over both objects.
std::unique_ptr<CGroupedObject> Group(std::unique_ptr<CLabelObj> member) {
    std::vector<std::unique_ptr<CLabelObj>> members;
    members.push_back(std::move(member));
    members.push_back(Box({288, -288, 576, -576}));
    auto group = std::make_unique<CGroupedObject>();
    EXPECT_TRUE(group->Create(std::move(members), nullptr));
    return group;
}

// The references point at locals of ScanCodes(), so a build function may change them but must not
// keep them.
struct ScanSetup {
    CQVDLabel& label;
    RefDevice& ref;
    PrintOptions& options;
};

// The codes are listed in the order in which the scan reports them, with the blank label last
// because it is known only once the objects have been checked.
struct ScanCase {
    const char* what;
    std::function<void(ScanSetup&)> build;
    std::vector<int> codes;
};

// The problem codes of the one label a scan of one instance finds.
std::vector<int> ScanCodes(const std::function<void(ScanSetup&)>& build, bool forPrint = false) {
    CQVDLabel label;
    SetGrid(label, 1, 1);
    RefDevice ref = Printer();
    PrintOptions options = Options(1);
    ScanSetup setup{label, ref, options};
    // The label, printer and options start out plain, and the build function changes them before
    // the scan reads them.
    build(setup);
    std::unique_ptr<ScanLabelInfo> info;
    // Scan() hands its report to this pointer, so info must stay alive until the call returns.
    options.scanResult = &info;
    EXPECT_TRUE(label.Scan(options, ref, forPrint));
    std::vector<int> codes;
    if (!info || info->GetNumPages() != 1) {
        // An empty list is also the right answer for a label without problems, so a missing report
        // has to fail explicitly and not just return no codes.
        ADD_FAILURE() << "expected one scanned page";
        return codes;
    }
    for (ScanError* e : info->GetErrors(0))
        codes.push_back(e->GetErrCode());
    return codes;
}

const std::vector<ScanCase>& Cases() {
    static const std::vector<ScanCase> cases = {
        {"a text with data", [](ScanSetup& s) { s.label.AddObject(SmallText(), Constant("A-100")); }, {}},
        {"a rectangle inside its label",
         [](ScanSetup& s) {
             // A label is 5760 units wide and 2880 high, with y running downwards as negative
             // values. This box keeps clear of all four edges.
             s.label.AddObject(Box({288, -288, 1440, -1440}));
         },
         {}},
        {"a rectangle past the label's left edge",
         [](ScanSetup& s) {
             s.label.AddObject(Box({-720, -288, 720, -1008}));
         },
         {kScanClipped}},
        {"a rectangle past the label's bottom edge",
         [](ScanSetup& s) {
             // The bottom edge lies at -2890, just 10 units below the label, so even a small
             // overhang counts as clipped.
             s.label.AddObject(Box({288, -2000, 1000, kLabelH * -1 - 10}));
         },
         {kScanClipped}},
        {"a rectangle in the printer's unprintable band",
         [](ScanSetup& s) {
             // The box is within the label, but the printer cannot reach the outer 360 units of
             // the paper, and the box begins right at the corner.
             s.ref.printableMarginsTw = QMarginsF(360, 360, 360, 360);
             s.label.AddObject(Box({0, 0, 720, -720}));
         },
         {kScanClipped}},
        {"the paper's right band is the top of a landscape page",
         [](ScanSetup& s) {
             s.ref.printableMarginsTw = QMarginsF(0, 0, 720, 0);
             // With orientation 1 the top of the page runs along the paper's right side. The box
             // starts 288 units below the top, inside the 720-unit band, so it is clipped there.
             s.options.orientation = 1;
             s.label.AddObject(Box({1440, -288, 2880, -1440}));
         },
         {kScanClipped}},
        {"the paper's right band on a portrait page misses a box on the left",
         [](ScanSetup& s) {
             s.ref.printableMarginsTw = QMarginsF(0, 0, 720, 0);
             // This is the same box and band as in the case before, but upright: the box ends at
             // 2880 and the band lies at the far right of the paper, so they do not meet.
             s.label.AddObject(Box({1440, -288, 2880, -1440}));
         },
         {}},
        {"a picture that cannot be read",
         [](ScanSetup& s) {
             // An object that cannot be printed does not count as content. With nothing else on
             // the label, the blank label is reported as well as the cause.
             auto image = std::make_unique<UnreadableImage>();
             image->SetBoundingBox({288, -288, 1440, -1440});
             s.label.AddObject(std::move(image), Constant("/no/such/picture.png"));
         },
         {kScanInvalidPicture, kScanBlankLabel}},
        {"a picture with no path and nothing embedded",
         [](ScanSetup& s) {
             // A missing path is reported as an empty object, not as an unreadable picture, and
             // this case uses the real image class.
             auto image = std::make_unique<CImage>();
             image->SetBoundingBox({288, -288, 1440, -1440});
             s.label.AddObject(std::move(image), Constant(QString()));
         },
         {kScanEmptyObject, kScanBlankLabel}},
        {"bar-code data the symbology rejects",
         [](ScanSetup& s) { s.label.AddObject(Code39(false), Constant("abc")); },
         {kScanInvalidBarCode, kScanBlankLabel}},
        {"a bar code narrower than readable",
         [](ScanSetup& s) {
             // 0.1 mm is about 3.9 mils. The symbol still prints, only poorly, so the label is not
             // blank.
             s.label.AddObject(Code39(true, {0.1, true}), Constant("ABC"));
         },
         {kScanUnreadableBarCode}},
        {"a bar code whose bars stray from whole dots",
         [](ScanSetup& s) {
             // 0.5 mm, about 19.7 mils, is wide enough. Bars off the printer's dots alone are
             // enough to give the same code.
             s.label.AddObject(Code39(true, {0.5, false}), Constant("ABC"));
         },
         {kScanUnreadableBarCode}},
        {"a higher minimum readable width",
         [](ScanSetup& s) {
             s.options.minReadableResolution = 15; // 0.3 mm is about 11.8 mils
             s.label.AddObject(Code39(true), Constant("ABC"));
         },
         {kScanUnreadableBarCode}},
        {"an empty text",
         [](ScanSetup& s) { s.label.AddObject(SmallText(), Constant(QString())); },
         {kScanEmptyObject, kScanBlankLabel}},
        {"an empty bar code",
         [](ScanSetup& s) {
             // The preference decides whether an empty bar code is a problem. The next case turns
             // it on, which removes the empty object problem but leaves the label blank, since no
             // symbol appears either way.
             s.label.GetPreferences()->SetPrintEmptyBarCodes(false);
             s.label.AddObject(Code39(true), Constant(QString()));
         },
         {kScanEmptyObject, kScanBlankLabel}},
        {"an empty bar code the label prints empty",
         [](ScanSetup& s) {
             s.label.GetPreferences()->SetPrintEmptyBarCodes(true);
             s.label.AddObject(Code39(true), Constant(QString()));
         },
         {kScanBlankLabel}},
        {"a label with nothing on it", [](ScanSetup&) {}, {kScanBlankLabel}},
        {"an object of another label only",
         [](ScanSetup& s) {
             // This replaces the grid of one cell with two. The single instance takes the first
             // cell, while the text belongs to the second.
             SetGrid(s.label, 2, 1);
             s.label.AddObject(SmallText({1, 0}), Constant("X"));
         },
         {kScanBlankLabel}},
        {"a formula that divides by zero",
         [](ScanSetup& s) {
             // A failed formula gives an empty value, so one object reports two problems: the
             // empty object first, then the formula that caused it.
             auto formula = std::make_unique<CFormulaDS>();
             formula->SetExpression(QStringLiteral("1/0"));
             s.label.AddObject(SmallText(), std::move(formula));
         },
         {kScanEmptyObject, kScanInvalidFormula, kScanBlankLabel}},
        {"a rich text that does not fit",
         [](ScanSetup& s) {
             auto rich = std::make_unique<UnfitRichText>();
             rich->SetBoundingBox({288, -288, 1440, -1440});
             s.label.AddObject(std::move(rich), Constant(QStringLiteral("\\b Bold\\b0")));
         },
         {kScanRichText, kScanBlankLabel}},
        {"a clipped rectangle hidden at print",
         [](ScanSetup& s) {
             // An object left out of the print is not checked for clipping and does not count as
             // content, so the blank label is the one problem left. The annotation and inactive
             // layer cases follow the same rule.
             auto box = Box({-720, -288, 720, -1008});
             box->SetHideAtPrint(true);
             s.label.AddObject(std::move(box));
         },
         {kScanBlankLabel}},
        {"a clipped rectangle marking an annotation",
         [](ScanSetup& s) {
             auto box = Box({-720, -288, 720, -1008});
             box->SetAnnotation(true);
             s.label.AddObject(std::move(box));
         },
         {kScanBlankLabel}},
        {"a clipped rectangle on an inactive layer",
         [](ScanSetup& s) {
             const int layer = s.label.GetLayers().AddLayer();
             // The layer has to be switched off explicitly here, and the box joins it before it is
             // added to the label.
             s.label.GetLayers().ActivateLayer(layer, false);
             auto box = Box({-720, -288, 720, -1008});
             box->SetLayerID(layer);
             s.label.AddObject(std::move(box));
         },
         {kScanBlankLabel}},
        {"a clipped rectangle in a group",
         [](ScanSetup& s) {
             // A group is checked through its members, and the overhang of one of them is reported
             // once.
             s.label.AddObject(Group(Box({-720, -288, 720, -1008})), 0);
         },
         {kScanClipped}},
        {"a clipped rectangle in a group hidden at print",
         [](ScanSetup& s) {
             auto group = Group(Box({-720, -288, 720, -1008}));
             // The flag is set on the group alone and must cover its members too.
             group->SetHideAtPrint(true);
             s.label.AddObject(std::move(group), 0);
         },
         {kScanBlankLabel}},
        {"a clipped rectangle switched invisible still prints",
         [](ScanSetup& s) {
             auto box = Box({-720, -288, 720, -1008});
             // Visibility does not take an object out of the print, unlike SetHideAtPrint(), so
             // the clipping is still reported.
             box->SetVisible(false);
             s.label.AddObject(std::move(box));
         },
         {kScanClipped}},
    };
    return cases;
}

} // namespace

TEST(LabelScan, EachProblemCode) {
    // The lists are compared whole, so an extra problem fails a case just as a missing one does.
    for (const ScanCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScanCodes(c.build), c.codes);
    }
}

TEST(LabelScan, RunTimeClassFollowsTheCode) {
    // One label with a problem of every object code, checked for the class the report casts to.
    CQVDLabel label;
    SetGrid(label, 1, 1);
    // The clipped box and the low-resolution bar code further down still print, so this label is
    // not blank despite its other failures.
    label.AddObject(Box({-720, -288, 720, -1008}));
    auto image = std::make_unique<UnreadableImage>();
    image->SetBoundingBox({288, -288, 1440, -1440});
    label.AddObject(std::move(image), Constant("/no/such/picture.png"));
    label.AddObject(Code39(false), Constant("abc"));
    label.AddObject(Code39(true, {0.1, true}), Constant("ABC"));
    label.AddObject(SmallText(), Constant(QString()));
    auto formula = std::make_unique<CFormulaDS>();
    formula->SetExpression(QStringLiteral("1/0"));
    label.AddObject(SmallText(), std::move(formula));
    label.AddObject(std::make_unique<UnfitRichText>(), Constant(QStringLiteral("x")));

    std::unique_ptr<ScanLabelInfo> info;
    PrintOptions options = Options(1);
    options.scanResult = &info;
    ASSERT_TRUE(label.Scan(options, Printer(), false));
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->HasErrors());
    std::vector<int> seen;
    for (ScanError* e : info->GetErrors(0)) {
        seen.push_back(e->GetErrCode());
        switch (e->GetErrCode()) {
        case kScanInvalidBarCode:
            // The cast is asserted first, because the next line uses its result without a check.
            ASSERT_NE(dynamic_cast<ScanInvalidBarCodeError*>(e), nullptr);
            EXPECT_EQ(dynamic_cast<ScanInvalidBarCodeError*>(e)->GetDataSpecCode(), 42);
            break;
        case kScanUnreadableBarCode:
            ASSERT_NE(dynamic_cast<ScanLowResBarCodeError*>(e), nullptr);
            EXPECT_DOUBLE_EQ(dynamic_cast<ScanLowResBarCodeError*>(e)->GetResolution(), 0.1);
            break;
        case kScanInvalidFormula:
            ASSERT_NE(dynamic_cast<ScanInvalidFormulaError*>(e), nullptr);
            // The error carries the reason found while evaluating, not just the fact that the
            // formula failed.
            EXPECT_EQ(dynamic_cast<ScanInvalidFormulaError*>(e)->GetSyntaxErrCode(), qvd::formula::kDivisionByZero);
            break;
        case kScanBlankLabel:
            // The class must match exactly. A blank label concerns no single object, so an object
            // error would be wrong here.
            EXPECT_TRUE(fw::IsExactly<ScanError>(e));
            break;
        default:
            EXPECT_TRUE(fw::IsExactly<ScanObjError>(e)) << e->GetErrCode();
        }
    }
    // The problems arrive object by object, so they are sorted to compare them by code. The empty
    // object code appears twice: once for the empty text and once for the failed formula.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{kScanClipped, kScanInvalidPicture, kScanInvalidBarCode, kScanUnreadableBarCode,
                                      kScanEmptyObject, kScanEmptyObject, kScanInvalidFormula, kScanRichText}));
    const std::vector<int> counts = info->CountByCode();
    EXPECT_EQ(counts[kScanEmptyObject], 2);
    EXPECT_EQ(counts[kScanBlankLabel], 0);
}

TEST(LabelScan, ObjectErrorNamesTheObjectAndItsLabel) {
    CQVDLabel label;
    SetGrid(label, 2, 2);
    auto bc = Code39(false);
    // Cells count from 0 here and from 1 in the report, so cell (1, 1) is reported as row 2,
    // column 2.
    bc->SetLabel({1, 1});
    bc->SetPreamble(QStringLiteral("<"));
    bc->SetPostamble(QStringLiteral(">"));
    // The label takes over the bar code below, but the pointer still reaches it to read what it
    // was asked.
    CheckedCode39* raw = bc.get();
    const int id = label.AddObject(std::move(bc), Constant("abc", QStringLiteral("Part")));
    std::unique_ptr<ScanLabelInfo> info;
    PrintOptions options = Options(4);
    options.scanResult = &info;
    ASSERT_TRUE(label.Scan(options, Printer(), false));
    ASSERT_TRUE(info);
    // The page also holds blank label errors, so the bar code's own error has to be searched for.
    // The errors belong to info and are valid as long as it is.
    const auto errors = info->GetErrors(0);
    const auto it =
        std::find_if(errors.begin(), errors.end(), [](ScanError* e) { return e->GetErrCode() == kScanInvalidBarCode; });
    ASSERT_NE(it, errors.end());
    const auto* e = dynamic_cast<ScanObjError*>(*it);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetLabelRow(), 2); // counted from 1, as the report prints them
    EXPECT_EQ(e->GetLabelCol(), 2);
    EXPECT_EQ(e->GetObjName(), QStringLiteral("Part"));
    EXPECT_EQ(e->GetObjType(), 0x0300);
    EXPECT_EQ(e->GetObjID(), id);
    // The reported data is the source's value alone, without the "<" and ">" that surround it in
    // the symbol.
    EXPECT_EQ(e->GetObjData(), QStringLiteral("abc"));
    // The check sees the whole symbol text.
    EXPECT_EQ(raw->checked, QStringLiteral("<abc>"));
    // Nothing prints on the page: the invalid bar code leaves its label blank too.
    EXPECT_EQ(info->CountByCode()[kScanBlankLabel], 4);
}

TEST(LabelScan, ResolutionIsJudgedAtThePrintersDpi) {
    CQVDLabel label;
    SetGrid(label, 1, 1);
    auto bc = Code39(true);
    CheckedCode39* raw = bc.get();
    label.AddObject(std::move(bc), Constant("ABC"));
    PrintOptions options = Options(1);
    // No scanResult is set here: a scan also works when nobody wants its report, and it still runs
    // the checks.
    ASSERT_TRUE(label.Scan(options, Printer(203), false));
    EXPECT_EQ(raw->askedDpi, 203);
}

TEST(LabelScan, ActionsApplyOnlyToAScanForPrint) {
    const auto clipped = [](ScanSetup& s) {
        // The action is set for both scans below, so the flag for a print scan is the only
        // difference between them. The ignored box still prints, which is why the second scan
        // finds no blank label either.
        s.options.actions[kScanClipped] = kActionIgnore;
        s.label.AddObject(Box({-720, -288, 720, -1008}));
    };
    // A scan for the scan dialog records everything; one for a print leaves out what is ignored.
    EXPECT_EQ(ScanCodes(clipped, false), std::vector<int>{kScanClipped});
    EXPECT_EQ(ScanCodes(clipped, true), std::vector<int>{});
}

TEST(LabelScan, ScanPagesFollowTheQuantity) {
    CQVDLabel label;
    SetGrid(label, 2, 1);
    label.AddObject(SmallText({0, 0}, 1), Constant("A"));
    std::unique_ptr<ScanLabelInfo> info;
    PrintOptions options = Options(5);
    options.scanResult = &info;
    ASSERT_TRUE(label.Scan(options, Printer(), false));
    ASSERT_TRUE(info);
    // Five labels at two to a page need three pages, the last one half filled. Pages without
    // problems are counted too.
    EXPECT_EQ(info->GetNumPages(), 3);
    EXPECT_FALSE(info->HasErrors());
    // Asking for a page beyond the last one gives an empty list.
    EXPECT_TRUE(info->GetErrors(7).empty());
}

TEST(LabelScan, ScanNeverWritesSerialNumbersBack) {
    CQVDLabel label;
    SetGrid(label, 1, 1);
    auto serial = Serial(7);
    CSerialNumber* raw = serial.get();
    label.AddObject(SmallText(), std::move(serial));
    std::unique_ptr<ScanLabelInfo> info;
    PrintOptions options = Options(3);
    options.scanResult = &info;
    // The scan is made as for a print, the case closest to real printing. Three printed labels
    // would have moved the start to 10, but a scan has to leave it at 7.
    ASSERT_TRUE(label.Scan(options, Printer(), true));
    EXPECT_EQ(raw->start, 7);
}
