/*
 * Carries a wizard page from construction, when it copies the default unit kind, through its
 * one-time setup in Activate to the checks made as it is left. Leaving and finishing both run
 * OnKillActive, so one override of it serves both.
 */
#include "wizards/base/TWizardPageBase.h"

#include "wizards/base/TWizardBase.h"

#include <QKeyEvent>

namespace {
constexpr int kFirstUnitKind = 1;
constexpr int kLastUnitKind = 7;
} // namespace

TWizardPageBase::TWizardPageBase(unsigned dialogId, QWidget* parent)
    : fw::Dialog(dialogId, parent), units_(DefaultUnits()) {
    setWindowFlags(Qt::Widget);
}

TWizardPageBase::~TWizardPageBase() = default;

int& TWizardPageBase::DefaultUnits() {
    static int units = kFirstUnitKind;
    return units;
}

void TWizardPageBase::SetUnitsStatic(int units) {
    // Unknown kinds are shown as inches, as the documents do.
    DefaultUnits() = units >= kFirstUnitKind && units <= kLastUnitKind ? units : kFirstUnitKind;
}

int TWizardPageBase::GetUnitsStatic() {
    return DefaultUnits();
}

void TWizardPageBase::SetUnits(int units) {
    // Kinds outside the range fall back to 1: 7 stays 7, 8 becomes 1. Before the controls exist
    // the value is only stored, and Activate shows it.
    units_ = units >= kFirstUnitKind && units <= kLastUnitKind ? units : kFirstUnitKind;
    if (IsCreated()) SetUnitsCaptions();
}

void TWizardPageBase::Activate() {
    if (initialised_) return;
    // Set before the calls below, so that a nested or later Activate returns at once.
    initialised_ = true;
    EnsureCreated();
    OnInitDialog();
    SetUnitsCaptions();
}

bool TWizardPageBase::OnSetActive() {
    return true;
}

bool TWizardPageBase::OnKillActive() {
    return UpdateData(true);
}

bool TWizardPageBase::OnWizardFinish() {
    return OnKillActive();
}

void TWizardPageBase::SetWizardButtons(unsigned flags) {
    if (wizard_) wizard_->SetWizardButtons(flags);
}

void TWizardPageBase::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Qt hands an ignored key event on to the parent widget.
        event->ignore();
        return;
    default:
        fw::Dialog::keyPressEvent(event);
    }
}
