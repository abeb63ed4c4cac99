/*
 * Lists the .ovt files of one folder and loads the selected one into label_, which supplies both
 * the description and the preview. OnInitDialog selects the first file, which leads to
 * OnSelChange. OnOK turns the current row into chosenPath, so a file that failed to load, and was
 * deselected for it, cannot be returned.
 */
#include "labelstock/welcome/CWelcomeTemplateDlg.h"

#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "labelstock/welcome/CTemplatePreview.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

CWelcomeTemplateDlg::CWelcomeTemplateDlg(const QString& folder, QWidget* parent)
    : fw::Dialog(kTemplateId, parent), folder_(folder) {
    setWindowTitle(tr("Template..."));
}

CWelcomeTemplateDlg::~CWelcomeTemplateDlg() = default;

void CWelcomeTemplateDlg::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Templates"), this), 0, 0);
    grid->addWidget(list_ = AddControl<QListWidget>(IDC_TEMPLATES), 1, 0, 3, 1);
    grid->addWidget(new QLabel(tr("Description"), this), 0, 1);
    auto* descriptionEdit = AddControl<QPlainTextEdit>(IDC_DESCRIPTION);
    descriptionEdit->setReadOnly(true);
    grid->addWidget(descriptionEdit, 1, 1);
    grid->addWidget(new QLabel(tr("Preview"), this), 2, 1);
    grid->addWidget(preview_ = AddControl<CTemplatePreview>(IDC_PREVIEW), 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddControl<QPushButton>(fw::IDOK, tr("OK")));
    buttons->addWidget(AddControl<QPushButton>(fw::IDCANCEL, tr("Cancel")));
    grid->addLayout(buttons, 4, 0, 1, 2);
    OnNotify(IDC_TEMPLATES, fw::Notify::SelChange, [this] { OnSelChange(); });
    OnNotify(IDC_TEMPLATES, fw::Notify::DblClk, [this] { OnOK(); });
}

bool CWelcomeTemplateDlg::OnInitDialog() {
    const QStringList names = QDir(folder_).entryList({QStringLiteral("*.ovt")}, QDir::Files, QDir::Name);
    {
        // Filling the list raises no selection change; setting the row afterwards does, and so
        // loads the first template.
        QSignalBlocker block(list_);
        list_->addItems(names);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    // Also covers an empty folder, where no selection change has filled the description field.
    UpdateData(false);
    return true;
}

void CWelcomeTemplateDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_DESCRIPTION, description);
}

void CWelcomeTemplateDlg::OnSelChange() {
    const QListWidgetItem* item = list_->currentItem();
    // The item is tested first, so nothing is loaded when the selection is empty.
    if (item && label_.Load(QDir(folder_).filePath(item->text()), 0)) {
        // The call hands back four values; only the description is used, and the others are
        // dropped on leaving this block.
        QString author, editPassword, printPassword;
        label_.GetDescription(description, author, editPassword, printPassword);
    } else {
        label_.ResetContents(true);
        description.clear();
        // Clearing the row would otherwise raise another selection change and re-enter this
        // method.
        QSignalBlocker block(list_);
        list_->setCurrentRow(-1);
    }
    UpdateData(false);
    // The preview keeps a pointer to the member label_, which each load refills, so it needs a
    // repaint to show the new content.
    preview_->SetLabel(&label_);
    preview_->update();
}

void CWelcomeTemplateDlg::OnOK() {
    const QListWidgetItem* item = list_->currentItem();
    // With nothing selected the dialog stays open and chosenPath is left untouched.
    if (!item) return;
    chosenPath = QDir(folder_).filePath(item->text());
    EndDialog(fw::IDOK);
}
