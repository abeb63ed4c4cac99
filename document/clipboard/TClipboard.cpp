// Copying label objects into the clipboard's two private labels.

#include "document/clipboard/TClipboard.h"

#include "document/clipboard/ClipboardStringIds.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <set>

FW_IMPLEMENT_SERIAL(TClipboard, fw::Object, TClipboard::kSchema | fw::VERSIONABLE_SCHEMA)

bool IsSecondaryBarCode(const CLabelObj* obj) {
    if (const auto* c128 = dynamic_cast<const CCode128*>(obj)) return c128->secondary != 0;
    if (const auto* c39 = dynamic_cast<const CCode39*>(obj)) return c39->secondary != 0;
    return false;
}

TClipboard::TClipboard() = default;
TClipboard::~TClipboard() = default;

void TClipboard::Serialize(fw::Archive&) {
    // The clipboard itself keeps nothing in files; the custom objects built on it do.
}

void TClipboard::ResetLabels() {
    copiedLabel_.ResetContents(true);
    referencedLabel_.ResetContents(true);
}

void TClipboard::ResetPageOffsets(const CQVDLabel& label) {
    pageOffsets_.clear();
    for (int page = 0; page < label.GetNumPages(); ++page)
        pageOffsets_[page] = QPoint(0, 0);
    pageOffsets_[label.GetCurPage()] = kPasteStep;
}

QPoint TClipboard::GetPageOffset(int page) const {
    const auto it = pageOffsets_.find(page);
    return it == pageOffsets_.end() ? QPoint(0, 0) : it->second;
}

void TClipboard::SetPageOffset(int page, int x, int y) {
    pageOffsets_[page] = QPoint(x, y);
}

void TClipboard::OnDestroyClipboard() {
    // Platforms without clipboard ownership (offscreen) still hand back the data we set while it is ours.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    ownsClipboard_ = clipboard && (clipboard->ownsClipboard() || (offered_ && clipboard->mimeData() == offered_));
    if (!ownsClipboard_) ResetLabels();
}

void TClipboard::Copy(CQVDLabel& source, const std::vector<CLabelObj*>& selected, QWidget* owner, bool putOnSystem) {
    primaryIdMap_.clear();
    if (selected.empty()) return;
    ResetPageOffsets(source);
    ResetLabels();
    FillLabels(source, selected, owner);
    labelIdentity_ = source.GetIdentity();
    pasteOnNewPage_ = false;
    if (!putOnSystem || copiedLabel_.GetAllLabelObjs().empty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return; // the internal copy still pastes inside the program
    QMimeData* data = BuildMimeData(source, selected);
    offered_ = data;
    clipboard->setMimeData(data);
    ownsClipboard_ = clipboard->ownsClipboard() || clipboard->mimeData() == data;
}

void TClipboard::FillLabels(CQVDLabel& source, const std::vector<CLabelObj*>& selected, QWidget*) {
    // Every selected object with its group members at every level.
    std::vector<CLabelObj*> all;
    std::set<const CLabelObj*> inSelection;
    for (CLabelObj* obj : selected) {
        all.push_back(obj);
        if (auto* group = dynamic_cast<CGroupedObject*>(obj))
            for (CLabelObj* member : group->GetAllObjects())
                all.push_back(member);
    }
    for (const CLabelObj* obj : all)
        inSelection.insert(obj);
    const std::set<const CLabelObj*> topLevel(selected.begin(), selected.end());

    std::vector<CLabelObj*> pulledIn; // objects bound to referenced sources, in the order first met
    std::set<const CLabelObj*> pulledSeen;
    std::set<int> sourceIds;
    std::vector<CLabelObj*> everyObject = source.GetAllLabelObjs();
    for (CLabelObj* member : source.GetGroupedObjs())
        everyObject.push_back(member);
    // References are followed through the sources they name (a formula over a link over a constant), so a
    // pasted link never reads a source of the target that happens to bear the old id. Each source is visited
    // once, which also ends reference cycles.
    const auto collectReferences = [&](const CDataSource& first) {
        std::vector<const CDataSource*> pending{&first};
        while (!pending.empty()) {
            const CDataSource* ds = pending.back();
            pending.pop_back();
            for (int id : ds->GetDSs()) {
                if (!sourceIds.insert(id).second) continue;
                if (const CDataSource* named = source.GetDataSource(id)) pending.push_back(named);
                for (CLabelObj* other : everyObject) {
                    const auto* data = dynamic_cast<const CDataObject*>(other);
                    if (!data || data->GetDataSourceId() != id || inSelection.count(other) || pulledSeen.count(other))
                        continue;
                    pulledSeen.insert(other);
                    pulledIn.push_back(other);
                }
            }
        }
    };
    for (CLabelObj* obj : all) {
        if (IsSecondaryBarCode(obj) && topLevel.count(obj)) {
            fw::AfxMessageBox(kIdpCopySecondaryBarCode, fw::MB_ICONEXCLAMATION);
            continue;
        }
        const auto* data = dynamic_cast<const CDataObject*>(obj);
        if (!data) continue;
        const CDataSource* ds = source.GetDataSource(data->GetDataSourceId());
        if (!ds) continue;
        sourceIds.insert(ds->GetID());
        if (dynamic_cast<const CMultiSource*>(ds) || dynamic_cast<const CFormulaDS*>(ds)) collectReferences(*ds);
    }
    for (int id : sourceIds) {
        const CDataSource* ds = source.GetDataSource(id);
        if (!ds) continue; // a reference to a source that is gone names nothing after the paste either
        for (CQVDLabel* label : {&copiedLabel_, &referencedLabel_}) {
            std::unique_ptr<CDataSource> dup = CObjectFactory::DuplicateDataSource(ds);
            dup->SetID(id);
            label->AddDataSource(std::move(dup), true);
        }
    }
    for (CLabelObj* obj : pulledIn)
        CopyObject(*obj, referencedLabel_);
    for (CLabelObj* obj : selected)
        if (!IsSecondaryBarCode(obj)) CopyObject(*obj, copiedLabel_);
}

void TClipboard::CopyObject(const CLabelObj& obj, CQVDLabel& target) {
    std::unique_ptr<CLabelObj> copy = obj.Clone();
    if (!copy) return;
    // The copy keeps the ids of the object, its members and their sources, so that references still match.
    struct Binding {
        CLabelObj* obj;
        int id;
        int dsId;
    };
    std::vector<Binding> bindings;
    LabelTree::ForEach(*copy, [&](CLabelObj& o) {
        o.SetHost(nullptr);
        const auto* data = dynamic_cast<const CDataObject*>(&o);
        bindings.push_back({&o, o.GetID(), data ? data->GetDataSourceId() : -1});
        if (const auto* c128 = dynamic_cast<const CCode128*>(&o); c128 && c128->secondary)
            primaryIdMap_[c128->primaryId] = -1;
        if (const auto* c39 = dynamic_cast<const CCode39*>(&o); c39 && c39->secondary)
            primaryIdMap_[c39->primaryId] = -1;
    });
    const bool isGroup = dynamic_cast<CGroupedObject*>(copy.get()) != nullptr;
    const int dsId = isGroup ? 0 : bindings.front().dsId;
    target.AddObject(std::move(copy), dsId > 0 || isGroup ? dsId : -1);
    for (const Binding& b : bindings) {
        if (auto* data = dynamic_cast<CDataObject*>(b.obj)) data->SetDataSourceId(b.dsId);
        b.obj->SetID(b.id);
    }
}
