/*
 * Searches the layout library for labels of a wanted size, type and brand. The wanted size starts
 * from the layout page's current values, obtained through the sheet, and is compared in the
 * document's unit. A search opens the file of each checked brand and tests its layouts; a match
 * keeps just its name and its brand's row. Selecting a match reads the layout again from that file
 * into held_ and the preview, and Load hands it to the sheet. Brand rows serve as keys, so the
 * brand list must not be reordered while matches refer to it.
 */
#include "labelstock/sheet/CSearchLabelPage.h"

#include "app/helpers/Units.h"
#include "app/settings/InstallKey.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "framework/ui/dialogs/wait_cursor.h"
#include "labelstock/files/CAnnotationLayout.h"
#include "labelstock/files/LayoutLibrary.h"
#include "labelstock/files/TLayoutFile.h"
#include "labelstock/preview/CLabelPreview.h"
#include "labelstock/sheet/CLabelTypeCombo.h"
#include "labelstock/sheet/CLblPropSheet.h"
#include "qvd32/label/CQVDLabel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {
constexpr unsigned kStrMultiLabelLayoutOnMultiPage = 57713;
constexpr unsigned kStrMatchesFound = 90505;
constexpr int kMatchBrandRole = Qt::UserRole;

// Constructing the item with the list inserts it and makes the list its owner. Items start
// checked, so a first search covers all types and brands until the user narrows it.
QListWidgetItem* AddCheckedItem(QListWidget* list, const QString& text, const QVariant& data) {
    auto* item = new QListWidgetItem(text, list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    item->setData(Qt::UserRole, data);
    return item;
}
} // namespace

CSearchLabelPage::CSearchLabelPage(CLblPropSheet* sheet) : fw::Dialog(kTemplateId, sheet), sheet_(sheet) {
    setWindowFlags(Qt::Widget);
    setWindowTitle(tr("Search for Label"));
}

CSearchLabelPage::~CSearchLabelPage() = default;

void CSearchLabelPage::CreateControls() {
    auto* grid = new QGridLayout(this);
    auto* sizeBox = new QGroupBox(tr("Search for labels this size"), this);
    auto* sizeGrid = new QGridLayout(sizeBox);
    // Builds one row for a dimension: the wanted value, its unit and the tolerance, which is in
    // the same unit.
    const auto sizeRow = [&](int row, const QString& text, int valueId, int unitId, int toleranceId) {
        sizeGrid->addWidget(new QLabel(text), row, 0);
        sizeGrid->addWidget(AddControl<QLineEdit>(valueId), row, 1);
        sizeGrid->addWidget(AddControl<QLabel>(unitId), row, 2);
        sizeGrid->addWidget(new QLabel(tr("Within:")), row, 3);
        sizeGrid->addWidget(AddControl<QLineEdit>(toleranceId), row, 4);
    };
    sizeRow(0, tr("Width:"), IDC_WANTED_WIDTH, IDC_WIDTH_UNIT, IDC_WIDTH_TOLERANCE);
    sizeRow(1, tr("Height:"), IDC_WANTED_HEIGHT, IDC_HEIGHT_UNIT, IDC_HEIGHT_TOLERANCE);
    sizeGrid->addWidget(AddControl<QPushButton>(IDC_SEARCH, tr("Search")), 2, 4);
    grid->addWidget(sizeBox, 0, 0, 1, 2);

    auto* typeBox = new QGroupBox(tr("Search for these types of labels"), this);
    (new QGridLayout(typeBox))->addWidget(types_ = AddControl<QListWidget>(IDC_TYPES));
    grid->addWidget(typeBox, 1, 0);
    auto* brandBox = new QGroupBox(tr("Search these label brands"), this);
    (new QGridLayout(brandBox))->addWidget(brands_ = AddControl<QListWidget>(IDC_BRANDS));
    grid->addWidget(brandBox, 1, 1);

    // The title is a pattern with a place for the count, filled with 0 here and again after a
    // search.
    matchesGroup_ = AddControl<QGroupBox>(IDC_MATCHES_GROUP, fw::Str(kStrMatchesFound).arg(0));
    auto* matchLayout = new QGridLayout(matchesGroup_);
    matchLayout->addWidget(matches_ = AddControl<QListWidget>(IDC_MATCHES), 0, 0, 1, 2);
    matchLayout->addWidget(new QLabel(tr("Label Brand:")), 1, 0);
    matchLayout->addWidget(AddControl<QLabel>(IDC_BRAND_OF_MATCH), 1, 1);
    matchLayout->addWidget(AddControl<QPushButton>(IDC_LOAD, tr("Load")), 2, 1);
    grid->addWidget(matchesGroup_, 0, 2, 2, 1);

    auto* previewBox = new QGroupBox(tr("Preview"), this);
    (new QGridLayout(previewBox))->addWidget(preview_ = AddControl<CLabelPreview>(IDC_PREVIEW));
    grid->addWidget(previewBox, 0, 3, 2, 1);
    grid->setColumnStretch(3, 1);

    OnClicked(IDC_SEARCH, [this] { OnSearch(); });
    OnClicked(IDC_LOAD, [this] { OnLoad(); });
    OnNotify(IDC_MATCHES, fw::Notify::SelChange, [this] { OnSelchangeMatches(); });
    OnNotify(IDC_MATCHES, fw::Notify::DblClk, [this] { OnLoad(); });
}

