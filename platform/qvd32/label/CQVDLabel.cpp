/*
 * Owns the label's objects and data sources and acts as host to both, so that changes of their ids
 * and the end of a duplicate reach its lists. Objects and sources draw their ids from one counter,
 * nextId_. Sources made for duplicates wait in pending_, with duplicates_ linking each such object
 * to its source. Copying, moving and resetting all start from empty lists and fill in the contents
 * before the settings, because assigning the layers calls back to check the objects. Page
 * operations renumber the objects along with the pages.
 */
#include "qvd32/label/CQVDLabel.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/LabelPassword.h"
#include "qvd32/label/LabelStream.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CLabelObj.h"

#include <QUuid>

#include <algorithm>
#include <climits>

FW_IMPLEMENT_SERIAL(CQVDLabel, fw::Object, LabelStream::kSchema)

namespace {
// The 16 bytes of a random UUID. Each label gets its own, copies included, and a reset replaces
// it.
QByteArray NewIdentity() {
    return QUuid::createUuid().toRfc4122();
}
} // namespace

CQVDLabel::CQVDLabel() : identity_(NewIdentity()) {
    pages_.resize(1);
    layers_.SetOwner(this);
    layout_.SetKeepsPosition(true);
}

CQVDLabel::CQVDLabel(const CQVDLabel& other)
    : fw::Object(other), CLabelObjHost(), CDataSourceHost(), ILayersOwner(), identity_(NewIdentity()) {
    pages_.resize(1);
    // Must come before CopyFrom, which assigns the layers and relies on the callback to check the
    // cloned objects.
    layers_.SetOwner(this);
    layout_.SetKeepsPosition(true);
    CopyFrom(other);
    // A copy (for a print run) reads the same files; assigning contents keeps the label where it is.
    documentFolder_ = other.documentFolder_;
}

CQVDLabel& CQVDLabel::operator=(const CQVDLabel& other) {
    if (this == &other) return *this;
    // Clear leaves the identity and the document folder alone and CopyFrom does not copy them, so
    // the target keeps its own.
    Clear();
    CopyFrom(other);
    return *this;
}

CQVDLabel::~CQVDLabel() {
    destroying_ = true;
    Clear();
}

// Empties the object and source lists and restarts the ids at 1. Pages, layers and other settings
// stay, so callers replace those themselves.
void CQVDLabel::Clear() {
    // Nothing deleted here may call back into the lists being emptied.
    for (auto& obj : objects_)
        Release(*obj);
    for (auto& [id, ds] : sources_)
        ds->SetHost(nullptr);
    for (auto& [id, ds] : pending_)
        ds->SetHost(nullptr);
    // These objects belong to someone else and may outlive the label, so they must not keep a
    // pointer to it.
    for (auto& [obj, id] : duplicates_)
        obj->SetHost(nullptr);
    duplicates_.clear();
    objects_.clear();
    sources_.clear();
    pending_.clear();
    nextId_ = 1;
}

// Clones objects and sources under their existing ids. Pending sources and duplicates are left
// out, since they belong to objects outside the label.
void CQVDLabel::CopyFrom(const CQVDLabel& o) {
    for (const auto& obj : o.objects_) {
        std::unique_ptr<CLabelObj> copy = obj->Clone();
        Adopt(*copy);
        objects_.push_back(std::move(copy));
    }
    for (const auto& [id, ds] : o.sources_) {
        std::unique_ptr<CDataSource> copy = ds->Clone();
        HookSource(*copy);
        sources_.emplace(id, std::move(copy));
    }
    CopySettings(o);
    // Taking over the counter keeps the copy from reusing ids that the original has already given
    // out and dropped.
    nextId_ = o.nextId_;
}

// Expects the objects and sources to be in place already, since the layer assignment walks the
// objects and the last two calls work on the sources.
void CQVDLabel::CopySettings(const CQVDLabel& o) {
    pages_ = o.pages_;
    curPage_ = o.curPage_;
    // Plain assignment would keep this label's screen position; AssignAll takes the other's.
    layout_.AssignAll(o.layout_);
    layers_ = o.layers_;
    description_ = o.description_;
    author_ = o.author_;
    // Passwords are copied in their stored form; going through SetDescription would convert them a
    // second time.
    editPassword_ = o.editPassword_;
    printPassword_ = o.printPassword_;
    driver_ = o.driver_;
    device_ = o.device_;
    output_ = o.output_;
    devMode_ = o.devMode_;
    prefs_ = o.prefs_;
    tabs_ = o.tabs_;
    dataSources_ = o.dataSources_;
    server_ = o.server_;
    batch_ = o.batch_;
    showNonPrintableArea_ = o.showNonPrintableArea_;
    replicationColour_ = o.replicationColour_;
    UpdateMultiSources();
    UpdateFormulaSources();
}

