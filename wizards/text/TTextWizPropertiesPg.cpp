/*
 * Builds the page that edits a text object's alignment, font face, size and two colours, and
 * redraws a preview after each change. LoadFrom copies the object's values into the public
 * members, OnInitDialog puts them into the controls, and SaveTo writes the members to whichever
 * object it is given. Font, size and colour handlers update their members directly, while
 * alignment travels through UpdateData and DoDataExchange. The preview's object is filled by the
 * same SaveTo that serves the edited object, so both get the same conversions.
 */
#include "wizards/text/TTextWizPropertiesPg.h"

#include "app/helpers/Units.h"
#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/color_dialog.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "properties/data/CDataObjPreview.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/objects/CText.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr unsigned kIdsTextPgTextPropertiesCaption = 90490;
constexpr unsigned kIdsTextPgAlignmentGroup = 90491;
constexpr unsigned kIdsTextPgAppearanceGroup = 90492;
constexpr unsigned kIdsTextPgFont = 90493;
constexpr unsigned kIdsTextPgSize = 90494;
constexpr unsigned kIdsTextPgColor = 90495;
constexpr unsigned kIdsTextPgBackground = 90496;
constexpr unsigned kIdsTextPgMore = 90497;
constexpr unsigned kIdsTextPgBadSize = 90498;
constexpr unsigned kIdsTextPgLeft = 90486;
constexpr unsigned kIdsTextPgCenter = 90487;
constexpr unsigned kIdsTextPgRight = 90488;
constexpr unsigned kIdsTextPgFull = 90489;
// Highest justification the four radio buttons can represent, counted from 0 in group order: left
// 0, center 1, right 2, full 3.
constexpr int kLastTextAlignment = 3;
constexpr int kPoints = 5;
const char* const kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "36", "48", "72"};

// Shows a colour as the label's background through a style sheet; red 255, green 128, blue 0
// becomes "#ff8000".
void PaintSwatch(QLabel* swatch, fw::ColorRef color) {
    if (!swatch) return;
    swatch->setAutoFillBackground(true);
    // The high byte marks a colour that is not painted (a transparent background): an empty, dashed box.
    if (color & 0xFF000000u) {
        swatch->setStyleSheet(QStringLiteral("background-color: white; border: 1px dashed gray;"));
        return;
    }
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;")
                              .arg(QColor(fw::GetRValue(color), fw::GetGValue(color), fw::GetBValue(color)).name()));
}
} // namespace

TTextWizPropertiesPg::TTextWizPropertiesPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsTextPgTextPropertiesCaption));
}

TTextWizPropertiesPg::~TTextWizPropertiesPg() = default;

void TTextWizPropertiesPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* alignment = new QGroupBox(fw::Str(kIdsTextPgAlignmentGroup), this);
    auto* alignmentRow = new QHBoxLayout(alignment);
    for (const auto& [id, text] : {std::pair{IDC_LEFT, kIdsTextPgLeft},
                                   {IDC_CENTER, kIdsTextPgCenter},
                                   {IDC_RIGHT, kIdsTextPgRight},
                                   {IDC_FULL, kIdsTextPgFull}})
        alignmentRow->addWidget(AddControl<QRadioButton>(id, fw::Str(text)));
    // The order here matters: the position of the checked button is stored unchanged as the
    // object's justification, so reordering the ids would change what gets saved.
    RegisterRadioGroup(IDC_LEFT, {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL});
    layout->addWidget(alignment);

    auto* appearance = new QGroupBox(fw::Str(kIdsTextPgAppearanceGroup), this);
    auto* grid = new QGridLayout(appearance);
    grid->addWidget(new QLabel(fw::Str(kIdsTextPgFont), appearance), 0, 0);
    grid->addWidget(AddControl<QFontComboBox>(IDC_FONT), 0, 1, 1, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsTextPgSize), appearance), 1, 0);
    auto* sizes = AddControl<QComboBox>(IDC_SIZE);
    sizes->setEditable(true);
    for (const char* item : kSizes)
        sizes->addItem(QString::fromLatin1(item));
    grid->addWidget(sizes, 1, 1);
    grid->addWidget(new QLabel(fw::Str(kIdsTextPgColor), appearance), 2, 0);
    grid->addWidget(AddControl<QLabel>(IDC_COLOR), 2, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_MORE_COLOR, fw::Str(kIdsTextPgMore)), 2, 2);
    grid->addWidget(new QLabel(fw::Str(kIdsTextPgBackground), appearance), 3, 0);
    grid->addWidget(AddControl<QLabel>(IDC_BACKGROUND), 3, 1);
    grid->addWidget(AddControl<QPushButton>(IDC_MORE_BACKGROUND, fw::Str(kIdsTextPgMore)), 3, 2);
    layout->addWidget(appearance);

    preview_ = AddControl<CDataObjPreview>(IDC_PREVIEW);
    preview_->setMinimumHeight(70);
    layout->addWidget(preview_, 1);

    for (int id : {IDC_LEFT, IDC_CENTER, IDC_RIGHT, IDC_FULL})
        OnClicked(id, [this] { UpdatePreview(); });
    OnNotify(IDC_FONT, fw::Notify::SelChange, [this] {
        face = Item<QFontComboBox>(IDC_FONT)->currentFont().family();
        UpdatePreview();
    });
    // Picking from the list and typing into the edit field arrive as separate notifications, so
    // both lead to SizeTyped.
    OnNotify(IDC_SIZE, fw::Notify::SelChange, [this] { SizeTyped(Item<QComboBox>(IDC_SIZE)->currentText()); });
    OnNotify(IDC_SIZE, fw::Notify::EditChange, [this] { SizeTyped(Item<QComboBox>(IDC_SIZE)->currentText()); });
    OnClicked(IDC_MORE_COLOR, [this] { PickColor(color); });
    OnClicked(IDC_MORE_BACKGROUND, [this] { PickColor(background); });
}

