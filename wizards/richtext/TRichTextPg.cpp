#include "wizards/richtext/TRichTextPg.h"

#include "app/controls/CAutoRichEditCtrl.h"
#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "properties/CPropInterface.h"
#include "properties/richtext/RichTextCommands.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/objects/CRichText.h"
#include "wizards/dataobject/TDataObjectWizard.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr unsigned kIdsRichTextPgCaption = 92100;
const char* const kRichTextPgSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                        "20", "22", "24", "26", "28", "36", "48", "72"};

struct RichTextPgButton {
    int id;
    const char* face; // the button's own text; its tooltip comes from the string table
    bool separatorAfter;
};
constexpr RichTextPgButton kRichTextPgToolbar[] = {
    {TRichTextPg::ID_BOLD, "B", false},
    {TRichTextPg::ID_ITALIC, "I", false},
    {TRichTextPg::ID_UNDERLINE, "U", true},
    {TRichTextPg::ID_STRIKEOUT, "S", false},
    {TRichTextPg::ID_SUPERSCRIPT, "x\u00B2", false},
    {TRichTextPg::ID_SUBSCRIPT, "x\u2082", true},
    {TRichTextPg::ID_TEXT_COLOR, "A", true},
    {TRichTextPg::ID_ALIGN_LEFT, "\u2190", false},
    {TRichTextPg::ID_ALIGN_CENTER, "\u2194", false},
    {TRichTextPg::ID_ALIGN_RIGHT, "\u2192", false},
    {TRichTextPg::ID_BULLETS, "\u2022", false},
};

// The leading number of a size text, as atof reads it (0 when there is none).
double RichTextPgPoints(const QString& text) {
    int end = 0;
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.')))
        ++end;
    return text.left(end).toDouble();
}

} // namespace

TRichTextPg::TRichTextPg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsRichTextPgCaption));
}

TRichTextPg::~TRichTextPg() = default;

CAutoRichEditCtrl* TRichTextPg::GetEditor() const {
    return Item<CAutoRichEditCtrl>(IDC_EDITOR);
}

void TRichTextPg::LoadFrom(const CRichText* richText, const CDataSource* source) {
    if (!richText) return;
    rtfText = richText->GetHeader() + (source ? source->GetData(false) : QString());
    // The object keeps its document without the closing brace.
    if (rtfText.startsWith(QLatin1Char('{'))) rtfText += QLatin1Char('}');
    plainText = richText->GetClipData();
    bold = richText->boldAll;
    italic = richText->italicAll;
    underline = richText->underlineAll;
    strikeOut = richText->strikeAll;
    size = richText->sizeAll;
    face = richText->GetFontFaceAll();
    alignment = richText->alignAll;
    color = richText->colorAll;
}

void TRichTextPg::SaveTo(CRichText* richText, CDataSource* source) {
    if (!richText) return;
    QString header, body;
    CRichText::ParseHeaderAndDoc(rtfText, header, body);
    // An emptied editor leaves an empty text, so that an empty new rich text is known as such.
    if (IsInitialised() && plainText.isEmpty()) body.clear();
    richText->SetHeader(header);
    if (IsInitialised()) richText->SetClipData(plainText);
    if (source) source->SetData(body, false);
    if (constantResult) return;
    richText->boldAll = bold;
    richText->italicAll = italic;
    richText->underlineAll = underline;
    richText->strikeAll = strikeOut;
    richText->sizeAll = size;
    richText->SetFontFaceAll(face);
    richText->alignAll = alignment;
    if (color != kNoColor) richText->colorAll = color;
}

void TRichTextPg::CreateControls() {
    // The editor is made first: the wizard puts the caret into a page's first field, and typing goes there.
    auto* editor = AddControl<CAutoRichEditCtrl>(IDC_EDITOR);
    // Text typed where no formatting was read takes the label's default face and size, which the combos then show,
    // not the platform's default font.
    editor->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    for (const RichTextPgButton& button : kRichTextPgToolbar) {
        QAction* action = toolbar->addAction(QString::fromUtf8(button.face));
        action->setToolTip(fw::Str(unsigned(button.id)));
        action->setObjectName(QStringLiteral("rich%1").arg(button.id));
        connect(action, &QAction::triggered, this, [this, id = button.id] { RunCommand(id); });
        if (button.separatorAfter) toolbar->addSeparator();
    }
    layout->addWidget(toolbar);
    auto* row = new QHBoxLayout;
    auto* names = AddControl<QComboBox>(IDC_FONT_NAME);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    names->addItems(families);
    row->addWidget(names, 1);
    // Editable before it is registered, so that typing in it is reported.
    auto* sizes = new QComboBox(this);
    sizes->setEditable(true);
    for (const char* points : kRichTextPgSizes)
        sizes->addItem(QString::fromLatin1(points));
    RegisterControl(IDC_FONT_SIZE, sizes);
    row->addWidget(sizes);
    layout->addLayout(row);
    layout->addWidget(editor, 1);

    OnNotify(IDC_FONT_NAME, fw::Notify::SelChange, [this] { OnFontName(); });
    OnNotify(IDC_FONT_SIZE, fw::Notify::SelChange, [this] { OnFontSize(); });
    OnNotify(IDC_FONT_SIZE, fw::Notify::EditChange, [this] { OnFontSize(); });
    connect(GetEditor(), &QTextEdit::cursorPositionChanged, this, [this] { ShowSelectionFont(); });
}