// Takes over the other label's objects and sources without cloning. They still name the old label
// as host, so each one is hooked up again here.
void CQVDLabel::MoveFrom(CQVDLabel& o) {
    Clear();
    objects_ = std::move(o.objects_);
    o.objects_.clear();
    for (auto& obj : objects_)
        Adopt(*obj);
    sources_ = std::move(o.sources_);
    o.sources_.clear();
    for (auto& [id, ds] : sources_)
        HookSource(*ds);
    CopySettings(o);
    // Clear has set the counter to 1 and hooking up may have raised it, so the higher of the two
    // is kept.
    nextId_ = std::max(nextId_, o.nextId_);
    // Stream records are added to those already here, not replaced.
    for (auto& record : o.streamRecords_)
        streamRecords_.push_back(std::move(record));
    o.streamRecords_.clear();
}

// Leaves one empty page. Without resetLayout the layout, layers, preferences and tabs survive, so
// only the contents and the document settings go.
void CQVDLabel::ResetContents(bool resetLayout) {
    Clear();
    pages_.assign(1, Page());
    curPage_ = 0;
    description_.clear();
    author_.clear();
    editPassword_.clear();
    printPassword_.clear();
    driver_.clear();
    device_.clear();
    output_.clear();
    devMode_.clear();
    dataSources_.RemoveAll();
    server_ = OrvaneConnection();
    batch_.Clear();
    if (resetLayout) {
        layout_ = CLabelLayout(); // keeps the screen position
        layers_ = CLayers();
        prefs_ = CPreferences();
        tabs_ = CTextTabs();
    }
    identity_ = NewIdentity();
}

// ---- ids ----

void CQVDLabel::RaiseNextId(int id) {
    // The counter only rises: with nextId_ at 10, id 41 makes it 42 and id 5 changes nothing.
    // INT_MAX is held, as adding 1 would overflow.
    if (id >= nextId_) nextId_ = id == INT_MAX ? INT_MAX : id + 1;
}

// Objects and sources share one range of ids. With nextId_ at 5, an object 5 and a source 6, the
// loop stops at 7, returns it and leaves the counter at 8. It throws when even INT_MAX is taken.
int CQVDLabel::TakeId() {
    // Ids set from outside may sit above the counter; never hand one out twice.
    while (GetObject(nextId_) || GetDataSource(nextId_)) {
        if (nextId_ == INT_MAX) throw fw::ArchiveException(fw::ArchiveException::generic);
        ++nextId_;
    }
    const int id = nextId_;
    RaiseNextId(id);
    return id;
}

int CQVDLabel::AllocateId() {
    return TakeId();
}

// ---- host callbacks ----

void CQVDLabel::ObjectIdChanged(CLabelObj& obj, int) {
    // A duplicate is not yet part of the label, so its id does not move the counter.
    if (!duplicates_.count(&obj)) RaiseNextId(obj.GetID());
}

void CQVDLabel::ObjectDestroyed(CLabelObj& obj) {
    // Only duplicates made outside the label are ever destroyed behind its back: their pending sources go.
    const auto it = duplicates_.find(&obj);
    if (it == duplicates_.end()) return;
    // The pending source goes first, because its id is read from the entry erased next.
    pending_.erase(it->second);
    duplicates_.erase(it);
}

// Both lists are keyed by id, so a source that changes its id has to be moved to the new key.
// Ownership passes through a local pointer meanwhile, so the source is not deleted when its old
// entry is erased.
void CQVDLabel::DataSourceIdChanged(CDataSource& ds, int oldId) {
    const int newId = ds.GetID();
    for (auto* list : {&sources_, &pending_}) {
        const auto it = list->find(oldId);
        // The same id may be a key in the other list, so the pointer decides whether this is the
        // right entry.
        if (it == list->end() || it->second.get() != &ds) continue;
        std::unique_ptr<CDataSource> moved = std::move(it->second);
        list->erase(it);
        const auto clash = list->find(newId);
        if (clash != list->end()) {
            // Two sources cannot share an id: the one that was there first moves to a fresh id.
            std::unique_ptr<CDataSource> other = std::move(clash->second);
            list->erase(clash);
            // The moved source is in neither list at this point, so TakeId would see its new id as
            // free. Raising the counter first keeps that id from being given out again.
            RaiseNextId(newId);
            const int fresh = TakeId();
            // With the host detached, SetID does not call back into this method while the list is
            // half changed.
            other->SetHost(nullptr);
            other->SetID(fresh);
            other->SetHost(this);
            list->emplace(fresh, std::move(other));
        }
        list->emplace(newId, std::move(moved));
        if (list == &pending_) {
            for (auto& [obj, pid] : duplicates_)
                if (pid == oldId) pid = newId;
        }
        RaiseNextId(newId);
        return;
    }
}

// Nothing to do, since the lists own their sources and an erased entry takes its source with it.
void CQVDLabel::DataSourceDestroyed(CDataSource&) {}

void CQVDLabel::OnLayersRemoved() {
    for (auto& top : objects_)
        LabelTree::ForEach(*top, [this](CLabelObj& o) {
            // Objects on layers that still exist are untouched, so calling this without a lost
            // layer changes nothing.
            if (!layers_.HasLayer(o.GetLayerID())) o.SetLayerID(CLayers::kMasterLayer);
        });
}

