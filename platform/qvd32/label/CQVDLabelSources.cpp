// The label's data sources: real and pending sources in one id space with the objects, field names
// and the lists built from them.

#include "qvd32/label/CQVDLabel.h"

#include "framework/core/printer_settings.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFileSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/data/StoredPath.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CLabelObj.h"

#include <QFileInfo>

#include <algorithm>
#include <set>

// Needs the final id already set, since that id is what gets reported to RaiseNextId.
void CQVDLabel::HookSource(CDataSource& ds) {
    ds.SetHost(this);
    RaiseNextId(ds.GetID());
}

// The resolver looks ids up at call time, so it also finds sources added later. It captures this
// label, which is why Unlink removes it when a source is handed out.
void CQVDLabel::ResolveLinks(CDataSource& ds) {
    // Links and formulas look their fields up through the label while they are in it.
    auto resolver = [this](int id) { return GetDataSource(id); };
    if (auto* multi = dynamic_cast<CMultiSource*>(&ds)) multi->SetSourceResolver(resolver);
    if (auto* formula = dynamic_cast<CFormulaDS*>(&ds)) formula->SetSourceResolver(resolver);
}

namespace {
// Undoes HookSource and ResolveLinks for a source about to be handed out, which may outlive the
// label. A resolver left in place would then call into a destroyed label.
void Unlink(CDataSource& ds) {
    ds.SetHost(nullptr);
    if (auto* multi = dynamic_cast<CMultiSource*>(&ds)) {
        multi->SetSourceResolver(nullptr);
        multi->SetDataSources({});
    }
    if (auto* formula = dynamic_cast<CFormulaDS*>(&ds)) {
        formula->SetSourceResolver(nullptr);
        formula->SetDataSources({});
    }
}
} // namespace

// Pending sources are found too, so a duplicate's binding resolves before the duplicate has
// entered the label.
CDataSource* CQVDLabel::GetDataSource(int id) const {
    if (const auto it = sources_.find(id); it != sources_.end()) return it->second.get();
    if (const auto it = pending_.find(id); it != pending_.end()) return it->second.get();
    return nullptr;
}

// dynamic_cast passes null through, so a null object gives null like one that holds no data.
CDataSource* CQVDLabel::GetDataSource(const CLabelObj* obj) const {
    const auto* data = dynamic_cast<const CDataObject*>(obj);
    return data ? GetDataSource(data->GetDataSourceId()) : nullptr;
}

// Honours the source's own id only if keepId is set, the id is positive and no source has it;
// otherwise a fresh one is taken. An object with the same number is no obstacle, as AddObject can
// give an object and its source one number.
int CQVDLabel::AddDataSource(std::unique_ptr<CDataSource> ds, bool keepId) {
    if (!ds) return 0;
    ds->SetHost(nullptr);
    const int wanted = ds->GetID();
    const int id = (keepId && wanted > 0 && !GetDataSource(wanted)) ? wanted : TakeId();
    ds->SetID(id);
    if (ds->GetName().isEmpty()) ds->SetName(QStringLiteral("Field%1").arg(id));
    HookSource(*ds);
    CDataSource* raw = ds.get();
    sources_.emplace(id, std::move(ds));
    ResolveLinks(*raw);
    return id;
}

// Stores a source that is not yet part of the label proper. The returned id is for the caller to
// bind to; AddObject later makes the source real or drops it. GetAllDataSources leaves it out.
int CQVDLabel::AddPendingDataSource(std::unique_ptr<CDataSource> ds, CLabelObj* forObject) {
    if (!ds) return 0;
    ds->SetHost(nullptr);
    const int id = TakeId();
    ds->SetID(id);
    HookSource(*ds);
    CDataSource* raw = ds.get();
    pending_.emplace(id, std::move(ds));
    ResolveLinks(*raw);
    // One object has at most one pending source: a second call for it destroys the first source.
    if (forObject) {
        // The duplicate tells the label when it dies without having entered it.
        if (const auto old = duplicates_.find(forObject); old != duplicates_.end()) pending_.erase(old->second);
        duplicates_[forObject] = id;
        forObject->SetHost(this);
    }
    return id;
}

