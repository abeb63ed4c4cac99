// Copy and paste through the clipboard of label objects on real labels: the step of repeated pastes, a
// paste into another label that renumbers every source and reference, and secondary bar codes in groups.

#include "document/clipboard/TClipboard.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

std::unique_ptr<CDataSource> ClipConstant(const QString& text) {
    auto c = std::make_unique<CDataSource>();
    c->SetData(text);
    c->SetData(text, true);
    return c;
}

CLabelObj* AddText(CQVDLabel& label, std::unique_ptr<CDataSource> ds, QPoint at) {
    std::unique_ptr<CLabelObj> text = CObjectFactory::CreateLabelObj(kKindText);
    text->SetPosition(at.x(), at.y());
    CLabelObj* raw = text.get();
    label.AddObject(std::move(text), std::move(ds));
    return raw;
}

QString DataOf(const CQVDLabel& label, const CLabelObj* obj) {
    const CDataSource* ds = label.GetDataSource(obj);
    return ds ? ds->GetCurrentData() : QStringLiteral("<unbound>");
}

int SourceIdOf(const CLabelObj* obj) {
    return dynamic_cast<const CDataObject*>(obj)->GetDataSourceId();
}

} // namespace

TEST(ClipboardPaste, RepeatedPastesStepRightAndDown) {
    CQVDLabel label;
    CLabelObj* text = AddText(label, ClipConstant(QStringLiteral("ABC")), QPoint(1000, -2000));
    TClipboard clipboard;
    clipboard.Copy(label, {text}, nullptr, false);
    const QPoint expected[] = {{1180, -2180}, {1360, -2360}, {1540, -2540}};
    for (const QPoint& at : expected) {
        std::vector<CLabelObj*> pasted;
        clipboard.Paste(label, pasted);
        ASSERT_EQ(pasted.size(), 1u);
        EXPECT_EQ(pasted[0]->GetPosition(), at);
        EXPECT_EQ(DataOf(label, pasted[0]), QStringLiteral("ABC"));
        EXPECT_NE(SourceIdOf(pasted[0]), SourceIdOf(text)) << "a pasted copy has a source of its own";
        EXPECT_GT(pasted[0]->GetZ(), text->GetZ());
    }
    EXPECT_EQ(label.GetAllLabelObjs().size(), 4u);
}

// A formula and a merge/link field over two constants, pasted into another label whose ids collide with the
// copied ones (or not): the pasted formula and link still give the same values, through renumbered sources.
TEST(ClipboardPaste, PasteIntoAnotherLabelKeepsFormulasAndLinksWorking) {
    struct Case {
        const char* name;
        int targetObjects; // objects already in the target, taking the low ids the copy uses
    };
    const Case cases[] = {{"empty target", 0}, {"ids collide", 6}};
    for (const Case& c : cases) {
        CQVDLabel source;
        CLabelObj* first = AddText(source, ClipConstant(QStringLiteral("12")), QPoint(100, -100));
        CLabelObj* second = AddText(source, ClipConstant(QStringLiteral("30")), QPoint(100, -600));
        const int a = SourceIdOf(first), b = SourceIdOf(second);
        auto formula = std::make_unique<CFormulaDS>();
        formula->SetExpression(QStringLiteral("{%1} + \",\" + {%2}").arg(a).arg(b));
        formula->SetOperands({{a, QStringLiteral("Field%1").arg(a)}, {b, QStringLiteral("Field%1").arg(b)}});
        CLabelObj* formulaText = AddText(source, std::move(formula), QPoint(100, -1100));
        auto link = std::make_unique<CMultiSource>();
        link->AddField(a, QStringLiteral("-"), 0, CDataStripper());
        link->AddField(b, QString(), 0, CDataStripper());
        CLabelObj* linkText = AddText(source, std::move(link), QPoint(100, -1600));
        source.UpdateMultiSources();
        source.UpdateFormulaSources();
        const QString formulaValue = DataOf(source, formulaText);
        const QString linkValue = DataOf(source, linkText);
        ASSERT_EQ(linkValue, QStringLiteral("12-30"));
        ASSERT_EQ(formulaValue, QStringLiteral("12,30"));

        CQVDLabel target;
        for (int i = 0; i < c.targetObjects; ++i)
            AddText(target, ClipConstant(QStringLiteral("other %1").arg(i)), QPoint(0, -100 * i));
        TClipboard clipboard;
        // Only the formula and the link are selected: the constants they name come along unselected.
        clipboard.Copy(source, {formulaText, linkText}, nullptr, false);
        std::vector<CLabelObj*> pasted;
        clipboard.Paste(target, pasted);
        ASSERT_EQ(pasted.size(), 4u) << c.name;
        EXPECT_EQ(pasted[0]->GetPosition(), formulaText->GetPosition()) << "another label keeps positions";
        EXPECT_EQ(DataOf(target, pasted[0]), formulaValue) << c.name;
        EXPECT_EQ(DataOf(target, pasted[1]), linkValue) << c.name;
        EXPECT_EQ(DataOf(target, pasted[2]), QStringLiteral("12")) << c.name;
        EXPECT_EQ(DataOf(target, pasted[3]), QStringLiteral("30")) << c.name;
        // Every reference was renumbered in one pass: the formula names the pasted constants' sources.
        const auto* pastedFormula = dynamic_cast<const CFormulaDS*>(target.GetDataSource(pasted[0]));
        ASSERT_TRUE(pastedFormula);
        EXPECT_EQ(pastedFormula->GetExpression(),
                  QStringLiteral("{%1} + \",\" + {%2}").arg(SourceIdOf(pasted[2])).arg(SourceIdOf(pasted[3])));
        EXPECT_NE(SourceIdOf(pasted[2]), SourceIdOf(pasted[3]));
        // The target's own objects are untouched.
        for (int i = 0; i < c.targetObjects; ++i)
            EXPECT_EQ(DataOf(target, target.GetAllLabelObjs()[size_t(i)]), QStringLiteral("other %1").arg(i));
        // Changing a pasted constant changes the pasted formula: the link is live, not a frozen copy.
        target.GetDataSource(pasted[2])->SetData(QStringLiteral("99"));
        target.UpdateMultiSources();
        EXPECT_EQ(DataOf(target, pasted[1]), QStringLiteral("99-30")) << c.name;
    }
}

