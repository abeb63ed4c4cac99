#pragma once
// The content of the main window's Toolbox pane: six groups (Default Objects, Data Sources, Custom
// Objects, Standard Bar Codes, Object Browser and the RFID group, which is never enabled). It keeps the
// Custom Objects group in step with the installation's custom objects, renames and deletes them in place,
// and adds and removes the active label's database connections for the data-source tree.

#include "document/components/ITComponentsObserver.h"

#include <QScrollArea>

#include <map>

class QListWidgetItem;
class QMimeData;
class TBarCodeTree;
class TComponents;
class TDataSource;
class TDataSourceTree;
class TObjectBrowserTree;
class TToolboxDataSourceTree;
class TToolboxGroup;
class TToolboxItemList;

class TToolbox : public QScrollArea, public ITComponentsObserver {
    Q_OBJECT
public:
    // Group ids (the string ids of their captions), in the order they are shown.
    enum GroupId {
        kDefaultObjectsGroup = 314,
        kDataSourcesGroup = 315,
        kCustomObjectsGroup = 316,
        kBarCodesGroup = 317,
        kObjectBrowserGroup = 342,
        kRfidGroup = 318,
    };

    explicit TToolbox(QWidget* parent = nullptr);
    ~TToolbox() override;

    // A label window became active: every group but RFID is enabled. DisableAll: no label window, or one
    // opened with its printing password only: those groups are folded and disabled.
    void EnableForDocument();
    void DisableAll();

    TDataSourceTree* GetDataSourceTree() const;
    TToolboxDataSourceTree* GetToolboxDataSourceTree() const { return dataSourceTree_; }
    TObjectBrowserTree* GetObjectBrowser() const { return objectBrowser_; }
    TBarCodeTree* GetBarCodeTree() const { return barCodeTree_; }
    TToolboxItemList* GetDefaultObjects() const { return defaultObjects_; }
    TToolboxItemList* GetCustomObjects() const { return customObjects_; }
    TToolboxGroup* GetGroup(int id) const;

    // Follows the library (null: none). The toolbox is told of every change.
    void SetComponents(TComponents* components);
    void OnComponentsChanged(TComponents& components) override;
    // Starts editing the caption of the custom object of that name (the group is expanded first).
    void RenameComponent(const QString& name);
    // Asks first; Yes removes the custom object from the library.
    void DeleteComponent(const QString& name);
    // The item of the custom object whose caption is exactly the name, or null.
    QListWidgetItem* FindComponentItem(const QString& name) const;
    // An edited caption: the object takes the text, or, when another object bears it, the first free default
    // name while the user is asked whether to replace the other one (ReplaceComponent, queued).
    void OnEndLabelEdit(QListWidgetItem* item, const QString& text);
    // current: the name the object bears now; wanted: the other object's name it should take.
    void ReplaceComponent(const QString& current, const QString& wanted);

    // The database wizard's new connection joins the active label's connections.
    void OnAddDatabase();
    // Asks first; Yes removes the connection from the active label.
    void OnDeleteDatabase(TDataSource* source);

    // A drag that this program's toolbox started (its mime data is the toolbox's own object).
    static bool IsToolboxDrag(const QMimeData* data);

private:
    void CreateGroups();
    TToolboxGroup* AddGroup(int id, QWidget* content);
    void ShowComponentMenu(QListWidgetItem* item, QPoint global);

    // Children of the panel: they live as long as the toolbox.
    TToolboxItemList* defaultObjects_ = nullptr;
    TToolboxDataSourceTree* dataSourceTree_ = nullptr;
    TToolboxItemList* customObjects_ = nullptr;
    TBarCodeTree* barCodeTree_ = nullptr;
    TObjectBrowserTree* objectBrowser_ = nullptr;
    std::map<int, TToolboxGroup*> groups_;
    TComponents* components_ = nullptr;
    bool filling_ = false; // the custom-object list is being rebuilt: no caption edits to handle
};
