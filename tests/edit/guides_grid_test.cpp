// Options menu: the guide and grid commands, Grid Settings, Place Guides and the Stepping Guide dialog, as a
// user works them in the running program.

#include "tests/support/ProgramTest.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/helpers/Units.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "framework/testing/modal_script.h"
#include "framework/ui/commands/router.h"
#include "framework/ui/docview/child_frame.h"
#include "view/CChildFrame.h"
#include "view/CQuorviID32View.h"
#include "view/guides/CGridSettingsDlg.h"
#include "view/guides/CPlaceGuidesDlg.h"
#include "view/guides/CStepGuideDlg.h"
#include "view/guides/TGuide.h"
#include "view/rulers/CRulerView.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Command ids handed to the router through Run. Each must stay equal to the id the program uses
// for that command, or a test works a different command or none.
constexpr int kCmdSnapToGuides = 38828;
constexpr int kCmdLockGuides = 38829;
constexpr int kCmdClearGuides = 38830;
constexpr int kCmdPlaceGuides = 38831;
constexpr int kCmdGuideStepping = 38834;
constexpr int kCmdSnapToGrid = 38835;
constexpr int kCmdDisplayGrid = 38836;
constexpr int kCmdGridSettings = 38837;
// Ids of the messages that a ModalScript answers with OK while the dialog that raised them is
// still up.
constexpr unsigned kMsgGridPositive = 57682;
constexpr unsigned kMsgGridFrequencyRange = 91031;
constexpr unsigned kMsgGuidesCapped = 91030;

// Flattens the guides to pairs of (vertical, position) in the document's own order, so a
// comparison checks the order of creation as well as the places. Positions are in twips, 1440 to
// the inch, and horizontal guides count downwards as negatives: one inch below the top edge is
// {false, -1440}.
std::vector<std::pair<bool, int>> GuidePositions(const CQuorviID32Doc& doc) {
    std::vector<std::pair<bool, int>> positions;
    for (const TGuide* guide : doc.GetGuides())
        positions.emplace_back(guide->vertical, guide->position);
    return positions;
}

class GuidesGridTest : public testsupport::ProgramTest {
protected:
    // Gives false when the program doesn't start or the active child holds no CQuorviID32View.
    // view_ and doc_ may then be null, so each test asserts the result before it touches them.
    bool Start() {
        if (!StartProgram()) return false;
        view_ = dynamic_cast<CQuorviID32View*>(CMainFrame::Instance()->MDIGetActive()->GetActiveView());
        doc_ = view_ ? view_->GetDocument() : nullptr;
        if (!doc_) return false;
        // 4 by 3 inches, that is 5760 by 4320 twips. The tests that cap the number of guides count
        // on these edges.
        doc_->GetLabel().GetLayout().SetLabelSize(4 * 1440, 3 * 1440);
        doc_->ClearGuides();
        // Comes last, so that the setup above can't pass for a change made by the command under
        // test.
        doc_->SetModifiedFlag(false);
        return true;
    }
    // The router's result doubles as the check whether a command is offered: the tests expect
    // false for one that is refused in the present state.
    bool Run(int id) { return fw::CommandRouter::Instance().Execute(id); }

    CQuorviID32View* view_ = nullptr;
    CQuorviID32Doc* doc_ = nullptr;
};

