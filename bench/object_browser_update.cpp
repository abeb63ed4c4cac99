// The object browser's work for one edit of a crowded label: a sheet of 30 labels with 60 data objects each
// (1,800 objects, every one listed). Each edit marks the document modified, which tells the browser; the
// browser walks the label once and changes only the rows that differ. Target: under 5 ms per edit.
//
//   bench_object_browser_update [edits]

#include "app/toolbox/TObjectBrowserTree.h"
#include "document/CQuorviID32Doc.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kLabels = 30;
constexpr int kObjectsPerLabel = 60;

CLabelObj* AddBenchObject(CQVDLabel& label, int n) {
    const quint16 kind = n % 3 == 0 ? quint16(kKindBarCode | kCode128) : quint16(kKindText);
    std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(kind);
    object->SetPosition(100 + (n % 10) * 200, -100 - (n % 6) * 200);
    object->SetLabel(QPoint(n / kObjectsPerLabel % 3, n / kObjectsPerLabel / 3));
    std::unique_ptr<CDataSource> source = CObjectFactory::CreateDataSource(kSourceConstant);
    source->SetName(QStringLiteral("Field %1").arg(n));
    source->SetData(QStringLiteral("value %1").arg(n));
    CLabelObj* raw = object.get();
    label.AddObject(std::move(object), std::move(source));
    return raw;
}

// Milliseconds per call of the edit, over the given number of edits.
template <class Edit> double TimePerEdit(int edits, Edit edit) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < edits; ++i)
        edit(i);
    return double(timer.nsecsElapsed()) / 1e6 / edits;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int edits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    auto doc = std::make_unique<CQuorviID32Doc>();
    CQVDLabel& label = doc->GetLabel();
    std::vector<CLabelObj*> objects;
    for (int n = 0; n < kLabels * kObjectsPerLabel; ++n)
        objects.push_back(AddBenchObject(label, n));

    TObjectBrowserTree browser;
    QElapsedTimer fill;
    fill.start();
    doc->AddObserver(&browser); // the first update lists every object
    const double fillMs = double(fill.nsecsElapsed()) / 1e6;

    const double move = TimePerEdit(edits, [&](int i) {
        objects[size_t(i) % objects.size()]->SetPosition(300 + i % 7, -300);
        doc->SetModifiedFlag(true);
    });
    const double rename = TimePerEdit(edits, [&](int i) {
        label.GetDataSource(objects[size_t(i) % objects.size()])->SetName(QStringLiteral("Renamed %1").arg(i));
        doc->SetModifiedFlag(true);
    });
    const double addRemove = TimePerEdit(edits,
                                         [&](int i) {
                                             CLabelObj* added = AddBenchObject(label, 100000 + i);
                                             doc->SetModifiedFlag(true);
                                             label.RemoveObject(added->GetID());
                                             doc->SetModifiedFlag(true);
                                         }) /
                             2;

    std::printf("objects listed: %d\n", kLabels * kObjectsPerLabel);
    std::printf("first fill: %.2f ms\n", fillMs);
    std::printf("per edit (%d edits): move %.3f ms, rename %.3f ms, add or remove %.3f ms\n", edits, move, rename,
                addRemove);
    const double worst = std::max({move, rename, addRemove});
    std::printf("%s: worst %.3f ms against the 5 ms target\n", worst < 5.0 ? "PASS" : "FAIL", worst);
    doc->RemoveObserver(&browser);
    return worst < 5.0 ? 0 : 1;
}
