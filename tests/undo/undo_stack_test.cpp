// The undo stack and the compound record: order, ownership hand-over (dropped records are discarded
// before they are deleted), the preferences records, the creation hook and the label rotation of undo.

#include "UndoSample.h"
#include "tests/support/LabelFingerprint.h"

#include "app/AppAccessors.h"
#include "app/settings/TPreferences.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/objects/CLabelObj.h"
#include "view/undo/TUndoMovePage.h"
#include "view/undo/TUndoMultiOp.h"
#include "view/undo/TUndoPrefs.h"
#include "view/undo/TUndoProps.h"
#include "view/undo/TUndoStack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A record that writes what happens to it into a log; what it "keeps" is a heap block that Discard
// frees, so a record dropped without Discard shows up in the sanitizer build as a leak.
class ProbeOp : public TUndoOp {
public:
    // The log is held by reference and written to even by the destructor, so each test declares
    // its Log before the stack or record that holds probes; locals are destroyed in reverse order.
    ProbeOp(Log& log, std::string name, bool prefs = false)
        : TUndoOp(QString::fromStdString(name)), log_(log), name_(std::move(name)), prefs_(prefs), kept_(new int(1)) {}
    ~ProbeOp() override { log_.push_back("delete " + name_); }
    // Frees the kept block as an undo that hands its content back would, and nulls the pointer so
    // that a later Discard deletes nothing a second time. The page width is noted as seen at this
    // moment.
    void Undo(CQVDLabel& label) override {
        log_.push_back("undo " + name_);
        seenPageWidth = label.GetPageSize().width();
        delete kept_; // handed over
        kept_ = nullptr;
    }
    void Discard() override {
        log_.push_back("discard " + name_);
        delete kept_;
        kept_ = nullptr;
    }
    bool IsPrefsOp() const override { return prefs_; }

    int seenPageWidth = 0;

private:
    Log& log_;
    std::string name_;
    bool prefs_;
    int* kept_;
};

TEST(UndoStack, EmptyStackIgnoresEveryOperation) {
    TUndoStack stack;
    stack.Push(nullptr);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetTop(), nullptr);
    EXPECT_EQ(stack.Pop(), nullptr);
    stack.DiscardTop();
    stack.DiscardFirstPrefsRecord();
    // UndoTop needs a document even when there is no record to run, so an empty one is passed.
    CQuorviID32Doc doc;
    stack.UndoTop(doc);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST(UndoStack, NewestFirstAndPopHandsTheRecordOver) {
    Log log;
    TUndoStack stack;
    stack.Push(std::make_unique<ProbeOp>(log, "a"));
    stack.Push(std::make_unique<ProbeOp>(log, "b"));
    EXPECT_EQ(stack.GetTop()->GetDescription(), "b");
    std::unique_ptr<TUndoOp> b = stack.Pop();
    EXPECT_EQ(b->GetDescription(), "b");
    EXPECT_EQ(stack.GetTop()->GetDescription(), "a");
    EXPECT_TRUE(log.empty()); // nothing was discarded or deleted on the way
    // After Pop the caller owns the record and must discard it before it is deleted. The one left
    // behind, "a", is discarded by the stack's destructor.
    b->Discard();
}

TEST(UndoStack, DroppingRecordsDiscardsThenDeletesThemNewestFirst) {
    const Log all{"discard c", "delete c", "discard b", "delete b", "discard a", "delete a"};
    struct Case {
        const char* name;
        // The owning pointer is passed by reference so that the destructor case can reset it,
        // which leaves the test's own pointer null.
        void (*drop)(std::unique_ptr<TUndoStack>&);
        Log expected;
    };
    const Case cases[] = {
        {"DiscardTop", [](std::unique_ptr<TUndoStack>& s) { s->DiscardTop(); }, {"discard c", "delete c"}},
        {"Clear", [](std::unique_ptr<TUndoStack>& s) { s->Clear(); }, all},
        {"Destructor", [](std::unique_ptr<TUndoStack>& s) { s.reset(); }, all},
    };
    for (const Case& c : cases) {
        Log log;
        auto stack = std::make_unique<TUndoStack>();
        for (const char* name : {"a", "b", "c"})
            stack->Push(std::make_unique<ProbeOp>(log, name));
        c.drop(stack);
        EXPECT_EQ(log, c.expected) << c.name;
        // After DiscardTop, "b" and "a" are still on the stack. They are cleared only after the
        // log was compared, so their entries do not disturb the result; after the destructor case
        // there is no stack left to clear.
        if (stack) stack->Clear();
    }
}