// Each command is compared with the flag's value just before it ran, so the test doesn't depend on
// the defaults. The flags are not put back: the Clear Guides part below runs with guide locking
// and the others already flipped.
TEST_F(GuidesGridTest, ToggleCommandsFlipTheirFlagAndMarkTheDocumentModified) {
    ASSERT_TRUE(Start());
    struct Case {
        int command;
        std::function<bool(CQuorviID32Doc&)> flag;
    };
    const Case cases[] = {
        {kCmdSnapToGuides, [](CQuorviID32Doc& d) { return d.GetSnapToGuides(); }},
        {kCmdLockGuides, [](CQuorviID32Doc& d) { return d.GetLockGuides(); }},
        {kCmdSnapToGrid, [](CQuorviID32Doc& d) { return d.GetGrid().snap; }},
        {kCmdDisplayGrid, [](CQuorviID32Doc& d) { return d.GetGrid().display; }},
        {kCmdGuideStepping, [](CQuorviID32Doc& d) { return d.GetGuidePlacementMode() == 1; }},
    };
    for (const Case& c : cases) {
        const bool before = c.flag(*doc_);
        // Reset in each pass, otherwise the first toggle would leave the document modified and
        // hide a later one that fails to mark it.
        doc_->SetModifiedFlag(false);
        ASSERT_TRUE(Run(c.command)) << c.command;
        EXPECT_NE(c.flag(*doc_), before) << c.command;
        EXPECT_TRUE(doc_->IsModified()) << c.command;
    }

    // Clear Guides is offered only while there are guides.
    EXPECT_FALSE(Run(kCmdClearGuides));
    // One guide is enough to make the command available. Adding it is not what is being tested, so
    // the modified flag is cleared again before the command runs.
    doc_->AddVerticalGuide(1.0f);
    doc_->SetModifiedFlag(false);
    ASSERT_TRUE(Run(kCmdClearGuides));
    EXPECT_TRUE(doc_->GetGuides().isEmpty());
    EXPECT_TRUE(doc_->IsModified());

    // A document opened with its printing password keeps its guides and snapping as they are.
    doc_->SetRestrictedAccess(true);
    const bool snap = doc_->GetSnapToGuides();
    EXPECT_FALSE(Run(kCmdSnapToGuides));
    EXPECT_EQ(doc_->GetSnapToGuides(), snap);
    doc_->SetRestrictedAccess(false);
}

TEST_F(GuidesGridTest, GridSettingsRefusesZeroAndOutOfRangeValuesAndWritesTheGridInTheDocumentsUnit) {
    ASSERT_TRUE(Start());
    doc_->SetUnits(kUnitMillimetres);
    // A copy, not a reference, so the spacing can still be compared after the dialog has run.
    const TGrid before = doc_->GetGrid();
    {
        fw::test::ModalScript script;
        script.On<CGridSettingsDlg>([](fw::test::DialogDriver& d) {
            // Zero is the smallest value refused as not positive. The refusal must leave the
            // dialog open, so ForceEnd then closes it; without that the modal command would not
            // return to the test.
            d.SetText(CGridSettingsDlg::IDC_RESOLUTION_X, "0");
            d.Click(fw::IDOK);
            EXPECT_FALSE(d.IsEnded());
            d.ForceEnd(fw::IDCANCEL);
        });
        script.OnMessage(kMsgGridPositive, fw::IDOK);
        ASSERT_TRUE(Run(kCmdGridSettings));
    }
    EXPECT_EQ(doc_->GetGrid().GetSpacing(), before.GetSpacing());
    // The flag was last cleared in Start, before SetUnits, so this also requires that changing the
    // unit doesn't mark the document.
    EXPECT_FALSE(doc_->IsModified());

    fw::test::ModalScript script;
    script.On<CGridSettingsDlg>([](fw::test::DialogDriver& d) {
        EXPECT_EQ(d.Text(CGridSettingsDlg::IDC_UNITS_X), QStringLiteral("mm"));
        // 101 and -2 lie on either side of the allowed range. Both are refused with the same
        // message, which the single OnMessage below answers each time.
        d.SetText(CGridSettingsDlg::IDC_FREQUENCY_Y, "101");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.SetText(CGridSettingsDlg::IDC_FREQUENCY_Y, "-2");
        d.Click(fw::IDOK);
        EXPECT_FALSE(d.IsEnded());
        d.SetText(CGridSettingsDlg::IDC_FREQUENCY_X, "4");
        d.SetText(CGridSettingsDlg::IDC_FREQUENCY_Y, "2");
        // Typed in millimetres and stored in twips: 25.4 mm is one inch, 1440, and 12.7 mm is half
        // an inch, 720. Different values for X and Y show up any mix-up of the two axes.
        d.SetText(CGridSettingsDlg::IDC_RESOLUTION_X, "25.4");
        d.SetText(CGridSettingsDlg::IDC_RESOLUTION_Y, "12.7");
        d.SetCheck(CGridSettingsDlg::IDC_CROSS_HAIRS, 1);
        // A colour from the chooser that is in no list keeps the typed values and goes into the grid.
        d.Click(CGridSettingsDlg::IDC_MORE_COLOURS);
        EXPECT_EQ(d.Text(CGridSettingsDlg::IDC_RESOLUTION_X), QStringLiteral("25.4"));
        d.Click(fw::IDOK);
    });
    // The answers for the colour chooser and the message have to be in place before Run, because
    // the whole dialog is worked inside that call.
    script.OnColor(fw::RGB(1, 2, 3));
    script.OnMessage(kMsgGridFrequencyRange, fw::IDOK);
    ASSERT_TRUE(Run(kCmdGridSettings));
    EXPECT_EQ(doc_->GetGrid().GetSpacing(), QSize(1440, 720));
    EXPECT_EQ(doc_->GetGrid().GetFrequency(), QSize(4, 2));
    EXPECT_EQ(doc_->GetGrid().style, TGrid::kCrossHairs);
    EXPECT_EQ(doc_->GetGrid().colour, fw::RGB(1, 2, 3));
    EXPECT_TRUE(doc_->IsModified());
}

