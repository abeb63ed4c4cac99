/*
 * Builds a scrollable column of groups, each wrapping a list or tree, and keeps the custom-object
 * group and the document's connections in step with user edits. The component library is observed:
 * a change notification rebuilds the custom list from scratch, and names rather than pointers link
 * its rows to components. Caption edits come back through itemChanged, so filling_ marks changes
 * made by the code itself. The groups must exist before they can be enabled or disabled, which the
 * constructor ensures.
 */
#include "app/toolbox/TToolbox.h"

#include "app/AppAccessors.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/ToolIds.h"
#include "app/toolbox/TBarCodeTree.h"
#include "app/toolbox/TObjectBrowserTree.h"
#include "app/toolbox/TToolboxDataSourceTree.h"
#include "app/toolbox/TToolboxGroup.h"
#include "app/toolbox/TToolboxItemList.h"
#include "app/toolbox/ToolboxDragData.h"
#include "app/toolbox/ToolboxPopup.h"
#include "app/toolbox/ToolboxStringIds.h"
#include "document/CQuorviID32Doc.h"
#include "document/components/TComponents.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/commands/actions.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/label/TDataSources.h"
#include "view/CQuorviID32View.h"
#include "wizards/database/TDatabaseWizard.h"

#include <QAction>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each id serves three purposes: string id of the caption, key of the action that lends its icon,
// and item data of the row.
constexpr int kToolboxDefaultItems[] = {ID_TOOL_BARCODE,   ID_TOOL_TEXT,    ID_TOOL_RICHTEXT, ID_TOOL_RECTANGLE,
                                        ID_TOOL_ROUNDRECT, ID_TOOL_ELLIPSE, ID_TOOL_PICTURE};

// The caption of a tool item: its tooltip ("\nBar Code Tool") without the word "Tool".
QString ToolboxToolCaption(int id) {
    QString text = fw::Str(unsigned(id));
    // For "\nBar Code Tool" the break is at 0, the rest is "Bar Code Tool", and dropping the five
    // characters of " Tool" leaves "Bar Code". Text without a break or without that ending passes
    // through unchanged.
    const qsizetype newline = text.indexOf(u'\n');
    if (newline >= 0) text = text.mid(newline + 1);
    if (text.endsWith(QLatin1String(" Tool"))) text.chop(5);
    return text;
}

// Gives an empty icon when there is no main frame or no such action, so the row is still created.
QIcon ToolboxToolIcon(int id) {
    CMainFrame* frame = CMainFrame::Instance();
    if (!frame) return {};
    QAction* action = frame->GetActions().Action(id);
    return action ? action->icon() : QIcon();
}

} // namespace

// CreateGroups has to run first, because DisableAll uses the groups it looks up without testing
// for null.
TToolbox::TToolbox(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("Toolbox"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CreateGroups();
    DisableAll();
}

// Stops observing the library, which would otherwise go on notifying a destroyed toolbox.
TToolbox::~TToolbox() {
    SetComponents(nullptr);
}

// The group id is also the string id of its caption. Needs the scroll area's panel and its layout
// in place; content may be null, as for the RFID group.
TToolboxGroup* TToolbox::AddGroup(int id, QWidget* content) {
    auto* group = new TToolboxGroup(id, fw::Str(unsigned(id)), content, widget());
    widget()->layout()->addWidget(group);
    groups_[id] = group;
    return group;
}

void TToolbox::CreateGroups() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    // Must precede the first AddGroup, which reaches the panel through widget().
    setWidget(panel);

    defaultObjects_ = new TToolboxItemList;
    defaultObjects_->setObjectName(QStringLiteral("DefaultObjects"));
    for (const int id : kToolboxDefaultItems) {
        auto* item = new QListWidgetItem(ToolboxToolIcon(id), ToolboxToolCaption(id), defaultObjects_);
        item->setData(TToolboxItemList::kItemIdRole, id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    }
    defaultObjects_->FitHeight();
    AddGroup(kDefaultObjectsGroup, defaultObjects_);

    dataSourceTree_ = new TToolboxDataSourceTree;
    dataSourceTree_->setMinimumHeight(90);
    dataSourceTree_->addDatabase = [this] { OnAddDatabase(); };
    dataSourceTree_->deleteDatabase = [this](TDataSource* source) { OnDeleteDatabase(source); };
    AddGroup(kDataSourcesGroup, dataSourceTree_);

    customObjects_ = new TToolboxItemList;
    customObjects_->setObjectName(QStringLiteral("CustomObjects"));
    customObjects_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    customObjects_->setContextMenuPolicy(Qt::CustomContextMenu);
    // itemChanged fires for changes made in code as well as for finished edits; filling_ lets only
    // the latter through.
    connect(customObjects_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!filling_) OnEndLabelEdit(item, item->text());
    });
    // The point is in viewport coordinates, hence the mapping through the viewport. A click on
    // empty space opens no menu.
    connect(customObjects_, &QWidget::customContextMenuRequested, this, [this](QPoint at) {
        if (QListWidgetItem* item = customObjects_->itemAt(at))
            ShowComponentMenu(item, customObjects_->viewport()->mapToGlobal(at));
    });
    customObjects_->FitHeight();
    AddGroup(kCustomObjectsGroup, customObjects_);

    barCodeTree_ = new TBarCodeTree;
    barCodeTree_->Fill();
    barCodeTree_->setMinimumHeight(160);
    AddGroup(kBarCodesGroup, barCodeTree_);

    objectBrowser_ = new TObjectBrowserTree;
    objectBrowser_->setMinimumHeight(160);
    AddGroup(kObjectBrowserGroup, objectBrowser_);

    AddGroup(kRfidGroup, nullptr);
    // The stretch takes up the spare height, so the groups stay together at the top.
    layout->addStretch(1);
}