// Objects bound to the id keep it; their lookups give null from then on.
std::unique_ptr<CDataSource> CQVDLabel::RemoveDataSource(int id) {
    for (auto* list : {&sources_, &pending_}) {
        const auto it = list->find(id);
        if (it == list->end()) continue;
        std::unique_ptr<CDataSource> out = std::move(it->second);
        list->erase(it);
        Unlink(*out);
        return out;
    }
    return nullptr;
}

// The new source takes the old one's id and slot, so bindings by id reach it without change. ds is
// moved from only on success; an unknown id, or a source already in that slot, returns null and
// leaves it with the caller.
std::unique_ptr<CDataSource> CQVDLabel::ReplaceDataSource(int id, std::unique_ptr<CDataSource>&& ds) {
    if (!ds) return nullptr;
    for (auto* list : {&sources_, &pending_}) {
        const auto it = list->find(id);
        if (it == list->end() || it->second.get() == ds.get()) continue;
        std::unique_ptr<CDataSource> old = std::move(it->second);
        Unlink(*old);
        ds->SetHost(nullptr);
        ds->SetID(id);
        HookSource(*ds);
        it->second = std::move(ds);
        ResolveLinks(*it->second);
        return old;
    }
    return nullptr;
}

std::vector<CDataSource*> CQVDLabel::GetAllDataSources() const {
    std::vector<CDataSource*> list;
    for (const auto& [id, ds] : sources_)
        list.push_back(ds.get());
    return list;
}

void CQVDLabel::UpdateMultiSources() {
    for (const auto& [id, ds] : sources_)
        if (dynamic_cast<CMultiSource*>(ds.get())) ResolveLinks(*ds);
    for (const auto& [id, ds] : pending_)
        if (dynamic_cast<CMultiSource*>(ds.get())) ResolveLinks(*ds);
}

void CQVDLabel::UpdateFormulaSources() {
    for (const auto& [id, ds] : sources_)
        if (dynamic_cast<CFormulaDS*>(ds.get())) ResolveLinks(*ds);
    for (const auto& [id, ds] : pending_)
        if (dynamic_cast<CFormulaDS*>(ds.get())) ResolveLinks(*ds);
}

std::vector<CDataSource*> CQVDLabel::ReachableSources() const {
    // Bound at any depth, then whatever links and formulas read, transitively; in id order.
    std::set<int> reached;
    std::vector<int> work;
    for (const auto& top : objects_)
        LabelTree::ForEach(*top, [&](CLabelObj& o) {
            if (const auto* data = dynamic_cast<const CDataObject*>(&o)) work.push_back(data->GetDataSourceId());
        });
    while (!work.empty()) {
        const int id = work.back();
        work.pop_back();
        const auto it = sources_.find(id);
        // insert reports false for an id already seen, which ends cycles. For an object bound to
        // 4, a formula reading 2, work goes 4, then 2, and the result is 2, 4. Unbound and pending
        // ids are not in sources_ and drop out.
        if (it == sources_.end() || !reached.insert(id).second) continue;
        for (int next : it->second->GetDSs())
            work.push_back(next);
    }
    std::vector<CDataSource*> list;
    for (int id : reached)
        list.push_back(sources_.at(id).get());
    return list;
}

std::vector<CDBSource*> CQVDLabel::GetODBCSources() const {
    std::vector<CDBSource*> list;
    for (CDataSource* ds : ReachableSources())
        if (auto* db = dynamic_cast<CDBSource*>(ds)) list.push_back(db);
    return list;
}

// Paths differing only in letter case count as one, and the first spelling found is returned.
std::vector<QString> CQVDLabel::GetMergeFilePaths() const {
    std::vector<QString> paths;
    for (const auto& [id, ds] : sources_) {
        const auto* file = dynamic_cast<const CFileSource*>(ds.get());
        if (!file) continue;
        const QString path = file->GetPath();
        const bool seen = std::any_of(paths.begin(), paths.end(),
                                      [&](const QString& p) { return p.compare(path, Qt::CaseInsensitive) == 0; });
        if (!seen) paths.push_back(path);
    }
    return paths;
}

void CQVDLabel::RemapMergeFile(const QString& oldPath, const QString& newPath) {
    for (auto* list : {&sources_, &pending_})
        for (const auto& [id, ds] : *list)
            if (auto* file = dynamic_cast<CFileSource*>(ds.get());
                file && file->GetPath().compare(oldPath, Qt::CaseInsensitive) == 0)
                file->SetPath(newPath);
}

