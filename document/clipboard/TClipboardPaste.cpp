// Pasting the clipboard's copy into a label: the same label a step further each time, another label with
// every copied source renumbered and every reference to it following.

#include "document/clipboard/TClipboard.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"

#include <algorithm>

namespace {

// Starting from 0 means an empty label, or one whose objects all lie at or below 0, gives 0, and
// the first copy placed above it gets Z 1.
int ClipboardHighestZ(const CQVDLabel& label) {
    int z = 0;
    for (const CLabelObj* obj : label.GetAllLabelObjs())
        z = std::max(z, obj->GetZ());
    return z;
}

// One call both tells whether an object is a secondary bar code and gives access to its link. The
// result points into the object itself, so writing through it changes the link in place, and it
// must not outlive the object. Null covers other kinds of object and bar codes without the
// secondary flag.
int* SecondaryPrimaryId(CLabelObj& obj) {
    if (auto* c128 = dynamic_cast<CCode128*>(&obj); c128 && c128->secondary) return &c128->primaryId;
    if (auto* c39 = dynamic_cast<CCode39*>(&obj); c39 && c39->secondary) return &c39->primaryId;
    return nullptr;
}

} // namespace

void TClipboard::Paste(CQVDLabel& target, std::vector<CLabelObj*>& pasted, QWidget* owner) {
    pastedSecondaries_.clear();
    if (pasteOnNewPage_) {
        const int page = target.AddPage();
        target.SetCurPage(page);
        SetPageOffset(page, 0, 0);
    }
    if (!copiedLabel_.GetAllLabelObjs().empty()) {
        // The identity stored with the copy decides the path. In the label the copy came from,
        // duplicates can bind to sources by their old ids; in another label the same ids may
        // belong to unrelated sources, so they have to be renumbered.
        if (target.GetIdentity() == labelIdentity_) {
            PasteSameLabel(target, pasted);
        } else {
            // The remapping paste takes its labels by non-const reference, so it gets temporary
            // copies and the clipboard's own labels stay as they were for the next paste.
            CQVDLabel first(copiedLabel_);
            CQVDLabel second(referencedLabel_);
            PasteRemapped(first, second, target, pasted);
        }
    } else {
        PasteFromSystem(target, pasted, owner);
    }
    // The page is read again because a new page may have become current. The offset moves on after
    // the paste: on a new page it was 0 for this paste and becomes kPasteStep for the next one
    // there.
    const int page = target.GetCurPage();
    const QPoint offset = GetPageOffset(page) + kPasteStep;
    SetPageOffset(page, offset.x(), offset.y());
}

void TClipboard::PasteSameLabel(CQVDLabel& target, std::vector<CLabelObj*>& pasted) {
    // Copies stack above what is already there, in the order of the copied label: with a highest Z
    // of 7 they get 8, 9, 10.
    int z = ClipboardHighestZ(target) + 1;
    const QPoint offset = GetPageOffset(target.GetCurPage());
    for (const CLabelObj* obj : copiedLabel_.GetAllLabelObjs()) {
        // The duplicate is bound to a new copy of the target's source of the same id (an empty constant when
        // that source was deleted since), so the paste never shares a source with the original.
        std::unique_ptr<CLabelObj> copy = CObjectFactory::DuplicateLabelObj(obj, &target);
        if (!copy) continue;
        CLabelObj* raw = copy.get();
        // Group members need ids of their own in the label that already holds the originals.
        LabelTree::ForEach(*copy, [&](CLabelObj& o) {
            if (&o != raw) o.SetID(target.AllocateId());
        });
        const QPoint pos = copy->GetPosition();
        copy->SetPosition(pos.x() + offset.x(), pos.y() + offset.y());
        copy->SetPage(target.GetCurPage());
        copy->SetZ(z++);
        // The id handed over with the object depends on its kind: 0 for a group, the id the
        // duplicate is bound to for a data object, and -1 for the rest. The group test comes first
        // and so wins.
        int dsId = -1;
        if (dynamic_cast<CGroupedObject*>(raw))
            dsId = 0;
        else if (const auto* data = dynamic_cast<const CDataObject*>(raw))
            dsId = data->GetDataSourceId();
        target.AddObject(std::move(copy), dsId);
        pasted.push_back(raw);
    }
}

