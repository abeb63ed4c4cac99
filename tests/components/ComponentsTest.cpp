// The collection of custom objects (names, observers, ownership) and a custom object filled from a label and
// pasted: always renumbered, stepping on the page, and unchanged through its file form.

#include "document/components/TComponents.h"

#include "framework/core/archive.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <set>

namespace {

// Custom objects are built by name alone or from a real label's objects, then put through the
// collection and checked from outside. The observer log keeps the collection's count at each
// notification, so one vector shows both how often observers were told and what they saw at that
// moment. The paste test runs the longest path: label to custom object, through an archive into a
// new collection, and back onto the same label twice.
struct ComponentsObserverLog : ITComponentsObserver {
    std::vector<int> counts;
    void OnComponentsChanged(TComponents& components) override { counts.push_back(components.GetCount()); }
};

std::unique_ptr<TComponent> NamedComponent(const char* name) {
    auto component = std::make_unique<TComponent>();
    component->SetName(QString::fromUtf8(name));
    return component;
}

// The label takes ownership of the text and its data source. The returned raw pointer is taken
// before the move and is valid only as long as the label keeps the object.
CLabelObj* AddComponentText(CQVDLabel& label, const QString& data, QPoint at) {
    auto ds = std::make_unique<CDataSource>();
    ds->SetData(data);
    ds->SetData(data, true);
    std::unique_ptr<CLabelObj> text = CObjectFactory::CreateLabelObj(kKindText);
    text->SetPosition(at.x(), at.y());
    CLabelObj* raw = text.get();
    label.AddObject(std::move(text), std::move(ds));
    return raw;
}

// The object must be a CDataObject, since the cast result is used without a check.
int ComponentSourceId(const CLabelObj* obj) {
    return dynamic_cast<const CDataObject*>(obj)->GetDataSourceId();
}

} // namespace

TEST(Components, DefaultNameTakesTheFirstFreeNumber) {
    // The cases fix the rule: the lowest unused number wins, not the count plus one. With 1 and 3
    // taken the answer is 2; with 1 taken twice it is still 2. Letter case counts, so "custom
    // object.1" leaves number 1 free.
    const struct {
        std::vector<const char*> names;
        const char* expected;
    } cases[] = {
        {{}, "Custom Object.1"},
        {{"Custom Object.1", "Custom Object.3"}, "Custom Object.2"},
        {{"Custom Object.1", "Custom Object.1"}, "Custom Object.2"},
        {{"custom object.1", "Custom Object.2"}, "Custom Object.1"},
    };
    for (const auto& c : cases) {
        TComponents components;
        for (const char* name : c.names)
            components.Add(NamedComponent(name));
        QString proposal;
        components.GetDefaultName(proposal);
        EXPECT_EQ(proposal, QString::fromUtf8(c.expected));
    }
}

TEST(Components, FindRemoveAndObservers) {
    TComponents components;
    ComponentsObserverLog toolbox;
    components.AddObserver(&toolbox);
    components.AddObserver(&toolbox); // no duplicate: told again, listed once
    components.Add(NamedComponent("Logo"));
    components.Add(NamedComponent("Logo"));
    // The two zeros are the two AddObserver calls on an empty collection. Had the second call
    // listed the observer twice, the adds would have logged 1, 1, 2, 2.
    EXPECT_EQ(toolbox.counts, (std::vector<int>{0, 0, 1, 2}));

    TComponent* first = components.FindByName(QStringLiteral("Logo"));
    EXPECT_EQ(first, components.GetAt(0)) << "the first of two equal names";
    EXPECT_EQ(components.FindByName(QStringLiteral("logo")), nullptr) << "letter case counts";

    TComponent stranger;
    EXPECT_EQ(components.Remove(&stranger), nullptr);
    EXPECT_EQ(toolbox.counts.size(), 4u) << "removing what is not there tells nobody";
    // Remove passes ownership to the caller, so the pointer in first stays valid while removed
    // lives. Observers are told after the object has left, which is why the last logged count is
    // 1.
    std::unique_ptr<TComponent> removed = components.Remove(first);
    EXPECT_EQ(removed.get(), first) << "the caller gets the custom object back";
    EXPECT_EQ(components.GetCount(), 1);
    EXPECT_EQ(toolbox.counts.back(), 1);
}

TEST(Components, PasteRenumbersInTheSourceLabelAndSurvivesTheFile) {
    CQVDLabel label;
    CLabelObj* text = AddComponentText(label, QStringLiteral("A-100"), QPoint(1000, -2000));
    auto made = std::make_unique<TComponent>(QStringLiteral("Part"), label, std::vector<CLabelObj*>{text});
    ASSERT_EQ(made->GetCopiedLabel().GetAllLabelObjs().size(), 1u);

    // Through the file form, as the next start of the program reads it.
    QByteArray bytes;
    QBuffer out(&bytes);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    {
        // The collection lives only in this block and takes the custom object with it, so what is
        // read below comes from the bytes alone.
        TComponents components;
        components.Add(std::move(made));
        fw::Archive ar(out, fw::Archive::store);
        ar.WriteObject(&components);
        ar.Close();
    }
    QBuffer in(&bytes);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    fw::Archive ar(in, fw::Archive::load);
    std::unique_ptr<TComponents> read = ar.ReadObjectAs<TComponents>();
    ASSERT_TRUE(read);
    TComponent* part = read->FindByName(QStringLiteral("Part"));
    ASSERT_TRUE(part);

    // Seeded with the original text's id and extended by each paste. An insert that finds its
    // value already present means a paste reused the id of the original or of an earlier paste.
    std::set<int> sourceIds{ComponentSourceId(text)};
    // The page offset grows by (180, -180) with each paste: 180 after the first, 360 after the
    // second.
    for (const QPoint step : {QPoint(180, -180), QPoint(360, -360)}) {
        std::vector<CLabelObj*> pasted;
        part->Paste(label, pasted);
        ASSERT_EQ(pasted.size(), 1u);
        // Placed where it was made; whoever places it moves it. The page's step is kept for the next one.
        EXPECT_EQ(pasted[0]->GetPosition(), QPoint(1000, -2000));
        EXPECT_EQ(part->GetPageOffset(label.GetCurPage()), step);
        EXPECT_TRUE(sourceIds.insert(ComponentSourceId(pasted[0])).second) << "the same label still renumbers";
        // The pasted object has its own data source in the label, and the data came along through
        // the file.
        const CDataSource* ds = label.GetDataSource(pasted[0]);
        ASSERT_TRUE(ds);
        EXPECT_EQ(ds->GetCurrentData(), QStringLiteral("A-100"));
    }
    EXPECT_EQ(label.GetNumPages(), 1) << "never on a new page";
}