TEST(UndoStack, DiscardFirstPrefsRecordTakesOnlyTheNewestPreferencesRecord) {
    Log log;
    TUndoStack stack;
    stack.Push(std::make_unique<ProbeOp>(log, "old prefs", true));
    stack.Push(std::make_unique<ProbeOp>(log, "edit"));
    stack.Push(std::make_unique<ProbeOp>(log, "new prefs", true));
    // The compound lies on top and even holds a preferences record, so the search has to step over
    // it without looking inside.
    auto compound = std::make_unique<TUndoMultiOp>("compound");
    compound->Add(std::make_unique<ProbeOp>(log, "prefs inside", true));
    stack.Push(std::move(compound)); // a compound record never counts as a preferences record
    stack.DiscardFirstPrefsRecord();
    EXPECT_EQ(log, (Log{"discard new prefs", "delete new prefs"}));
    EXPECT_EQ(stack.GetCount(), 3);
    log.clear();
    // The stack now holds "old prefs", "edit" and "compound". The search passes the upper two and
    // takes the record at the bottom, leaving the order of the others alone.
    stack.DiscardFirstPrefsRecord();
    EXPECT_EQ(log, (Log{"discard old prefs", "delete old prefs"}));
    EXPECT_EQ(stack.GetTop()->GetDescription(), "compound");
}

TEST(UndoMultiOp, UndoesItsRecordsInTheOrderTheyWereAddedAndOwnsThem) {
    Log log;
    CQVDLabel label;
    {
        // The inner block ends the compound's life before the log is compared, so the deletions of
        // its records are in the log too.
        TUndoMultiOp op("Properties");
        op.Add(nullptr);
        for (const char* name : {"first", "second", "third"})
            op.Add(std::make_unique<ProbeOp>(log, name));
        // Four calls to Add but three records: the null one is not counted.
        EXPECT_EQ(op.GetCount(), 3);
        op.Undo(label);
    }
    // No "discard" appears here: a record that was undone has handed its content over, and the
    // compound then only deletes it.
    EXPECT_EQ(log, (Log{"undo first", "undo second", "undo third", "delete first", "delete second", "delete third"}));
    log.clear();
    {
        TUndoMultiOp op;
        op.Add(std::make_unique<ProbeOp>(log, "x"));
        op.Add(std::make_unique<ProbeOp>(log, "y"));
        // Discarding the compound discards its parts in the order they were added but does not
        // delete them yet; that happens when the compound itself is destroyed.
        op.Discard();
    }
    EXPECT_EQ(log, (Log{"discard x", "discard y", "delete x", "delete y"}));
}

TEST(UndoMultiOp, PropertiesOfOneObjectRecordedTwiceEndsAtTheFirstSnapshot) {
    undotest::UndoSample s;
    TUndoMultiOp op("Properties");
    op.Add(TUndoProps::Snapshot(s.label.GetObject(s.rect), s.label));
    s.label.GetObject(s.rect)->SetPosition(1, -1);
    // Records are undone first to last, so the snapshot taken last must not be the one that stays.
    op.Add(TUndoProps::Snapshot(s.label.GetObject(s.rect), s.label));
    s.label.GetObject(s.rect)->SetPosition(2, -2);
    // The first record puts back the position from before both moves, then the second one sets (1,
    // -1), the position at the time it was taken.
    op.Undo(s.label);
    EXPECT_EQ(s.label.GetObject(s.rect)->GetPosition(), QPoint(1, -1));
}

