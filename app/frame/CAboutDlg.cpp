/*
 * Builds the About box in two steps that meet only through the control ids. CreateControls lays
 * out the icon, the texts and the version labels with placeholder text, and OnInitDialog then
 * overwrites those labels by id with what the version readers return. The labels must therefore
 * exist before OnInitDialog fills them.
 */
#include "app/frame/CAboutDlg.h"

#include "app/VersionInfo.h"
#include "framework/core/strings.h"
#include "framework/ids.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned kIdsAboutTitle = 91100;
constexpr unsigned kIdsAboutProduct = 91101;
constexpr unsigned kIdsAboutNotice = 91102;
constexpr unsigned kIdsAboutBuild = 91103;
constexpr unsigned kIdsAboutProgram = 91104;
constexpr unsigned kIdsAboutEngine = 91105;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : fw::Dialog(IDD, parent) {}

void CAboutDlg::CreateControls() {
    setWindowTitle(fw::Str(kIdsAboutTitle));
    auto* layout = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    // Without an application icon no label is made, so the header row holds the texts alone.
    if (!QApplication::windowIcon().isNull()) {
        auto* icon = new QLabel(this);
        icon->setPixmap(QApplication::windowIcon().pixmap(48, 48));
        header->addWidget(icon, 0, Qt::AlignTop);
    }
    auto* product = new QHBoxLayout;
    product->addWidget(new QLabel(fw::Str(kIdsAboutProduct), this));
    product->addWidget(AddControl<QLabel>(IDC_VERSION, QStringLiteral("X.X.X.X")));
    product->addStretch();
    auto* texts = new QVBoxLayout;
    texts->addLayout(product);
    auto* notice = new QLabel(fw::Str(kIdsAboutNotice), this);
    notice->setWordWrap(true);
    texts->addWidget(notice);
    // Stretch 1 gives the texts the spare width, which the word-wrapped notice needs.
    header->addLayout(texts, 1);
    layout->addLayout(header);

    auto* build = new QGroupBox(fw::Str(kIdsAboutBuild), this);
    auto* files = new QFormLayout(build);
    files->addRow(fw::Str(kIdsAboutProgram), AddControl<QLabel>(IDC_PROGRAM_VERSION, QStringLiteral("X.X.X.X")));
    files->addRow(fw::Str(kIdsAboutEngine), AddControl<QLabel>(IDC_ENGINE_VERSION, QStringLiteral("X.X.X.X")));
    layout->addWidget(build);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    RegisterControl(fw::IDOK, ok);
    ok->setDefault(true);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

bool CAboutDlg::OnInitDialog() {
    fw::Dialog::OnInitDialog();
    QString program;
    // A failed read clears whatever the call may have left in the string, so the empty text
    // replaces the "X.X.X.X" placeholder.
    if (!GetProgramVersion(program)) program.clear();
    // One reading fills both places, so the version beside the name and the one in the build group
    // cannot differ.
    SetDlgItemText(IDC_VERSION, program);
    SetDlgItemText(IDC_PROGRAM_VERSION, program);
    QString engine;
    if (!GetEngineVersion(engine)) engine.clear();
    SetDlgItemText(IDC_ENGINE_VERSION, engine);
    return true;
}
