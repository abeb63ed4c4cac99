/*
 * Adds the field name to the shared location page and lets the sheet push a name or position into
 * it. Loading and applying extend the base class steps, and the name box takes part in the
 * exchange only while one non-empty name is common to the loaded objects. Every edit of the name
 * is checked for forbidden characters. Writing to the controls would set off the same check, so
 * code that refreshes them raises checkingName_ around UpdateData(false).
 */
#include "properties/CNamePropPage.h"

#include "app/helpers/MixedDataExchange.h"
#include "app/helpers/Units.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/ddx_mixed.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CText.h"

#include <QLineEdit>

#include <algorithm>

namespace {
constexpr unsigned kMsgInvalidFieldName = 57720;
constexpr int kXUnitsCaption = 1227;
constexpr int kYUnitsCaption = 1228;
} // namespace

CNamePropPage::CNamePropPage()
    : CLocationPageBase(IDD, kXUnitsCaption, kYUnitsCaption, true), fieldName(fw::mixed::Text()) {
    pageId_ = kPageNameLocation;
    setWindowTitle(tr("Name and Location"));
}

void CNamePropPage::CreateFieldNameControls() {
    AddControl<QLineEdit>(IDC_FIELD_NAME);
    OnNotify(IDC_FIELD_NAME, fw::Notify::Change, [this] { CheckFieldName(); });
}

bool CNamePropPage::OnInitDialog() {
    checkingName_ = true; // showing the fields is no edit of the name
    CLocationPageBase::OnInitDialog();
    checkingName_ = false;
    if (IsReadOnly()) EnableItem(IDC_FIELD_NAME, false);
    return true;
}

void CNamePropPage::DoDataExchange(fw::DataExchange& dx) {
    CLocationPageBase::DoDataExchange(dx);
    // While the name is not editable the box is left out in both directions, so an empty or mixed
    // fieldName is not overwritten from the control.
    if (fieldNameEditable) DDX_MixedText(dx, IDC_FIELD_NAME, fieldName);
}

void CNamePropPage::LoadFromObject(CLabelObj* object, bool toDefaults) {
    CLocationPageBase::LoadFromObject(object, toDefaults);
    if (!object || !GetLabel()) return;
    MergeStringValue(IsLoaded(), fieldName, GetLabel()->GetFieldName(object));
    fieldNameEditable = !fieldName.isEmpty() && !fw::mixed::IsMixed(fieldName);
}

void CNamePropPage::ApplyToObject(CLabelObj* object, bool toDefaults) {
    if (!object || !GetLabel()) return;
    // Position, print flag and replication first, then the name, then the layer.
    const int32_t keptLayer = layer;
    // The base class skips a layer of -1, which holds the layer back until the name is set; the
    // real value is restored right after.
    layer = -1;
    CLocationPageBase::ApplyToObject(object, toDefaults);
    layer = keptLayer;
    if (!fw::mixed::IsMixed(fieldName)) GetLabel()->SetFieldName(fieldName, object);
    if (layer != -1) object->SetLayerID(layer, toDefaults);
}

// Runs at each change of the name box. A forbidden character is reported and the focus goes back
// to the box, but the typed text stays as it is.
void CNamePropPage::CheckFieldName() {
    if (checkingName_ || !IsCreated()) return;
    checkingName_ = true;
    // Clears the flag on each way out, including the early return for a valid name; otherwise
    // later edits would go unchecked.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{checkingName_};
    UpdateData(true);
    const QString typed = GetDlgItemText(IDC_FIELD_NAME);
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return CDataSource::s_invalidNameChars.contains(c); }))
        return;
    // The message lists every character a field name may not hold.
    QString list;
    for (const QChar c : CDataSource::s_invalidNameChars)
        list += QString(c) + QLatin1Char(' ');
    fw::AfxMessageBox(fw::Msg{kMsgInvalidFieldName, fw::Str(kMsgInvalidFieldName) + list}, fw::MB_OK);
    GotoDlgCtrl(IDC_FIELD_NAME);
}

void CNamePropPage::SetFieldName(const QString& name) {
    fieldName = name;
    if (IsCreated()) {
        checkingName_ = true;
        UpdateData(false);
        checkingName_ = false;
    }
}

// Converts like MergePosition but keeps its own first-object flag, since the page already counts
// as loaded. Objects at X 1 and X 2 leave X mixed, and an empty list leaves both coordinates
// mixed.
void CNamePropPage::ReloadPosition(const std::vector<CLabelObj*>& objects) {
    if (!GetLabel()) return;
    x = fw::mixed::kFloat;
    y = fw::mixed::kFloat;
    // The merge rule needs "not yet loaded" for the first object of the new list.
    bool first = true;
    for (const CLabelObj* object : objects) {
        const CLabelLayout& layout = GetLabel()->GetLayout();
        QPoint position = object->GetPosition();
        layout.GetObjScrCoord(object->GetLabel(), position);
        position -= layout.GetRawPosition();
        const UnitKind units = UnitKind(DocumentUnits());
        const float px = RoundToDecimals(TwipsToUnits(position.x(), units), 3);
        const float py = -RoundToDecimals(TwipsToUnits(position.y(), units), 3);
        fw::mixed::Merge<float>(!first, x, px, fw::mixed::kFloat);
        fw::mixed::Merge<float>(!first, y, py, fw::mixed::kFloat);
        first = false;
    }
    if (IsCreated()) {
        checkingName_ = true;
        UpdateData(false);
        checkingName_ = false;
    }
}

// Takes the text's position as it stands, without the cell and page-origin conversion of
// ReloadPosition; only the sign of Y turns, so -1440 twips become 1 inch.
void CNamePropPage::TakeOrigin(const CLabelObj& text) {
    const UnitKind units = UnitKind(DocumentUnits());
    x = RoundToDecimals(TwipsToUnits(text.GetPosition().x(), units), 3);
    y = RoundToDecimals(TwipsToUnits(-text.GetPosition().y(), units), 3);
}