TEST_F(GuidesGridTest, PlaceGuidesShowsSeparationInTheUnitClearsFirstAndCapsRowsAtTheLabelEdge) {
    ASSERT_TRUE(Start());
    doc_->SetUnits(kUnitMillimetres);
    // A guide at 3.5 inches, 5040 twips, where none of the new ones falls. Its absence from the
    // final list proves that clearing came first.
    doc_->AddVerticalGuide(3.5f);
    fw::test::ModalScript script;
    script.On<CPlaceGuidesDlg>([](fw::test::DialogDriver& d) {
        // Compared as exact text: two inches are 50.8 mm, yet the box is expected to read 50.79.
        EXPECT_EQ(d.Text(CPlaceGuidesDlg::IDC_H_SEPARATION), QStringLiteral("50.79"));
        d.SetCheck(CPlaceGuidesDlg::IDC_CLEAR_FIRST, 1);
        // Two horizontal guides, 25.4 mm apart from 25.4 mm; ten vertical ones 50.8 mm apart on a
        // 4-inch-wide label: only 0, 2 and 4 inches fit.
        d.SetText(CPlaceGuidesDlg::IDC_H_COUNT, "2");
        d.SetText(CPlaceGuidesDlg::IDC_H_SEPARATION, "25.4");
        d.SetText(CPlaceGuidesDlg::IDC_H_START, "25.4");
        // Vertical start and separation are left as the dialog offers them. The expected result
        // needs 0 and 2880 twips there: 0, 2880 and 5760 fit the 5760 wide label, while the fourth
        // at 8640 does not, so seven of the ten are dropped.
        d.SetText(CPlaceGuidesDlg::IDC_V_COUNT, "10");
        d.Click(fw::IDOK);
    });
    script.OnMessage(kMsgGuidesCapped, fw::IDOK);
    ASSERT_TRUE(Run(kCmdPlaceGuides));
    EXPECT_EQ(GuidePositions(*doc_), (std::vector<std::pair<bool, int>>{
                                         {false, -1440}, {false, -2880}, {true, 0}, {true, 2880}, {true, 5760}}));
    EXPECT_TRUE(doc_->IsModified());

    // Clearing with nothing to place removes every guide.
    fw::test::ModalScript clear;
    // The earlier script is still in scope and would place guides again, so the empty list below
    // also depends on this newer one answering the dialog.
    clear.On<CPlaceGuidesDlg>([](fw::test::DialogDriver& d) {
        d.SetCheck(CPlaceGuidesDlg::IDC_CLEAR_FIRST, 1);
        d.Click(fw::IDOK);
    });
    ASSERT_TRUE(Run(kCmdPlaceGuides));
    EXPECT_TRUE(doc_->GetGuides().isEmpty());
}

