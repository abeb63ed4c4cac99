/*
 * Edits a label layout as fields in the user's unit of measure, with a live preview. LoadLayout
 * converts a layout's twips into the fields, DoDataExchange moves them to and from the controls,
 * and StoreLayout converts them back. Handlers read the controls into the fields, change the
 * fields and show them again, and showing_ holds back the refreshes this sets off. SetDocument
 * comes before Activate, so that the first showing has the document's values. Apply takes the
 * fields as they stand, so Validate, which reads the controls, has to run before it.
 */
#include "labelstock/sheet/CLayoutPg.h"

#include "app/controls/FixedCombos.h"
#include "app/helpers/Units.h"
#include "document/CQuorviID32Doc.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"
#include "labelstock/preview/CLabelPreview.h"
#include "labelstock/sheet/CLabelTypeCombo.h"
#include "labelstock/sheet/LayoutGeometry.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CQVDLabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace {

constexpr unsigned kStrSwitchToSinglePage = 57712;
// Disabled while Multi Page is chosen; the page size, margins and label size are not among them.
constexpr int kLayoutControls[] = {CLayoutPg::IDC_LABEL_TYPE,
                                   CLayoutPg::IDC_SHAPE,
                                   CLayoutPg::IDC_ACROSS,
                                   CLayoutPg::IDC_DOWN,
                                   CLayoutPg::IDC_HORZ_REPEAT,
                                   CLayoutPg::IDC_VERT_REPEAT,
                                   CLayoutPg::IDC_AUTO_SEPARATE_CHECK,
                                   CLayoutPg::IDC_AUTO_SEPARATE};
// The edits whose changes refresh the preview; the two counts belong here although they are not
// lengths.
constexpr int kLengthEdits[] = {CLayoutPg::IDC_PAGE_WIDTH,  CLayoutPg::IDC_PAGE_HEIGHT, CLayoutPg::IDC_TOP_MARGIN,
                                CLayoutPg::IDC_SIDE_MARGIN, CLayoutPg::IDC_LABEL_WIDTH, CLayoutPg::IDC_LABEL_HEIGHT,
                                CLayoutPg::IDC_ACROSS,      CLayoutPg::IDC_DOWN,        CLayoutPg::IDC_HORZ_REPEAT,
                                CLayoutPg::IDC_VERT_REPEAT};

// Values outside 1 to 7 fall back to inches. Loading, storing and unit changes all go through
// here, so a length is converted back with the unit it was converted with.
UnitKind LayoutPageUnit(int units) {
    return units >= 1 && units <= 7 ? UnitKind(units) : kUnitInches;
}

} // namespace

CLayoutPg::CLayoutPg(QWidget* parent) : fw::Dialog(kTemplateId, parent) {
    // A dialog is a window of its own by default; this flag lets the page sit inside its parent.
    setWindowFlags(Qt::Widget);
    setWindowTitle(tr("Layout"));
}

CLayoutPg::~CLayoutPg() = default;

