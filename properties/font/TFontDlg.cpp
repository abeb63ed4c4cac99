/*
 * Runs the font dialog over a FontChoice shared by the texts being edited. LoadFromObject merges
 * the texts first, OnInitDialog shows the result, OnOK reads the controls back, and ApplyToObject
 * then writes the choice into each text. A mixed attribute appears as an empty or undetermined
 * control, and left that way it changes nothing. RefreshPreview works on a copy of the choice, so
 * trying values out does not alter what a cancelled dialog holds.
 */
#include "properties/font/TFontDlg.h"

#include "app/AppAccessors.h"
#include "app/controls/FixedCombos.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "framework/ui/dialogs/message_box.h"
#include "properties/MixedPageExchange.h"
#include "properties/font/CTextPreview.h"
#include "qvd32/objects/CText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

namespace {

const int kFontDlgSizes[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Six significant digits without trailing zeros, so 12 shows as "12" and 10.5 as "10.5".
QString FontSizeText(float points) {
    return QString::number(double(points), 'g', 6);
}

} // namespace

TFontDlg::TFontDlg(QWidget* parent) : fw::Dialog(IDD, parent) {
    setWindowTitle(tr("Font"));
}

void TFontDlg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Font:"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Font style:"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Size:"), this), 0, 2);
    auto* faces = AddControl<QComboBox>(IDC_FACE);
    faces->addItems(QFontDatabase::families());
    // A combo selects its first item when filled. Index -1 undoes that, because a selected item
    // would be read back as a real choice.
    faces->setCurrentIndex(-1);
    grid->addWidget(faces, 1, 0);
    auto* styles = AddControl<QComboBox>(IDC_STYLE);
    // Each item carries its Style value as data, which lets the exchange find it by value instead
    // of by position.
    styles->addItem(tr("Regular"), int(FontChoice::kRegular));
    styles->addItem(tr("Italic"), int(FontChoice::kItalic));
    styles->addItem(tr("Bold"), int(FontChoice::kBold));
    styles->addItem(tr("Bold Italic"), int(FontChoice::kBoldItalic));
    styles->setCurrentIndex(-1);
    grid->addWidget(styles, 1, 1);
    auto* sizes = AddControl<QComboBox>(IDC_SIZE);
    // Editable, so that sizes outside the list, such as 10.5, can be typed.
    sizes->setEditable(true);
    for (int points : kFontDlgSizes)
        sizes->addItem(QString::number(points));
    sizes->setCurrentIndex(-1);
    sizes->setEditText(QString());
    grid->addWidget(sizes, 1, 2);
    layout->addLayout(grid);

    auto* effects = new QGridLayout;
    effects->addWidget(AddControl<fw::CheckBox>(IDC_STRIKEOUT, tr("Stri&keout")), 0, 0);
    effects->addWidget(AddControl<fw::CheckBox>(IDC_UNDERLINE, tr("&Underline")), 1, 0);
    effects->addWidget(AddControl<fw::CheckBox>(IDC_OUTLINE, tr("Outline")), 2, 0);
    effects->addWidget(new QLabel(tr("Shadow Direction"), this), 0, 1);
    effects->addWidget(AddControl<CShadowCombo>(IDC_SHADOW), 0, 2);
    effects->addWidget(new QLabel(tr("Width:"), this), 1, 1);
    effects->addWidget(AddControl<QLineEdit>(IDC_WIDTH), 1, 2);
    effects->addWidget(new QLabel(tr("points"), this), 1, 3);
    layout->addLayout(effects);
    layout->addWidget(AddControl<CTextPreview>(IDC_PREVIEW));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(AddControl<QPushButton>(fw::IDOK, tr("OK")));
    buttons->addWidget(AddControl<QPushButton>(fw::IDCANCEL, tr("Cancel")));
    layout->addLayout(buttons);
    Item<QPushButton>(fw::IDOK)->setDefault(true);

    // The size box is wired here for picks from the list and again below for typing.
    for (int id : {IDC_FACE, IDC_STYLE, IDC_SIZE, IDC_SHADOW})
        OnNotify(id, fw::Notify::SelChange, [this] { RefreshPreview(); });
    for (int id : {IDC_SIZE, IDC_WIDTH})
        OnNotify(id, fw::Notify::Change, [this] { RefreshPreview(); });
    for (int id : {IDC_STRIKEOUT, IDC_UNDERLINE, IDC_OUTLINE})
        OnClicked(id, [this] { RefreshPreview(); });
}

