/*
 * Builds documents whose content differs from the defaults, turns documents into bytes, and reads
 * and writes small files for the tests. Comparing two results of Stream is how the tests decide
 * that documents are equal, so a field left at its default in FillEveryKind could be lost on
 * loading without a test noticing. The environment registered at the bottom redirects the registry
 * to a temporary installation before the first test runs.
 */
#include "DocTestSupport.h"

#include "tests/support/Installation.h"

#include "framework/core/archive.h"
#include "framework/core/registry.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"
#include "view/guides/TGuide.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace doctest {

QByteArray Stream(CQuorviID32Doc& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    fw::Archive ar(buffer, fw::Archive::store, &doc);
    doc.Serialize(ar);
    // Closed before the bytes are taken, so that nothing still held by the archive is missing from
    // the result.
    ar.Close();
    return buffer.data();
}

void FillEveryKind(CQuorviID32Doc& doc) {
    CQVDLabel& label = doc.GetLabel();
    label.SetDescription("Every kind", "Doc tests", QString(), QString());
    std::vector<quint16> kinds = {kKindText, kKindRichText, kKindPicture};
    for (int s = 1; s <= 15; ++s)
        kinds.push_back(quint16(kKindBarCode | s));
    for (int s = 1; s <= 4; ++s)
        kinds.push_back(quint16(kKindShape | s));
    const int sourceKinds[] = {kSourceConstant, kSourceDateTime,     kSourceDatabase, kSourceMergeFile,
                               kSourceLink,     kSourceSerialNumber, kSourceFormula};
    int n = 0;
    for (quint16 kind : kinds) {
        std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(kind);
        object->SetPosition(120 * n, -60 * n);
        if (dynamic_cast<CDataObject*>(object.get())) {
            // n counts the objects of all kinds, and n % 7 walks through the source list again and
            // again. Bar code 5, for example, has n = 7: it takes index 0, a constant source, and
            // the name "Field7".
            std::unique_ptr<CDataSource> source = CObjectFactory::CreateDataSource(sourceKinds[n % 7]);
            source->SetName(QStringLiteral("Field%1").arg(n));
            label.AddObject(std::move(object), std::move(source));
        } else {
            label.AddObject(std::move(object), -1);
        }
        ++n;
    }
    std::vector<std::unique_ptr<CLabelObj>> members;
    members.push_back(CObjectFactory::CreateLabelObj(int(kKindShape) | int(kShapeEllipse)));
    members.push_back(CObjectFactory::CreateLabelObj(int(kKindShape) | int(kShapeLine)));
    // The members reach the label inside the group and not through AddObject, so they draw their
    // IDs from the label here, before the group takes them over.
    for (auto& member : members)
        member->SetID(label.AllocateId());
    auto group = std::make_unique<CGroupedObject>();
    group->Create(std::move(members), &label.GetLayout());
    label.AddObject(std::move(group), 0);

    doc.SetUnits(3);
    doc.SetSnapToGuides(false);
    doc.SetLockGuides(true);
    doc.AddHorizontalGuide(0.5f);
    doc.AddVerticalGuide(2.0f);
    TGrid& grid = doc.GetGrid();
    grid.display = true;
    grid.snap = true;
    grid.style = TGrid::kCrossHairs;
    grid.SetSpacing(QSize(180, 720));
    grid.SetFrequency(QSize(4, 2));
    grid.colour = 0x00336699;

    // Every prototype moved away from its default, the bar code a different symbology.
    for (int kind : {0x0100, 0x0200, 0x0500, 0x0401, 0x0402, 0x0403, 0x0404})
        doc.GetDefaultObject(kind)->SetPosition(77, -99);
    // This function takes over the old prototype and frees it on return, while release() hands the
    // new one to the document. The prototype is replaced, which is why 0x0300 is not in the loop
    // above.
    std::unique_ptr<CLabelObj> oldBarCode(doc.GetDefaultObject(0x0300));
    std::unique_ptr<CLabelObj> code128 = CObjectFactory::CreateLabelObj(int(kKindBarCode) | int(kCode128));
    doc.SetDefaultObject(0x0300, code128.release());
    // The number is written in base 16, so 0x0500 gives "Proto500", the name DocumentFileTest
    // looks for.
    for (int kind : {0x0100, 0x0200, 0x0300, 0x0500})
        doc.GetDefaultDataSource(kind)->SetName(QStringLiteral("Proto%1").arg(kind, 0, 16));
}

QString WriteFile(const QDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // An existing file is truncated first. The path is returned even if the file could not be
    // opened.
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty file; callers that need
    // the content must check for it.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace doctest

namespace {

// Documents look up their installation (the AutoSave folder) through the registry: every test of this
// program runs against a private installation, never the user's.
class PrivateInstallation : public ::testing::Environment {
public:
    void SetUp() override {
        // A fatal failure here keeps GoogleTest from running the tests, so none of them starts
        // without the redirected registry.
        ASSERT_TRUE(dir_.isValid());
        const QString install = dir_.filePath("install");
        QDir().mkpath(install + "/AutoSave");
        ASSERT_TRUE(testsupport::UseRegistryFile(dir_.filePath("registry.ini"), install));
    }
    void TearDown() override { fw::reg::OverrideForTests({}); }

private:
    QTemporaryDir dir_;
};

// Registered during static initialisation, before main runs the tests. GoogleTest owns the object
// and deletes it, so nothing here may.
[[maybe_unused]] ::testing::Environment* const installation =
    ::testing::AddGlobalTestEnvironment(new PrivateInstallation);

} // namespace
