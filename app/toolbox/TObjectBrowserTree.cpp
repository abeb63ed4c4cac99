/*
 * Mirrors the active label's objects and database connections as rows, keyed by object id in
 * entries_. An update syncs the connection rows first, then walks the label, changes the entries
 * that differ, drops those no longer met and finally attaches the new rows collected in pending_.
 * Selection runs both ways between tree and view, and updating_ stops one direction from
 * triggering the other. Rows are resolved to objects through the label at the moment of use.
 */
#include "app/toolbox/TObjectBrowserTree.h"

#include "app/toolbox/ToolboxStringIds.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/label/LabelTree.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CImage.h"
#include "qvd32/objects/CRichText.h"
#include "qvd32/objects/CText.h"
#include "view/CQuorviID32View.h"

#include <QMouseEvent>
#include <QStyle>

#include <unordered_set>

namespace {

// Indexed by category. Slot 0 stays unused because InsertRoot gives the root its own caption.
constexpr unsigned kObjectBrowserCategoryCaptions[6] = {
    0, kIdsBrowserBarCodes, kIdsBrowserText, kIdsBrowserRichText, kIdsBrowserImages, kIdsBrowserDataSources};

QIcon ObjectBrowserIcon(const QStyle* style, int category) {
    switch (category) {
    case TObjectBrowserTree::kBarCodes:
    case TObjectBrowserTree::kText:
    case TObjectBrowserTree::kRichText:
        return style->standardIcon(QStyle::SP_FileIcon);
    case TObjectBrowserTree::kImages:
        return style->standardIcon(QStyle::SP_DesktopIcon);
    case TObjectBrowserTree::kDataSources:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    default:
        return style->standardIcon(QStyle::SP_DirIcon);
    }
}

} // namespace

TObjectBrowserTree::TObjectBrowserTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("ObjectBrowser"));
    setHeaderHidden(true);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The style looks each icon up in the theme: once here, not once per row.
    for (int category = 0; category <= kDataSources; ++category)
        icons_[category] = ObjectBrowserIcon(style(), category);
    InsertRoot();
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TObjectBrowserTree::OnSelChanged);
}

// document_ is a QPointer and reads null once the document is destroyed, so a dead document is not
// touched here.
TObjectBrowserTree::~TObjectBrowserTree() {
    if (document_) document_->RemoveObserver(this);
}

CQuorviID32Doc* TObjectBrowserTree::GetDocument() const {
    return document_;
}

// Runs once, from the constructor. The category items made here live as long as the tree: updates
// and Clear remove only their children, so the pointers in categories_ stay valid.
void TObjectBrowserTree::InsertRoot() {
    auto* root = new QTreeWidgetItem(this, QStringList{fw::Str(kIdsBrowserAllObjects)});
    root->setData(0, kRowKindRole, int(kRootRow));
    root->setData(0, kDataRole, 0);
    root->setIcon(0, icons_[0]);
    for (int category = kBarCodes; category <= kDataSources; ++category) {
        auto* item = new QTreeWidgetItem(root, QStringList{fw::Str(kObjectBrowserCategoryCaptions[category])});
        item->setData(0, kRowKindRole, int(kCategoryRow));
        item->setData(0, kDataRole, category);
        item->setIcon(0, icons_[category]);
        categories_[category] = item;
    }
    root->setExpanded(true);
}

// Deleting the connection rows also deletes the bound rows below them. The entries hold pointers
// to all these rows and must be emptied in the same step. Signals are blocked so that a vanishing
// selected row does not reach OnSelChanged.
void TObjectBrowserTree::Clear() {
    const QSignalBlocker block(this);
    for (int category = kBarCodes; category <= kDataSources; ++category)
        qDeleteAll(categories_[category]->takeChildren());
    entries_.clear();
    connections_.clear();
}

// A call for a document the tree does not follow is ignored, so closing a background document
// leaves the rows alone.
void TObjectBrowserTree::Detach(CQuorviID32Doc* document) {
    if (!document || document != document_) return;
    document_->RemoveObserver(this);
    document_ = nullptr;
    Clear();
}

// A null object gives 0 as well, because each cast of null yields null.
int TObjectBrowserTree::CategoryOf(const CLabelObj* object) {
    // Bar codes first: they are texts too.
    if (dynamic_cast<const CBarCode*>(object)) return kBarCodes;
    if (dynamic_cast<const CText*>(object)) return kText;
    if (dynamic_cast<const CRichText*>(object)) return kRichText;
    if (dynamic_cast<const CImage*>(object)) return kImages;
    return 0;
}

