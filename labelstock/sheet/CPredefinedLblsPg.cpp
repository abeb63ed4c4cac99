/*
 * Lets the user browse the layout library by brand and hand a layout to the sheet. Selecting a
 * brand lists the layouts in its file, and selecting a layout reads it into held_ and shows it in
 * the preview. Load passes held_ to the sheet along with the file path and name. Row 0 of the
 * brand list is the user's own brand, which the deletion code relies on. While filling_ is set,
 * the selection handlers stay quiet, so code that changes the lists must call the follow-up step
 * itself.
 */
#include "labelstock/sheet/CPredefinedLblsPg.h"

#include "app/settings/InstallKey.h"
#include "document/CQuorviID32Doc.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/message_box.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/LayoutLibrary.h"
#include "labelstock/files/TLayoutFile.h"
#include "labelstock/preview/CLabelPreview.h"
#include "labelstock/sheet/CLblPropSheet.h"
#include "qvd32/label/CQVDLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {
constexpr unsigned kStrMultiLabelOnMultiPage = 57713;
constexpr int kBrandRowRole = Qt::UserRole;
} // namespace

CPredefinedLblsPg::CPredefinedLblsPg(CLblPropSheet* sheet) : fw::Dialog(kTemplateId, sheet), sheet_(sheet) {
    // The page lives inside a tab, so it takes the flags of a plain child widget instead of those
    // of a separate window.
    setWindowFlags(Qt::Widget);
    setWindowTitle(tr("Predefined Labels"));
}

CPredefinedLblsPg::~CPredefinedLblsPg() = default;

