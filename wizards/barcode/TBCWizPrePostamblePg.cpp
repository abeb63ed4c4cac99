/*
 * Collects the text printed before and after the data and keeps the user on the page while either
 * is too long. The two members hold the text, and DoDataExchange moves it between them and the
 * edit fields. The length test sits in OnKillActive, which the wizard calls for Back as well as
 * Next, so it holds in both directions.
 */
#include "wizards/barcode/TBCWizPrePostamblePg.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/ddx.h"
#include "framework/ui/dialogs/message_box.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr unsigned kIdsPrePostCaption = 90499;
constexpr unsigned kIdsPreamble = 90444;
constexpr unsigned kIdsPostamble = 90445;
constexpr unsigned kIdsPrePostIntro = 90446;
constexpr unsigned kIdsPrePostEscapes = 90447;
constexpr unsigned kIdsPreambleTooLong = 39109;
constexpr unsigned kIdsPostambleTooLong = 39110;
} // namespace

TBCWizPrePostamblePg::TBCWizPrePostamblePg() : TWizardPageBase(IDD) {
    SetCaption(fw::Str(kIdsPrePostCaption));
}

void TBCWizPrePostamblePg::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(fw::Str(kIdsPrePostIntro), this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* form = new QFormLayout;
    form->addRow(fw::Str(kIdsPreamble), AddControl<QLineEdit>(IDC_PREAMBLE));
    form->addRow(fw::Str(kIdsPostamble), AddControl<QLineEdit>(IDC_POSTAMBLE));
    layout->addLayout(form);
    auto* escapes = new QLabel(fw::Str(kIdsPrePostEscapes), this);
    escapes->setWordWrap(true);
    layout->addWidget(escapes);
    layout->addStretch(1);
}

void TBCWizPrePostamblePg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Text(dx, IDC_PREAMBLE, preamble);
    fw::DDX_Text(dx, IDC_POSTAMBLE, postamble);
}

bool TBCWizPrePostamblePg::OnSetActive() {
    // Finish is not offered here, so the user moves on through OnKillActive.
    SetWizardButtons(fw::PSWIZB_BACK | fw::PSWIZB_NEXT);
    return true;
}

bool TBCWizPrePostamblePg::OnKillActive() {
    // The base class goes first and may itself refuse. The lengths below are taken from the
    // members, not from the edit fields.
    if (!TWizardPageBase::OnKillActive()) return false;
    // Counted as typed, escape sequences included.
    for (const auto& [text, id, message] : {std::tuple{&preamble, IDC_PREAMBLE, kIdsPreambleTooLong},
                                            std::tuple{&postamble, IDC_POSTAMBLE, kIdsPostambleTooLong}}) {
        // Ten characters pass and eleven do not. QString counts UTF-16 units, so a character
        // outside the basic plane counts as two.
        if (text->size() <= kMaxLength) continue;
        fw::AfxMessageBox(message, fw::MB_ICONERROR);
        GotoDlgCtrl(id);
        // Stops at the first text that is too long; the postamble is not looked at until the
        // preamble fits.
        return false;
    }
    return true;
}