TEST_F(GuidesGridTest, SteppingGuidesFollowTheDroppedGuideAndCancelLeavesItAlone) {
    ASSERT_TRUE(Start());
    // The pointer is used again after the cancelled dialog, so cancelling must leave this very
    // guide in the document.
    TGuide* dropped = doc_->AddHorizontalGuide(1.0f);
    {
        fw::test::ModalScript script;
        script.On<CStepGuideDlg>([](fw::test::DialogDriver& d) { d.Click(fw::IDCANCEL); });
        view_->StepGuidesFrom(*dropped);
    }
    EXPECT_EQ(doc_->GetGuides().size(), 1);

    fw::test::ModalScript script;
    script.On<CStepGuideDlg>([](fw::test::DialogDriver& d) {
        d.SetText(CStepGuideDlg::IDC_COUNT, "3");
        // No unit is set in this test, so it relies on inches: 0.5 is 720 twips. Three steps from
        // -1440 give -2160, -2880 and -3600, and the dropped guide itself stays first in the list.
        d.SetText(CStepGuideDlg::IDC_SEPARATION, "0.5");
        d.Click(fw::IDOK);
    });
    view_->StepGuidesFrom(*dropped);
    EXPECT_EQ(GuidePositions(*doc_),
              (std::vector<std::pair<bool, int>>{{false, -1440}, {false, -2160}, {false, -2880}, {false, -3600}}));

    // On a 3-inch-high label only 2.75 and 3 inches fit of five more from 2.5 inches: the count is capped.
    fw::test::ModalScript capped;
    capped.On<CStepGuideDlg>([](fw::test::DialogDriver& d) {
        d.SetText(CStepGuideDlg::IDC_COUNT, "5");
        d.SetText(CStepGuideDlg::IDC_SEPARATION, "0.25");
        d.Click(fw::IDOK);
    });
    capped.OnMessage(kMsgGuidesCapped, fw::IDOK);
    // The last guide is the one at -3600, as the list above shows. Steps of 360 twips reach -3960
    // and -4320, the bottom edge; the next would be -4680. Four guides plus two make six.
    view_->StepGuidesFrom(*doc_->GetGuides().back());
    EXPECT_EQ(doc_->GetGuides().size(), 6);
}

// Delivers the event to the widget at once, without the queue. The changed button is the left one
// throughout, while buttons is the state after the event, hence NoButton for a release.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
    QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Follows one drag across two widgets: the press goes to a ruler, the moves and the release to the
// view. Six passes cover both rulers at three zooms.
TEST_F(GuidesGridTest, AGuidePulledFromEitherRulerLandsUnderTheMouseAtEveryZoom) {
    ASSERT_TRUE(Start());
    auto* frame = dynamic_cast<CChildFrame*>(CMainFrame::Instance()->MDIGetActive());
    ASSERT_NE(frame, nullptr);
    // Which ruler gives which guide is a preference.
    const bool verticalFromTop = GetPreferences()->guidesFromHorizontalRuler != 0;
    for (const float zoom : {0.5f, 1.0f, 2.0f}) {
        for (const bool fromTop : {true, false}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << (fromTop ? " top ruler" : " left ruler"));
            doc_->ClearGuides();
            doc_->SetModifiedFlag(false);
            // Zoom is written straight to the field, so the label is centred again before
            // labelOrigin is used below.
            view_->zoom = zoom;
            view_->CenterLabel();
            CRulerView* ruler = fromTop ? frame->GetHorzRuler() : frame->GetVertRuler();
            ASSERT_NE(ruler, nullptr);
            QTest::mousePress(ruler, Qt::LeftButton, Qt::NoModifier, fromTop ? QPoint(120, 8) : QPoint(8, 90));
            // The guide is in the document from the press on. The same count after the release
            // shows that the drop leaves no second one behind.
            ASSERT_EQ(doc_->GetGuides().size(), 1);
            const QPoint drop(173, 137);
            SendMouse(*view_, QEvent::MouseMove, (drop + QPoint(8, 8)) / 2, Qt::LeftButton);
            SendMouse(*view_, QEvent::MouseMove, drop, Qt::LeftButton);
            SendMouse(*view_, QEvent::MouseButtonRelease, drop, Qt::NoButton);
            // Carries out any deleteLater left over from the drag before the next pass starts.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            ASSERT_EQ(doc_->GetGuides().size(), 1);
            const TGuide& guide = *doc_->GetGuides().front();
            // With the preference set, the top ruler gives vertical guides and the left one
            // horizontal; with it unset, both comparisons turn round. Comparing the two flags
            // covers all four cases.
            EXPECT_EQ(guide.vertical, fromTop == verticalFromTop);
            // DeviceCoordinate doesn't take the scroll position into account, so it is subtracted
            // here, along the one axis the guide has, to get view coordinates comparable with the
            // mouse point.
            const int at = guide.DeviceCoordinate(view_->zoom, view_->labelOrigin) -
                           (guide.vertical ? view_->GetScrollPosition().x() : view_->GetScrollPosition().y());
            // One pixel of slack takes up the rounding between screen pixels and label units.
            EXPECT_NEAR(at, guide.vertical ? drop.x() : drop.y(), 1);
            EXPECT_TRUE(doc_->IsModified());
        }
    }
}

} // namespace
