#pragma once
// The "Standard Bar Codes" tree of the toolbox: every symbology and variant the engine draws, under 1D
// and 2D. Dragging a symbology onto a label drops a bar code of it made from the document's bar-code
// prototype; the drag carries the symbology's code (variant << 16 | symbology), never an object.

#include <QTreeWidget>

#include <memory>

class CLabelObj;
class CQuorviID32Doc;

class TBarCodeTree : public QTreeWidget {
    Q_OBJECT
public:
    // Item data (Qt::UserRole): 0 for a folder, else the symbology code.
    static constexpr int kCodeRole = Qt::UserRole;

    explicit TBarCodeTree(QWidget* parent = nullptr);
    ~TBarCodeTree() override;

    // Builds the folders and symbologies in their fixed order.
    void Fill();
    static bool IsSymbologyItem(const QTreeWidgetItem* item);
    // A new bar code of the code's symbology and variant from the document's bar-code prototype (a
    // secondary's flag cleared); null for a code that is no symbology of the tree.
    static std::unique_ptr<CLabelObj> CreateDragObject(int code, const CQuorviID32Doc& document);
    // The item that carries the code, or null.
    QTreeWidgetItem* FindCode(int code) const;

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void OnItemExpanded(QTreeWidgetItem* item, bool expanded);
};
