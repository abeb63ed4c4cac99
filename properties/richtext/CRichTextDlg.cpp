/*
 * Loads rich texts into an editor with a formatting toolbar and writes the edited text or its
 * formatting back. LoadFromObject merges each object's settings into the members, OnInitDialog
 * replays them on the editor, OnOK reads the editor back and decides which whole-text settings to
 * drop, and ApplyToObject writes the outcome to an object. ApplyToObject depends on the clear
 * flags OnOK leaves, so OnOK has to run first. A change of data type swaps the source inside the
 * label at once, and the one it displaced first is held so that OnCancel can put it back.
 */
#include "properties/richtext/CRichTextDlg.h"

#include "app/AppAccessors.h"
#include "app/ErrorReporting.h"
#include "app/controls/CAutoRichEditCtrl.h"
#include "app/helpers/MixedDataExchange.h"
#include "app/settings/TPreferences.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/message_box.h"
#include "proofread/IProofreader.h"
#include "properties/CObjPropSheet.h"
#include "properties/MixedPageExchange.h"
#include "properties/data/DataTypeOptionsDialogs.h"
#include "properties/richtext/RichTextCommands.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDBSource.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/data/CFormulaDS.h"
#include "qvd32/data/CMultiSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CRichText.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

namespace {

constexpr unsigned kStrEnterTextHere = 71;
constexpr unsigned kRichMsgNoMergeFields = 8;
constexpr unsigned kRichMsgNoFormula = 146;
constexpr unsigned kRichMsgNoDatabase = 147;
constexpr unsigned kRichMsgNoSpellingErrors = 385;
constexpr unsigned kStrKindConstant = 57411;
constexpr unsigned kStrKindMerge = 57413;
constexpr unsigned kStrKindFormula = 61211;
constexpr unsigned kStrKindDatabase = 57689;
// Point sizes offered in the list; the combo is editable, so OnFontSize also has to cope with
// sizes typed by hand, such as 10.5.
const char* const kRichSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                  "20", "22", "24", "26", "28", "36", "48", "72"};

// One id does three jobs: it is the command passed to RunCommand, the string-table number of the
// tooltip and the number in the action's object name. Changing an id therefore changes all three.
struct ToolbarButton {
    int id;
    const char* face; // the button's own text; its tooltip comes from the string table
    bool separatorAfter;
};
constexpr ToolbarButton kRichToolbar[] = {
    {CRichTextDlg::ID_BOLD, "B", false},
    {CRichTextDlg::ID_ITALIC, "I", false},
    {CRichTextDlg::ID_UNDERLINE, "U", true},
    {CRichTextDlg::ID_STRIKEOUT, "S", false},
    {CRichTextDlg::ID_SUPERSCRIPT, "x\u00B2", false},
    {CRichTextDlg::ID_SUBSCRIPT, "x\u2082", true},
    {CRichTextDlg::ID_TEXT_COLOR, "A", true},
    {CRichTextDlg::ID_ALIGN_LEFT, "\u2190", false},
    {CRichTextDlg::ID_ALIGN_CENTER, "\u2194", false},
    {CRichTextDlg::ID_ALIGN_RIGHT, "\u2192", false},
    {CRichTextDlg::ID_BULLETS, "\u2022", false},
};

// The leading number of a size text (0 when there is none).
float LeadingPoints(const QString& text) {
    // Stops at the first character that is neither a digit nor a point, so "12.5 pt" gives 12.5.
    // Text such as "abc" leaves an empty prefix and "1.2.3" an unparsable one; toFloat returns 0
    // for both, which OnFontSize takes as nothing to set.
    int end = 0;
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.')))
        ++end;
    return text.left(end).toFloat();
}

} // namespace

// The text and the face start as the mixed marker, not as empty strings: until an object is
// loaded, DoDataExchange puts no text into the editor and OnInitDialog leaves the combo's starting
// face alone.
CRichTextDlg::CRichTextDlg(bool annotationMode)
    : CPropInterface(IDD), rtfText(fw::mixed::Text()), face(fw::mixed::Text()), annotationMode_(annotationMode) {
    pageId_ = kPageRichTextData;
    setWindowTitle(tr("Data"));
}