QTreeWidgetItem* TObjectBrowserTree::GetCategoryItem(int category) const {
    return category >= kBarCodes && category <= kDataSources ? categories_[category] : nullptr;
}

QTreeWidgetItem* TObjectBrowserTree::FindObjectItem(int objectId) const {
    const auto found = entries_.find(objectId);
    return found == entries_.end() ? nullptr : found->second.item;
}

bool TObjectBrowserTree::IsObjectItem(const QTreeWidgetItem* item) const {
    if (!item) return false;
    const int kind = item->data(0, kRowKindRole).toInt();
    return kind == kObjectRow || kind == kBoundObjectRow;
}

// A bound row and the row under the category carry the same id, so both lead to the same object.
CLabelObj* TObjectBrowserTree::ObjectOfItem(const QTreeWidgetItem* item) const {
    if (!IsObjectItem(item) || !document_) return nullptr;
    return document_->GetLabel().GetObject(item->data(0, kDataRole).toInt());
}

// Compares without regard to case, so an object bound to "orders" finds the row "Orders".
QTreeWidgetItem* TObjectBrowserTree::FindConnectionItem(const QString& name) const {
    QTreeWidgetItem* sources = categories_[kDataSources];
    for (int i = 0; i < sources->childCount(); ++i)
        if (sources->child(i)->text(0).compare(name, Qt::CaseInsensitive) == 0) return sources->child(i);
    return nullptr;
}

// The whole list is compared, order and case included, so a mere reordering also rebuilds the
// rows. A label without data sources counts as an empty list.
bool TObjectBrowserTree::SyncConnections(CQVDLabel& label) {
    QStringList names;
    const TDataSources* sources = label.GetDataSources();
    for (int i = 0; sources && i < sources->GetCount(); ++i)
        if (const TDataSource* source = sources->GetAt(i)) names << source->GetName();
    if (names == connections_) return false;
    connections_ = names;
    QTreeWidgetItem* parent = categories_[kDataSources];
    qDeleteAll(parent->takeChildren());
    // The bound rows were children of the rows just deleted. Their pointers must be cleared, or
    // PlaceBoundItem would delete them a second time.
    for (auto& [id, entry] : entries_)
        entry.boundItem = nullptr;
    for (const QString& name : names) {
        auto* item = new QTreeWidgetItem(parent, QStringList{name});
        item->setData(0, kRowKindRole, int(kConnectionRow));
        item->setData(0, kDataRole, 0);
        item->setIcon(0, icons_[kDataSources]);
    }
    return true;
}

// The row has no parent until OnDocumentChanged flushes pending_; a caller outside that update
// would leave it unattached.
QTreeWidgetItem* TObjectBrowserTree::NewObjectItem(QTreeWidgetItem* parent, int id, const Entry& entry, RowKind kind) {
    auto* item = new QTreeWidgetItem(QStringList{entry.caption});
    item->setData(0, kRowKindRole, int(kind));
    item->setData(0, kDataRole, id);
    item->setIcon(0, icons_[entry.category]);
    // Rows join their parents after the walk: one insertion per parent instead of one per row.
    pending_[parent].append(item);
    return item;
}

// Deleting an item also takes it out of its parent. An object whose connection has no row simply
// gets no bound row.
void TObjectBrowserTree::PlaceBoundItem(int id, Entry& entry) {
    if (entry.boundItem) {
        delete entry.boundItem;
        entry.boundItem = nullptr;
    }
    if (entry.connection.isEmpty()) return;
    if (QTreeWidgetItem* connection = FindConnectionItem(entry.connection))
        entry.boundItem = NewObjectItem(connection, id, entry, kBoundObjectRow);
}