TEST(ClipboardPaste, SecondaryInGroupRelinksToPastedPrimaryOrGetsMinusOne) {
    struct Case {
        const char* name;
        bool primaryInGroup;
        bool primaryLinked; // the pasted secondary names the pasted primary (else -1)
    };
    const Case cases[] = {{"with primary", true, true}, {"without primary", false, false}};
    for (const Case& c : cases) {
        CQVDLabel source;
        auto primary = CObjectFactory::CreateLabelObj(quint16(kKindBarCode | quint16(kCode128)));
        CLabelObj* primaryRaw = primary.get();
        source.AddObject(std::move(primary), ClipConstant(QStringLiteral("A123")));
        auto secondary = CObjectFactory::CreateLabelObj(quint16(kKindBarCode | quint16(kCode128)));
        auto* secondaryCode = static_cast<CCode128*>(secondary.get());
        secondaryCode->secondary = 1;
        secondaryCode->primaryId = primaryRaw->GetID();
        secondary->SetPosition(0, -1500);
        CLabelObj* secondaryRaw = secondary.get();
        source.AddObject(std::move(secondary), ClipConstant(QStringLiteral("B45")));
        CLabelObj* other = AddText(source, ClipConstant(QStringLiteral("x")), QPoint(2000, -100));
        std::vector<CLabelObj*> members = {secondaryRaw, c.primaryInGroup ? primaryRaw : other};
        auto group = std::make_unique<CGroupedObject>();
        ASSERT_TRUE(group->Create(members, &source.GetLayout()));
        CLabelObj* groupRaw = group.get();
        source.AddObject(std::move(group), 0);

        TClipboard clipboard;
        clipboard.Copy(source, {groupRaw}, nullptr, false);
        CQVDLabel target;
        AddText(target, ClipConstant(QStringLiteral("t")), QPoint(0, 0));
        std::vector<CLabelObj*> pasted;
        clipboard.Paste(target, pasted);
        ASSERT_EQ(pasted.size(), 1u) << c.name;
        auto* pastedGroup = dynamic_cast<CGroupedObject*>(pasted[0]);
        ASSERT_TRUE(pastedGroup) << c.name;
        const CCode128* pastedSecondary = nullptr;
        const CLabelObj* pastedPrimary = nullptr;
        for (CLabelObj* m : pastedGroup->GetAllObjects()) {
            if (auto* code = dynamic_cast<CCode128*>(m); code && code->secondary)
                pastedSecondary = code;
            else if (dynamic_cast<CCode128*>(m))
                pastedPrimary = m;
        }
        ASSERT_TRUE(pastedSecondary) << c.name;
        EXPECT_EQ(pastedSecondary->primaryId, c.primaryLinked ? pastedPrimary->GetID() : -1) << c.name;
        EXPECT_EQ(DataOf(target, pastedSecondary), QStringLiteral("B45")) << "the secondary keeps a working source";
        // Every member of the pasted group has an id of its own in the target.
        for (CLabelObj* m : pastedGroup->GetAllObjects())
            EXPECT_EQ(target.GetObject(m->GetID()), m) << c.name;
    }
}