CRichTextDlg::~CRichTextDlg() {
    // The checker may hold the editor since OnInitDialog, so it is detached before the editor
    // goes. A page whose controls were never created attached nothing and skips this.
    if (IProofreader* checker = GetSpellingChecker(); checker && IsCreated()) checker->AttachToWindow(nullptr);
}

CAutoRichEditCtrl* CRichTextDlg::GetEditor() const {
    return Item<CAutoRichEditCtrl>(IDC_EDITOR);
}

void CRichTextDlg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    for (const ToolbarButton& button : kRichToolbar) {
        QAction* action = toolbar->addAction(QString::fromUtf8(button.face));
        action->setToolTip(fw::Str(unsigned(button.id)));
        action->setObjectName(QStringLiteral("rich%1").arg(button.id));
        // The id is captured by value because the loop's button reference is gone by the time the
        // action fires.
        connect(action, &QAction::triggered, this, [this, id = button.id] { RunCommand(id); });
        if (button.separatorAfter) toolbar->addSeparator();
    }
    auto* fonts = new QHBoxLayout;
    fonts->addWidget(toolbar);
    auto* names = AddControl<QComboBox>(IDC_FONT_NAME);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    names->addItems(families);
    fonts->addWidget(names, 1);
    auto* sizes = AddControl<QComboBox>(IDC_FONT_SIZE);
    sizes->setEditable(true);
    for (const char* points : kRichSizes)
        sizes->addItem(QString::fromLatin1(points));
    fonts->addWidget(sizes);
    layout->addLayout(fonts);
    auto* editor = AddControl<CAutoRichEditCtrl>(IDC_EDITOR);
    // Text typed where no formatting was read (a new rich text) takes the face and size the combos show at first,
    // not the platform's default font.
    editor->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    layout->addWidget(editor, 1);

    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(tr("Data Type:"), this), 0, 0);
    bottom->addWidget(AddControl<QComboBox>(IDC_DATA_TYPE), 0, 1);
    bottom->addWidget(AddControl<QPushButton>(IDC_DATA_TYPE_OPTIONS, tr("Data type options...")), 0, 2);
    bottom->addWidget(AddControl<QPushButton>(IDC_CHECK_SPELLING, tr("Check Spelling...")), 0, 3);
    layout->addLayout(bottom);

    OnNotify(IDC_FONT_NAME, fw::Notify::SelChange, [this] { OnFontName(); });
    OnNotify(IDC_DATA_TYPE, fw::Notify::SelChange, [this] { OnDataTypeChanged(); });
    OnClicked(IDC_CHECK_SPELLING, [this] { OnCheckSpelling(); });
    OnClicked(IDC_DATA_TYPE_OPTIONS, [this] { OnDataTypeOptions(); });
    OnNotify(IDC_FONT_SIZE, fw::Notify::SelChange, [this] { OnFontSize(); });
    // Picking a size from the list arrives as SelChange, while a typed size is reported by the
    // line edit when Enter is pressed or focus leaves; both end in OnFontSize.
    if (QLineEdit* typed = sizes->lineEdit())
        connect(typed, &QLineEdit::editingFinished, this, [this] { OnFontSize(); });
    // Keeps the two combos in step with the text at the caret, including selections moved by code
    // such as selectAll in OnInitDialog.
    connect(GetEditor(), &QTextEdit::cursorPositionChanged, this, [this] { ShowSelectionFont(); });
}

void CRichTextDlg::DoDataExchange(fw::DataExchange& dx) {
    CAutoRichEditCtrl* editor = GetEditor();
    dx.PrepareCtrl(IDC_EDITOR);
    auto* types = dynamic_cast<QComboBox*>(dx.PrepareCtrl(IDC_DATA_TYPE));
    if (dx.m_bSaveAndValidate) {
        editor->GetRTFText(rtfText);
        editor->GetText(plainText);
        // With several objects the type list stays empty and its index is -1; kind then keeps the
        // value read from the first object.
        if (types && types->currentIndex() >= 0) kind = types->currentData().toInt();
    } else {
        // The mixed marker is not text and must not reach the editor.
        if (!fw::mixed::IsMixed(rtfText)) editor->SetRTFText(rtfText);
        if (types) types->setCurrentIndex(types->findData(kind));
    }
}