void CLayoutPg::CreateControls() {
    auto* grid = new QGridLayout(this);
    const auto edit = [this](int id) { return AddControl<QLineEdit>(id); };
    const auto row = [](QGridLayout* g, int r, const QString& text, QWidget* w) {
        g->addWidget(new QLabel(text), r, 0);
        g->addWidget(w, r, 1);
    };

    auto* page = new QGroupBox(tr("Page Dimensions"), this);
    auto* pageGrid = new QGridLayout(page);
    row(pageGrid, 0, tr("Width:"), edit(IDC_PAGE_WIDTH));
    row(pageGrid, 1, tr("Height:"), edit(IDC_PAGE_HEIGHT));
    row(pageGrid, 2, tr("Top Margin:"), edit(IDC_TOP_MARGIN));
    row(pageGrid, 3, tr("Side Margin:"), edit(IDC_SIDE_MARGIN));
    pageGrid->addWidget(AddControl<QPushButton>(IDC_ROTATE_PAGE, tr("Rotate Page")), 4, 0, 1, 2);
    unitsCombo_ = AddControl<CUnitsCombo>(IDC_UNITS);
    row(pageGrid, 5, tr("Units of Measure:"), unitsCombo_);
    grid->addWidget(page, 0, 0);

    auto* labels = new QGroupBox(tr("Label Layout"), this);
    auto* labelGrid = new QGridLayout(labels);
    typeCombo_ = AddControl<CLabelTypeCombo>(IDC_LABEL_TYPE);
    shapeCombo_ = AddControl<CShapesCombo>(IDC_SHAPE);
    row(labelGrid, 0, tr("Label Type:"), typeCombo_);
    row(labelGrid, 1, tr("Label Shape:"), shapeCombo_);
    row(labelGrid, 2, tr("Width:"), edit(IDC_LABEL_WIDTH));
    row(labelGrid, 3, tr("Height:"), edit(IDC_LABEL_HEIGHT));
    row(labelGrid, 4, tr("Num. Across:"), edit(IDC_ACROSS));
    row(labelGrid, 5, tr("Num. Down:"), edit(IDC_DOWN));
    row(labelGrid, 6, tr("Horz. Repeat:"), edit(IDC_HORZ_REPEAT));
    row(labelGrid, 7, tr("Vert. Repeat:"), edit(IDC_VERT_REPEAT));
    // Created but disabled and hidden. EnableLayoutControls passes over its id, so it stays
    // disabled when the others are switched on.
    auto* autoCheck = AddControl<QCheckBox>(IDC_AUTO_SEPARATE_CHECK, tr("Auto Separate"));
    autoCheck->setEnabled(false);
    autoCheck->hide();
    labelGrid->addWidget(AddControl<QPushButton>(IDC_AUTO_SEPARATE, tr("Auto Separate")), 8, 0, 1, 2);
    grid->addWidget(labels, 0, 1, 2, 1);

    auto* previewBox = new QGroupBox(tr("Preview"), this);
    auto* previewLayout = new QGridLayout(previewBox);
    preview_ = AddControl<CLabelPreview>(IDC_PREVIEW);
    previewLayout->addWidget(preview_, 0, 0);
    grid->addWidget(previewBox, 0, 2, 2, 1);

    auto* design = new QGroupBox(tr("Design Mode"), this);
    auto* designLayout = new QGridLayout(design);
    designLayout->addWidget(AddControl<QRadioButton>(IDC_SINGLE_PAGE, tr("Single Page")), 0, 0);
    designLayout->addWidget(AddControl<QRadioButton>(IDC_MULTI_PAGE, tr("Multi Page")), 1, 0);
    // The order in the group gives designMode its values: 0 for Single Page, 1 for Multi Page.
    RegisterRadioGroup(IDC_SINGLE_PAGE, {IDC_SINGLE_PAGE, IDC_MULTI_PAGE});
    designLayout->addWidget(AddControl<QPushButton>(IDC_SAVE, tr("Save...")), 0, 1, 2, 1);
    grid->addWidget(design, 1, 0);
    grid->setColumnStretch(2, 1);

    // Connected once all controls exist, because RefreshPreview reads the edits and both combos
    // and draws into preview_.
    for (const int id : kLengthEdits)
        OnNotify(id, fw::Notify::Change, [this] { RefreshPreview(); });
    OnNotify(IDC_SHAPE, fw::Notify::SelChange, [this] { RefreshPreview(); });
    OnNotify(IDC_LABEL_TYPE, fw::Notify::SelChange, [this] { OnLabelTypeChange(); });
    OnNotify(IDC_UNITS, fw::Notify::SelChange, [this] { OnUnitsChange(); });
    OnClicked(IDC_ROTATE_PAGE, [this] { OnRotatePage(); });
    OnClicked(IDC_AUTO_SEPARATE, [this] { OnAutoSeparate(); });
    OnClicked(IDC_SAVE, [this] { OnSaveLayout(); });
    OnClicked(IDC_SINGLE_PAGE, [this] { EnableLayoutControls(true); });
    OnClicked(IDC_MULTI_PAGE, [this] { EnableLayoutControls(false); });
}

void CLayoutPg::SetDocument(CQuorviID32Doc* document) {
    document_ = document;
    // With no document the fields and controls keep what they hold.
    if (!document) return;
    const CQVDLabel& label = document->GetLabel();
    // Must precede LoadLayout, which converts the lengths with this unit.
    units = document->GetUnits();
    wasMultiPage = label.GetNumPages() >= 2;
    designMode = wasMultiPage ? 1 : 0;
    // CreateControls sets preview_, so the controls have to exist before the next line uses it.
    EnsureCreated();
    preview_->SetReferenceDC(document->GetReferenceDevice());
    // Fills the fields only; ShowFields brings them into the controls.
    LoadLayout(label.GetLayout());
}