TEST(UndoOp, EveryRecordSharesOneRunTimeClass) {
    Log log;
    ProbeOp probe(log, "p");
    TUndoMultiOp multi;
    EXPECT_STREQ(probe.GetRuntimeClass().name, "TUndoOp");
    // The addresses are compared, not the names: the compound answers with the very same class
    // object as its base.
    EXPECT_EQ(&multi.GetRuntimeClass(), &TUndoOp::classInfo);
    EXPECT_EQ(TUndoOp::classInfo.base, &fw::Object::classInfo);
    EXPECT_FALSE(TUndoOp::classInfo.IsSerializable());
    probe.Discard();
}

TEST(UndoOp, CreateHookSeesEveryNewRecord) {
    // The hook captures nothing, so the list it fills has to be static. It outlives a run of the
    // test and is therefore cleared first.
    static std::vector<TUndoOp*> seen;
    seen.clear();
    TUndoOp::SetCreateHook([](TUndoOp* op) {
        seen.push_back(op);
        op->SetRotation(270.0f);
    });
    Log log;
    auto multi = std::make_unique<TUndoMultiOp>("m");
    auto probe = std::make_unique<ProbeOp>(log, "p");
    // The hook is shared by the whole program. Left in place, it would go on turning and listing
    // the records of later tests; "after" shows that removal takes effect at once.
    TUndoOp::SetCreateHook(nullptr);
    auto after = std::make_unique<TUndoMultiOp>("after");
    EXPECT_EQ(seen, (std::vector<TUndoOp*>{multi.get(), probe.get()}));
    EXPECT_EQ(multi->GetRotation(), 270.0f);
    EXPECT_EQ(after->GetRotation(), 0.0f);
    EXPECT_FALSE(after->GetToggleAnnotationMode());
    probe->Discard();
}

class RotatedUndo : public ::testing::Test {
protected:
    // A sheet of 8.5 by 11 inches in twips (1440 to the inch) with a single label filling it. Its
    // sides differ, so a quarter turn can be told from the page width.
    void SetUp() override {
        CLabelLayout layout = doc.GetLabel().GetLayout();
        layout.SetPageSize(QSize(12240, 15840));
        layout.SetLabelSize(12240, 15840);
        layout.SetNumAcrossDown(1, 1);
        doc.GetLabel().SetLayout(&layout);
    }
    CQuorviID32Doc doc;
    TUndoStack stack;
};

// Records what the label looked like while it was undone.
class SpyOp : public TUndoOp {
public:
    // The results go into variables of the test because the record has left the stack by the time
    // they are checked.
    SpyOp(CQuorviID32Doc& doc, int& seenWidth, float& seenRotation)
        : doc_(doc), seenWidth_(seenWidth), seenRotation_(seenRotation) {}
    void Undo(CQVDLabel& label) override {
        seenWidth_ = label.GetPageSize().width();
        seenRotation_ = doc_.GetRotation();
    }
    void Discard() override {}

private:
    CQuorviID32Doc& doc_;
    int& seenWidth_;
    float& seenRotation_;
};