// The steps depend on each other: sources are added first to fill the id map, then references
// between sources are renumbered, then objects are bound through the map, and bar code links come
// last. Only first supplies sources; the objects of second are bound through the same map.
void TClipboard::PasteRemapped(CQVDLabel& first, CQVDLabel& second, CQVDLabel& target,
                               std::vector<CLabelObj*>& pasted) {
    const std::vector<CDataSource*> sources = first.GetAllDataSources();
    std::map<int, int> newIds;
    if (!sources.empty()) {
        // The copied sources move past every id the target uses, keeping their order and distances.
        int lowest = sources.front()->GetID();
        for (const CDataSource* ds : sources)
            lowest = std::min(lowest, ds->GetID());
        // With copied sources 3, 4 and 7 and an allocated id of 20, the shift is 20 - 3 + 1 = 18,
        // giving 21, 22 and 25. The lowest one lands just past the allocated id.
        const int shift = target.AllocateId() - lowest + 1;
        for (const CDataSource* ds : sources) {
            std::unique_ptr<CDataSource> dup = CObjectFactory::DuplicateDataSource(ds);
            dup->SetID(ds->GetID() + shift);
            // The map keeps the id that AddDataSource returns rather than the one asked for, and
            // later lookups in the target rely on it.
            newIds[ds->GetID()] = target.AddDataSource(std::move(dup), true);
        }
        // References are renumbered in one pass, so {3},{4} never become {5},{5}.
        for (const auto& [oldId, newId] : newIds) {
            // This needs a loop of its own: a source may refer to one that comes later in the
            // list, so the map must be complete before references are rewritten.
            CDataSource* ds = target.GetDataSource(newId);
            if (auto* multi = dynamic_cast<CMultiSource*>(ds)) multi->RemapIds(newIds);
            if (auto* formula = dynamic_cast<CFormulaDS*>(ds)) formula->RemapIds(newIds);
        }
        target.UpdateMultiSources();
        target.UpdateFormulaSources();
    }
    for (CQVDLabel* from : {&first, &second})
        for (const CLabelObj* obj : from->GetAllLabelObjs())
            PasteObjectRemapped(*obj, target, newIds, pasted);
    // A secondary bar code can be pasted before its primary, or come from the other label, so
    // links are settled only after both labels are through.
    FixSecondaryLinks();
}

void TClipboard::PasteObjectRemapped(const CLabelObj& obj, CQVDLabel& target, const std::map<int, int>& newSourceIds,
                                     std::vector<CLabelObj*>& pasted) {
    std::unique_ptr<CLabelObj> copy = obj.Clone();
    if (!copy) return;
    CLabelObj* raw = copy.get();
    const bool isGroup = dynamic_cast<CGroupedObject*>(raw) != nullptr;
    struct OldId {
        CLabelObj* obj;
        int id;
    };
    std::vector<OldId> members;
    int topSourceId = -1;
    LabelTree::ForEach(*copy, [&](CLabelObj& o) {
        o.SetHost(nullptr);
        if (auto* data = dynamic_cast<CDataObject*>(&o)) {
            // A source that was not copied (deleted before the copy) leaves the object unbound.
            const auto it = newSourceIds.find(data->GetDataSourceId());
            data->SetDataSourceId(it == newSourceIds.end() ? -1 : it->second);
            if (&o == raw) topSourceId = data->GetDataSourceId();
        }
        if (&o != raw) {
            // The old id is noted before SetID replaces it, because primaryIdMap_ is keyed by the
            // ids the objects had when copied.
            members.push_back({&o, o.GetID()});
            o.SetID(target.AllocateId());
        }
    });
    const int oldTopId = copy->GetID();
    copy->SetPage(target.GetCurPage());
    copy->SetZ(0);
    // A top-level data object left with -1 or 0 gets a new constant source of its own. Objects
    // that are not data objects fall to the other branch and pass -1.
    if (!isGroup && topSourceId <= 0 && dynamic_cast<CDataObject*>(raw))
        target.AddObject(std::move(copy), CObjectFactory::CreateDataSource(kSourceConstant));
    else
        target.AddObject(std::move(copy), isGroup ? 0 : topSourceId);
    members.push_back({raw, oldTopId});
    // Runs after AddObject, so GetID gives the final ids. If the map holds key 12 and the object
    // that was 12 is now 31, the entry becomes 12 to 31. Only keys already in the map are filled
    // in, and a secondary bar code that is no such key waits for FixSecondaryLinks.
    for (const OldId& m : members) {
        if (const auto it = primaryIdMap_.find(m.id); it != primaryIdMap_.end())
            it->second = m.obj->GetID();
        else if (SecondaryPrimaryId(*m.obj))
            pastedSecondaries_.push_back(m.obj);
    }
    pasted.push_back(raw);
}

// The waiting objects still carry the old primary id. With an entry of 12 to 31, a link to 12
// becomes 31; an id without an entry becomes -1, as does one whose entry still holds -1.
void TClipboard::FixSecondaryLinks() {
    for (CLabelObj* obj : pastedSecondaries_) {
        int* primary = SecondaryPrimaryId(*obj);
        if (!primary) continue;
        const auto it = primaryIdMap_.find(*primary);
        *primary = it == primaryIdMap_.end() ? -1 : it->second;
    }
    pastedSecondaries_.clear();
}