void CLayoutPg::LoadLayout(const CLabelLayout& layout) {
    const UnitKind unit = LayoutPageUnit(units);
    shape = layout.GetLblShape();
    labelType = layout.GetLabelType();
    // In inches, a page 12240 twips wide becomes 8.5.
    pageWidth = TwipsToUnits(layout.GetPageSize().width(), unit);
    pageHeight = TwipsToUnits(layout.GetPageSize().height(), unit);
    sideMargin = TwipsToUnits(layout.GetMargins().width(), unit);
    topMargin = TwipsToUnits(layout.GetMargins().height(), unit);
    labelWidth = TwipsToUnits(layout.GetLabelSize().width(), unit);
    labelHeight = TwipsToUnits(layout.GetLabelSize().height(), unit);
    // A negative count is raised to 0 before the cast, which would otherwise turn -1 into
    // 4294967295.
    labelsAcross = unsigned(std::max(0, layout.GetNumAcrossDown().width()));
    labelsDown = unsigned(std::max(0, layout.GetNumAcrossDown().height()));
    horzRepeat = TwipsToUnits(layout.GetRepeatSize().width(), unit);
    vertRepeat = TwipsToUnits(layout.GetRepeatSize().height(), unit);
    brandName = layout.GetBrandName();
    layoutName = layout.GetLayoutName();
}

void CLayoutPg::StoreLayout(CLabelLayout& layout) const {
    const UnitKind unit = LayoutPageUnit(units);
    layout.SetLblShape(shape);
    layout.SetLabelType(labelType);
    layout.SetPageSize({UnitsToTwips(pageWidth, unit), UnitsToTwips(pageHeight, unit)});
    layout.SetMargins(UnitsToTwips(sideMargin, unit), UnitsToTwips(topMargin, unit));
    layout.SetLabelSize(UnitsToTwips(labelWidth, unit), UnitsToTwips(labelHeight, unit));
    // The counts are 16-bit fields in a library file, so 70000 is stored as 65535 instead of
    // losing its high bits there.
    layout.SetNumAcrossDown(int(std::min(labelsAcross, 0xFFFFu)), int(std::min(labelsDown, 0xFFFFu)));
    layout.SetRepeatSize(UnitsToTwips(horzRepeat, unit), UnitsToTwips(vertRepeat, unit));
    // The position is not edited on this page; it is taken from the document's label so that
    // applying the layout does not move it.
    if (document_) layout.SetPosition(document_->GetLabel().GetScreenPos());
    layout.SetLayoutName(layoutName);
    layout.SetBrandName(brandName);
}

void CLayoutPg::Apply(CQuorviID32Doc& document, TUndoMultiOp* undo) {
    CLabelLayout layout;
    document.SetUnits(units);
    StoreLayout(layout);
    CQVDLabel& label = document.GetLabel();
    // The label keeps its annotations; a stock chosen on the library pages brings its own afterwards.
    const std::vector<CLblAnnotation> annotations = label.GetLayout().GetAnnotationList();
    label.SetLayout(&layout);
    // Clearing before the saved annotations are added back keeps any from appearing twice,
    // whatever list SetLayout left behind.
    label.GetLayout().ClearAnnotations();
    for (const CLblAnnotation& a : annotations)
        label.GetLayout().AddAnnotation(&a.Record(), a.GetText());
    SetPageMode(label, IsMultiPage(), undo);
}

void CLayoutPg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_PAGE_WIDTH, pageWidth);
    fw::DDX_Text(dx, IDC_PAGE_HEIGHT, pageHeight);
    fw::DDX_Text(dx, IDC_TOP_MARGIN, topMargin);
    fw::DDX_Text(dx, IDC_SIDE_MARGIN, sideMargin);
    fw::DDX_Text(dx, IDC_LABEL_WIDTH, labelWidth);
    fw::DDX_Text(dx, IDC_LABEL_HEIGHT, labelHeight);
    fw::DDX_Text(dx, IDC_DOWN, labelsDown);
    fw::DDX_Text(dx, IDC_ACROSS, labelsAcross);
    fw::DDX_Text(dx, IDC_HORZ_REPEAT, horzRepeat);
    fw::DDX_Text(dx, IDC_VERT_REPEAT, vertRepeat);
    fw::DDX_Radio(dx, IDC_SINGLE_PAGE, designMode);
    // The combos exchange codes, not texts, so each direction is written out here. All three combo
    // pointers must be set, which CreateControls does.
    if (dx.IsSaving()) {
        shape = shapeCombo_->GetCurSelData();
        units = unitsCombo_->GetUnits();
        labelType = typeCombo_->Value();
    } else {
        shapeCombo_->SelectByData(shape);
        unitsCombo_->SetUnits(units);
        typeCombo_->SetValue(labelType);
    }
}