TToolboxGroup* TToolbox::GetGroup(int id) const {
    const auto found = groups_.find(id);
    return found == groups_.end() ? nullptr : found->second;
}

TDataSourceTree* TToolbox::GetDataSourceTree() const {
    return dataSourceTree_;
}

// Opens every group but the RFID one, which stays disabled with or without a document.
void TToolbox::EnableForDocument() {
    for (const int id :
         {kDefaultObjectsGroup, kDataSourcesGroup, kCustomObjectsGroup, kBarCodesGroup, kObjectBrowserGroup}) {
        TToolboxGroup* group = GetGroup(id);
        group->SetGroupEnabled(true);
        group->SetExpanded(true);
    }
    GetGroup(kRfidGroup)->SetGroupEnabled(false);
}

// The counterpart of EnableForDocument. The RFID group is the exception: it is left expanded,
// though disabled.
void TToolbox::DisableAll() {
    for (const int id :
         {kDefaultObjectsGroup, kDataSourcesGroup, kCustomObjectsGroup, kBarCodesGroup, kObjectBrowserGroup}) {
        TToolboxGroup* group = GetGroup(id);
        group->SetExpanded(false);
        group->SetGroupEnabled(false);
    }
    TToolboxGroup* rfid = GetGroup(kRfidGroup);
    rfid->SetExpanded(true);
    rfid->SetGroupEnabled(false);
}

// Goes by the class of the mime object, not by its formats. Data dragged in from another process
// arrives as a different class and is refused, and so is null.
bool TToolbox::IsToolboxDrag(const QMimeData* data) {
    return qobject_cast<const ToolboxMimeData*>(data) != nullptr;
}

// ---- custom objects ----

void TToolbox::SetComponents(TComponents* components) {
    // Setting the same library again does nothing, so the toolbox is not registered twice.
    if (components_ == components) return;
    if (components_) components_->RemoveObserver(this);
    components_ = components;
    if (components_) {
        components_->AddObserver(this); // tells at once
    } else if (customObjects_) {
        // Without a library no notification will come to empty the list, so it is done here, with
        // the item signals held back.
        const QSignalBlocker block(customObjects_);
        customObjects_->clear();
    }
}

// Every item is replaced, so a QListWidgetItem pointer must not be kept across a change of the
// library.
void TToolbox::OnComponentsChanged(TComponents& components) {
    if (!customObjects_) return;
    filling_ = true;
    customObjects_->clear();
    for (int i = 0; i < components.GetCount(); ++i) {
        const QString name = components.GetAt(i)->GetName();
        auto* item =
            new QListWidgetItem(style()->standardIcon(QStyle::SP_FileDialogDetailedView), name, customObjects_);
        item->setData(TToolboxItemList::kItemIdRole, ToolboxDragData::kComponentItemId);
        // Keeps the committed name beside the visible text. After an edit the text is already new,
        // and this role is what still leads to the component.
        item->setData(TToolboxItemList::kNameRole, name);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEditable);
    }
    customObjects_->FitHeight();
    filling_ = false;
}

// Matches the visible caption exactly, case included.
QListWidgetItem* TToolbox::FindComponentItem(const QString& name) const {
    if (!customObjects_) return nullptr;
    for (int i = 0; i < customObjects_->count(); ++i)
        if (customObjects_->item(i)->text() == name) return customObjects_->item(i);
    return nullptr;
}

// Only opens the editor. The new name arrives later through itemChanged and is handled by
// OnEndLabelEdit. The group is expanded first so that the row being edited can be seen.
void TToolbox::RenameComponent(const QString& name) {
    QListWidgetItem* item = FindComponentItem(name);
    if (!item) return;
    if (TToolboxGroup* group = GetGroup(kCustomObjectsGroup)) group->SetExpanded(true);
    customObjects_->setCurrentItem(item);
    customObjects_->editItem(item);
}

