// The Preferences sheet through the modal hook: a full record through every page and back, every control
// reaching its field, Defaults, and the ranges of the values the program divides by.

#include "tests/prefs/PrefsTestFixture.h"

#include "app/controls/CCheckedList.h"
#include "app/preferences/CBarCodePage.h"
#include "app/preferences/CLblDesignPage.h"
#include "app/preferences/CMousePage.h"
#include "app/preferences/COtherPage.h"
#include "app/preferences/CPointerToolPage.h"
#include "app/preferences/CPrefSheet.h"
#include "app/preferences/CPrintingPage.h"
#include "app/preferences/CRulersGuidesPage.h"
#include "app/preferences/CUserInformationPage.h"
#include "framework/ids.h"
#include "framework/testing/modal_script.h"
#include "inkmark/TUserProfile.h"

#include <functional>

namespace {

using fw::test::DialogDriver;
using fw::test::ModalScript;

// Every field the sheet shows set away from its default (the Label Design page always stores 0 in reserved1).
TPreferences FullRecord() {
    TPreferences p;
    p.reserved1 = 0;
    p.replicationColor = fw::RGB(10, 20, 30);
    p.printRowsFirst = 0;
    p.fullPageDesign = 0;
    p.showNonPrintableArea = 0;
    p.centerLabel = 0;
    p.showFilteredOnly = 1;
    // Bits 0, 2, 6 and 8, the same entries that EveryControlReachesItsField ticks in the list of
    // kinds.
    p.selectionFilter = 1 | 4 | 64 | 256;
    p.selectIntersecting = 0;
    // Lengths are stored in twips, 1440 to the inch: 144 is shown as 0.1. In the same way 360
    // below is 0.25, 720 is 0.5 and 1440 is 1.
    p.lineSelectTolerance = 144;
    p.selectGuidesFirst = 0;
    p.keyboardStepX = 12;
    p.keyboardStepY = 34;
    p.blackCursor = 0;
    p.altSpaceRightButton = 0;
    p.barSpaceErrorPercent = 23;
    p.minReadableResolution = 7;
    p.fitBarCodeData = 0;
    p.ignorePlesseyLength = 1;
    p.showQuietZones = 1;
    p.printEmptyBarCodes = 0;
    p.units = kUnitMillimetres;
    p.guidesFromHorizontalRuler = 0;
    p.guideSnapDistance = 360;
    p.overridePaperSize = 0;
    p.usePrinterCopies = 0;
    p.simulateColor = 1;
    p.usePclCommands = 1;
    p.optimizeForRaster = 0;
    p.ditherPictures = 0;
    p.topOffset = 720;
    p.sideOffset = 1440;
    // One action for each combo box of the Printing page, in the order of kActionCombos.
    p.printSummaryActions = {0, 1, 2, 3, 3, 2, 1, 0};
    p.viewerPath = QStringLiteral("/usr/bin/evince");
    p.autoSaveMinutes = 15;
    p.maxPictureCompression = 0;
    p.rotationSnapDegrees = 15;
    p.zoomStepPercent = 25;
    p.autoScrollMs = 120;
    p.showWelcomeScreen = 0;
    p.loadTemplateDefaults = 1;
    p.revertToPointer = 0;
    p.enableWizards = 0;
    p.autoSearchDatabase = 0;
    return p;
}

class PrefSheetTest : public prefstest::PrefsFixture {
protected:
    // Runs the sheet loaded from `from` with the handler; on OK the sheet is saved into `into`.
    int Run(const TPreferences& from, TPreferences& into, const std::function<int(CPrefSheet&)>& handler) {
        // Each run makes its own sheet, so no page state carries over from one run to the next;
        // only the records passed in do.
        CPrefSheet sheet(CPrefSheet::kStrCaption, nullptr, 0);
        sheet.GeneralPage().spellChecker = nullptr;
        sheet.LoadPreferences(from);
        ModalScript script;
        // The handler plays the user while DoModal runs. It gets the sheet itself, to reach its
        // pages, and what it returns becomes the result of the dialog.
        script.On<CPrefSheet>([&](DialogDriver&) { return handler(sheet); });
        const int result = sheet.DoModal();
        // Any result but OK leaves the target record untouched, which the range test relies on
        // after Cancel.
        if (result == fw::IDOK) sheet.SavePreferences(into);
        return result;
    }
    // Activates the page before driving it. Tests keep the returned driver and go on reading its
    // controls after another page has been shown.
    static DialogDriver Show(CPrefSheet& sheet, int page) {
        sheet.SetActivePage(page);
        return DialogDriver(sheet.GetPage(page));
    }
    static int Ok(CPrefSheet& sheet) { return DialogDriver(sheet).Press(fw::IDOK); }
};

TEST_F(PrefSheetTest, AFullRecordRoundTripsThroughEveryPage) {
    const TPreferences full = FullRecord();
    TPreferences saved;
    // Without OK the record would still hold its defaults and the comparison at the end would say
    // nothing, so the test stops here in that case.
    ASSERT_EQ(Run(full, saved,
                  [](CPrefSheet& sheet) {
                      // Showing every page puts each field through its control, so the comparison
                      // also covers the conversion to text and back, not just a copy of the
                      // record.
                      for (int i = 0; i < sheet.GetPageCount(); ++i)
                          sheet.SetActivePage(i);
                      // The controls show the record: lengths in inches, the unit by its entry.
                      DialogDriver pointer(sheet.PointerToolPage());
                      // 144 twips / 1440 = 0.1 inch, although the record's unit is millimetres.
                      EXPECT_EQ(pointer.Text(CPointerToolPage::IDC_TOLERANCE), "0.1");
                      EXPECT_EQ(pointer.Text(CPointerToolPage::IDC_TOLERANCE_UNIT), ""); // no document
                      DialogDriver printing(sheet.PrintingPage());
                      EXPECT_EQ(printing.Text(CPrintingPage::IDC_SIDE_OFFSET), "1");
                      EXPECT_EQ(printing.Text(CPrintingPage::IDC_VIEWER), "/usr/bin/evince");
                      EXPECT_EQ(DialogDriver(sheet.GeneralPage()).Text(COtherPage::IDC_ZOOM_STEP), "25");
                      return Ok(sheet);
                  }),
              fw::IDOK);
    EXPECT_TRUE(saved == full);
}

TEST_F(PrefSheetTest, EveryControlReachesItsField) {
    const TPreferences full = FullRecord();
    TPreferences saved;
    // Answers the colour dialog that the click on the replication colour opens. It has to outlive
    // the run, because the click happens inside the sheet's own modal script.
    ModalScript colours;
    colours.OnColor(full.replicationColor);
    // The sheet starts from the defaults while the expected record differs from them, so a control
    // that fails to reach its field leaves a default behind and shows up in the comparison.
    ASSERT_EQ(Run(TPreferences(), saved,
                  [&](CPrefSheet& sheet) {
                      DialogDriver design = Show(sheet, 0);
                      design.Click(CLblDesignPage::IDC_REPLICATION_COLOR);
                      // Several buttons here stand for the zero of their field: columns first
                      // gives printRowsFirst 0, a single label gives fullPageDesign 0 and top left
                      // gives centerLabel 0.
                      design.SetCheck(CLblDesignPage::IDC_COLUMNS_FIRST, 1);
                      design.SetCheck(CLblDesignPage::IDC_SINGLE_LABEL, 1);
                      design.SetCheck(CLblDesignPage::IDC_NON_PRINTABLE, 0);
                      design.SetCheck(CLblDesignPage::IDC_TOP_LEFT, 1);

                      DialogDriver pointer = Show(sheet, 1);
                      pointer.SetCheck(CPointerToolPage::IDC_FILTERED_ONLY, 1);
                      // Clears the ticks that came from the default filter, so that only the four
                      // set next remain.
                      pointer.Click(CPointerToolPage::IDC_DESELECT_ALL);
                      auto* kinds = sheet.PointerToolPage().findChild<CCheckedList*>();
                      // Item n of the list stands for bit n of the filter: 0, 2, 6 and 8 give 1 +
                      // 4 + 64 + 256 = 325.
                      for (const int item : {0, 2, 6, 8})
                          kinds->SetCheck(item, true);
                      pointer.SetCheck(CPointerToolPage::IDC_INTERSECTING, 0);
                      pointer.SetText(CPointerToolPage::IDC_TOLERANCE, "0.1");
                      pointer.SetCheck(CPointerToolPage::IDC_GUIDES_FIRST, 0);

                      DialogDriver mouse = Show(sheet, 2);
                      mouse.SetText(CMousePage::IDC_STEP_X, "12");
                      mouse.SetText(CMousePage::IDC_STEP_Y, "34");
                      mouse.SetCheck(CMousePage::IDC_ALT_SPACE, 0);

                      DialogDriver barCode = Show(sheet, 3);
                      barCode.SetText(CBarCodePage::IDC_MARGIN_OF_ERROR, "23");
                      barCode.SetText(CBarCodePage::IDC_MIN_RESOLUTION, "7");
                      barCode.SetCheck(CBarCodePage::IDC_FIT_DATA, 0);
                      barCode.SetCheck(CBarCodePage::IDC_IGNORE_PLESSEY, 1);
                      barCode.SetCheck(CBarCodePage::IDC_QUIET_ZONES, 1);
                      barCode.SetCheck(CBarCodePage::IDC_PRINT_EMPTY, 0);

                      DialogDriver rulers = Show(sheet, 4);
                      // Chosen by the value stored with the entry, so the test does not depend on
                      // the order or wording of the list.
                      rulers.SelectItemData(CRulersGuidesPage::IDC_UNITS, qlonglong(kUnitMillimetres));
                      rulers.SetCheck(CRulersGuidesPage::IDC_FROM_VERTICAL, 1);
                      // Still read as inches although millimetres were chosen just above: 0.25 *
                      // 1440 = 360 twips, the value in the full record.
                      rulers.SetText(CRulersGuidesPage::IDC_SNAP_DISTANCE, "0.25");

                      DialogDriver printing = Show(sheet, 5);
                      for (const int id : {CPrintingPage::IDC_OVERRIDE_PAPER, CPrintingPage::IDC_PRINTER_COPIES,
                                           CPrintingPage::IDC_OPTIMIZE_RASTER, CPrintingPage::IDC_DITHER})
                          printing.SetCheck(id, 0);
                      printing.SetCheck(CPrintingPage::IDC_SIMULATE_COLOR, 1);
                      printing.SetCheck(CPrintingPage::IDC_PCL_COMMANDS, 1);
                      // Also inches: 0.5 gives 720 twips, and 1 for the side offset gives 1440.
                      printing.SetText(CPrintingPage::IDC_TOP_OFFSET, "0.5");
                      printing.SetText(CPrintingPage::IDC_SIDE_OFFSET, "1");
                      // The combo boxes and the stored actions run in parallel, so a box wired to
                      // the wrong index would put its action in another place.
                      for (size_t i = 0; i < CPrintingPage::kActionCombos.size(); ++i)
                          printing.SelectItemData(CPrintingPage::kActionCombos[i],
                                                  qlonglong(full.printSummaryActions[i]));
                      printing.SetText(CPrintingPage::IDC_VIEWER, "/usr/bin/evince");

                      DialogDriver general = Show(sheet, 6);
                      general.SetText(COtherPage::IDC_AUTO_SAVE, "15");
                      general.SetText(COtherPage::IDC_ROTATION_SNAP, "15");
                      general.SetText(COtherPage::IDC_ZOOM_STEP, "25");
                      general.SetText(COtherPage::IDC_AUTO_SCROLL, "120");
                      for (const int id :
                           {COtherPage::IDC_MAX_COMPRESSION, COtherPage::IDC_WELCOME, COtherPage::IDC_REVERT_TO_POINTER,
                            COtherPage::IDC_WIZARDS, COtherPage::IDC_AUTO_SEARCH})
                          general.SetCheck(id, 0);
                      general.SetCheck(COtherPage::IDC_TEMPLATE_DEFAULTS, 1);
                      return Ok(sheet);
                  }),
              fw::IDOK);
    // The cursor colour's group is hidden: the field keeps the value it was loaded with.
    TPreferences expected = full;
    // This run was loaded with the default, 1, while the full record has 0.
    expected.blackCursor = 1;
    EXPECT_TRUE(saved == expected);
    // The comparison of whole records only says that something differs; these three name the field
    // and print both values.
    EXPECT_EQ(saved.selectionFilter, full.selectionFilter);
    EXPECT_EQ(saved.guideSnapDistance, full.guideSnapDistance);
    EXPECT_EQ(saved.printSummaryActions, full.printSummaryActions);
}

TEST_F(PrefSheetTest, AllKindsOfAnOpenFilterAreSavedAsTheListsBitsOnceShown) {
    TPreferences open;
    // All bits set, including those that have no entry in the list.
    open.selectionFilter = -1;
    TPreferences saved;
    // A page that was never shown has no controls to read, so the loaded filter passes through
    // unchanged.
    Run(open, saved, [](CPrefSheet& sheet) { return Ok(sheet); }); // the Pointer Tool page never shown
    EXPECT_EQ(saved.selectionFilter, -1);
    // The same record again, but now the page is shown and the filter is rebuilt from the ticks.
    // Only bits with an entry in the list can come back, so -1 turns into kAllKinds.
    Run(open, saved, [](CPrefSheet& sheet) {
        Show(sheet, 1);
        auto* kinds = sheet.PointerToolPage().findChild<CCheckedList*>();
        for (int i = 0; i < kinds->count(); ++i)
            EXPECT_TRUE(kinds->GetCheck(i)) << i;
        return Ok(sheet);
    });
    EXPECT_EQ(saved.selectionFilter, CPointerToolPage::kAllKinds);
}

TEST_F(PrefSheetTest, DefaultsResetEveryPageShownOrNotAndKeepTheStoredAuthor) {
    // Starts as the full record rather than the defaults, so the final comparison can hold only if
    // the sheet really wrote the defaults over it.
    TPreferences saved = FullRecord();
    ASSERT_EQ(Run(FullRecord(), saved,
                  [](CPrefSheet& sheet) {
                      DialogDriver user = Show(sheet, 7);
                      // Typed but not yet stored: Defaults has to bring back the name from the
                      // stored profile instead of blanking the field or keeping this text.
                      user.SetText(CUserInformationPage::IDC_NAME, "Someone Else");
                      DialogDriver mouse = Show(sheet, 2);
                      mouse.SetText(CMousePage::IDC_STEP_X, "77");
                      ModalScript answers;
                      // Answers the question that Defaults asks. It is nested in the script that
                      // runs the sheet and lasts until the handler returns.
                      answers.OnMessage(32807, fw::IDYES);
                      DialogDriver(sheet).Click(CPrefSheet::IDC_DEFAULTS);
                      // The drivers made before the click are read again here, which shows that
                      // pages already on display are refreshed in place.
                      EXPECT_EQ(mouse.Text(CMousePage::IDC_STEP_X), "5");
                      EXPECT_EQ(user.Text(CUserInformationPage::IDC_NAME), "Test User");
                      // The General page was never shown: it opens on the defaults.
                      EXPECT_EQ(Show(sheet, 6).Text(COtherPage::IDC_ZOOM_STEP), "40");
                      return Ok(sheet);
                  }),
              fw::IDOK);
    TPreferences defaults;
    // The Label Design page writes this zero on saving, so the plain defaults need it too before
    // they can be compared.
    defaults.reserved1 = 0;
    EXPECT_TRUE(saved == defaults);
    // Read afresh from storage after OK, to show that the name typed earlier did not get into the
    // profile either.
    Inkmark::TUserProfile stored;
    ASSERT_TRUE(stored.Load("ZRW"));
    EXPECT_EQ(stored.GetName(), "Test User");
}

TEST_F(PrefSheetTest, AnsweringNoToDefaultsKeepsWhatWasTyped) {
    TPreferences saved;
    Run(TPreferences(), saved, [](CPrefSheet& sheet) {
        DialogDriver mouse = Show(sheet, 2);
        // Differs from the default step of 5, so a reset despite the answer No would be noticed.
        mouse.SetText(CMousePage::IDC_STEP_X, "77");
        ModalScript answers;
        answers.OnMessage(32807, fw::IDNO);
        DialogDriver(sheet).Click(CPrefSheet::IDC_DEFAULTS);
        return Ok(sheet);
    });
    EXPECT_EQ(saved.keyboardStepX, 77);
}

// A value outside its range keeps the sheet open on its page with the framework's message; nothing is saved.
struct RangeCase {
    // Index of the page in the sheet, as SetActivePage takes it.
    int page;
    int control;
    // The text exactly as typed, so that the control's own parsing and range check are exercised.
    const char* typed;
};

// Takes Run, Show and Ok from the sheet's fixture and adds one RangeCase for each test.
class PrefSheetRangeTest : public PrefSheetTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(PrefSheetRangeTest, IsRefusedOnItsPage) {
    const RangeCase c = GetParam();
    TPreferences saved;
    const TPreferences before = saved;
    const int result = Run(TPreferences(), saved, [&c](CPrefSheet& sheet) -> int {
        Show(sheet, c.page).SetText(c.control, QString::fromLatin1(c.typed));
        Show(sheet, 0); // OK is pressed from another page
        try {
            // Pressing OK throws StillOpen when the sheet stays open. Coming back normally means
            // the value was accepted, which the next line reports as a failure.
            Ok(sheet);
            ADD_FAILURE() << "the sheet took " << c.typed;
        } catch (const fw::test::StillOpen& open) {
            EXPECT_EQ(open.messages().size(), 1u);
            // A failed EXPECT does not end the test, so the list is checked again before its first
            // entry is read.
            if (!open.messages().empty()) EXPECT_EQ(open.messages()[0].id, fw::AFX_IDP_PARSE_INT_RANGE);
        }
        // The sheet was on page 0 when OK was pressed, so it has to return to the page with the
        // bad value by itself.
        EXPECT_EQ(sheet.GetActiveIndex(), c.page);
        // The refused OK left the sheet open. Cancel ends it, so Run returns IDCANCEL and skips
        // the save.
        return DialogDriver(sheet).Press(fw::IDCANCEL);
    });
    EXPECT_EQ(result, fw::IDCANCEL);
    EXPECT_TRUE(saved == before);
}

// Four cases try zero, just below the smallest step or divisor of 1, and two try values that are
// too large. 5000000 minutes would be 300000000000 milliseconds, far more than a 32-bit integer
// holds.
INSTANTIATE_TEST_SUITE_P(DividedAndStepValues, PrefSheetRangeTest,
                         ::testing::Values(RangeCase{6, COtherPage::IDC_ROTATION_SNAP, "0"},
                                           RangeCase{6, COtherPage::IDC_ZOOM_STEP, "0"},
                                           RangeCase{6, COtherPage::IDC_AUTO_SCROLL, "0"},
                                           RangeCase{6, COtherPage::IDC_AUTO_SAVE, "5000000"},
                                           RangeCase{2, CMousePage::IDC_STEP_X, "0"},
                                           RangeCase{2, CMousePage::IDC_STEP_Y, "10000"}));

} // namespace