TEST_F(RotatedUndo, RecordRunsAtItsRotationAndTheLabelEndsAtTheCurrentOne) {
    const int uprightWidth = doc.GetLabel().GetPageSize().width();
    doc.RotateLabel(true);
    const int turnedWidth = doc.GetLabel().GetPageSize().width();
    // If both widths were equal, the later check of the width seen during undo would prove
    // nothing.
    ASSERT_NE(turnedWidth, uprightWidth);
    int seenWidth = 0;
    float seenRotation = -1.0f;
    auto spy = std::make_unique<SpyOp>(doc, seenWidth, seenRotation);
    spy->SetRotation(doc.GetRotation()); // what the program's creation hook does
    stack.Push(std::move(spy));
    doc.RotateLabel(false);
    ASSERT_EQ(doc.GetRotation(), 0.0f);
    // The record was made at 90 degrees and the document stands at 0, so the label is turned to 90
    // for the undo and back to 0 afterwards.
    stack.UndoTop(doc);
    EXPECT_EQ(seenWidth, turnedWidth);
    EXPECT_EQ(seenRotation, 90.0f);
    EXPECT_EQ(doc.GetRotation(), 0.0f);
    EXPECT_EQ(doc.GetLabel().GetPageSize().width(), uprightWidth);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(RotatedUndo, PropertiesMadeAtNinetyDegreesRestoreTheObjectAfterTurningBack) {
    undotest::UndoSample s;
    doc.GetLabel() = s.label;
    // Taken upright, before the turn, and compared with the whole label at the end, so a change to
    // any other object that the fingerprint covers would show as well.
    const std::vector<std::string> before = testsupport::Fingerprint(doc.GetLabel());
    doc.RotateLabel(true);
    CQVDLabel& label = doc.GetLabel();
    auto op = TUndoProps::Snapshot(label.GetObject(s.rect), label, "Resize");
    // The snapshot holds the object as it lies on the turned label. Without this rotation it would
    // be restored into the upright label with the wrong geometry.
    op->SetRotation(doc.GetRotation());
    label.GetObject(s.rect)->SetSize(100, -100);
    stack.Push(std::move(op));
    doc.RotateLabel(false);
    stack.UndoTop(doc);
    EXPECT_EQ(testsupport::Fingerprint(doc.GetLabel()), before);
}

TEST(UndoMovePage, MovesThePageBackWithTheEnginesNumbering) {
    struct Case {
        uint32_t from, to;
        int delta;
        int pageAfterUndo; // where the moved page's marker object ends
    };
    for (const Case& c : {Case{5, 2, -4, 5}, Case{2, 5, 3, 2}, Case{0, 5, 5, 0}, Case{4, 0, -5, 4}}) {
        undotest::UndoSample s;
        const int marker = s.Add(kKindText, 0, 0, int(c.from), "marker");
        // MovePage takes the place to insert at, counted before the page is taken out. Moving 2 to
        // 5 therefore passes 6, while moving 5 to 2 passes 2.
        const int moved = s.label.MovePage(int(c.from), int(c.to > c.from ? c.to + 1 : c.to));
        ASSERT_EQ(moved, int(c.to));
        TUndoMovePage op(c.from, uint32_t(moved), "Move Page");
        // The delta is to - from going forward (5 - 2 = 3) and one less going back (2 - 5 - 1 =
        // -4). The new page minus the delta is then the insert position for the way back: 2 + 4 =
        // 6, which lands on page 5.
        EXPECT_EQ(op.GetDelta(), c.delta);
        op.Undo(s.label);
        EXPECT_EQ(s.label.GetObject(marker)->GetPage(), c.pageAfterUndo) << c.from << " to " << c.to;
    }
}

class PrefsUndo : public ::testing::Test {
protected:
    void SetUp() override {
        services.preferences = [this] { return &prefs; };
        InstallAppServices(&services);
    }
    // The services point into this fixture, so they are uninstalled before its members are
    // destroyed.
    void TearDown() override { InstallAppServices(nullptr); }
    TPreferences prefs;
    AppServices services;
};

TEST_F(PrefsUndo, UndoAssignsTheProgramsPreferencesFromTheCopy) {
    const TPreferences old = prefs;
    TUndoPrefs op(std::make_unique<TPreferences>(prefs), "Preferences");
    EXPECT_TRUE(op.IsPrefsOp());
    // Both fields are set relative to their old values, so they differ from the copy whatever the
    // defaults are.
    prefs.keyboardStepX = old.keyboardStepX + 7;
    prefs.revertToPointer = !old.revertToPointer;
    CQVDLabel label;
    op.Undo(label);
    EXPECT_TRUE(prefs == old);
    EXPECT_EQ(op.GetPreferencesCopy(), nullptr); // handed over, nothing left to free
}

} // namespace