void CLayoutPg::ShowFields() {
    // Without controls the fields stay as they are, to be shown by OnInitDialog later.
    if (!IsCreated()) return;
    // Each edit's change would refresh the preview from edits not shown yet: one refresh at the end.
    showing_ = true;
    UpdateData(false);
    showing_ = false;
    RefreshPreview();
}

// Before the controls exist the fields are the only values, so there is nothing to read and the
// answer is true. Otherwise false means the exchange did not accept some control's content, and
// callers stop there.
bool CLayoutPg::ReadFields() {
    return !IsCreated() || UpdateData(true);
}

// Parses each edit on its own instead of calling UpdateData, so that it can run at every
// keystroke. An edit that is empty or holds no number leaves its field at the last good value
// while the others are still read.
void CLayoutPg::ReadFieldsQuietly() {
    if (!IsCreated()) return;
    const auto readFloat = [this](int id, float& field) {
        bool ok = false;
        const float value = GetDlgItemText(id).trimmed().toFloat(&ok);
        if (ok) field = value;
    };
    const auto readCount = [this](int id, unsigned& field) {
        bool ok = false;
        const unsigned value = GetDlgItemText(id).trimmed().toUInt(&ok);
        if (ok) field = value;
    };
    readFloat(IDC_PAGE_WIDTH, pageWidth);
    readFloat(IDC_PAGE_HEIGHT, pageHeight);
    readFloat(IDC_TOP_MARGIN, topMargin);
    readFloat(IDC_SIDE_MARGIN, sideMargin);
    readFloat(IDC_LABEL_WIDTH, labelWidth);
    readFloat(IDC_LABEL_HEIGHT, labelHeight);
    readCount(IDC_ACROSS, labelsAcross);
    readCount(IDC_DOWN, labelsDown);
    readFloat(IDC_HORZ_REPEAT, horzRepeat);
    readFloat(IDC_VERT_REPEAT, vertRepeat);
    // The unit is not read here: after a new choice the texts are still in the old unit until
    // OnUnitsChange has converted them.
    shape = shapeCombo_->GetCurSelData();
    labelType = typeCombo_->Value();
    designMode = IsDlgButtonChecked(IDC_MULTI_PAGE) ? 1 : 0;
}

bool CLayoutPg::OnInitDialog() {
    // The controls must show the fields first, because OnLabelTypeChange takes the type from the
    // combo and may read the edits back.
    ShowFields();
    OnLabelTypeChange();
    EnableLayoutControls(designMode == 0);
    return true;
}

void CLayoutPg::Activate() {
    EnsureCreated();
    // Runs on the first activation only, so coming back to the page does not replace what was
    // typed.
    if (!started_) {
        started_ = true;
        OnInitDialog();
    }
    RefreshPreview();
}

void CLayoutPg::RefreshPreview() {
    // While showing_ is set some edits still hold old texts, and reading them would overwrite new
    // field values that are waiting to be shown.
    if (!IsCreated() || showing_) return;
    ReadFieldsQuietly();
    CLabelLayout layout;
    StoreLayout(layout);
    // Sizes the preview cannot draw (nothing, or labels off the page) leave it showing the last good layout.
    if (labelstock::LayoutProblem(layout) != 0) return;
    preview_->SetLayout(layout);
    preview_->update();
}

void CLayoutPg::EnableLayoutControls(bool enable) {
    for (const int id : kLayoutControls)
        if (id != IDC_AUTO_SEPARATE_CHECK) EnableItem(id, enable);
}

void CLayoutPg::OnLabelTypeChange() {
    if (!IsCreated()) return;
    // With nothing selected there is no type to apply, so the margins and their edits are left
    // alone.
    if (typeCombo_->currentIndex() < 0) {
        RefreshPreview();
        return;
    }
    const int type = typeCombo_->itemData(typeCombo_->currentIndex()).toInt();
    // For type 1 both margins are computed below, so their edits are disabled. Choosing another
    // type enables them again but keeps the computed values.
    EnableItem(IDC_TOP_MARGIN, type != 1);
    EnableItem(IDC_SIDE_MARGIN, type != 1);
    if (type == 1) {
        // Dot matrix stock runs on tractor feed: no top margin, the labels centred across the page.
        ReadFieldsQuietly();
        topMargin = 0;
        const float across = float(labelsAcross);
        // Half of what the row leaves free: the gaps between labels plus the labels themselves are
        // taken from the page width. With a page of 8.5, labels 3.5 wide, a repeat of 4 and 2
        // across, the row takes 0.5 + 7 = 7.5 and the side margin is 0.5.
        sideMargin = (pageWidth - ((horzRepeat - labelWidth) * (across - 1) + across * labelWidth)) * 0.5f;
        ShowFields();
    }
    RefreshPreview();
}