bool CRichTextDlg::OnInitDialog() {
    CAutoRichEditCtrl* editor = GetEditor();
    auto* names = Item<QComboBox>(IDC_FONT_NAME);
    auto* sizes = Item<QComboBox>(IDC_FONT_SIZE);
    auto* types = Item<QComboBox>(IDC_DATA_TYPE);
    if (!severalObjects) {
        // The list has to be filled before UpdateData(false), which selects the entry whose data
        // equals kind. Annotation mode offers constant text alone.
        types->addItem(fw::Str(kStrKindConstant), int(kSourceConstant));
        if (!annotationMode_) {
            types->addItem(fw::Str(kStrKindMerge), int(kSourceLink));
            types->addItem(fw::Str(kStrKindFormula), int(kSourceFormula));
            types->addItem(fw::Str(kStrKindDatabase), int(kSourceDatabase));
        }
    }
    UpdateData(false);
    // Reads the text straight back, so that rtfText holds the editor's own form of it from here
    // on.
    editor->GetRTFText(rtfText);
    // A face the font database does not list (fontconfig substitutes it, as for "Arial") is shown as it is.
    const auto selectFace = [names](const QString& wanted) {
        int index = names->findText(wanted, Qt::MatchFixedString);
        if (index < 0) {
            names->addItem(wanted);
            index = names->count() - 1;
        }
        names->setCurrentIndex(index);
    };
    selectFace(QStringLiteral("Arial"));
    sizes->setEditText(QStringLiteral("12"));
    if (!fw::mixed::IsMixed(face) && !face.isEmpty()) selectFace(face);
    // size is in twips, 20 to a point: 240 shows as 12.
    if (size != -1) sizes->setEditText(QString::number(std::lround(size / 20.0)));
    if (severalObjects) {
        for (int id : {IDC_DATA_TYPE, IDC_DATA_TYPE_OPTIONS, IDC_CHECK_SPELLING})
            EnableItem(id, false);
        // For several objects the first one's text, just loaded, gives way to a neutral sample,
        // since the editor then serves to choose formatting and not to edit words.
        editor->setPlainText(fw::Str(kStrEnterTextHere));
    } else {
        EnableItem(IDC_DATA_TYPE, !IsReadOnly());
        EnableForKind();
    }
    const TPreferences* preferences = GetPreferences();
    if (IProofreader* checker = GetSpellingChecker(); checker && preferences && preferences->spellCheckAsYouType)
        checker->AttachToWindow(editor);
    // The whole-text settings become the whole text's formatting.
    editor->selectAll();
    // Each flag that is set is first put to 0 because RunCommand inverts it: 0 becomes 1 again
    // while the editor's style is toggled on. Without the reset, a flag of 1 would end as 0 with
    // the text bold. Flags of 0 and -1 (the objects disagree) are passed over. The selection made
    // just before is what the style applies to.
    for (auto [flag, id] : {std::pair{&bold, ID_BOLD}, std::pair{&italic, ID_ITALIC},
                            std::pair{&underline, ID_UNDERLINE}, std::pair{&strikeOut, ID_STRIKEOUT}})
        if (*flag != 0 && *flag != -1) {
            *flag = 0;
            RunCommand(id);
        }
    // Two values mean there is no colour to show: the mixed marker, and the object's own mark for
    // a colour that is not set.
    if (textColor != 0xFFFFFFFFu && textColor != CRichText::kColourUnset) {
        QTextCharFormat color;
        color.setForeground(fw::ToQColor(textColor));
        editor->textCursor().mergeCharFormat(color);
    }
    if (size != -1) editor->SetFontSize(float(std::lround(size / 1440.0 * 72.0)));
    if (!fw::mixed::IsMixed(face) && !face.isEmpty()) editor->SetFontName(face);
    if (alignment == 0) editor->AlignLeft();
    if (alignment == 1) editor->AlignCenter();
    if (alignment == 2) editor->AlignRight();
    // From here on a change of the sample is the user's.
    editor->document()->setModified(false);
    return true;
}

