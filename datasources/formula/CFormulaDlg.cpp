/*
 * Edits a formula source's expression, typed or put together by double-clicking functions,
 * operators and label objects. The source is changed while the dialog is open: picking an object
 * adds an operand, and both Evaluate and OK store the editor's text in it through StoreExpression.
 * SetDataSource therefore keeps the expression and operands it finds, and OnCancel writes them
 * back. The result group shows the value or the error text and is cleared once typing makes it
 * outdated.
 */
#include "datasources/formula/CFormulaDlg.h"

#include "app/helpers/ListBoxExtent.h"
#include "datasources/FormulaErrorText.h"
#include "datasources/formula/FormulaCatalogue.h"
#include "datasources/formula/FormulaReferences.h"
#include "datasources/formula/StoreFormulaExpression.h"
#include "framework/core/strings.h"
#include "qvd32/label/CQVDLabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsFormulaCaption = 91400;
constexpr unsigned kIdsFormulaLabelObjects = 91401;
constexpr unsigned kIdsFormulaOperators = 91402;
constexpr unsigned kIdsFormulaFunctions = 91403;
constexpr unsigned kIdsFormulaSyntaxHelp = 91404;
constexpr unsigned kIdsFormulaExample = 91405;
constexpr unsigned kIdsFormulaResult = 91406;
constexpr unsigned kIdsFormulaEvaluate = 91407;
constexpr unsigned kIdsFormulaOk = 91408;
constexpr unsigned kIdsFormulaCancel = 91409;
constexpr unsigned kIdsFormulaCut = 91410;
constexpr unsigned kIdsFormulaCopy = 91411;
constexpr unsigned kIdsFormulaPaste = 91412;
constexpr unsigned kIdsErrorInFormula = 34;
// The role under which the lists keep the number behind a line: an object id in the object list, a
// catalogue index in the function and operator lists.
constexpr int kFormulaDlgIdRole = Qt::UserRole;

// With two widgets only the second stretches, so a category box keeps its height and the list
// below it takes the remaining space.
QGroupBox* FormulaDlgGroup(QWidget* parent, unsigned title, QWidget* first, QWidget* second = nullptr) {
    auto* group = new QGroupBox(fw::Str(title), parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(first);
    if (second) layout->addWidget(second, 1);
    return group;
}

// The current list line's item data, or -1 when no line is selected.
int FormulaDlgSelectedData(const QListWidget* list) {
    const QListWidgetItem* item = list ? list->currentItem() : nullptr;
    return item ? item->data(kFormulaDlgIdRole).toInt() : -1;
}

} // namespace

CFormulaDlg::CFormulaDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

// Call this before the dialog opens: OnInitDialog reads the source and label set here, and
// OnCancel depends on the copies made here of the expression and operands.
void CFormulaDlg::SetDataSource(CFormulaDS* source, CQVDLabel* label) {
    source_ = source;
    label_ = label;
    if (source_) {
        openedExpression_ = source_->GetExpression();
        openedOperands_ = source_->GetOperands();
    }
}

QTextEdit* CFormulaDlg::Editor() const {
    return Item<QTextEdit>(IDC_EXPRESSION);
}

void CFormulaDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsFormulaCaption));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* objects = AddControl<QListWidget>(IDC_OBJECTS);
    // Sorting means a line's row says nothing about the order in which objects were added, so each
    // line is identified by its item data.
    objects->setSortingEnabled(true);
    objects->setMinimumWidth(170); // room for "name - value" before the scroll bar is needed
    objects->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    top->addWidget(FormulaDlgGroup(this, kIdsFormulaLabelObjects, objects), 1);

    auto* operators = FormulaDlgGroup(this, kIdsFormulaOperators, AddControl<QComboBox>(IDC_OPERATOR_CATEGORY),
                                      AddControl<QListWidget>(IDC_OPERATORS));
    top->addWidget(operators, 1);
    auto* functions = FormulaDlgGroup(this, kIdsFormulaFunctions, AddControl<QComboBox>(IDC_FUNCTION_CATEGORY),
                                      AddControl<QListWidget>(IDC_FUNCTIONS));
    top->addWidget(functions, 1);

    auto* help = new QVBoxLayout;
    auto* syntax = AddControl<QLabel>(IDC_SYNTAX);
    auto* example = AddControl<QLabel>(IDC_EXAMPLE);
    for (QLabel* text : {syntax, example}) {
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setTextFormat(Qt::PlainText);
        text->setMinimumWidth(220);
        // Room for the longest help (six lines), so the lists do not jump when a function is picked.
        text->setMinimumHeight(text->fontMetrics().lineSpacing() * 6);
    }
    help->addWidget(FormulaDlgGroup(this, kIdsFormulaSyntaxHelp, syntax), 1);
    help->addWidget(FormulaDlgGroup(this, kIdsFormulaExample, example), 1);
    top->addLayout(help, 1);
    layout->addLayout(top, 1);

    auto* editor = AddControl<QTextEdit>(IDC_EXPRESSION);
    editor->setAcceptRichText(false);
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    editor->setStyleSheet(QStringLiteral("QTextEdit { background: white; }"));
    editor->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets the dialog see key presses before the editor handles them; see eventFilter.
    editor->installEventFilter(this);
    connect(editor, &QTextEdit::customContextMenuRequested, this, &CFormulaDlg::ShowEditMenu);
    layout->addWidget(editor, 1);

    auto* bottom = new QHBoxLayout;
    auto* resultText = AddControl<QLabel>(IDC_RESULT);
    resultText->setTextFormat(Qt::PlainText);
    resultText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* result = FormulaDlgGroup(this, kIdsFormulaResult, resultText);
    RegisterControl(IDC_RESULT_GROUP, result);
    bottom->addWidget(result, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(AddControl<QPushButton>(IDC_EVALUATE, fw::Str(kIdsFormulaEvaluate)));
    auto* ok = AddControl<QPushButton>(IDC_OK, fw::Str(kIdsFormulaOk));
    ok->setDefault(true); // Enter stores the expression, as the button does
    buttons->addWidget(ok);
    buttons->addWidget(AddControl<QPushButton>(IDC_CANCEL, fw::Str(kIdsFormulaCancel)));
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    resize(760, 480);

    // A change of category refills the list below it. The category number is the combo entry's
    // data, not its position.
    OnNotify(IDC_FUNCTION_CATEGORY, fw::Notify::SelChange, [this] {
        FillFormulaCatalogue(kFormulaFunctionListId, Item<QComboBox>(IDC_FUNCTION_CATEGORY)->currentData().toInt(),
                             Item<QListWidget>(IDC_FUNCTIONS));
    });
    OnNotify(IDC_OPERATOR_CATEGORY, fw::Notify::SelChange, [this] {
        FillFormulaCatalogue(kFormulaOperatorListId, Item<QComboBox>(IDC_OPERATOR_CATEGORY)->currentData().toInt(),
                             Item<QListWidget>(IDC_OPERATORS));
    });
    OnNotify(IDC_FUNCTIONS, fw::Notify::DblClk, [this] { OnPickFunction(); });
    OnNotify(IDC_OPERATORS, fw::Notify::DblClk, [this] { OnPickOperator(); });
    OnNotify(IDC_OBJECTS, fw::Notify::DblClk, [this] { OnPickLabelObject(); });
    OnClicked(IDC_EVALUATE, [this] { OnEvaluate(); });
    OnClicked(IDC_OK, [this] { OnOkButton(); });
    OnClicked(IDC_CANCEL, [this] { OnCancel(); });
}

// The ids of the objects on offer, which StoreExpression hands on with the expression. The
// source's own object and the excluded one are missing here because OnInitDialog left them out of
// the list.
std::vector<int> CFormulaDlg::ListedObjectIds() const {
    std::vector<int> ids;
    const auto* list = Item<QListWidget>(IDC_OBJECTS);
    for (int row = 0; list && row < list->count(); ++row)
        ids.push_back(list->item(row)->data(kFormulaDlgIdRole).toInt());
    return ids;
}

