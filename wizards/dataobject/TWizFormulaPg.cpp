#include "wizards/dataobject/TWizFormulaPg.h"

#include "datasources/FormulaErrorText.h"
#include "datasources/formula/CFormulaDlg.h"
#include "datasources/formula/FormulaReferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/formula/FormulaParser.h"
#include "qvd32/label/CQVDLabel.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

#include <map>

namespace {
constexpr unsigned kIdsFormulaPgCaption = 90467;
constexpr unsigned kIdsFormulaPgIntro = 90442;
constexpr unsigned kIdsFormulaPgObjects = 90443;
constexpr unsigned kIdsFormulaPgResult = 63108;
constexpr unsigned kIdsFormulaPgInvalid = 43;
constexpr unsigned kIdsFormulaPgEditor = 91413;
constexpr int kFormulaPgIdRole = Qt::UserRole;

// The field name of a merge-fields list entry ("name - kind").
QString FieldNameOfEntry(const QString& entry) {
    const qsizetype dash = entry.indexOf(QStringLiteral(" - "));
    return dash < 0 ? entry : entry.left(dash);
}
} // namespace

TWizFormulaPg::TWizFormulaPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsFormulaPgCaption));
}

void TWizFormulaPg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(fw::Str(kIdsFormulaPgIntro), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* row = new QHBoxLayout;
    auto* objects = new QVBoxLayout;
    objects->addWidget(new QLabel(fw::Str(kIdsFormulaPgObjects), this));
    objects->addWidget(AddControl<QListWidget>(IDC_OBJECTS), 1);
    row->addLayout(objects, 1);
    row->addWidget(AddControl<QPlainTextEdit>(IDC_EXPRESSION), 2);
    layout->addLayout(row, 1);
    layout->addWidget(new QLabel(fw::Str(kIdsFormulaPgResult), this));
    auto* result = AddControl<QLineEdit>(IDC_RESULT);
    result->setReadOnly(true);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(result, 1);
    resultRow->addWidget(AddControl<QPushButton>(IDC_FORMULA_EDITOR, fw::Str(kIdsFormulaPgEditor)));
    layout->addLayout(resultRow);
    OnClicked(IDC_FORMULA_EDITOR, [this] { OpenFormulaEditor(); });
    OnNotify(IDC_OBJECTS, fw::Notify::DblClk, [this] { InsertObject(); });
    OnNotify(IDC_EXPRESSION, fw::Notify::Change, [this] {
        expression = GetDlgItemText(IDC_EXPRESSION);
        UpdatePreview();
    });
}

bool TWizFormulaPg::OnInitDialog() {
    auto* objects = Item<QListWidget>(IDC_OBJECTS);
    objects->clear();
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    if (wizard && wizard->GetLabel()) {
        // The object's own data cannot take part in its formula.
        const int own = wizard->GetObjectDataSource() ? wizard->GetObjectDataSource()->GetID() : 0;
        for (const auto& item : wizard->GetLabel()->FillMergeFieldsList()) {
            if (item.data == own) continue;
            auto* row = new QListWidgetItem(item.text, objects);
            row->setData(kFormulaPgIdRole, item.data);
        }
    }
    SetDlgItemText(IDC_EXPRESSION, expression);
    UpdatePreview();
    return true;
}

bool TWizFormulaPg::OnSetActive() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    SetWizardButtons(fw::PSWIZB_BACK | (wizard && !wizard->KindPagesEnd() ? fw::PSWIZB_NEXT : fw::PSWIZB_FINISH));
    return true;
}

void TWizFormulaPg::InsertObject() {
    const QListWidgetItem* item = Item<QListWidget>(IDC_OBJECTS)->currentItem();
    if (!item) return;
    auto* editor = Item<QPlainTextEdit>(IDC_EXPRESSION);
    editor->insertPlainText(u'{' + FieldNameOfEntry(item->text()) + u'}');
    editor->setFocus();
}