// Fills the controls from the members; LoadFrom also calls it again when a new object arrives
// after the page was built. The radio buttons must be set first, because UpdatePreview at the end
// reads them back into alignment.
bool TTextWizPropertiesPg::OnInitDialog() {
    UpdateData(false);
    auto* fonts = Item<QFontComboBox>(IDC_FONT);
    {
        // Without the blocker, setting the font would run the SelChange handler, which overwrites
        // face with the family the combo box reports and redraws the preview too early.
        const QSignalBlocker quiet(fonts);
        fonts->setCurrentFont(QFont(face));
    }
    auto* sizes = Item<QComboBox>(IDC_SIZE);
    {
        const QSignalBlocker quiet(sizes);
        // Whole sizes are looked up in the list, others are shown with two decimals: 12 selects
        // the entry "12", while 13 is not listed and 10.5 becomes "10.50", so both go into the
        // edit field as text.
        const bool whole = std::floor(size) == size;
        const QString shown = whole ? QString::number(int(size)) : QString::number(size, 'f', 2);
        const int item = whole ? sizes->findText(shown, Qt::MatchExactly) : -1;
        if (item >= 0)
            sizes->setCurrentIndex(item);
        else
            sizes->setEditText(shown);
    }
    if (preview_ && loaded_) preview_->SetObject(loaded_, nullptr);
    // Fixed sample letters are shown in place of the object's data. This has to follow SetObject,
    // since it acts on the data source the preview has by then.
    if (preview_ && preview_->GetDataSource()) preview_->GetDataSource()->SetData(QStringLiteral("AaBbYyZz"), false);
    ShowColors();
    UpdatePreview();
    return true;
}

void TTextWizPropertiesPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Radio(dx, IDC_LEFT, alignment);
}

// Offers Next while data pages follow and Finish when this page is the last one. Under a wizard of
// another type the cast gives null and Next is offered.
bool TTextWizPropertiesPg::OnSetActive() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    const bool dataPages = !wizard || wizard->GetShowDataPages();
    SetWizardButtons(fw::PSWIZB_BACK | (dataPages ? fw::PSWIZB_NEXT : fw::PSWIZB_FINISH));
    return true;
}

bool TTextWizPropertiesPg::OnKillActive() {
    if (!TWizardPageBase::OnKillActive()) return false;
    // A size that is no positive number is refused, not stored as a negative height.
    const std::optional<double> typed = fw::ParseReal(Item<QComboBox>(IDC_SIZE)->currentText());
    if (typed && *typed > 0) {
        size = *typed;
        return true;
    }
    fw::AfxMessageBox(kIdsTextPgBadSize, fw::MB_ICONERROR);
    GotoDlgCtrl(IDC_SIZE);
    return false;
}

// Follows the size while it is being typed. Unusable text is ignored without a message, so size
// keeps its last valid value; typing 14 passes through 1, which sets size to 1 and then to 14. The
// error message waits for OnKillActive.
void TTextWizPropertiesPg::SizeTyped(const QString& text) {
    const std::optional<double> typed = fw::ParseReal(text);
    if (!typed || *typed <= 0) return;
    size = *typed;
    UpdatePreview();
}

// The reference is bound to either color or background, so one routine serves both buttons.
// Cancelling the dialog yields no value and leaves the member as it was.
void TTextWizPropertiesPg::PickColor(fw::ColorRef& which) {
    if (const std::optional<fw::ColorRef> chosen = fw::ChooseColor(which, this)) which = *chosen;
    ShowColors();
    UpdatePreview();
}

void TTextWizPropertiesPg::ShowColors() {
    PaintSwatch(Item<QLabel>(IDC_COLOR), color);
    PaintSwatch(Item<QLabel>(IDC_BACKGROUND), background);
}

void TTextWizPropertiesPg::UpdatePreview() {
    if (!IsCreated() || !preview_) return;
    // Fetches the checked alignment into its member, which SaveTo reads next.
    UpdateData(true);
    auto* shown = dynamic_cast<CText*>(preview_->GetObject());
    if (!shown) return;
    SaveTo(shown);
    // The preview shows the text upright; the object keeps its rotation.
    shown->SetRotation(0.0, false);
    preview_->update();
}

// A null text leaves the earlier values in place. A justification above 3 has no button, so
// alignment then keeps its previous value.
void TTextWizPropertiesPg::LoadFrom(const CText* text, CQVDLabel* label) {
    if (!text) return;
    loaded_ = text;
    label_ = label;
    if (text->GetJustification() <= kLastTextAlignment) alignment = text->GetJustification();
    face = text->GetFont().faceName;
    // The height is stored in twips and may be negative, so its sign is dropped before converting:
    // -240 twips gives 12 points.
    size = TwipsToUnits(std::abs(text->GetFont().height), kPoints);
    color = text->GetColor();
    background = text->GetBkColor();
    if (IsCreated()) OnInitDialog();
}

void TTextWizPropertiesPg::SaveTo(CText* text) {
    if (!text) return;
    // An alignment outside 0 to 3 is stored as 0, which is left.
    text->SetJustification(quint8(alignment >= 0 && alignment <= kLastTextAlignment ? alignment : 0), false);
    // Starting from the object's current font keeps the attributes this page does not edit; just
    // the face and height are replaced.
    LogFont font = text->GetFont();
    font.faceName = face.left(LogFont::kMaxFaceLength);
    // The height is written negative, the reverse of LoadFrom: 12 points become -240.
    font.height = -UnitsToTwips(float(size), kPoints);
    text->SetFont(font, false);
    text->SetColor(color, false);
    text->SetBkColor(background, false);
}
