/*
 * Edits a formula over the label's data objects and shows its current result. The text lives in
 * expression, written with field names; the editor's change handler copies typing into it and
 * UpdatePreview evaluates it. StoreExpression turns that text into ids and operand records, for
 * the real source in SaveTo and for throwaway ones in the preview, the check on leaving and the
 * Formula dialog. It parses the member and not the editor, so the text is fetched from the control
 * first where it may have changed. LoadFrom goes the opposite way, from ids back to names.
 */
#include "wizards/dataobject/TWizFormulaPg.h"

#include "datasources/FormulaErrorText.h"
#include "datasources/formula/CFormulaDlg.h"
#include "datasources/formula/FormulaCatalogue.h"
#include "datasources/formula/FormulaReferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/message_box.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/formula/FormulaParser.h"
#include "qvd32/label/CQVDLabel.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {
constexpr unsigned kIdsFormulaPgCaption = 90467;
constexpr unsigned kIdsFormulaPgIntro = 91414;
constexpr unsigned kIdsFormulaPgObjects = 90443;
constexpr unsigned kIdsFormulaPgOperators = 91402;
constexpr unsigned kIdsFormulaPgFunctions = 91403;
constexpr unsigned kIdsFormulaPgExample = 91405;
constexpr unsigned kIdsFormulaPgResult = 63108;
constexpr unsigned kIdsFormulaPgInvalid = 43;
constexpr unsigned kIdsFormulaPgEditor = 91413;
// What the number means depends on the place in the tree: a TreeRoot value at a root, the id of a
// data source or a category one level down, an operator or a function at the second level. It has
// to be read together with the root and depth from FormulaPgTreeRoot.
constexpr int kFormulaPgIdRole = Qt::UserRole;

// The field name of a merge-fields list entry ("name - kind").
QString FieldNameOfEntry(const QString& entry) {
    // "Price - Text" has the separator at 5 and gives "Price"; an entry without it is returned
    // whole.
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
    auto* tree = AddControl<QTreeWidget>(IDC_OBJECTS);
    tree->setHeaderHidden(true);
    row->addWidget(tree, 1);
    auto* editor = AddControl<QTextEdit>(IDC_EXPRESSION);
    editor->setAcceptRichText(false);
    row->addWidget(editor, 2);
    layout->addLayout(row, 1);
    auto* example = new QGroupBox(fw::Str(kIdsFormulaPgExample), this);
    auto* exampleLayout = new QVBoxLayout(example);
    auto* exampleText = AddControl<QLabel>(IDC_EXAMPLE);
    exampleText->setTextFormat(Qt::PlainText);
    exampleText->setWordWrap(true);
    exampleLayout->addWidget(exampleText);
    layout->addWidget(example);
    layout->addWidget(new QLabel(fw::Str(kIdsFormulaPgResult), this));
    auto* result = AddControl<QLineEdit>(IDC_RESULT);
    result->setReadOnly(true);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(result, 1);
    resultRow->addWidget(AddControl<QPushButton>(IDC_FORMULA_EDITOR, fw::Str(kIdsFormulaPgEditor)));
    layout->addLayout(resultRow);
    OnClicked(IDC_FORMULA_EDITOR, [this] { OpenFormulaEditor(); });
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this] { InsertTreeItem(); });
    connect(tree, &QTreeWidget::currentItemChanged, this, [this] { ShowTreeItemHelp(); });
    // What is typed is plain, also behind the bold blue name of an inserted function.
    connect(editor, &QTextEdit::cursorPositionChanged, this, [editor] {
        if (!editor->textCursor().hasSelection()) ResetExpressionTypingFormat(editor);
    });
    OnNotify(IDC_EXPRESSION, fw::Notify::Change, [this] {
        expression = GetDlgItemText(IDC_EXPRESSION);
        UpdatePreview();
    });
}