void TWizFormulaPg::OpenFormulaEditor() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    CQVDLabel* label = wizard ? wizard->GetLabel() : nullptr;
    if (!label) return;
    expression = GetDlgItemText(IDC_EXPRESSION);
    // The dialog works on a trial formula in the label, taken out again whatever it answers.
    const int trialId = label->AddDataSource(std::make_unique<CFormulaDS>(), false);
    auto* trial = dynamic_cast<CFormulaDS*>(label->GetDataSource(trialId));
    QString accepted;
    bool ok = false;
    if (trial) {
        // What does not parse yet is shown as typed.
        if (!StoreExpression(*trial)) trial->SetExpression(expression);
        CFormulaDlg dialog(this);
        dialog.SetDataSource(trial, label);
        if (wizard->GetObjectDataSource()) dialog.ExcludeDataSource(wizard->GetObjectDataSource()->GetID());
        ok = dialog.DoModal() == fw::IDOK;
        accepted = dialog.InitialExpression();
    }
    std::unique_ptr<CDataSource> removed = label->RemoveDataSource(trialId);
    if (ok) SetDlgItemText(IDC_EXPRESSION, accepted);
}

bool TWizFormulaPg::StoreExpression(CFormulaDS& source, int* error) const {
    const qvd::formula::ParsedFormula parsed = qvd::formula::FormulaParser::Parse(expression);
    if (parsed.error != qvd::formula::kOk) {
        if (error) *error = parsed.error;
        return false;
    }
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    const CQVDLabel* label = wizard ? wizard->GetLabel() : nullptr;
    std::map<QString, int> idByName;
    std::vector<CFormulaDS::tagOPERANDINFO> operands;
    for (const QString& name : parsed.referencedNames) {
        int id = 0;
        // The source's own operand of that name first (the last one), else a label object of that name.
        for (const CFormulaDS::tagOPERANDINFO& operand : source.GetOperands())
            if (label && label->GetFieldName(operand.id) == name) id = operand.id;
        if (!id && label)
            for (const auto& item : label->FillMergeFieldsList())
                if (FieldNameOfEntry(item.text) == name &&
                    (!wizard->GetObjectDataSource() || item.data != wizard->GetObjectDataSource()->GetID())) {
                    id = item.data;
                    break;
                }
        // A name no object has stays as written, without an operand.
        if (!id) continue;
        idByName.emplace(name, id);
        CFormulaDS::tagOPERANDINFO operand;
        operand.id = id;
        operand.fieldName = name;
        operands.push_back(operand);
    }
    source.SetOperands(std::move(operands));
    // One pass, so text in quotes and text a replacement produced are never rewritten.
    source.SetExpression(ReplaceFieldReferences(expression, [&](const QString& name) -> std::optional<int> {
        const auto it = idByName.find(name);
        return it == idByName.end() ? std::nullopt : std::optional<int>(it->second);
    }));
    return true;
}

void TWizFormulaPg::UpdatePreview() {
    if (!IsCreated()) return;
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    CFormulaDS trial;
    QString text = fw::Str(kIdsFormulaPgInvalid);
    if (StoreExpression(trial)) {
        // Read through the operands' sources directly, so the label itself is not touched.
        std::vector<CDataSource*> sources;
        for (const CFormulaDS::tagOPERANDINFO& operand : trial.GetOperands())
            sources.push_back(wizard && wizard->GetLabel() ? wizard->GetLabel()->GetDataSource(operand.id) : nullptr);
        trial.SetDataSources(sources);
        text = trial.GetData(true);
    }
    SetDlgItemText(IDC_RESULT, text);
}

bool TWizFormulaPg::OnKillActive() {
    if (IsCreated()) expression = GetDlgItemText(IDC_EXPRESSION);
    CFormulaDS trial;
    int error = 0;
    if (StoreExpression(trial, &error)) return true;
    // Not stored empty behind the user's back: the wizard stays with the formula's error.
    QString why;
    GetFormulaErrorText(error, why);
    fw::AfxMessageBox(fw::Msg{kIdsFormulaPgInvalid, fw::Str(kIdsFormulaPgInvalid) + u'\n' + why}, fw::MB_ICONERROR);
    GotoDlgCtrl(IDC_EXPRESSION);
    return false;
}

void TWizFormulaPg::LoadFrom(CDataSource* source) {
    auto* formula = dynamic_cast<CFormulaDS*>(source);
    if (!formula) return;
    // The stored "{id}" references are shown by field name.
    expression = formula->GetExpression();
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    if (wizard && wizard->GetLabel()) ExpandFieldReferences(*formula, wizard->GetLabel(), expression);
    if (IsCreated()) OnInitDialog();
}

void TWizFormulaPg::SaveTo(CDataSource* source) {
    if (IsCreated()) expression = GetDlgItemText(IDC_EXPRESSION);
    if (auto* formula = dynamic_cast<CFormulaDS*>(source)) StoreExpression(*formula);
}