// The editor accepts input for constant text alone, because with other kinds the words come from
// the source. Needs an up-to-date kind, hence the UpdateData(true) before the call in
// OnDataTypeChanged.
void CRichTextDlg::EnableForKind() {
    const bool editable = kind == kSourceConstant && !IsReadOnly();
    GetEditor()->setEnabled(editable);
    EnableItem(IDC_CHECK_SPELLING, editable && GetSpellingChecker());
    // The option dialogs of the other kinds do not exist yet.
    EnableItem(IDC_DATA_TYPE_OPTIONS, false);
    // The Formula dialog writes into the formula source itself.
    if (kind == kSourceFormula) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // The Merge Fields dialog writes into the merge/link source itself.
    if (kind == kSourceLink) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
    // A database field's options are its connection, table and field.
    if (kind == kSourceDatabase) EnableItem(IDC_DATA_TYPE_OPTIONS, true);
}

// Gives null when there is no label or no object; callers test for that. The source is looked up
// anew on each call, since a change of type replaces it in the label and an earlier pointer would
// be stale.
CDataSource* CRichTextDlg::FirstSource() const {
    if (!GetLabel() || GetObjects().empty()) return nullptr;
    return GetLabel()->GetDataSource(GetObjects().front());
}

// UpdateData(true) brings the combo's choice into kind first. Choosing the kind the source already
// has changes nothing, so its content is kept. Going from constant to formula and then to database
// keeps the constant source in keptSource_, while the formula source is destroyed when handedBack
// leaves scope.
void CRichTextDlg::OnDataTypeChanged() {
    if (!UpdateData(true)) return;
    EnableForKind();
    CDataSource* current = FirstSource();
    if (!current || !GetLabel() || current->GetKind() == kind) return;
    std::unique_ptr<CDataSource> made = CObjectFactory::CreateDataSource(kind);
    if (!made) return;
    std::unique_ptr<CDataSource> handedBack = GetLabel()->ReplaceDataSource(current->GetID(), std::move(made));
    // The source the sheet opened with is kept for Cancel; intermediate ones go at once.
    if (!keptSource_) keptSource_ = std::move(handedBack);
}

void CRichTextDlg::OnDataTypeOptions() {
    // Refreshes kind, rtfText and plainText from the controls, so that the choice of dialog below
    // follows the combo.
    UpdateData(true);
    // The source's actual type is tested along with kind; if either does not match, the call falls
    // through to the general dialog.
    if (auto* field = dynamic_cast<CDBSource*>(FirstSource()); field && kind == kSourceDatabase) {
        datatypeoptions::RunDatabaseFieldDialog(*field, GetLabel(), GetSheet(), &keptSource_);
        return;
    }
    // A new field of a rich text starts a new paragraph.
    datatypeoptions::RunSourceWritingDialog(
        this, kind, dynamic_cast<CDataObject*>(GetObjects().empty() ? nullptr : GetObjects().front()), GetLabel(),
        keptSource_, QStringLiteral("\\par "));
}

void CRichTextDlg::OnCheckSpelling() {
    IProofreader* checker = GetSpellingChecker();
    if (!checker) return;
    QString text;
    // The plain text is tested first, so that a text without errors gets a message instead of an
    // empty checking session.
    GetEditor()->GetText(text);
    if (checker->TextHasErrors(text))
        checker->CheckWindow(GetEditor());
    else
        fw::AfxMessageBox(kRichMsgNoSpellingErrors, fw::MB_OK | fw::MB_ICONINFORMATION);
}

void CRichTextDlg::OnCancel() {
    // Nothing was swapped when keptSource_ is empty, so there is nothing to undo; edits in the
    // controls are not in the objects yet. Otherwise the kept source returns to the place of the
    // current one, which is destroyed with the local below.
    if (severalObjects || !keptSource_) return;
    CDataSource* current = FirstSource();
    if (!current || !GetLabel()) return;
    std::unique_ptr<CDataSource> replaced = GetLabel()->ReplaceDataSource(current->GetID(), std::move(keptSource_));
}

void CRichTextDlg::RunCommand(int id) {
    // The members are passed by reference, so the command updates the page's settings together
    // with the editor.
    if (CAutoRichEditCtrl* editor = GetEditor())
        richtext::RunCommand(*editor, id, {bold, italic, underline, strikeOut, alignment});
}

