/*
 * Fills three lists, of recent documents, library brands and template folders, and turns a double
 * click in one of them into a result code. The choice is stored in chosenPath or chosenLayout
 * before EndDialog, so the caller can read it once the modal loop returns. Brands and templates
 * first open a second dialog, and cancelling that returns to this screen. The lists and the
 * double-click handlers agree on row positions: Browse is last among the recent files, and the
 * blank label is first among the new ones.
 */
#include "labelstock/welcome/CWelcomeScreen.h"

#include "app/VersionInfo.h"
#include "app/settings/InstallKey.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/docview/app.h"
#include "framework/ui/docview/file_prompt.h"
#include "framework/ui/docview/recent_file_list.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/LayoutLibrary.h"
#include "labelstock/welcome/CWelcomeLayoutDlg.h"
#include "labelstock/welcome/CWelcomeTemplateDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {
constexpr unsigned kStrBlank = 57719;
constexpr int kIconData = Qt::UserRole + 1; // 0 document, 1 folder
constexpr int kFullPathData = Qt::UserRole;

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    return label;
}

// Constructing the item with the list as parent appends it and gives the list ownership. The
// pointer is returned so that a caller can attach more data, such as the full path.
QListWidgetItem* AddWelcomeItem(QListWidget* list, const QString& text, int icon) {
    auto* item = new QListWidgetItem(text, list);
    item->setData(kIconData, icon);
    item->setIcon(list->style()->standardIcon(icon == 0 ? QStyle::SP_FileIcon : QStyle::SP_DirIcon));
    item->setToolTip(text);
    return item;
}
} // namespace

// The check box has the opposite sense to the preference, so the value is inverted here.
CWelcomeScreen::CWelcomeScreen(bool showAtStart, QWidget* parent)
    : fw::Dialog(kTemplateId, parent), doNotShow(showAtStart ? 0 : 1) {
    setWindowTitle(QCoreApplication::applicationName());
}

CWelcomeScreen::~CWelcomeScreen() = default;

void CWelcomeScreen::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(Heading(tr("Open a Recent Document"), this), 0, 0);
    grid->addWidget(Heading(tr("Create New"), this), 0, 1);
    grid->addWidget(Heading(tr("Create from Template"), this), 0, 2);
    grid->addWidget(recent_ = AddControl<QListWidget>(IDC_RECENT), 1, 0);
    grid->addWidget(newLabel_ = AddControl<QListWidget>(IDC_NEW_LABEL), 1, 1);
    grid->addWidget(templates_ = AddControl<QListWidget>(IDC_TEMPLATE_FOLDERS), 1, 2);
    grid->addWidget(AddControl<QCheckBox>(IDC_DO_NOT_SHOW, tr("Do not show this screen at startup.")), 2, 0, 1, 2);
    grid->addWidget(AddControl<QLabel>(IDC_VERSION, tr("Application Version")), 2, 2, Qt::AlignRight);
    for (QListWidget* list : {recent_, newLabel_, templates_})
        list->setMinimumSize(220, 260);
    OnNotify(IDC_RECENT, fw::Notify::DblClk, [this] { OnRecentDoubleClick(); });
    OnNotify(IDC_NEW_LABEL, fw::Notify::DblClk, [this] { OnNewLabelDoubleClick(); });
    OnNotify(IDC_TEMPLATE_FOLDERS, fw::Notify::DblClk, [this] { OnTemplateDoubleClick(); });
    // Reads the box at each click, so doNotShow is current however the screen is closed.
    OnClicked(IDC_DO_NOT_SHOW, [this] { UpdateData(true); });
}

bool CWelcomeScreen::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    // Must be set before the brand and template lists are filled, as both search below this
    // folder.
    installFolder_ = GetInstallRoot();
    FillRecentList();
    FillNewLabelList();
    FillTemplateList();
    QString version;
    GetProgramVersion(version);
    SetDlgItemText(IDC_VERSION, QCoreApplication::applicationName() + QStringLiteral(" version ") + version);
    return true;
}

void CWelcomeScreen::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_DO_NOT_SHOW, doNotShow);
}