// ---- pages ----

int CQVDLabel::SetCurPage(int page) {
    const int previous = curPage_;
    // Out-of-range pages go to the nearest end: with three pages, 9 becomes 2. The clamp needs at
    // least one page, which DeletePage ensures by refusing to remove the last.
    curPage_ = std::clamp(page, 0, GetNumPages() - 1);
    return previous;
}

int CQVDLabel::AddPage() {
    pages_.push_back(Page());
    return GetNumPages() - 1;
}

// Hands the page's objects to the caller, who then owns them; they keep their old page number. The
// result is empty for a refused call as well as for a page without objects.
std::vector<std::unique_ptr<CLabelObj>> CQVDLabel::DeletePage(int page) {
    std::vector<std::unique_ptr<CLabelObj>> removed;
    if (GetNumPages() <= 1 || page < 0 || page >= GetNumPages()) return removed;
    std::vector<std::unique_ptr<CLabelObj>> kept;
    for (auto& obj : objects_) {
        if (obj->GetPage() == page) {
            Release(*obj);
            removed.push_back(std::move(obj));
        } else {
            // Pages behind the deleted one move down: when page 1 goes, an object on page 3 ends
            // up on 2.
            if (obj->GetPage() > page) obj->SetPage(obj->GetPage() - 1);
            kept.push_back(std::move(obj));
        }
    }
    objects_ = std::move(kept);
    pages_.erase(pages_.begin() + page);
    curPage_ = std::clamp(curPage_, 0, GetNumPages() - 1);
    return removed;
}

int CQVDLabel::MovePage(int from, int insertIndex) {
    const int count = GetNumPages();
    if (from < 0 || from >= count || insertIndex < 0 || insertIndex > count) return -1;
    const int to = insertIndex < from ? insertIndex : insertIndex - 1;
    if (to == from) return to;
    // newIndex[old] for every page.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[size_t(i)] = i;
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, from);
    std::vector<int> newIndex(static_cast<size_t>(count));
    std::vector<Page> pages(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // order lists the old indexes in their new sequence, and newIndex is its inverse. For the
        // order 1, 2, 0, 3 it holds 2, 0, 1, 3, so an object on page 0 goes to page 2.
        newIndex[size_t(order[size_t(i)])] = i;
        pages[size_t(i)] = pages_[size_t(order[size_t(i)])];
    }
    pages_ = std::move(pages);
    for (auto& obj : objects_) {
        const int p = obj->GetPage();
        // An object without a page (-1) keeps that value.
        if (p >= 0 && p < count) obj->SetPage(newIndex[size_t(p)]);
    }
    // The current page follows its contents to the new index.
    curPage_ = newIndex[size_t(curPage_)];
    return to;
}

// ---- layout ----

void CQVDLabel::SetLayout(const CLabelLayout* layout) {
    // Null and the label's own layout are ignored. The assignment keeps the label's screen
    // position.
    if (layout && layout != &layout_) layout_ = *layout;
}

// ---- description, passwords, printer ----

void CQVDLabel::GetDescription(QString& desc, QString& author, QString& editPw, QString& printPw) const {
    desc = description_;
    author = author_;
    editPw = editPassword_;
    printPw = printPassword_;
}

void CQVDLabel::SetDescription(const QString& desc, const QString& author, const QString& editPw,
                               const QString& printPw) {
    description_ = desc;
    author_ = author;
    // Only the stored form is kept, and it is what the check methods compare a typed password
    // with.
    editPassword_ = LabelPassword::ToStored(editPw);
    printPassword_ = LabelPassword::ToStored(printPw);
}

bool CQVDLabel::CheckEditPassword(const QString& typed) const {
    return LabelPassword::Matches(editPassword_, typed);
}

bool CQVDLabel::CheckPrintPassword(const QString& typed) const {
    return LabelPassword::Matches(printPassword_, typed);
}

void CQVDLabel::GetPrinterName(QString& driver, QString& device, QString& output) const {
    driver = driver_;
    device = device_;
    output = output_;
}

void CQVDLabel::SetPrinterName(const QString& driver, const QString& device, const QString& output) {
    driver_ = driver;
    device_ = device;
    output_ = output;
}

bool CQVDLabel::SetBatchXMLData(const QString& xml, int) {
    return batch_.Parse(xml);
}

// ---- connections ----

bool CQVDLabel::HasOrvaneKDWDatasource() const {
    for (int i = 0; i < dataSources_.GetCount(); ++i)
        if (dataSources_.GetAt(i)->IsServerConnection()) return true;
    return false;
}

// The first server connection in list order wins. An empty string means there is none.
QString CQVDLabel::GetOrvaneKDWDatasourceConnString() const {
    for (int i = 0; i < dataSources_.GetCount(); ++i)
        if (dataSources_.GetAt(i)->IsServerConnection()) return dataSources_.GetAt(i)->GetConnectionString();
    return {};
}