void CRichTextDlg::OnFontName() {
    auto* names = Item<QComboBox>(IDC_FONT_NAME);
    if (!names || names->currentIndex() < 0) return;
    face = names->currentText();
    GetEditor()->SetFontName(face);
}

void CRichTextDlg::OnFontSize() {
    auto* sizes = Item<QComboBox>(IDC_FONT_SIZE);
    const QString text = sizes ? sizes->currentText() : QString();
    if (text.isEmpty()) return;
    const float points = LeadingPoints(text);
    if (points <= 0.0f) return; // not a number: nothing to set
    GetEditor()->SetFontSize(points);
    // The setting is stored in twips, so 10.5 points becomes 210.
    size = int32_t(std::lround(points * 20.0));
}

void CRichTextDlg::ShowSelectionFont() {
    const QTextCharFormat format = GetEditor()->textCursor().charFormat();
    if (auto* sizes = Item<QComboBox>(IDC_FONT_SIZE); sizes && format.fontPointSize() > 0)
        sizes->setEditText(QString::number(int(format.fontPointSize())));
    if (auto* names = Item<QComboBox>(IDC_FONT_NAME); names && !format.fontFamilies().toStringList().isEmpty()) {
        // Signals are blocked because this change only mirrors the caret; passed on as a user's
        // choice, it could run OnFontName and put one face on the whole selection. A face not in
        // the list gives index -1 and leaves the combo without a choice.
        const QSignalBlocker quiet(names);
        names->setCurrentIndex(names->findText(format.fontFamilies().toStringList().front(), Qt::MatchFixedString));
    }
}

void CRichTextDlg::OnOK() {
    if (!IsCreated()) return;
    GetEditor()->MoveCaretToEnd();
    // Both forms of the text are taken before the read-only test because ApplyToObject works from
    // them.
    GetEditor()->GetRTFText(rtfText);
    GetEditor()->GetText(plainText);
    if (IsReadOnly()) return;
    if (!severalObjects) {
        const CDataSource* source = FirstSource();
        if (kind == kSourceLink) {
            const auto* link = dynamic_cast<const CMultiSource*>(source);
            // An incomplete source is refused here, before any setting is cleared, so the page's
            // values are still intact when the exception leaves. The same holds for the formula
            // and database checks below.
            if (!link || link->GetNumFields() == 0) ThrowException(kRichMsgNoMergeFields);
        } else if (kind == kSourceFormula) {
            const auto* formula = dynamic_cast<const CFormulaDS*>(source);
            if (!formula || formula->GetExpression().isEmpty()) ThrowException(kRichMsgNoFormula);
        } else if (kind == kSourceDatabase) {
            const auto* database = dynamic_cast<const CDBSource*>(source);
            if (!database || database->GetDataSourceName().isEmpty() || database->GetTable().isEmpty() ||
                database->GetDataField().isEmpty())
                ThrowException(kRichMsgNoDatabase);
        }
    }
    // These kinds have no formatting of their own in the editor's text, so their whole-text
    // settings stay and ApplyToObject writes them to the object.
    if (kind == kSourceLink || kind == kSourceFormula || kind == kSourceDatabase) return;
    // The formatting lives in the text itself: the whole-text settings the texts agreed on go, so that they no
    // longer override it (a mixed one stays each text's own).
    int32_t* const settings[] = {&bold, &italic, &underline, &strikeOut, &size, &alignment};
    for (size_t i = 0; i < std::size(settings); ++i) {
        // A setting the objects agreed on is marked for removal and turned to -1. With bold 1,
        // clearSetting_[0] becomes true and ApplyToObject writes kUnset; with bold already -1 the
        // mark stays false and each object keeps its value. The order of this array must match the
        // members and values arrays there.
        clearSetting_[i] = *settings[i] != -1;
        *settings[i] = -1;
    }
    clearColor_ = textColor != 0xFFFFFFFFu;
    textColor = 0xFFFFFFFFu;
    // An empty face is written to the objects and takes off the whole-text one, whereas the mixed
    // marker makes ApplyToObject leave it alone.
    if (!fw::mixed::IsMixed(face)) face.clear();
}