bool TFontDlg::OnInitDialog() {
    // Several objects make the boxes three-state, so a mixed effect stays untouched.
    for (int id : {IDC_STRIKEOUT, IDC_UNDERLINE, IDC_OUTLINE})
        if (auto* box = Item<fw::CheckBox>(id)) box->SetAuto3State(true);
    // Must follow the three-state setting, or a mixed effect could not be displayed, and must
    // precede RefreshPreview, which reads the controls.
    UpdateData(false);
    if (auto* preview = Item<CTextPreview>(IDC_PREVIEW)) {
        const CQuorviID32Doc* document = GetCurrentDocument();
        // The sample starts from the document's default text. Without a document the null
        // prototype makes SetObject use a plain text.
        preview->SetObject(document ? dynamic_cast<const CText*>(document->GetDefaultObject(kKindText)) : nullptr);
        preview->SetData(QStringLiteral("AaBbYyZz"));
    }
    RefreshPreview();
    return true;
}

// Moves the choice to and from the controls. The size is only shown here: OnOK reads and checks it
// before calling UpdateData, so there is no saving branch for it.
void TFontDlg::DoDataExchange(fw::DataExchange& dx) {
    auto* faces = dynamic_cast<QComboBox*>(dx.PrepareCtrl(IDC_FACE));
    auto* styles = dynamic_cast<QComboBox*>(dx.PrepareCtrl(IDC_STYLE));
    auto* sizes = dynamic_cast<QComboBox*>(dx.PrepareEditCtrl(IDC_SIZE));
    auto* shadowCombo = dynamic_cast<CShadowCombo*>(dx.PrepareCtrl(IDC_SHADOW));
    if (dx.m_bSaveAndValidate) {
        // No selected face means the texts disagreed and the user picked none, so faceMixed stays
        // set and each text keeps its face. Style and shadow follow the same rule.
        if (faces && faces->currentIndex() >= 0) {
            choice.face = faces->currentText();
            choice.faceMixed = false;
        }
        if (styles && styles->currentIndex() >= 0) choice.style = styles->currentData().toInt();
        if (shadowCombo && shadowCombo->currentIndex() >= 0) choice.shadow = uint8_t(shadowCombo->GetDirection());
    } else {
        if (faces) {
            const bool known = !choice.faceMixed && !choice.face.isEmpty();
            // This match ignores case, as the comparison in Merge does, so a face stored as
            // "arial" still finds "Arial".
            int index = known ? faces->findText(choice.face, Qt::MatchFixedString) : -1;
            // A face the font database does not know is shown as it is; fontconfig substitutes it.
            if (index < 0 && known) {
                faces->addItem(choice.face);
                index = faces->count() - 1;
            }
            faces->setCurrentIndex(index);
        }
        if (styles) styles->setCurrentIndex(choice.style < 0 ? -1 : styles->findData(int(choice.style)));
        if (sizes) sizes->setEditText(choice.size > 0.0f ? FontSizeText(choice.size) : QString());
        if (shadowCombo) {
            shadowCombo->SetDirection(choice.shadow);
            // The mixed marker is shown as no selection, which the saving branch skips, so 0xFF
            // survives an untouched combo.
            if (choice.shadow == 0xFF) shadowCombo->setCurrentIndex(-1);
        }
    }
    DDX_MixedCheck(dx, IDC_STRIKEOUT, choice.strikeOut);
    DDX_MixedCheck(dx, IDC_UNDERLINE, choice.underline);
    DDX_MixedCheck(dx, IDC_OUTLINE, choice.outline);
    // An empty width box or 0 leaves the width as it is.
    const QString typedWidth = GetDlgItemText(IDC_WIDTH).trimmed();
    if (!dx.m_bSaveAndValidate || (!typedWidth.isEmpty() && typedWidth.toFloat() != 0.0f))
        fw::mixed::DDX_Number<float>(dx, IDC_WIDTH, choice.width, fw::mixed::kFloat,
                                     fw::mixed::OnMixedParseError::ShowMessageKeepMarker);
}

