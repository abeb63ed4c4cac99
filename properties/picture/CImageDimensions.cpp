/*
 * Merges the geometry and look of the selected pictures into one set of fields and writes the
 * agreed or edited values back to each picture. Sizes are held in the document's units and
 * converted to and from twips at the edges, in LoadFromObject and ApplyToObject. A field with its
 * mixed marker (-1, fw::mixed::kFloat or kNoColor) is skipped when applying. The anchor point
 * bypasses DoDataExchange: FillAnchorCombo shows it and OnAnchorChanged reads it, trying it on
 * duplicates to announce the new positions.
 */
#include "properties/picture/CImageDimensions.h"

#include "app/AppAccessors.h"
#include "app/controls/CColorCombo.h"
#include "app/helpers/ColorPicking.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/objects/CImage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

constexpr int kPictureWidthCaption = 1242;
constexpr int kPictureHeightCaption = 1243;
// The largest picture side the page accepts: 1000 inches.
constexpr int kPictureMaxTwips = 1440000;

// Pairs the string id of a combo entry with the anchor value that CImage stores.
struct AnchorItem {
    unsigned text;
    int anchor;
};
// The order here is the order on screen, not that of the values: the second entry carries anchor 2
// and the third anchor 1. Code must go by the item data, not by the index.
constexpr AnchorItem kAnchorItems[] = {{61217, 0}, {61212, 2}, {61213, 1}, {61214, 4}, {61216, 3}};

} // namespace

// The floats start at the mixed marker, so a field that was never loaded changes nothing when
// applied.
CImageDimensions::CImageDimensions()
    : CPropInterface(IDD), height(fw::mixed::kFloat), rotation(fw::mixed::kFloat), width(fw::mixed::kFloat) {
    pageId_ = kPagePictureDimensions;
    setWindowTitle(tr("Dimensions"));
}

int CImageDimensions::DocumentUnits() {
    const CQuorviID32Doc* document = GetCurrentDocument();
    // Falls back to inches when no document is current, so the conversions have a unit to work
    // with.
    return document ? document->GetUnits() : int(kUnitInches);
}

void CImageDimensions::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Width:"), this), 0, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_WIDTH), 0, 1);
    grid->addWidget(AddControl<QLabel>(kPictureWidthCaption), 0, 2);
    grid->addWidget(new QLabel(tr("Height:"), this), 1, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_HEIGHT), 1, 1);
    grid->addWidget(AddControl<QLabel>(kPictureHeightCaption), 1, 2);
    grid->addWidget(new QLabel(tr("Rotation:"), this), 2, 0);
    grid->addWidget(AddControl<QLineEdit>(IDC_ROTATION), 2, 1);
    grid->addWidget(new QLabel(tr("degrees"), this), 2, 2);
    grid->addWidget(new QLabel(tr("Anchor Point"), this), 3, 0);
    grid->addWidget(AddControl<QComboBox>(IDC_ANCHOR), 3, 1);
    grid->addWidget(new QLabel(tr("Fill Color:"), this), 4, 0);
    grid->addWidget(AddControl<CColorCombo>(IDC_FILL_COLOR, 1), 4, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_MORE_COLORS, tr("More...")), 4, 2);
    layout->addLayout(grid);
    layout->addWidget(AddControl<fw::CheckBox>(IDC_PROPORTIONAL, tr("Draw picture in proportion")));
    layout->addWidget(AddControl<fw::CheckBox>(IDC_ACTUAL_SIZE, tr("Draw picture at actual size")));
    layout->addStretch(1);
    OnNotify(IDC_ANCHOR, fw::Notify::SelChange, [this] { OnAnchorChanged(); });
    OnClicked(IDC_MORE_COLORS, [this] { PickDialogColor(fillColor, *this); });
}

bool CImageDimensions::OnInitDialog() {
    UpdateData(false);
    QString units;
    GetUnitsAbbreviation(UnitKind(DocumentUnits()), units);
    SetDlgItemText(kPictureWidthCaption, units);
    SetDlgItemText(kPictureHeightCaption, units);
    // The anchor point can be chosen only while the picture stands square to the label.
    const float angle = lastLoaded_ ? lastLoaded_->GetRotation() : 0.0f;
    // Exact comparison works because these angles are exact in a float; 89.5 disables the combo.
    // The angle is that of the picture loaded last, and 0 when none was.
    if (angle == 0.0f || angle == 90.0f || angle == 180.0f || angle == 270.0f || angle == 360.0f)
        FillAnchorCombo();
    else
        EnableItem(IDC_ANCHOR, false);
    if (IsReadOnly()) {
        EnableItem(IDC_WIDTH, false);
        EnableItem(IDC_HEIGHT, false);
    }
    return true;
}

void CImageDimensions::FillAnchorCombo() {
    auto* combo = Item<QComboBox>(IDC_ANCHOR);
    if (!combo) return;
    combo->clear();
    for (const AnchorItem& item : kAnchorItems)
        combo->addItem(fw::Str(item.text), item.anchor);
    // Looked up by item data: anchor 4 is found at index 3. The mixed value -1 clears the
    // selection, which would otherwise rest on the first entry added.
    combo->setCurrentIndex(anchorPoint == -1 ? -1 : combo->findData(anchorPoint));
}

