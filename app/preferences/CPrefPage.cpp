/*
 * Turns a dialog into an embeddable page and sets it up just once, at its first activation.
 */
#include "app/preferences/CPrefPage.h"

#include "framework/core/strings.h"

CPrefPage::CPrefPage(unsigned templateId, unsigned captionId, QWidget* parent) : fw::Dialog(templateId, parent) {
    setWindowFlags(Qt::Widget);
    setWindowTitle(fw::Str(captionId));
}

void CPrefPage::Activate() {
    EnsureCreated();
    if (started_) return;
    started_ = true;
    OnInitDialog();
}