void TFontDlg::OnOK() {
    // The size is checked first: a size that is no positive number keeps the dialog open on the Size box.
    const QString typed = GetDlgItemText(IDC_SIZE).trimmed();
    // An empty box is accepted only when the size was mixed (0). Erasing a known size fails the
    // number test below and is refused like "0" or "abc".
    if (!typed.isEmpty() || choice.size > 0.0f) {
        bool ok = false;
        const float points = typed.toFloat(&ok);
        // Written as a negated comparison so that a NaN is rejected as well.
        if (!ok || !(points > 0.0f)) {
            fw::AfxMessageBox(fw::Msg{kMsgSizeNotPositive, fw::Str(kMsgSizeNotPositive)}, fw::MB_OK);
            GotoDlgCtrl(IDC_SIZE);
            return;
        }
        choice.size = points;
    }
    // When the exchange fails, the dialog stays open with the controls as they are.
    if (!UpdateData(true)) return;
    EndDialog(fw::IDOK);
}

// Call once per text before the dialog opens. The first text sets the values and later ones can
// only confirm them or mark them mixed: 10 and then 12 points leave size 0, while a common face is
// kept.
void TFontDlg::LoadFromObject(const CText* text, bool toDefaults) {
    if (!text) return;
    choice.Merge(*text, loaded_, toDefaults);
    loaded_ = true;
}

void TFontDlg::ApplyToObject(CText* text, bool toDefaults) const {
    if (text) choice.ApplyTo(*text, toDefaults);
}

void TFontDlg::SetShadowDirection(int direction) {
    choice.shadow = uint8_t(direction);
    // Before the controls exist there is no combo to set; the value in choice is then shown by
    // OnInitDialog.
    if (auto* combo = Item<CShadowCombo>(IDC_SHADOW)) combo->SetDirection(direction);
}

void TFontDlg::RefreshPreview() {
    auto* preview = Item<CTextPreview>(IDC_PREVIEW);
    // Change notifications can arrive while the controls are still being filled, hence the check
    // that the dialog is complete.
    if (!preview || !IsCreated()) return;
    // Read the controls quietly: the preview shows what parses and waits for the rest.
    FontChoice shown = choice;
    if (auto* faces = Item<QComboBox>(IDC_FACE); faces && faces->currentIndex() >= 0) {
        shown.face = faces->currentText();
        shown.faceMixed = false;
    }
    if (auto* styles = Item<QComboBox>(IDC_STYLE); styles && styles->currentIndex() >= 0)
        shown.style = styles->currentData().toInt();
    bool ok = false;
    // A half-typed or non-positive size is passed over without a message, and the size from choice
    // is used. If that is 0, the sample keeps the size it already has.
    if (const float points = GetDlgItemText(IDC_SIZE).toFloat(&ok); ok && points > 0.0f) shown.size = points;
    if (const float typed = GetDlgItemText(IDC_WIDTH).toFloat(&ok); ok && typed > 0.0f) shown.width = typed;
    for (auto [id, field] : {std::pair{IDC_UNDERLINE, &shown.underline}, std::pair{IDC_STRIKEOUT, &shown.strikeOut},
                             std::pair{IDC_OUTLINE, &shown.outline}}) {
        // State 2 is the undetermined box and becomes the marker -1, so ApplyTo leaves that effect
        // of the sample unchanged.
        const int state = IsDlgButtonChecked(id);
        *field = state == 2 ? -1 : state;
    }
    if (auto* combo = Item<CShadowCombo>(IDC_SHADOW); combo && combo->currentIndex() >= 0)
        shown.shadow = uint8_t(combo->GetDirection());
    // The same text object is restyled at each refresh, so an attribute with a marker shows what
    // the previous refresh left there.
    CText& sample = preview->GetText();
    sample.SetColor(0);
    sample.SetShadowColor(0x969696);
    // An outlined sample is filled white to make its black contour visible; otherwise the fill is
    // black like the text.
    sample.SetFillColor(shown.outline > 0 ? 0xFFFFFF : 0);
    shown.ApplyTo(sample, false);
    preview->update();
}
