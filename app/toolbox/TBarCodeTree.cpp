/*
 * Fills a tree of bar-code kinds from a fixed table and starts drags from it. Each item stores one
 * integer: zero marks a folder, and a positive value packs the symbology in the low byte and the
 * variant from bit 16 up. Expand and collapse signals only swap folder icons. A drag carries the
 * integer alone, and CreateDragObject later turns such an integer into an object copied from the
 * document's default bar code.
 */
#include "app/toolbox/TBarCodeTree.h"

#include "app/frame/ToolCursors.h"
#include "app/toolbox/ToolboxDragData.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "properties/CPropInterface.h"
#include "qvd32/objects/BC2Of5.h"
#include "qvd32/objects/CCode128.h"
#include "qvd32/objects/CCode39.h"
#include "qvd32/objects/CEAN.h"
#include "qvd32/objects/CUPC.h"

#include <QApplication>
#include <QDrag>
#include <QStyle>

#include <algorithm>

namespace {

// A caption may occur twice, as 39075 does under two folders, so only the code tells rows apart.
// For example, 0x20005 is symbology 5 in variant 2.
struct SymbologyTreeRow {
    int depth;        // 0 root folder, 1 below it, 2 a variant
    unsigned caption; // string id
    int code;         // 0 for a folder
};

// The tree in its order; each row lies under the nearest row above it of one depth less.
constexpr SymbologyTreeRow kSymbologyTreeRows[] = {
    {0, 39067, 0},       {1, 57431, 0},       {2, 39069, 0x00002}, {2, 39070, 0x10002}, {2, 39072, 0x20002},
    {2, 39071, 0x30002}, {1, 57432, 3},       {1, 57434, 4},       {1, 57428, 0},       {2, 39075, 0x00005},
    {2, 39073, 0x10005}, {2, 39074, 0x20005}, {1, 57427, 0},       {2, 39075, 0x00001}, {2, 39076, 0x10001},
    {2, 39074, 0x20001}, {1, 57435, 6},       {1, 57430, 0},       {2, 39077, 0x00007}, {2, 39078, 0x10007},
    {2, 39079, 0x20007}, {1, 57437, 8},       {1, 57433, 9},       {1, 57436, 12},      {1, 57429, 0},
    {2, 39080, 0x0000D}, {2, 39081, 0x1000D}, {2, 39082, 0x2000D}, {0, 39068, 0},       {1, 61204, 15},
    {1, 61191, 14},      {1, 57439, 10},      {1, 57438, 11},
};

} // namespace

// The signals are connected before any item exists; Fill has to be called separately to give the
// tree its rows.
TBarCodeTree::TBarCodeTree(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("BarCodeTree"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { OnItemExpanded(item, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) { OnItemExpanded(item, false); });
}

TBarCodeTree::~TBarCodeTree() = default;

// Can be called again, since it clears the tree first. One pass is enough because a parent row
// stands above its children in the table.
void TBarCodeTree::Fill() {
    clear();
    const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon symbology = style()->standardIcon(QStyle::SP_FileIcon);
    // Holds the latest item at each depth. A depth 2 row hangs under parents[1], so 0x10002 lands
    // in the folder captioned 57431, the last depth 1 row before it.
    QTreeWidgetItem* parents[3] = {nullptr, nullptr, nullptr};
    for (const SymbologyTreeRow& row : kSymbologyTreeRows) {
        auto* item = row.depth == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parents[row.depth - 1]);
        item->setText(0, fw::Str(row.caption));
        item->setData(0, kCodeRole, row.code);
        item->setIcon(0, row.code == 0 ? closedFolder : symbology);
        // Folders can be selected but lack the drag flag; startDrag tests the item again.
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (row.code != 0) flags |= Qt::ItemIsDragEnabled;
        item->setFlags(flags);
        parents[row.depth] = item;
    }
}

bool TBarCodeTree::IsSymbologyItem(const QTreeWidgetItem* item) {
    return item && item->data(0, kCodeRole).toInt() > 0;
}

// Walks the tree from the top and returns the first match. A code of 0 therefore finds the first
// root folder, not a symbology.
QTreeWidgetItem* TBarCodeTree::FindCode(int code) const {
    for (QTreeWidgetItemIterator it(const_cast<TBarCodeTree*>(this)); *it; ++it)
        if ((*it)->data(0, kCodeRole).toInt() == code) return *it;
    return nullptr;
}

void TBarCodeTree::OnItemExpanded(QTreeWidgetItem* item, bool expanded) {
    if (IsSymbologyItem(item)) return;
    item->setIcon(0, style()->standardIcon(expanded ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
}

// The caller owns the result. Null comes back both for a code that fails the check and when no
// object could be made.
std::unique_ptr<CLabelObj> TBarCodeTree::CreateDragObject(int code, const CQuorviID32Doc& document) {
    if (!ToolboxDragData::IsSymbologyCode(code)) return nullptr;
    // Splits the code: 0x2000D gives symbology 13 and variant 2.
    const int symbology = code & 0xFF;
    const auto variant = quint8((code >> 16) & 0xFFFF);
    std::unique_ptr<CLabelObj> object =
        CPropInterface::CreateBarCode(symbology, document.GetDefaultObject(kKindBarCode));
    if (!object) return nullptr;
    // The drop places the object by its upper edge.
    const TwRect box = object->GetBoundingBox();
    // Takes the larger of top and bottom, so the box may have its edges in either order; x stays
    // as it was.
    object->SetPosition(object->GetPosition().x(), std::max(box.top, box.bottom));
    // The variant field belongs to the concrete classes, so each is tried in turn. An object of
    // another class is returned without a variant being set.
    if (auto* code39 = dynamic_cast<CCode39*>(object.get())) {
        code39->secondary = 0;
        code39->primaryId = -1;
        code39->type = variant;
    } else if (auto* code128 = dynamic_cast<CCode128*>(object.get())) {
        code128->secondary = 0;
        code128->primaryId = -1;
        code128->type = variant;
    } else if (auto* twoOfFive = dynamic_cast<BC2Of5*>(object.get())) {
        twoOfFive->type = variant;
    } else if (auto* ean = dynamic_cast<CEAN*>(object.get())) {
        ean->type = variant;
    } else if (auto* upc = dynamic_cast<CUPC*>(object.get())) {
        upc->type = variant;
    }
    return object;
}

void TBarCodeTree::startDrag(Qt::DropActions) {
    QTreeWidgetItem* item = currentItem();
    if (!IsSymbologyItem(item)) return; // folders start no drag
    auto* data = new ToolboxMimeData;
    data->setData(ToolboxDragData::kSymbologyMimeType,
                  ToolboxDragData::WriteSymbology(item->data(0, kCodeRole).toInt()));
    // The drag takes ownership of the mime data, and exec returns only when the drag has ended.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (const std::optional<QCursor> cursor = GetToolCursorFor(32820))
        drag->setDragCursor(cursor->pixmap(), Qt::CopyAction);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