// Fills the lists, then the editor, and ends with an empty result and the cursor ready behind the
// expression.
bool CFormulaDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    auto* objects = Item<QListWidget>(IDC_OBJECTS);
    objects->clear();
    if (label_) {
        // A formula cannot read its own value, so its own object is not offered.
        const int own = source_ ? source_->GetID() : 0;
        for (const CQVDLabel::ListItem& item : label_->FillMergeFieldsList()) {
            // An id of 0 means there is nothing to exclude, so each comparison counts only when
            // its id is set.
            if ((own && item.data == own) || (excludedId_ && item.data == excludedId_)) continue;
            (new QListWidgetItem(item.text, objects))->setData(kFormulaDlgIdRole, item.data);
        }
    }
    auto* functionCategories = Item<QComboBox>(IDC_FUNCTION_CATEGORY);
    auto* operatorCategories = Item<QComboBox>(IDC_OPERATOR_CATEGORY);
    functionCategories->clear();
    operatorCategories->clear();
    FillFormulaCategories(functionCategories, operatorCategories);
    functionCategories->setCurrentIndex(0);
    operatorCategories->setCurrentIndex(0);
    // Setting index 0 sends no change signal when the first entry is already current, so both
    // lists are filled directly.
    FillFormulaCatalogue(kFormulaFunctionListId, 0, Item<QListWidget>(IDC_FUNCTIONS));
    FillFormulaCatalogue(kFormulaOperatorListId, 0, Item<QListWidget>(IDC_OPERATORS));

    initialExpression_.clear();
    if (source_ && !source_->GetExpression().isEmpty()) {
        // The editor shows the text as ExpandFieldReferences leaves it, while openedExpression_
        // still holds the source's text as it was for Cancel.
        initialExpression_ = source_->GetExpression();
        ExpandFieldReferences(*source_, label_, initialExpression_);
    }
    Editor()->setPlainText(initialExpression_);
    Editor()->moveCursor(QTextCursor::End);
    ClearResult();
    Editor()->setFocus();
    UpdateHorizontalExtent(objects);
    return true;
}

// Shows the help for the picked function and then inserts its text. The name is passed along with
// the text; operators and object references pass an empty one.
void CFormulaDlg::OnPickFunction() {
    const int category = Item<QComboBox>(IDC_FUNCTION_CATEGORY)->currentData().toInt();
    const int index = FormulaDlgSelectedData(Item<QListWidget>(IDC_FUNCTIONS));
    if (index < 0) return;
    ShowFormulaItemHelp(Item<QLabel>(IDC_SYNTAX), Item<QLabel>(IDC_EXAMPLE), category, index);
    QString inserted, name;
    GetFunctionText(category, index, inserted, name);
    if (!inserted.isEmpty()) InsertIntoExpression(Editor(), inserted, name);
}

// The index is not tested here: token starts empty, and nothing is inserted if it stays that way.
void CFormulaDlg::OnPickOperator() {
    const int category = Item<QComboBox>(IDC_OPERATOR_CATEGORY)->currentData().toInt();
    const int index = FormulaDlgSelectedData(Item<QListWidget>(IDC_OPERATORS));
    QString token;
    GetOperatorText(category, index, token);
    if (!token.isEmpty()) InsertIntoExpression(Editor(), token, QString());
}

// Ids of 0 and below are ignored, which covers the -1 of an empty selection. The object is made an
// operand of the source before its reference appears in the expression.
void CFormulaDlg::OnPickLabelObject() {
    const int id = FormulaDlgSelectedData(Item<QListWidget>(IDC_OBJECTS));
    if (id <= 0 || !label_) return;
    AddOperand(id);
    QString reference;
    MakeFieldReference(label_->GetFieldName(id), reference);
    InsertIntoExpression(Editor(), reference, QString());
}

// Makes the object an operand, with names deciding what counts as the same one. If the source has
// ids 3 "Price" and 7 "Qty", picking id 9 named "Price" gives 9 and 7, while picking id 12 named
// "Tax" gives 3, 7 and 12. The whole list is rebuilt and set at once.
void CFormulaDlg::AddOperand(int id) {
    if (!source_ || !label_) return;
    const QString name = label_->GetFieldName(id);
    std::vector<CFormulaDS::tagOPERANDINFO> records;
    bool matched = false;
    for (const int existing : source_->GetIDs()) {
        CFormulaDS::tagOPERANDINFO record{existing, label_->GetFieldName(existing)};
        if (record.fieldName == name) {
            record.id = id;
            matched = true;
        }
        records.push_back(record);
    }
    if (!matched) records.push_back({id, name});
    // The pointers are taken only after records is complete, since a growing vector may move its
    // elements and leave earlier pointers dangling.
    std::vector<const CFormulaDS::tagOPERANDINFO*> pointers;
    for (const auto& record : records)
        pointers.push_back(&record);
    source_->SetFieldInfo(pointers.data(), int(pointers.size()));
}