void TWizFormulaPg::FillTree() {
    auto* tree = Item<QTreeWidget>(IDC_OBJECTS);
    // LoadFrom runs OnInitDialog again on a page already built, so the tree may still hold the
    // items of an earlier fill.
    tree->clear();
    const auto addRoot = [tree](unsigned title, int data) {
        auto* root = new QTreeWidgetItem(tree, QStringList{fw::Str(title)});
        root->setData(0, kFormulaPgIdRole, data);
        return root;
    };
    QTreeWidgetItem* objects = addRoot(kIdsFormulaPgObjects, kRootLabelObjects);
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    if (wizard && wizard->GetLabel()) {
        // The object's own data cannot take part in its formula.
        const int own = wizard->GetObjectDataSource() ? wizard->GetObjectDataSource()->GetID() : 0;
        for (const auto& item : wizard->GetLabel()->FillMergeFieldsList()) {
            if (item.data == own) continue;
            (new QTreeWidgetItem(objects, QStringList{item.text}))->setData(0, kFormulaPgIdRole, item.data);
        }
    }
    // The categories and their items come from the catalogue's own combos and lists, filled for the purpose.
    const auto addCatalogue = [&](QTreeWidgetItem* root, int listId, const QComboBox& categories) {
        for (int c = 0; c < categories.count(); ++c) {
            // The category is kept on the node because an operator or function is looked up by
            // both numbers: InsertTreeItem and ShowTreeItemHelp pass the parent's along with the
            // item's own.
            const int category = categories.itemData(c).toInt();
            auto* node = new QTreeWidgetItem(root, QStringList{categories.itemText(c)});
            node->setData(0, kFormulaPgIdRole, category);
            QListWidget items;
            FillFormulaCatalogue(listId, category, &items);
            for (int i = 0; i < items.count(); ++i)
                (new QTreeWidgetItem(node, QStringList{items.item(i)->text()}))
                    ->setData(0, kFormulaPgIdRole, items.item(i)->data(Qt::UserRole));
        }
    };
    QComboBox functionCategories, operatorCategories;
    FillFormulaCategories(&functionCategories, &operatorCategories);
    addCatalogue(addRoot(kIdsFormulaPgOperators, kRootOperators), kFormulaOperatorListId, operatorCategories);
    addCatalogue(addRoot(kIdsFormulaPgFunctions, kRootFunctions), kFormulaFunctionListId, functionCategories);
    objects->setExpanded(true);
}

bool TWizFormulaPg::OnInitDialog() {
    FillTree();
    SetDlgItemText(IDC_EXPRESSION, expression);
    UpdatePreview();
    return true;
}

bool TWizFormulaPg::OnSetActive() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    // Next is offered while KindPagesEnd is false; otherwise, and outside a TDataObjectWizard,
    // this page finishes.
    SetWizardButtons(fw::PSWIZB_BACK | (wizard && !wizard->KindPagesEnd() ? fw::PSWIZB_NEXT : fw::PSWIZB_FINISH));
    return true;
}

namespace {
// The root an item hangs under and its depth below it (1: a label object or a category, 2: an operator or a
// function); -1 for a root itself.
int FormulaPgTreeRoot(const QTreeWidgetItem* item, int* depth) {
    *depth = 0;
    // For a function the first step reaches its category and the second the Functions root, so the
    // answer is 2 with depth 2. A root does not enter the loop, and the depth test below turns its
    // answer into -1: its own number would not do, since kRootLabelObjects is 0 and looks like a
    // valid result. A null item also ends in -1.
    while (item && item->parent()) {
        item = item->parent();
        ++*depth;
    }
    return item && *depth > 0 ? item->data(0, kFormulaPgIdRole).toInt() : -1;
}
} // namespace

void TWizFormulaPg::ShowTreeItemHelp() {
    const QTreeWidgetItem* item = Item<QTreeWidget>(IDC_OBJECTS)->currentItem();
    int depth = 0;
    // Cleared first, so that moving to a root, a category, an operator or a label object does not
    // leave the help of an earlier function standing.
    SetDlgItemText(IDC_EXAMPLE, QString());
    if (FormulaPgTreeRoot(item, &depth) == kRootFunctions && depth == 2)
        ShowFormulaItemHelp(nullptr, Item<QLabel>(IDC_EXAMPLE), item->parent()->data(0, kFormulaPgIdRole).toInt(),
                            item->data(0, kFormulaPgIdRole).toInt());
}

