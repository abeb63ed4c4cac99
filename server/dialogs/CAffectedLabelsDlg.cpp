/*
 * Shows the labels that revising a template would change, so that the user can go on or cancel.
 * OnInitDialog has the list fill itself from the server with the login and template id given to
 * the constructor. The list reports a failure by throwing, and the dialog decides what to show and
 * how to end. With no rows or with an error the dialog closes without waiting for an answer.
 */
#include "server/dialogs/CAffectedLabelsDlg.h"

#include "framework/core/strings.h"
#include "server/dialogs/ServerDialogStringIds.h"
#include "server/services/CTemplateWebServiceT.h"
#include "server/session/ServerLoginSource.h"
#include "server/soap/OrvaneWebServicesException.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CAffectedLabelsList::CAffectedLabelsList(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderLabels({fw::Str(kIdsLabelNameColumn), fw::Str(kIdsTableNameColumn)});
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setStretchLastSection(true);
}

void CAffectedLabelsList::resizeEvent(QResizeEvent* event) {
    QTreeWidget::resizeEvent(event);
    // The first column gets half the visible width and the stretching last column takes the rest:
    // a viewport of 400 gives 200 each.
    setColumnWidth(0, viewport()->width() / 2);
}

void CAffectedLabelsList::Fill(const ServerLogin& login, int templateRecordId) {
    TemplateWebService::CTemplateWebServiceT service;
    service.SetServiceUrl(ServerBaseAddress());
    const auto reply = service.GetAffectedLabels(login, templateRecordId, ServerClientIdentity::Current());
    // Checked before clear(), so a failed call leaves the earlier rows in place.
    if (reply.errorCode != 0) throw OrvaneWebServices::Exception(reply.errorCode);
    clear();
    // Passing the list as parent both appends the row and makes the tree its owner, so nothing has
    // to be deleted here.
    for (const TemplateWebService::AffectedLabel& label : reply.labels)
        new QTreeWidgetItem(this, {label.labelName, label.tableName});
}

CAffectedLabelsDlg::CAffectedLabelsDlg(ServerLogin login, int templateRecordId, QWidget* parent)
    : fw::Dialog(IDD, parent), templateRecordId_(templateRecordId), login_(std::move(login)) {}

void CAffectedLabelsDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsAffectedLabelsCaption));
    resize(420, 440);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(fw::Str(kIdsAffectedLabelsText), this));
    labels_ = AddControl<CAffectedLabelsList>(IDC_LABELS, this);
    layout->addWidget(labels_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button box creates these buttons itself, so they are registered by hand instead of
    // coming from AddControl.
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

bool CAffectedLabelsDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    try {
        // labels_ is null until CreateControls has run, so the fill has to wait for this stage.
        labels_->Fill(login_, templateRecordId_);
        if (labels_->topLevelItemCount() == 0) EndDialog(fw::IDOK); // no label changes: go straight on
    } catch (const OrvaneWebServices::Exception& error) {
        // With true the message is shown to the user, and only then is the dialog ended.
        error.GetErrorMessage(true);
        EndDialog(fw::IDCANCEL);
    }
    return true;
}