QString CQVDLabel::ResolvePath(const QString& stored) const {
    return storedpath::Resolve(documentFolder_, stored);
}

// Without a previous folder there is nothing to rebase from, so only the folder is stored. The
// loop runs over a returned copy of the paths, so RemapMergeFile can change the sources meanwhile.
void CQVDLabel::RebaseStoredPaths(const QString& newFolder) {
    if (!documentFolder_.isEmpty() && newFolder != documentFolder_) {
        for (const QString& path : GetMergeFilePaths()) {
            const QString rebased = storedpath::Rebase(path, documentFolder_, newFolder);
            if (rebased != path) RemapMergeFile(path, rebased);
        }
        // For the PDF printer output_ is a file path, so it moves with the document.
        if (device_ == QString::fromUtf16(fw::kPdfPrinterName))
            output_ = storedpath::Rebase(output_, documentFolder_, newFolder);
    }
    // Set last because the Rebase calls above still need the old folder.
    documentFolder_ = newFolder;
}

// Returns the counter's value before raising it; the counter is static, so all labels share it.
int CQVDLabel::GetNextRunningSourceNumber() {
    return CDataSource::s_oldID++;
}

// ---- field names and lists ----

QString CQVDLabel::GetFieldName(int dsId) const {
    const CDataSource* ds = GetDataSource(dsId);
    if (!ds) return {};
    // An unnamed file source is shown as file and field: people.csv with field City gives
    // people.csv::City. Other unnamed sources give an empty string.
    if (ds->GetName().isEmpty()) {
        if (const auto* file = dynamic_cast<const CFileSource*>(ds))
            return QFileInfo(file->GetPath()).fileName() + QStringLiteral("::") + file->GetFieldName();
    }
    return ds->GetName();
}

QString CQVDLabel::GetFieldName(const CLabelObj* obj) const {
    const auto* data = dynamic_cast<const CDataObject*>(obj);
    return data ? GetFieldName(data->GetDataSourceId()) : QString();
}

void CQVDLabel::SetFieldName(const QString& name, CLabelObj* obj) {
    if (CDataSource* ds = GetDataSource(obj)) ds->SetName(name);
}

// The first match from the back of the stack decides when several objects share the source.
QString CQVDLabel::GetLayerNameForDataID(int dsId) const {
    for (CLabelObj* top : GetAllLabelObjs()) {
        QString name;
        // The callback cannot stop ForEach, so the flag keeps later matches from overwriting the
        // first.
        bool found = false;
        LabelTree::ForEach(*top, [&](CLabelObj& o) {
            const auto* data = dynamic_cast<const CDataObject*>(&o);
            if (!found && data && data->GetDataSourceId() == dsId) {
                found = true;
                name = layers_.GetLayerName(o.GetLayerID());
            }
        });
        if (found) return name;
    }
    return {};
}

// One entry per data object, so a source bound twice is listed twice.
std::vector<CQVDLabel::ListItem> CQVDLabel::FillMergeFieldsList(const CLabelObj* exclude) const {
    std::vector<ListItem> items;
    for (CLabelObj* top : GetAllLabelObjs()) {
        LabelTree::ForEach(*top, [&](CLabelObj& o) {
            const auto* data = dynamic_cast<const CDataObject*>(&o);
            if (!data || &o == exclude) return;
            const int id = data->GetDataSourceId();
            const CDataSource* ds = GetDataSource(id);
            QString preview = ds ? ds->GetCurrentData() : QString();
            // The pair goes first, or a Windows line break would become two marks. Cutting to 40
            // comes last and so counts each break as one character.
            preview.replace(QStringLiteral("\r\n"), QStringLiteral("¶"));
            preview.replace(u'\n', QStringLiteral("¶"));
            preview.replace(u'\r', QStringLiteral("¶"));
            if (preview.size() > 40) preview = preview.left(40);
            items.push_back({GetFieldName(id) + QStringLiteral(" - ") + preview, id});
        });
    }
    return items;
}

std::vector<CQVDLabel::ListItem> CQVDLabel::FillLayersCombo() const {
    std::vector<ListItem> items;
    for (const CLayers::LayerRow& row : layers_.LoadCheckList())
        items.push_back({row.name, row.id});
    return items;
}