void CSearchLabelPage::SetDocument(CQuorviID32Doc* document) {
    document_ = document;
    installFolder_ = GetInstallRoot();
    // Creates the preview before the next line uses it.
    EnsureCreated();
    if (document) preview_->SetReferenceDC(document->GetReferenceDevice());
}

// Units outside 1 to 7, or no document, count as unit 1: a document reporting 0 or 8 is treated
// like one reporting 1. The result is therefore always in range for the casts to UnitKind.
int CSearchLabelPage::Units() const {
    return document_ && document_->GetUnits() >= 1 && document_->GetUnits() <= 7 ? document_->GetUnits() : 1;
}

void CSearchLabelPage::Activate() {
    EnsureCreated();
    // Set up once only, so the wanted sizes, the check marks and the matches are still there when
    // the user comes back to the tab.
    if (started_) return;
    started_ = true;
    OnInitDialog();
}

bool CSearchLabelPage::OnInitDialog() {
    CLabelLayout current;
    // If the layout page's controls cannot be read, the wanted sizes keep the values they had.
    if (sheet_->OnStoreLayout(current)) {
        wantedWidth = TwipsToUnits(current.GetLabelSize().width(), UnitKind(Units()));
        wantedHeight = TwipsToUnits(current.GetLabelSize().height(), UnitKind(Units()));
    }
    const QStringList typeNames = CLabelTypeCombo::TypeNames();
    // The position in the type names is stored as the item's data; TypeChecked compares it with a
    // layout's label type, so the two numberings must agree.
    for (int type = 0; type < typeNames.size(); ++type)
        AddCheckedItem(types_, typeNames[type], type);
    std::vector<labelstock::BrandFile> brands = labelstock::ListBrandFiles(installFolder_);
    std::stable_sort(brands.begin(), brands.end(),
                     [](const auto& a, const auto& b) { return a.title.compare(b.title, Qt::CaseInsensitive) < 0; });
    // The user's own brand comes first, ahead of the sorted library brands, and its data is a file
    // path like theirs.
    AddCheckedItem(brands_, labelstock::kUserBrandTitle, TLayoutFile::UserFilePath(installFolder_));
    for (const auto& brand : brands)
        AddCheckedItem(brands_, brand.title, brand.path);
    QString unit;
    GetUnitsAbbreviation(UnitKind(Units()), unit);
    SetDlgItemText(IDC_WIDTH_UNIT, unit);
    SetDlgItemText(IDC_HEIGHT_UNIT, unit);
    EnableItem(IDC_LOAD, false);
    // Writes the fields to the edits, so it has to come after the wanted sizes are set.
    UpdateData(false);
    return true;
}

// The same four lines serve both directions: UpdateData(false) shows the fields and
// UpdateData(true) reads the edits.
void CSearchLabelPage::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_WIDTH_TOLERANCE, widthTolerance);
    fw::DDX_Text(dx, IDC_HEIGHT_TOLERANCE, heightTolerance);
    fw::DDX_Text(dx, IDC_WANTED_HEIGHT, wantedHeight);
    fw::DDX_Text(dx, IDC_WANTED_WIDTH, wantedWidth);
}

// A type that is not in the list counts as unchecked, so layouts of such a type are never found.
bool CSearchLabelPage::TypeChecked(int type) const {
    for (int row = 0; row < types_->count(); ++row) {
        const QListWidgetItem* item = types_->item(row);
        if (item->checkState() == Qt::Checked && item->data(Qt::UserRole).toInt() == type) return true;
    }
    return false;
}