void CLayoutPg::OnUnitsChange() {
    // The order matters: the old unit is noted and the edits are read while their texts are still
    // in it, and only then is the new unit taken. Each of the eight lengths is converted once; the
    // counts have no unit.
    const UnitKind oldUnit = LayoutPageUnit(units);
    ReadFieldsQuietly();
    units = unitsCombo_->GetUnits();
    const UnitKind newUnit = LayoutPageUnit(units);
    for (float* length :
         {&pageWidth, &pageHeight, &topMargin, &sideMargin, &labelWidth, &labelHeight, &horzRepeat, &vertRepeat})
        *length = ConvertUnits(*length, oldUnit, newUnit);
    ShowFields();
}

// Turns the sheet by a quarter by exchanging each horizontal value with its vertical partner, so 3
// across and 10 down become 10 across and 3 down. The edits are read first so that text just typed
// is turned too, and doing it twice restores the values.
void CLayoutPg::OnRotatePage() {
    ReadFieldsQuietly();
    std::swap(pageWidth, pageHeight);
    std::swap(topMargin, sideMargin);
    std::swap(labelWidth, labelHeight);
    std::swap(labelsAcross, labelsDown);
    std::swap(horzRepeat, vertRepeat);
    ShowFields();
    RefreshPreview();
}

void CLayoutPg::OnAutoSeparate() {
    ReadFieldsQuietly();
    CLabelLayout layout;
    StoreLayout(layout);
    // Only the two repeats are taken back from the twips layout. The other fields keep what was
    // typed, without the rounding of a trip through whole twips. On false the edits stay
    // untouched.
    if (AutoSeparate(&layout)) {
        horzRepeat = TwipsToUnits(layout.GetRepeatSize().width(), LayoutPageUnit(units));
        vertRepeat = TwipsToUnits(layout.GetRepeatSize().height(), LayoutPageUnit(units));
        ShowFields();
    }
    RefreshPreview();
}

void CLayoutPg::OnSaveLayout() {
    // Uses the strict reading, unlike the preview: a control the exchange does not accept stops
    // the save instead of storing an earlier value.
    if (!ReadFields()) return;
    CLabelLayout layout;
    StoreLayout(layout);
    SaveUserLayout(QString(), &layout, this);
}

// Works on the layout in place; null gives false. The namespace is needed because this method has
// the same name as the free function it calls.
bool CLayoutPg::AutoSeparate(CLabelLayout* layout) {
    return layout && labelstock::AutoSeparate(*layout);
}

// Reads the controls strictly, then checks from simple to combined: the counts, the geometry as a
// whole, and last the question about pages, which is asked only when everything else is in order.
bool CLayoutPg::Validate() {
    if (!ReadFields()) return false;
    // Shows the message, moves to the control to correct and returns false, so each check can
    // return its result directly.
    const auto refuse = [this](unsigned message, int control) {
        fw::AfxMessageBox(message, fw::MB_OK);
        GotoDlgCtrl(control);
        return false;
    };
    if (labelsAcross == 0) return refuse(labelstock::kStrPositiveCount, IDC_ACROSS);
    if (labelsDown == 0) return refuse(labelstock::kStrPositiveCount, IDC_DOWN);
    CLabelLayout layout;
    StoreLayout(layout);
    // The result is both the verdict and the number of the message to show, with 0 for no problem.
    // The repeat and fit problems lead to the horizontal repeat and the number across; others lead
    // to the page width.
    if (const unsigned problem = labelstock::LayoutProblem(layout))
        return refuse(problem, problem == labelstock::kStrRepeatsMustBePositive ? IDC_HORZ_REPEAT
                               : problem == labelstock::kStrLabelsDoNotFit      ? IDC_ACROSS
                                                                                : IDC_PAGE_WIDTH);
    // wasMultiPage holds the state found by SetDocument, not the current button, so the question
    // comes only when a document of two or more pages is about to become a single page. Any answer
    // but Yes refuses, and the fields keep their values.
    if (wasMultiPage && designMode == 0 &&
        fw::AfxMessageBox(kStrSwitchToSinglePage, fw::MB_YESNO | fw::MB_ICONQUESTION) != fw::IDYES)
        return false;
    return true;
}
