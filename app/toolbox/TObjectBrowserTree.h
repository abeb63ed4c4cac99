#pragma once
// The toolbox's object browser: the data-carrying objects of the active label by kind (bar codes, texts,
// rich texts, pictures; group members too), each under its data source's name, and the label's database
// connections with the objects bound to them. Items hold object ids, never pointers, so an object that an
// undo or a cancelled wizard took away is never reached. The tree follows its document by the change: each
// update walks the label once and adds, removes or renames only the items that differ.

#include "document/ITDocObserver.h"

#include <QPointer>
#include <QTreeWidget>

#include <map>
#include <unordered_map>

class CLabelObj;
class CQVDLabel;

class TObjectBrowserTree : public QTreeWidget, public ITDocObserver {
    Q_OBJECT
public:
    enum Categories { kBarCodes = 1, kText = 2, kRichText = 3, kImages = 4, kDataSources = 5 };
    // What a row is (Qt::UserRole + 1), and its data (Qt::UserRole): the category, or the object's id.
    enum RowKind { kRootRow = 0, kCategoryRow = 1, kObjectRow = 2, kConnectionRow = 3, kBoundObjectRow = 4 };
    static constexpr int kDataRole = Qt::UserRole;
    static constexpr int kRowKindRole = Qt::UserRole + 1;

    explicit TObjectBrowserTree(QWidget* parent = nullptr);
    ~TObjectBrowserTree() override;

    void OnDocumentChanged(CQuorviID32Doc* document) override;
    // The document closes: the tree lets go of it and empties.
    void Detach(CQuorviID32Doc* document);
    CQuorviID32Doc* GetDocument() const;

    // The view's single selected object (null: none or several) becomes the tree's current row.
    void SelectObject(const CLabelObj* object);

    // 1 to 4 for bar codes, texts, rich texts and pictures; 0 for objects the browser does not list.
    static int CategoryOf(const CLabelObj* object);
    QTreeWidgetItem* GetRoot() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }
    QTreeWidgetItem* GetCategoryItem(int category) const;
    // The object's row under its category (null when not listed).
    QTreeWidgetItem* FindObjectItem(int objectId) const;
    bool IsObjectItem(const QTreeWidgetItem* item) const;
    // The label object a row stands for, looked up by id in the document's label; null when it is gone.
    CLabelObj* ObjectOfItem(const QTreeWidgetItem* item) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct Entry {
        int category = 0;
        QString caption;
        QString connection; // the database connection's name, empty when not bound to one
        QTreeWidgetItem* item = nullptr;
        QTreeWidgetItem* boundItem = nullptr; // the row under the connection
    };

    void InsertRoot();
    void Clear();
    // The connection rows follow the label's connections; true when they changed (bound rows then reset).
    bool SyncConnections(CQVDLabel& label);
    QTreeWidgetItem* FindConnectionItem(const QString& name) const;
    void PlaceBoundItem(int id, Entry& entry);
    QTreeWidgetItem* NewObjectItem(QTreeWidgetItem* parent, int id, const Entry& entry, RowKind kind);
    void OnSelChanged();

    QPointer<CQuorviID32Doc> document_;
    std::unordered_map<int, Entry> entries_;
    std::map<QTreeWidgetItem*, QList<QTreeWidgetItem*>> pending_; // this update's new rows, by parent
    QStringList connections_;
    QTreeWidgetItem* categories_[6] = {};
    QIcon icons_[6]; // by category, 0 the root
    bool updating_ = false;
};