// Sizes are converted from twips to the document's unit, the one the user typed in. Both limits
// are inclusive: a wanted width of 4 within 0.25 accepts 3.75 and 4.25 but not 4.5. A tolerance of
// 0 asks for equal converted values, and a negative one matches nothing.
bool CSearchLabelPage::Matches(const CLabelLayout& layout) const {
    const float w = TwipsToUnits(layout.GetLabelSize().width(), UnitKind(Units()));
    const float h = TwipsToUnits(layout.GetLabelSize().height(), UnitKind(Units()));
    return std::fabs(w - wantedWidth) <= widthTolerance && std::fabs(h - wantedHeight) <= heightTolerance &&
           TypeChecked(layout.GetLabelType());
}

void CSearchLabelPage::OnSearch() {
    fw::WaitCursor wait;
    matches_->clear();
    // The old matches are already gone here, so an edit that fails the check ends the search with
    // an empty list.
    if (!UpdateData(true)) return;
    for (int row = 0; row < brands_->count(); ++row) {
        const QListWidgetItem* brand = brands_->item(row);
        if (brand->checkState() != Qt::Checked) continue;
        TLayoutFile file;
        file.Open(brand->data(Qt::UserRole).toString());
        QStringList names;
        file.GetLayoutNames(names);
        for (const QString& name : names) {
            const std::unique_ptr<CAnnotationLayout> layout = file.FindLayout(name);
            // A name that yields no layout is passed over and the search goes on.
            if (!layout || !Matches(*layout)) continue;
            auto* match = new QListWidgetItem(name);
            // The row stays valid because the brand list is filled once, in OnInitDialog, and not
            // changed by a search.
            match->setData(kMatchBrandRole, row);
            // Sorted by name, as found within a name.
            int at = 0;
            // Equal names are stepped over too: with Address and Shipping listed, a new address
            // goes in at 1, after the Address found earlier.
            while (at < matches_->count() && matches_->item(at)->text().compare(name, Qt::CaseInsensitive) <= 0)
                ++at;
            matches_->insertItem(at, match);
        }
    }
    matchesGroup_->setTitle(fw::Str(kStrMatchesFound).arg(matches_->count()));
    if (matches_->count() > 0) {
        // Selecting the first match leads through the selection notice to OnSelchangeMatches,
        // which loads and previews it.
        matches_->setCurrentRow(0);
    } else {
        // With no match there is no selection to announce, so the handler is called directly to
        // disable Load and empty the brand label.
        OnSelchangeMatches();
    }
}

void CSearchLabelPage::OnSelchangeMatches() {
    const QListWidgetItem* match = matches_->currentItem();
    QString brandTitle;
    if (match) {
        const QListWidgetItem* brand = brands_->item(match->data(kMatchBrandRole).toInt());
        TLayoutFile file;
        // The match stores no layout, so its brand's file is opened again; the brand title shown
        // comes from that file too.
        file.Open(brand ? brand->data(Qt::UserRole).toString() : QString());
        brandTitle = file.GetBrandName();
        SetChosenLayout(file.FindLayout(match->text()));
        if (held_) preview_->SetLayout(*held_);
        preview_->update();
    }
    // Load needs both a selected match and a layout that was really found. Without a selection
    // held_ may still carry an earlier layout, so testing it alone would not do.
    EnableItem(IDC_LOAD, match != nullptr && held_ != nullptr);
    SetDlgItemText(IDC_BRAND_OF_MATCH, brandTitle);
}

// Takes ownership; the layout held before is destroyed, and null leaves nothing to load.
void CSearchLabelPage::SetChosenLayout(std::unique_ptr<CAnnotationLayout> layout) {
    held_ = std::move(layout);
}

void CSearchLabelPage::OnLoad() {
    if (!held_) return;
    // The same rule as on the predefined page: a layout with several labels per page is refused
    // while the design is multi-page.
    if (sheet_->OnIsMultiPage() && held_->IsMultiLabel()) {
        fw::AfxMessageBox(kStrMultiLabelLayoutOnMultiPage, fw::MB_OK | fw::MB_ICONSTOP);
        return;
    }
    const QListWidgetItem* match = matches_->currentItem();
    const QListWidgetItem* brand = match ? brands_->item(match->data(kMatchBrandRole).toInt()) : nullptr;
    // The path and name go along because the sheet reads its own copy from the file; held_ stays
    // with this page.
    sheet_->OnLayoutChosen(*held_, brand ? brand->data(Qt::UserRole).toString() : QString(),
                           match ? match->text() : QString());
}