// The copied object and its source are deleted before the paste: the paste still gives a working object.
TEST(ClipboardPaste, PasteAfterTheCopiedSourceWasDeletedFailsSafe) {
    CQVDLabel label;
    CLabelObj* text = AddText(label, ClipConstant(QStringLiteral("gone")), QPoint(500, -500));
    const int id = text->GetID(), dsId = SourceIdOf(text);
    TClipboard clipboard;
    clipboard.Copy(label, {text}, nullptr, false);
    label.RemoveObject(id).reset();
    label.RemoveDataSource(dsId).reset();
    std::vector<CLabelObj*> pasted;
    clipboard.Paste(label, pasted);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_NE(label.GetDataSource(pasted[0]), nullptr);
    EXPECT_EQ(label.GetAllLabelObjs().size(), 1u);
    EXPECT_EQ(pasted[0]->GetPosition(), QPoint(680, -680));
}

// After a copy meant for new pages, every paste adds a page and lands where the copied object was.
TEST(ClipboardPaste, PastesOnNewPagesUntilTheNextCopy) {
    CQVDLabel label;
    CLabelObj* text = AddText(label, ClipConstant(QStringLiteral("page")), QPoint(700, -900));
    TClipboard clipboard;
    clipboard.Copy(label, {text}, nullptr, false);
    clipboard.SetPasteOnNewPage(true);
    for (int page = 1; page <= 2; ++page) {
        std::vector<CLabelObj*> pasted;
        clipboard.Paste(label, pasted);
        ASSERT_EQ(pasted.size(), 1u);
        EXPECT_EQ(label.GetNumPages(), page + 1);
        EXPECT_EQ(label.GetCurPage(), page);
        EXPECT_EQ(pasted[0]->GetPage(), page);
        EXPECT_EQ(pasted[0]->GetPosition(), QPoint(700, -900));
    }
    clipboard.Copy(label, {text}, nullptr, false);
    EXPECT_FALSE(clipboard.GetPasteOnNewPage());
}

// Links that name each other outside the copy (a cycle the user may build by mistake): the copy ends, brings
// both along and the pasted formula reads the pasted links, not the target's objects of the old ids.
TEST(ClipboardPaste, ReferenceCyclesEndAndComeAlong) {
    CQVDLabel source;
    CLabelObj* first = AddText(source, ClipConstant(QStringLiteral("unused")), QPoint(100, -100));
    CLabelObj* second = AddText(source, ClipConstant(QStringLiteral("unused")), QPoint(100, -600));
    const int a = SourceIdOf(first), b = SourceIdOf(second);
    auto linkA = std::make_unique<CMultiSource>();
    linkA->AddField(b, QString(), 0, CDataStripper());
    source.ReplaceDataSource(a, std::move(linkA));
    auto linkB = std::make_unique<CMultiSource>();
    linkB->AddField(a, QString(), 0, CDataStripper());
    source.ReplaceDataSource(b, std::move(linkB));
    auto formula = std::make_unique<CFormulaDS>();
    formula->SetExpression(QStringLiteral("{%1}").arg(a));
    formula->SetOperands({{a, QStringLiteral("Field%1").arg(a)}});
    CLabelObj* formulaText = AddText(source, std::move(formula), QPoint(100, -1100));

    TClipboard clipboard;
    clipboard.Copy(source, {formulaText}, nullptr, false);
    CQVDLabel target;
    for (int i = 0; i < 4; ++i)
        AddText(target, ClipConstant(QStringLiteral("other %1").arg(i)), QPoint(0, -100 * i));
    std::vector<CLabelObj*> pasted;
    clipboard.Paste(target, pasted);
    ASSERT_EQ(pasted.size(), 3u) << "the formula and both links";
    std::set<int> pastedSources;
    for (const CLabelObj* obj : pasted)
        pastedSources.insert(SourceIdOf(obj));
    for (const CLabelObj* obj : pasted) {
        for (const int id : target.GetDataSource(obj)->GetDSs())
            EXPECT_TRUE(pastedSources.count(id)) << "every reference names a pasted source, not " << id;
    }
}