// Shared by Evaluate and OK. Returns true once the source holds the expression; otherwise it puts
// the cursor at the error, shows the error text if there is a code, and returns false. Without a
// source it returns false and leaves the editor alone.
bool CFormulaDlg::StoreExpression(const QString& expression) {
    if (!source_) return false;
    const FormulaStoreResult result = StoreFormulaExpression(*source_, label_, expression, ListedObjectIds());
    if (result.stored) return true;
    QTextEdit* editor = Editor();
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    // characterCount includes the closing paragraph mark, so the last valid position is one less.
    // For "A+B" it is 4 and the limit is 3: an error position of 10 becomes 3, and -1 becomes 0.
    // An empty editor gives 0.
    cursor.setPosition(std::clamp(result.errorPosition, 0, int(editor->document()->characterCount()) - 1));
    editor->setTextCursor(cursor);
    if (result.error != 0) ShowError(result.error);
    return false;
}

// The result group is enabled only while it has something to show; ClearResult is the counterpart.
void CFormulaDlg::ShowResult(const QString& text) {
    SetDlgItemText(IDC_RESULT, text);
    EnableItem(IDC_RESULT_GROUP, true);
}

void CFormulaDlg::ClearResult() {
    SetDlgItemText(IDC_RESULT, QString());
    EnableItem(IDC_RESULT_GROUP, false);
}

void CFormulaDlg::ShowError(int code) {
    QString text;
    GetFormulaErrorText(code, text);
    ShowResult(text);
}

// Stores the expression first, because the source computes its value from what it holds and not
// from the editor. Cancel can still undo this.
void CFormulaDlg::OnEvaluate() {
    try {
        if (!StoreExpression(Editor()->toPlainText())) return;
        // source_ is not null here, since StoreExpression returns false without one.
        const QString value = source_->GetData(true);
        ShowResult(value);
        // The error code is read after the evaluation, and its text replaces the value just shown.
        if (source_->GetErrorCode() != 0) ShowError(source_->GetErrorCode());
    } catch (const CFormulaDS::CFormulaException&) {
        // A failed evaluation already shows nothing better than what is there.
    }
}

// Closes the dialog only if the expression could be stored. Otherwise the general error text
// replaces the specific one from StoreExpression, and the editor keeps its text for correction.
void CFormulaDlg::OnOkButton() {
    const QString expression = Editor()->toPlainText();
    if (StoreExpression(expression)) {
        initialExpression_ = expression;
        EndDialog(fw::IDOK);
        return;
    }
    ShowResult(fw::Str(kIdsErrorInFormula));
    // The source holds no formula that does not validate; Cancel puts back the one it had.
    if (source_) source_->SetExpression(QString());
}

// Picked objects, evaluations and a refused OK may all have changed the source by now, so operands
// and expression are both put back.
void CFormulaDlg::OnCancel() {
    if (source_) {
        // Exactly what the source held when the dialog opened, valid or not.
        source_->SetOperands(openedOperands_);
        source_->SetExpression(openedExpression_);
        // Runs after both are restored, so the label's formulas are updated from the old state and
        // not from a half-restored one.
        if (label_) label_->UpdateFormulaSources();
    }
    EndDialog(fw::IDCANCEL);
}

bool CFormulaDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GetDlgItem(IDC_EXPRESSION) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The arrow keys only move the cursor, so the result stays. Any other key counts as
        // typing, and because the filter runs first the format is already reset when the editor
        // inserts the character.
        if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
            // What is typed is plain text, even behind a bold blue function; an old result no longer holds.
            ResetExpressionTypingFormat(Editor());
            ClearResult();
        }
    }
    return fw::Dialog::eventFilter(watched, event);
}

// Offers cut and copy only with a selection, and paste only when the editor accepts what is on the
// clipboard.
void CFormulaDlg::ShowEditMenu(const QPoint& at) {
    QTextEdit* editor = Editor();
    QMenu menu(this);
    const bool selected = editor->textCursor().hasSelection();
    QAction* cut = menu.addAction(fw::Str(kIdsFormulaCut), editor, &QTextEdit::cut);
    QAction* copy = menu.addAction(fw::Str(kIdsFormulaCopy), editor, &QTextEdit::copy);
    QAction* paste = menu.addAction(fw::Str(kIdsFormulaPaste), editor, &QTextEdit::paste);
    cut->setEnabled(selected);
    copy->setEnabled(selected);
    paste->setEnabled(editor->canPaste());
    // The position arrives in the coordinates of the editor's viewport, so it is mapped from
    // there. exec returns only once the menu has closed, which is why the menu can live on the
    // stack.
    menu.exec(editor->viewport()->mapToGlobal(at));
}
