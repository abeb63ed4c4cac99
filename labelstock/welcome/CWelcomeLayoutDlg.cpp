/*
 * Lists the layouts of one library file and loads the selected one to show its sizes and preview.
 * OnInitDialog fills the list and selects the first row, which leads to OnSelChange; that reopens
 * the file and keeps the result in layout_. After the dialog ends, the caller collects it through
 * TakeLayout.
 */
#include "labelstock/welcome/CWelcomeLayoutDlg.h"

#include "framework/ids.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/TLayoutFile.h"
#include "labelstock/preview/CLabelPreview.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CWelcomeLayoutDlg::CWelcomeLayoutDlg(const QString& libraryPath, QWidget* parent)
    : fw::Dialog(kTemplateId, parent), libraryPath_(libraryPath) {
    setWindowTitle(tr("Select Label Layout..."));
}

// Defined here because the unique_ptr member needs the complete CAnnotationLayout, which the
// header only declares.
CWelcomeLayoutDlg::~CWelcomeLayoutDlg() = default;

void CWelcomeLayoutDlg::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Label Layouts"), this), 0, 0);
    grid->addWidget(list_ = AddControl<QListWidget>(IDC_LAYOUTS), 1, 0, 4, 1);
    grid->addWidget(new QLabel(tr("Preview"), this), 0, 1);
    grid->addWidget(preview_ = AddControl<CLabelPreview>(IDC_PREVIEW), 1, 1);
    auto* description = new QGridLayout;
    description->addWidget(new QLabel(tr("Description"), this), 0, 0, 1, 2);
    description->addWidget(new QLabel(tr("Page Size:"), this), 1, 0);
    description->addWidget(AddControl<QLabel>(IDC_PAGE_SIZE), 1, 1);
    description->addWidget(new QLabel(tr("Label Size:"), this), 2, 0);
    description->addWidget(AddControl<QLabel>(IDC_LABEL_SIZE), 2, 1);
    description->addWidget(new QLabel(tr("Labels per Page:"), this), 3, 0);
    description->addWidget(AddControl<QLabel>(IDC_PER_PAGE), 3, 1);
    grid->addLayout(description, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddControl<QPushButton>(fw::IDOK, tr("OK")));
    buttons->addWidget(AddControl<QPushButton>(fw::IDCANCEL, tr("Cancel")));
    grid->addLayout(buttons, 5, 0, 1, 2);
    list_->setMinimumWidth(260);
    preview_->setMinimumSize(220, 280);
    OnNotify(IDC_LAYOUTS, fw::Notify::SelChange, [this] { OnSelChange(); });
    OnNotify(IDC_LAYOUTS, fw::Notify::DblClk, [this] {
        // A double click with no current row is ignored, so it cannot accept the dialog without a
        // selection.
        if (list_->currentRow() >= 0) EndDialog(fw::IDOK);
    });
}

bool CWelcomeLayoutDlg::OnInitDialog() {
    TLayoutFile file;
    file.Open(libraryPath_);
    QStringList names;
    file.GetLayoutNames(names);
    names.sort(Qt::CaseInsensitive);
    {
        // Signals are held back while the list fills; the row set after this block is what loads
        // the first layout. With an empty library no row is set and layout_ stays null.
        QSignalBlocker block(list_);
        list_->addItems(names);
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
    return true;
}

void CWelcomeLayoutDlg::OnSelChange() {
    const QListWidgetItem* item = list_->currentItem();
    if (!item) return;
    TLayoutFile file;
    file.Open(libraryPath_);
    // The item text is the lookup key, so the list must show the names exactly as the file gives
    // them.
    std::unique_ptr<CAnnotationLayout> found = file.FindLayout(item->text());
    if (!found) return; // the fields and the preview keep what they showed
    found->SetBrandName(file.GetBrandName());
    found->SetLayoutName(item->text());
    // Replaced only after a successful lookup, so layout_ stays the layout that the fields and
    // preview show.
    layout_ = std::move(found);
    // There are 1440 twips to an inch: a page width of 12240 is shown as 8.50.
    const auto inches = [](int twips) { return QString::number(twips / 1440.0, 'f', 2); };
    const QSize page = layout_->GetPageSize(), label = layout_->GetLabelSize();
    SetDlgItemText(IDC_PAGE_SIZE, QStringLiteral("%1 in. x %2 in.").arg(inches(page.width()), inches(page.height())));
    SetDlgItemText(IDC_LABEL_SIZE,
                   QStringLiteral("%1 in. x %2 in.").arg(inches(label.width()), inches(label.height())));
    SetDlgItemText(
        IDC_PER_PAGE,
        QStringLiteral("%1 x %2").arg(layout_->GetNumAcrossDown().width()).arg(layout_->GetNumAcrossDown().height()));
    preview_->SetLayout(*layout_);
    preview_->update();
}

// Leaves layout_ null, so CurrentLayout and a second call then return null.
std::unique_ptr<CAnnotationLayout> CWelcomeLayoutDlg::TakeLayout() {
    return std::move(layout_);
}
