/*
 * Asks for one value at print time and lets OK through only when the value fits the prompt format.
 * The suggestion starts out in m_value, DoDataExchange moves the text between that member and the
 * edit box, and OnOK checks it after the move. A rejected text stays in m_value, so Value() is
 * meaningful only once the dialog has ended with OK.
 */
#include "qvdaxprint/QvdPromptDialog.h"

#include "qvdaxprint/QvdPrintStrings.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "Example: %1" (dataprompts.tsv): a bare example under the description reads like the value to be printed.
constexpr unsigned kTextPromptExampleLine = 92400;

} // namespace

QvdPromptDialog::QvdPromptDialog(const QString& fieldName, const CPromptFieldFormat& format, const QString& suggestion,
                                 QWidget* parent)
    : fw::Dialog(kPromptDialogTemplate, parent), m_fieldName(fieldName), m_format(format), m_value(suggestion) {}

void QvdPromptDialog::CreateControls() {
    setWindowTitle(fw::Str(kTextPromptCaption));
    auto* layout = new QVBoxLayout(this);
    QStringList hint{m_fieldName};
    if (!m_format.GetRegexDescription().isEmpty()) hint << m_format.GetRegexDescription();
    // The hint is built from up to three lines; an empty description or example adds no blank
    // line.
    if (!m_format.GetExample().isEmpty()) hint << fw::FormatMessage(kTextPromptExampleLine, {m_format.GetExample()});
    auto* label = AddControl<QLabel>(kIdPromptHint, hint.join(QLatin1Char('\n')));
    layout->addWidget(label);
    auto* edit = AddControl<QLineEdit>(kIdPromptValue);
    // A limit of 0 leaves the edit box at its own default instead of blocking all typing. Larger
    // limits are capped, so 40000 becomes 32767, which also keeps the cast to int in range.
    if (!m_format.GetDisableMaxNumChars() && m_format.GetMaxNumChars() > 0)
        edit->setMaxLength(int(std::min<unsigned>(m_format.GetMaxNumChars(), 32767)));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button box makes these buttons itself, so they are registered under their ids here
    // instead of through AddControl.
    RegisterControl(fw::IDOK, buttons->button(QDialogButtonBox::Ok));
    RegisterControl(fw::IDCANCEL, buttons->button(QDialogButtonBox::Cancel));
    layout->addWidget(buttons);
}

void QvdPromptDialog::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, kIdPromptValue, m_value);
}

void QvdPromptDialog::OnOK() {
    // The text must reach m_value before IsValid looks at it; a failed exchange leaves the dialog
    // open.
    if (!UpdateData(true)) return;
    if (!m_format.IsValid(m_value)) {
        fw::AfxMessageBox(kMsgPromptInvalid, fw::MB_OK | fw::MB_ICONEXCLAMATION);
        GotoDlgCtrl(kIdPromptValue);
        return;
    }
    EndDialog(fw::IDOK);
}