void CWelcomeScreen::FillRecentList() {
    recent_->clear();
    const fw::App* app = fw::App::Instance();
    // Without an application object or a recent list, the loop is skipped and only Browse is
    // offered.
    const fw::RecentFileList* recentFiles = app ? app->GetRecentFileList() : nullptr;
    QStringList listed;
    for (int i = 0; recentFiles && i < recentFiles->Count(); ++i) {
        const QString path = recentFiles->Path(i);
        if (path.isEmpty()) continue;
        QString name = recentFiles->DisplayName(i);
        // A name with neither extension gets .qvl: "Invoice" becomes "Invoice.qvl", while
        // "Invoice.OVD" stays as it is.
        if (!name.endsWith(QStringLiteral(".ovd"), Qt::CaseInsensitive) &&
            !name.endsWith(QStringLiteral(".qvl"), Qt::CaseInsensitive))
            name += QStringLiteral(".qvl");
        // Duplicates are judged by the finished name, case included, and not by path; the first
        // entry wins.
        if (listed.contains(name)) continue;
        listed.append(name);
        AddWelcomeItem(recent_, name, 0)->setData(kFullPathData, path);
    }
    // Has to stay the last row, since OnRecentDoubleClick recognises it by position.
    AddWelcomeItem(recent_, tr("Browse..."), 1);
}

void CWelcomeScreen::FillNewLabelList() {
    newLabel_->clear();
    brandFiles_.clear();
    // The map orders the brands by title, and a repeated title keeps the path listed last.
    for (const labelstock::BrandFile& brand : labelstock::ListBrandFiles(installFolder_))
        brandFiles_[brand.title] = brand.path;
    // Has to stay row 0, which OnNewLabelDoubleClick takes as the blank label without looking at
    // its text.
    AddWelcomeItem(newLabel_, fw::Str(kStrBlank), 0);
    for (const auto& [title, path] : brandFiles_)
        AddWelcomeItem(newLabel_, title, 1);
}

void CWelcomeScreen::FillTemplateList() {
    templates_->clear();
    const QDir folder(QDir(installFolder_).filePath(QStringLiteral("Template")));
    // The bare folder name is the item text, from which OnTemplateDoubleClick rebuilds the path.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        AddWelcomeItem(templates_, name, 1);
}

void CWelcomeScreen::OnRecentDoubleClick() {
    const int row = recent_->currentRow();
    if (row < 0) return;
    // With three documents listed there are four rows: 0 to 2 carry a path, and row 3 is Browse.
    if (row < recent_->count() - 1) {
        chosenPath = recent_->item(row)->data(kFullPathData).toString();
        EndDialog(kOpenDocument);
        return;
    }
    fw::FilePromptRequest request;
    request.open = true;
    request.filter = tr("Label Files (*.qvl)");
    const QString path = fw::PromptFileName(this, request);
    // Cancelling the file prompt leaves the welcome screen open.
    if (path.isEmpty()) return;
    chosenPath = path;
    EndDialog(kOpenDocument);
}

void CWelcomeScreen::OnNewLabelDoubleClick() {
    const int row = newLabel_->currentRow();
    if (row < 0) return;
    if (row == 0) {
        // A null layout is how the caller tells a blank label from one based on a stock.
        chosenLayout.reset();
        EndDialog(kNewDocument);
        return;
    }
    const auto file = brandFiles_.find(newLabel_->item(row)->text());
    if (file == brandFiles_.end()) return;
    CWelcomeLayoutDlg dialog(file->second, this);
    if (dialog.DoModal() != fw::IDOK) return;
    // Ownership moves out of the dialog before it is destroyed at the end of this function.
    chosenLayout = dialog.TakeLayout();
    EndDialog(kNewDocument);
}

void CWelcomeScreen::OnTemplateDoubleClick() {
    const QListWidgetItem* item = templates_->currentItem();
    if (!item) return;
    CWelcomeTemplateDlg dialog(QDir(installFolder_).filePath(QStringLiteral("Template/") + item->text()), this);
    if (dialog.DoModal() != fw::IDOK) return;
    // Copied while the dialog still exists; the result code tells the caller that this path is a
    // template and not a document.
    chosenPath = dialog.chosenPath;
    EndDialog(kFromTemplate);
}