void CPredefinedLblsPg::CreateControls() {
    auto* grid = new QGridLayout(this);
    auto* brandBox = new QGroupBox(tr("Brand"), this);
    auto* brandLayout = new QGridLayout(brandBox);
    brands_ = AddControl<QListWidget>(IDC_BRANDS);
    brandLayout->addWidget(brands_);
    grid->addWidget(brandBox, 0, 0);
    auto* nameBox = new QGroupBox(tr("Name"), this);
    auto* nameLayout = new QGridLayout(nameBox);
    layouts_ = AddControl<QListWidget>(IDC_LAYOUTS);
    nameLayout->addWidget(layouts_, 0, 0, 1, 2);
    nameLayout->addWidget(AddControl<QPushButton>(IDC_LOAD, tr("Load")), 1, 0);
    nameLayout->addWidget(AddControl<QPushButton>(IDC_DELETE, tr("Delete")), 1, 1);
    grid->addWidget(nameBox, 0, 1);
    auto* previewBox = new QGroupBox(tr("Preview"), this);
    auto* previewLayout = new QGridLayout(previewBox);
    preview_ = AddControl<CLabelPreview>(IDC_PREVIEW);
    previewLayout->addWidget(preview_);
    grid->addWidget(previewBox, 0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    OnNotify(IDC_BRANDS, fw::Notify::SelChange, [this] {
        if (!filling_) OnSelchangeBrandList();
    });
    OnNotify(IDC_LAYOUTS, fw::Notify::SelChange, [this] {
        if (!filling_) OnSelchangeLayoutList();
    });
    OnNotify(IDC_LAYOUTS, fw::Notify::DblClk, [this] { OnLoad(); });
    OnClicked(IDC_LOAD, [this] { OnLoad(); });
    OnClicked(IDC_DELETE, [this] { OnDelete(); });
}

void CPredefinedLblsPg::SetDocument(CQuorviID32Doc* document) {
    document_ = document;
    installFolder_ = GetInstallRoot();
    // The preview is made in CreateControls, so the page must exist before the reference device
    // can be set on it.
    EnsureCreated();
    if (document) preview_->SetReferenceDC(document->GetReferenceDevice());
}

bool CPredefinedLblsPg::OnInitDialog() {
    FillBrandList();
    OnSelchangeBrandList();
    return true;
}

// The first call fills the brand list. Later calls keep that list, move to the brand named in
// held_ if it is listed, and list that brand's layouts again.
void CPredefinedLblsPg::Activate() {
    EnsureCreated();
    if (!started_) {
        started_ = true;
        OnInitDialog();
        return;
    }
    if (held_) {
        const QList<QListWidgetItem*> found = brands_->findItems(held_->GetBrandName(), Qt::MatchExactly);
        if (!found.isEmpty()) {
            QSignalBlocker block(brands_);
            brands_->setCurrentItem(found.first());
        }
    }
    OnSelchangeBrandList();
}

// A row without an item, such as -1 when nothing is selected, gives an empty path.
QString CPredefinedLblsPg::BrandPath(int row) const {
    const QListWidgetItem* item = brands_->item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void CPredefinedLblsPg::FillBrandList() {
    const QString wanted = document_ ? document_->GetLabel().GetLayout().GetBrandName() : QString();
    std::vector<labelstock::BrandFile> brands = labelstock::ListBrandFiles(installFolder_);
    std::stable_sort(brands.begin(), brands.end(),
                     [](const auto& a, const auto& b) { return a.title.compare(b.title, Qt::CaseInsensitive) < 0; });
    // Signals stay blocked while the list is rebuilt and its row chosen; OnInitDialog calls
    // OnSelchangeBrandList once afterwards.
    QSignalBlocker block(brands_);
    brands_->clear();
    const auto add = [this](const QString& title, const QString& path) {
        auto* item = new QListWidgetItem(title, brands_);
        item->setData(Qt::UserRole, path);
    };
    // The user's brand is added ahead of the sorted ones so that it is row 0 whatever its title.
    add(labelstock::kUserBrandTitle, TLayoutFile::UserFilePath(installFolder_));
    for (const auto& brand : brands)
        add(brand.title, brand.path);
    const QList<QListWidgetItem*> found = brands_->findItems(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Falls back to the user's brand when the document's brand is not in the list.
    brands_->setCurrentRow(found.isEmpty() ? 0 : brands_->row(found.first()));
}

void CPredefinedLblsPg::OnSelchangeBrandList() {
    const int brandRow = brands_->currentRow();
    // The layout last held wins over the document's, so returning to the page finds the same entry
    // selected again.
    const QString wanted = held_       ? held_->GetLayoutName()
                           : document_ ? document_->GetLabel().GetLayout().GetLayoutName()
                                       : QString();
    // Clearing and refilling would otherwise run OnSelchangeLayoutList for passing selections,
    // each opening the file again.
    filling_ = true;
    layouts_->clear();
    TLayoutFile file;
    file.Open(BrandPath(brandRow));
    QStringList names;
    file.GetLayoutNames(names);
    const bool any = brandRow >= 0 && !names.isEmpty();
    EnableItem(IDC_LAYOUTS, any);
    EnableItem(IDC_LOAD, any);
    EnableItem(IDC_DELETE, any);
    if (!any) {
        filling_ = false;
        return;
    }
    names.sort(Qt::CaseInsensitive);
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, layouts_);
        // Each entry carries its brand's row, so later steps find the right file from the entry
        // alone.
        item->setData(kBrandRowRole, brandRow);
    }
    const QList<QListWidgetItem*> found = layouts_->findItems(wanted, Qt::MatchExactly | Qt::MatchCaseSensitive);
    layouts_->setCurrentRow(found.isEmpty() ? 0 : layouts_->row(found.first()));
    filling_ = false;
    // The selection made above was silenced by filling_, so the layout is loaded here.
    OnSelchangeLayoutList();
}

void CPredefinedLblsPg::OnSelchangeLayoutList() {
    const QListWidgetItem* entry = layouts_->currentItem();
    if (!entry) return;
    const int brandRow = entry->data(kBrandRowRole).toInt();
    TLayoutFile file;
    file.Open(BrandPath(brandRow));
    std::unique_ptr<CAnnotationLayout> found = file.FindLayout(entry->text());
    if (found) {
        // The names shown in the lists replace those from the file, because Activate and
        // OnSelchangeBrandList later search the lists for exactly these texts.
        found->SetBrandName(brands_->item(brandRow)->text());
        found->SetLayoutName(entry->text());
    }
    // Overrides the general enabling done for the brand: just the user's own layouts can be
    // deleted.
    EnableItem(IDC_DELETE, brandRow == 0);
    held_ = std::move(found);
    if (held_) preview_->SetLayout(*held_);
    preview_->update();
}

void CPredefinedLblsPg::OnLoad() {
    if (!held_) return;
    // A layout with several labels on a page does not go with a multi-page design, so it is
    // refused before anything reaches the sheet.
    if (sheet_->OnIsMultiPage() && held_->IsMultiLabel()) {
        fw::AfxMessageBox(kStrMultiLabelOnMultiPage, fw::MB_OK | fw::MB_ICONSTOP);
        return;
    }
    const QListWidgetItem* entry = layouts_->currentItem();
    const int brandRow = entry ? entry->data(kBrandRowRole).toInt() : -1;
    if (entry && brandRow >= 0) {
        // TakeLayoutNames may have renamed the held layout since it was selected, so the selected
        // entry's names are set again.
        held_->SetBrandName(brands_->item(brandRow)->text());
        held_->SetLayoutName(entry->text());
    }
    sheet_->OnLayoutChosen(*held_, BrandPath(brandRow), held_->GetLayoutName());
}

void CPredefinedLblsPg::OnDelete() {
    const int row = layouts_->currentRow();
    if (row < 0 || brands_->currentRow() != 0) return;
    // Passing no layout for the name is what removes it from the user's file.
    TLayoutFile::SaveUserLayoutIn(installFolder_, layouts_->item(row)->text(), nullptr);
    filling_ = true;
    // takeItem gives up the list's ownership of the item, so it must be deleted here.
    delete layouts_->takeItem(row);
    // The selection stays at the same row, or moves to the new last one: after deleting row 4 of
    // five, min(4, 3) selects row 3.
    if (layouts_->count() > 0) layouts_->setCurrentRow(std::min(row, layouts_->count() - 1));
    filling_ = false;
}

void CPredefinedLblsPg::TakeLayoutNames(const CLabelLayout& layout) {
    if (!held_) return;
    held_->SetLayoutName(layout.GetLayoutName());
    held_->SetBrandName(layout.GetBrandName());
}