// A name the library does not know ends here without a question.
void TToolbox::DeleteComponent(const QString& name) {
    TComponent* component = components_ ? components_->FindByName(name) : nullptr;
    if (!component) return;
    if (fw::AfxMessageBox(fw::Msg{kIdpDeleteComponent, fw::FormatMessage(kIdpDeleteComponent, {name})},
                          fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
        return;
    components_->Remove(component); // the library tells the toolbox, which rebuilds the group
}

// Settles a finished edit in one of three ways: the old name is restored, the new name is taken,
// or, on a clash, a default name is set and the user is asked later. With "Box" renamed to an
// existing "Logo", the row first shows the default name, and ReplaceComponent then decides about
// "Logo".
void TToolbox::OnEndLabelEdit(QListWidgetItem* item, const QString& text) {
    if (!item || !components_) return;
    const QString former = item->data(TToolboxItemList::kNameRole).toString();
    TComponent* component = components_->FindByName(former);
    if (!component) return;
    // Sets text and stored name together. Both calls emit itemChanged, so without the flag each
    // would enter OnEndLabelEdit again.
    auto setCaption = [this, item](const QString& caption) {
        filling_ = true;
        item->setText(caption);
        item->setData(TToolboxItemList::kNameRole, caption);
        filling_ = false;
    };
    // An emptied caption keeps the object's name.
    if (text.trimmed().isEmpty() || text == former) {
        setCaption(former);
        return;
    }
    // The object's own name must not count as a clash.
    component->SetName(QString());
    if (components_->FindByName(text)) {
        QString fallback;
        components_->GetDefaultName(fallback);
        component->SetName(fallback);
        // Component and row agree on the default name before the question, so ReplaceComponent can
        // find the component by it.
        setCaption(fallback);
        // Asked once the edit has ended, like a posted message.
        QTimer::singleShot(0, this, [this, fallback, text] { ReplaceComponent(fallback, text); });
        return;
    }
    component->SetName(text);
    setCaption(text);
}

// Runs from a timer, after the edit. Answering no reopens the editor on the default name, so the
// user can try another one.
void TToolbox::ReplaceComponent(const QString& current, const QString& wanted) {
    if (!components_) return;
    if (fw::AfxMessageBox(kIdpReplaceComponent, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES) {
        RenameComponent(current);
        return;
    }
    // Looked up by name again, since the library may have changed between the edit and the answer.
    // If the component is gone, nothing is replaced.
    TComponent* renamed = components_->FindByName(current);
    if (!renamed) return;
    // The old holder of the name goes before the rename, so two components do not share it at any
    // moment.
    if (TComponent* other = components_->FindByName(wanted); other && other != renamed)
        components_->Remove(other); // the removed object is deleted here
    renamed->SetName(wanted);
    // Rebuilds the rows under the final name; the rebuild caused by the removal still saw the
    // default one.
    components_->NotifyObservers();
}

void TToolbox::ShowComponentMenu(QListWidgetItem* item, QPoint global) {
    // The name is copied before the menu opens, and only the copy is used afterwards, so the item
    // need not outlive the menu.
    const QString name = item->text();
    const int chosen = TrackToolboxPopup({{int(kIdsToolboxRename), true}, {int(kIdsToolboxDelete), true}}, global);
    if (chosen == int(kIdsToolboxRename)) RenameComponent(name);
    if (chosen == int(kIdsToolboxDelete)) DeleteComponent(name);
}

// ---- database connections ----

void TToolbox::OnAddDatabase() {
    CQuorviID32Doc* doc = GetActiveLabelDoc();
    TDataSources* sources = GetDocumentDataSources();
    // Restricted access blocks adding, just as it blocks deleting below, before any dialog
    // appears.
    if (!doc || !sources || doc->IsRestrictedAccess()) return;
    TDatabaseWizard wizard(nullptr, TDatabaseWizard::kAddConnection);
    if (wizard.DoModal() != fw::ID_WIZFINISH || !wizard.GetDataSource()) return;
    // The source is handed over from the wizard to the list. A refusal is reported as an existing
    // connection and leaves the document unmodified.
    if (!sources->Add(wizard.TakeDataSource())) {
        fw::AfxMessageBox(kIdpDataSourceExists, fw::MB_OK);
        return;
    }
    // A server connection kept as the workflow's login gives the preferences its login.
    if (CQuorviID32View* view = GetActiveLabelView(); view && wizard.IsSaveKDWDbActive())
        view->ConnectServerDataSource(false, true, false, wizard.GetDataSource(), false, 0, false, false);
    doc->SetModifiedFlag(true);
}

void TToolbox::OnDeleteDatabase(TDataSource* source) {
    CQuorviID32Doc* doc = GetActiveLabelDoc();
    TDataSources* sources = GetDocumentDataSources();
    if (!doc || !sources || !source || doc->IsRestrictedAccess()) return;
    const QString name = source->GetName();
    if (fw::AfxMessageBox(fw::Msg{kIdpRemoveConnection, fw::FormatMessage(kIdpRemoveConnection, {name})},
                          fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
        return;
    if (!sources->Remove(source)) return; // not this label's connection
    // Reached only after a real removal; declining the question leaves the modified flag alone.
    doc->SetModifiedFlag(true);
}