void TRichTextPg::SelectFace(const QString& wanted) {
    auto* names = Item<QComboBox>(IDC_FONT_NAME);
    // A face the font database does not list (fontconfig substitutes it, as for "Arial") is shown as it is.
    int index = names->findText(wanted, Qt::MatchFixedString);
    if (index < 0) {
        names->addItem(wanted);
        index = names->count() - 1;
    }
    names->setCurrentIndex(index);
}

bool TRichTextPg::WorkingSourceIsConstant() const {
    const auto* wizard = dynamic_cast<const TDataObjectWizard*>(GetWizard());
    return !wizard || CPropInterface::GetDataSourceKind(wizard->GetWorkingDataSource()) == kSourceConstant;
}

bool TRichTextPg::OnInitDialog() {
    constantResult = false;
    CAutoRichEditCtrl* editor = GetEditor();
    auto* sizes = Item<QComboBox>(IDC_FONT_SIZE);
    SelectFace(QStringLiteral("Arial"));
    sizes->setEditText(QStringLiteral("12"));
    editor->SetFontSize(12.0f);
    if (!face.isEmpty() && face != QString(QChar(0xFFFF))) SelectFace(face);
    if (size != -1) sizes->setEditText(QString::number(std::lround(size / 20.0)));
    UpdateData(false);
    editor->setEnabled(WorkingSourceIsConstant());

    // The whole-object settings become the whole text's formatting. An unset flag (-1) stays unset: only a
    // flag the object has set turns the style on.
    editor->selectAll();
    for (auto [flag, id] : {std::pair{&bold, ID_BOLD}, std::pair{&italic, ID_ITALIC},
                            std::pair{&underline, ID_UNDERLINE}, std::pair{&strikeOut, ID_STRIKEOUT}})
        if (*flag != 0 && *flag != -1) {
            *flag = 0;
            RunCommand(id);
        }
    if (color != kNoColor) {
        QTextCharFormat colored;
        colored.setForeground(fw::ToQColor(color));
        editor->textCursor().mergeCharFormat(colored);
    }
    if (size != -1) editor->SetFontSize(float(std::lround(size / 1440.0 * 72.0)));
    if (!face.isEmpty() && face != QString(QChar(0xFFFF))) editor->SetFontName(face);
    if (alignment == 1)
        editor->AlignCenter();
    else if (alignment == 2)
        editor->AlignRight();
    else if (alignment != -1)
        editor->AlignLeft();
    editor->setFocus();
    return true;
}

void TRichTextPg::DoDataExchange(fw::DataExchange& dx) {
    CAutoRichEditCtrl* editor = GetEditor();
    dx.PrepareCtrl(IDC_EDITOR);
    if (dx.m_bSaveAndValidate) {
        editor->GetRTFText(rtfText);
        editor->GetText(plainText);
    } else {
        editor->SetRTFText(rtfText);
    }
}

bool TRichTextPg::OnSetActive() {
    // The whole text is selected, so that the toolbar formats all of it; a disabled editor is enabled for
    // that moment.
    CAutoRichEditCtrl* editor = GetEditor();
    const bool enabled = editor->isEnabled();
    editor->setEnabled(true);
    editor->selectAll();
    editor->setEnabled(enabled);
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_FINISH);
    return true;
}

bool TRichTextPg::OnWizardFinish() {
    if (WorkingSourceIsConstant()) {
        // The formatting lives in the text itself; the object's own settings are left as they are.
        bold = italic = underline = strikeOut = 0;
        color = kNoColor;
        constantResult = true;
    } else {
        // Only a colour the user chose replaces the object's.
        const std::optional<fw::ColorRef> chosen = GetEditor()->GetLastTextColor();
        color = chosen ? *chosen : kNoColor;
    }
    return TWizardPageBase::OnWizardFinish();
}

void TRichTextPg::RunCommand(int id) {
    if (CAutoRichEditCtrl* editor = GetEditor())
        richtext::RunCommand(*editor, id, {bold, italic, underline, strikeOut, alignment});
}

void TRichTextPg::OnFontName() {
    auto* names = Item<QComboBox>(IDC_FONT_NAME);
    if (!names || names->currentIndex() < 0) return;
    face = names->currentText();
    GetEditor()->SetFontName(face);
}

void TRichTextPg::OnFontSize() {
    auto* sizes = Item<QComboBox>(IDC_FONT_SIZE);
    const QString text = sizes ? sizes->currentText() : QString();
    if (text.isEmpty()) return;
    const double points = RichTextPgPoints(text);
    if (points <= 0.0) return; // not a number: nothing to set
    GetEditor()->SetFontSize(float(points));
    size = int32_t(std::lround(points * 20.0));
}

void TRichTextPg::ShowSelectionFont() {
    const QTextCharFormat format = GetEditor()->textCursor().charFormat();
    // Without a face or size of its own the text shows in the editor's default font.
    const QFont fallback = GetEditor()->document()->defaultFont();
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : fallback.pointSizeF();
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? fallback.family() : families.front();
    if (auto* sizes = Item<QComboBox>(IDC_FONT_SIZE); sizes && points > 0) {
        const QSignalBlocker quiet(sizes);
        sizes->setEditText(QString::number(int(points)));
    }
    if (auto* names = Item<QComboBox>(IDC_FONT_NAME); names && !family.isEmpty()) {
        const QSignalBlocker quiet(names);
        names->setCurrentIndex(names->findText(family, Qt::MatchFixedString));
    }
}