// Serves both the first fill and later updates. The former value of updating_ is put back at the
// end, so a call nested in another guarded step does not lift that guard early.
void TObjectBrowserTree::OnDocumentChanged(CQuorviID32Doc* document) {
    if (!document) return;
    const bool wasUpdating = updating_;
    updating_ = true;
    if (document != document_) {
        if (document_) document_->RemoveObserver(this);
        Clear();
        document_ = document;
    }
    // Filling a whole label row by row into a sorted tree re-sorts at every row: sort once at the end.
    const bool filling = entries_.empty();
    if (filling) setSortingEnabled(false);
    CQVDLabel& label = document->GetLabel();
    // Must come before the walk, because PlaceBoundItem looks up the connection rows made here.
    const bool connectionsChanged = SyncConnections(label);

    std::unordered_set<int> seen;
    seen.reserve(entries_.size() + 16);
    auto visit = [&](CLabelObj& object) {
        const int category = CategoryOf(&object);
        // Returns before the id is marked as seen, so an object that is no longer of a listed kind
        // loses its rows in the sweep below.
        if (category == 0) return;
        const int id = object.GetID();
        // An id met twice in one walk is handled only the first time.
        if (!seen.insert(id).second) return;
        const CDataSource* source = label.GetDataSource(&object);
        const QString caption = source ? source->GetName() : QString();
        const auto* database = dynamic_cast<const CDBSource*>(source);
        const QString connection = database ? database->GetDataSourceName() : QString();
        auto [it, added] = entries_.try_emplace(id);
        Entry& entry = it->second;
        // A new entry has a null item, which delete accepts. A changed category needs a new row,
        // since the old one sits under the wrong parent with the wrong icon.
        if (added || entry.category != category) {
            delete entry.item;
            entry.category = category;
            entry.caption = caption;
            entry.connection = connection;
            entry.item = NewObjectItem(categories_[category], id, entry, kObjectRow);
            PlaceBoundItem(id, entry);
            return;
        }
        if (entry.caption != caption) {
            entry.caption = caption;
            entry.item->setText(0, caption);
            if (entry.boundItem) entry.boundItem->setText(0, caption);
        }
        // When the connection rows were rebuilt, the bound row is gone even though the name is
        // unchanged, so it has to be placed again.
        if (entry.connection != connection || (connectionsChanged && !connection.isEmpty())) {
            entry.connection = connection;
            PlaceBoundItem(id, entry);
        }
    };
    for (CLabelObj* object : label.GetAllLabelObjs())
        LabelTree::ForEach(*object, visit);
    // Sweeps out the entries the walk did not meet. The iterator moves on through erase's return
    // value, as the erased one is no longer valid.
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        delete it->second.boundItem;
        delete it->second.item;
        it = entries_.erase(it);
    }
    for (auto& [parent, items] : pending_)
        parent->addChildren(items);
    pending_.clear();
    if (filling) {
        setSortingEnabled(true);
        sortByColumn(0, Qt::AscendingOrder);
    }
    updating_ = wasUpdating;
}

// An object without a row is treated like null and clears the selection. The guard matters because
// setCurrentItem emits the selection signal that OnSelChanged listens to.
void TObjectBrowserTree::SelectObject(const CLabelObj* object) {
    if (updating_) return;
    updating_ = true;
    QTreeWidgetItem* item = object ? FindObjectItem(object->GetID()) : nullptr;
    if (item) {
        setCurrentItem(item);
        scrollToItem(item, QAbstractItemView::PositionAtTop);
    } else {
        clearSelection();
        setCurrentItem(nullptr);
    }
    updating_ = false;
}

// Acts only when the active view shows the document this tree follows; otherwise an id could be
// applied to another label's page. Category and connection rows resolve to null and do nothing.
void TObjectBrowserTree::OnSelChanged() {
    if (updating_) return;
    updating_ = true;
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    CLabelObj* object = chosen.isEmpty() ? nullptr : ObjectOfItem(chosen.front());
    CQuorviID32View* view = GetActiveLabelView();
    if (object && view && view->GetDocument() == document_) view->ShowObjectPage(object);
    updating_ = false;
}

// Works on the row under the pointer, not the selected one. For object rows the base handler is
// skipped; other rows keep the default behaviour, such as folding.
void TObjectBrowserTree::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    CLabelObj* object = ObjectOfItem(item);
    CQuorviID32View* view = GetActiveLabelView();
    if (object && view && view->GetDocument() == document_) {
        // Guards only the page change. The flag is down again before the properties open, so
        // selection changes made from then on are followed.
        updating_ = true;
        view->ShowObjectPage(object);
        updating_ = false;
        view->OnEditProperties();
        // A cancelled sheet may have taken objects back: walk the label again.
        if (document_) OnDocumentChanged(document_);
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}