void CRichTextDlg::LoadFromObject(CLabelObj* object, bool toDefaults) {
    auto* rich = dynamic_cast<CRichText*>(object);
    if (!rich || !GetLabel()) return;
    toDefaults_ = toDefaults;
    // The first object supplies the kind and the text; a later one only adds its settings to the
    // merge and marks the page as holding several.
    if (!IsLoaded()) {
        const CDataSource* source = GetLabel()->GetDataSource(rich);
        kind = GetDataSourceKind(source);
        QString joined = rich->GetHeader() + (source ? source->GetData(toDefaults) : QString());
        // Header and data together form an RTF group that still lacks its end, so one brace is
        // added for the editor to read it. Empty or plain text does not start with a brace and
        // stays as it is.
        if (joined.startsWith(QLatin1Char('{'))) joined += QLatin1Char('}');
        MergeStringValue(false, rtfText, joined);
    } else {
        severalObjects = true;
    }
    // Values that differ between objects end as -1, or as the matching marker for colour and face;
    // the later steps read these as "leave each object's own".
    MergeIntValue(*this, bold, rich->boldAll);
    MergeIntValue(*this, italic, rich->italicAll);
    MergeIntValue(*this, underline, rich->underlineAll);
    MergeIntValue(*this, strikeOut, rich->strikeAll);
    MergeIntValue(*this, size, rich->sizeAll);
    fw::mixed::Merge<fw::ColorRef>(IsLoaded(), textColor, rich->colorAll, 0xFFFFFFFFu);
    MergeStringValue(IsLoaded(), face, rich->GetFontFaceAll());
    MergeIntValue(*this, alignment, rich->alignAll);
}

void CRichTextDlg::ApplyToObject(CLabelObj* object, bool toDefaults) {
    auto* rich = dynamic_cast<CRichText*>(object);
    if (!rich || !GetLabel()) return;
    QString header, body;
    // A page never shown leaves the text as it is: there is no editor text to take.
    const bool mixedText = fw::mixed::IsMixed(rtfText) || !IsCreated();
    // Splits the editor's RTF in two, since the object keeps the header and its data source the
    // body.
    if (!mixedText) CRichText::ParseHeaderAndDoc(rtfText, header, body);
    // An emptied editor leaves an empty text (not an empty paragraph's RTF), so an empty new text is known as such.
    if (plainText.isEmpty()) body.clear();
    // Only a constant text takes the editor's text as its data: a formula, merge or database source keeps its own
    // (its data is its expression or field), and the editor held a sample whose header the text takes.
    if (!severalObjects && !mixedText && kind == kSourceConstant) {
        rich->SetClipData(plainText);
        rich->SetHeader(header);
        if (CDataSource* source = GetLabel()->GetDataSource(rich)) source->SetData(body, toDefaults);
    } else if (!mixedText && GetEditor()->document()->isModified()) {
        rich->SetHeader(header); // the sample's fonts and colours, once the user formatted it; each keeps its data
    }
    qint32* const members[] = {&rich->boldAll,   &rich->italicAll, &rich->underlineAll,
                               &rich->strikeAll, &rich->sizeAll,   &rich->alignAll};
    const int32_t values[] = {bold, italic, underline, strikeOut, size, alignment};
    // Three outcomes: a known value is written (size 240 gives sizeAll 240), -1 with its clear
    // mark becomes kUnset, and -1 without it leaves the object's value untouched.
    for (size_t i = 0; i < std::size(members); ++i) {
        if (values[i] != -1)
            *members[i] = values[i];
        else if (clearSetting_[i])
            *members[i] = CRichText::kUnset;
    }
    if (clearColor_) rich->colorAll = CRichText::kColourUnset;
    if (face.isEmpty() || !fw::mixed::IsMixed(face)) rich->SetFontFaceAll(face);
    // For a single editable constant text the colour already sits in its RTF. In the other cases
    // the last colour chosen in the editor becomes the whole-text colour, and it comes after the
    // clearing above so that it wins.
    if (CAutoRichEditCtrl* editor = IsCreated() ? GetEditor() : nullptr)
        if ((severalObjects || kind != kSourceConstant || IsReadOnly()) && editor->GetLastTextColor())
            rich->colorAll = *editor->GetLastTextColor();
}