void TWizFormulaPg::InsertTreeItem() {
    const QTreeWidgetItem* item = Item<QTreeWidget>(IDC_OBJECTS)->currentItem();
    int depth = 0;
    const int root = FormulaPgTreeRoot(item, &depth);
    QString text, name;
    // Depth is tested along with the root because label objects hang directly under theirs, while
    // operators and functions sit below a category. In the other cases text stays empty. The name
    // is filled for functions alone.
    if (root == kRootLabelObjects && depth == 1) {
        MakeFieldReference(FieldNameOfEntry(item->text(0)), text);
    } else if (root == kRootOperators && depth == 2) {
        GetOperatorText(item->parent()->data(0, kFormulaPgIdRole).toInt(), item->data(0, kFormulaPgIdRole).toInt(),
                        text);
    } else if (root == kRootFunctions && depth == 2) {
        GetFunctionText(item->parent()->data(0, kFormulaPgIdRole).toInt(), item->data(0, kFormulaPgIdRole).toInt(),
                        text, name);
    }
    // Roots and categories insert nothing.
    if (!text.isEmpty()) InsertIntoExpression(Item<QTextEdit>(IDC_EXPRESSION), text, name);
}

void TWizFormulaPg::OpenFormulaEditor() {
    auto* wizard = dynamic_cast<TDataObjectWizard*>(GetWizard());
    CQVDLabel* label = wizard ? wizard->GetLabel() : nullptr;
    if (!label) return;
    expression = GetDlgItemText(IDC_EXPRESSION);
    // The dialog works on a trial formula in the label, taken out again whatever it answers.
    const int trialId = label->AddDataSource(std::make_unique<CFormulaDS>(), false);
    // The label owns the trial from here on, so this pointer must not be used once the trial has
    // been taken out and released.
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
    // This comes after the inner block, so the dialog working on the trial is gone before the
    // trial is. Ownership passes to removed, which deletes the source when the function returns;
    // accepted is a separate copy and stays valid.
    std::unique_ptr<CDataSource> removed = label->RemoveDataSource(trialId);
    if (ok) SetDlgItemText(IDC_EXPRESSION, accepted);
}

bool TWizFormulaPg::StoreExpression(CFormulaDS& source, int* error) const {
    // Parsing comes before anything is written, which is what keeps source unchanged on failure.
    // After that the names are resolved and both the operands and the text are replaced. With
    // Price as source 12, "{Price} * 2" is stored as "{12} * 2" with an operand record of id 12
    // and name Price.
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
        // Stays 0 until an object is found. Where two label objects share a name, looking at the
        // source's own operands first keeps the formula tied to the one it already refers to.
        int id = 0;
        // The source's own operand of that name first (the last one), else a label object of that name.
        for (const CFormulaDS::tagOPERANDINFO& operand : source.GetOperands())
            if (label && label->GetFieldName(operand.id) == name) id = operand.id;
        // In the label's list the first match wins, and the object's own source is passed over as
        // in FillTree.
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
    // Set after the loop, which still reads the source's old operands.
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
        // The list has one entry per operand, in operand order, and null where there is no label
        // to ask. The label keeps ownership of the sources.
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
    // Stored into a throwaway source, because what counts here is the answer and the error code;
    // the real source is written in SaveTo.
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
    // With source 12 named Price, "{12} * 2" becomes "{Price} * 2". Without a label the ids stay
    // in the text.
    if (wizard && wizard->GetLabel()) ExpandFieldReferences(*formula, wizard->GetLabel(), expression);
    if (IsCreated()) OnInitDialog();
}

void TWizFormulaPg::SaveTo(CDataSource* source) {
    if (IsCreated()) expression = GetDlgItemText(IDC_EXPRESSION);
    // The answer is not looked at: an expression that does not parse leaves the source with the
    // formula it had, and it is OnKillActive that reports the error.
    if (auto* formula = dynamic_cast<CFormulaDS*>(source)) StoreExpression(*formula);
}
