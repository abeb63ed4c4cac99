/*
 * Looks up a dialog's controls by id and remembers the latest one, so that a later failure can
 * lead the user back to it. Each prepare call replaces that memory, so a check must run before the
 * next control is prepared.
 */
#include "framework/ui/dialogs/data_exchange.h"

#include "framework/core/exceptions.h"
#include "framework/ui/dialogs/dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <stdexcept>
#include <string>

namespace fw {

DataExchange::DataExchange(Dialog* dialog, bool saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), dialog_(dialog) {}

QWidget* DataExchange::PrepareCtrl(int id) {
    QWidget* control = dialog_->GetDlgItem(id);
    if (!control)
        throw std::logic_error("data exchange: dialog template " + std::to_string(dialog_->TemplateId()) +
                               " has no control " + std::to_string(id));
    last_ = control;
    // Reset here so an earlier edit's flag does not carry over; PrepareEditCtrl therefore sets it
    // after this call.
    lastIsEdit_ = false;
    return control;
}

QWidget* DataExchange::PrepareEditCtrl(int id) {
    QWidget* control = PrepareCtrl(id);
    lastIsEdit_ = true;
    return control;
}

void DataExchange::Fail() {
    if (last_) {
        last_->setFocus(Qt::OtherFocusReason);
        if (lastIsEdit_) {
            if (auto* edit = qobject_cast<QLineEdit*>(last_))
                edit->selectAll();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(last_))
                plain->selectAll();
            else if (auto* rich = qobject_cast<QTextEdit*>(last_))
                rich->selectAll();
            else if (auto* combo = qobject_cast<QComboBox*>(last_); combo && combo->lineEdit())
                combo->lineEdit()->selectAll();
        }
    }
    // Thrown even when no control was prepared, so callers can rely on not returning.
    throw UserException();
}

} // namespace fw