void CImageDimensions::DoDataExchange(fw::DataExchange& dx) {
    // With several pictures a box may have to show that they disagree, which needs the third
    // state.
    if (GetObjects().size() > 1)
        for (int id : {IDC_PROPORTIONAL, IDC_ACTUAL_SIZE})
            if (auto* box = Item<fw::CheckBox>(id)) box->SetAuto3State(true);
    // 1440 twips make an inch, so the limit reads 1000 when the document is in inches. It is
    // converted each time because the fields hold document units.
    const float maxSide = TwipsToUnits(kPictureMaxTwips, UnitKind(DocumentUnits()));
    DDX_MixedFloat(dx, IDC_HEIGHT, height);
    // The check follows the exchange of its own field, so on saving it tests the number just read.
    DDV_MixedMinMaxFloat(dx, height, 0.0f, maxSide);
    DDX_MixedCheck(dx, IDC_PROPORTIONAL, drawProportional);
    DDX_MixedFloat(dx, IDC_ROTATION, rotation);
    DDX_MixedFloat(dx, IDC_WIDTH, width);
    DDV_MixedMinMaxFloat(dx, width, 0.0f, maxSide);
    DDX_MixedCheck(dx, IDC_ACTUAL_SIZE, drawActualSize);
    DDX_ColorCombo(dx, IDC_FILL_COLOR, fillColor);
}

void CImageDimensions::LoadFromObject(CLabelObj* object, bool) {
    auto* picture = dynamic_cast<CImage*>(object);
    if (!picture) return;
    lastLoaded_ = picture;
    // Load and apply must use the same unit, or an untouched size would be written back on another
    // scale.
    const UnitKind units = UnitKind(DocumentUnits());
    const QSize size = picture->GetSize();
    // Rounded to three decimals before merging: 1000 twips show as 0.694 inches, and widths that
    // differ only beyond that count as equal.
    MergeFloatValue(*this, width, RoundToDecimals(TwipsToUnits(size.width(), units), 3));
    // The engine's height is negative, so the sign is dropped for display: -2880 twips become 2
    // inches.
    MergeFloatValue(*this, height, RoundToDecimals(TwipsToUnits(std::abs(size.height()), units), 3));
    MergeIntValue(*this, drawProportional, picture->GetDrawProportional() ? 1 : 0);
    MergeFloatValue(*this, rotation, picture->GetRotation());
    // Colours have their own marker, kNoColor, since the merge needs a value that stands for
    // disagreement.
    fw::mixed::Merge<fw::ColorRef>(IsLoaded(), fillColor, picture->GetFillColor(), CColorCombo::kNoColor);
    MergeIntValue(*this, drawActualSize, picture->GetDrawActualSize() ? 1 : 0);
    MergeIntValue(*this, anchorPoint, picture->GetAnchorPoint());
}

void CImageDimensions::ApplyToObject(CLabelObj* object, bool) {
    auto* picture = dynamic_cast<CImage*>(object);
    if (!picture) return;
    if (drawProportional != -1) picture->SetDrawProportional(drawProportional != 0, false);
    // A side that is mixed keeps each picture's own; heights are negative in the engine (y grows upward).
    const UnitKind units = UnitKind(DocumentUnits());
    const QSize own = picture->GetSize();
    const int cx = width == fw::mixed::kFloat ? own.width() : UnitsToTwips(width, units);
    // The typed height gets the engine's sign back: 2 inches become -2880 twips. A mixed height
    // passes the picture's own value through with its sign.
    const int cy = height == fw::mixed::kFloat ? own.height() : -std::abs(UnitsToTwips(height, units));
    picture->SetSize(cx, cy, false);
    if (rotation != fw::mixed::kFloat) picture->SetRotation(rotation, false);
    if (fillColor != CColorCombo::kNoColor) picture->SetFillColor(fillColor, false);
    if (drawActualSize != -1) picture->SetDrawActualSize(drawActualSize != 0);
    // Comes after SetRotation above, so the angle saved and restored around the anchor change is
    // the new one. Setting the anchor before the rotation would save the old angle.
    if (anchorPoint != -1) {
        // The anchor moves the origin on the unrotated frame.
        const float angle = picture->GetRotation();
        picture->SetRotation(0.0f, false);
        picture->SetAnchorPoint(anchorPoint);
        picture->SetRotation(angle, false);
    }
}

void CImageDimensions::OnAnchorChanged() {
    auto* combo = Item<QComboBox>(IDC_ANCHOR);
    // No selection means no anchor was picked, and the field keeps its value.
    if (!combo || combo->currentIndex() < 0) return;
    anchorPoint = combo->currentData().toInt();
    // Duplicates with the new anchor tell the Name and Location page where the pictures will stand.
    std::vector<std::unique_ptr<CLabelObj>> duplicates;
    // The raw pointers here point into the duplicates, which own the objects until this function
    // returns.
    std::vector<CLabelObj*> list;
    for (CLabelObj* object : GetObjects()) {
        std::unique_ptr<CLabelObj> duplicate = CObjectFactory::DuplicateLabelObj(object, GetLabel());
        if (auto* picture = dynamic_cast<CImage*>(duplicate.get())) picture->SetAnchorPoint(anchorPoint);
        // The pointer must be taken before the move below, which leaves duplicate empty.
        list.push_back(duplicate.get());
        duplicates.push_back(std::move(duplicate));
    }
    // The duplicates are freed on return, so the pointers in the list are good only for the length
    // of this call.
    if (GetSheet()) GetSheet()->OnUpdatePosition(&list, nullptr);
}
