/*
 * Moves values between dialog members and controls in the direction the DataExchange gives. Each
 * DDX function prepares its control, checks the widget's type, then either shows the member or
 * reads and parses the input. A DDV check follows the DDX of the same field, since it relies on
 * the control remembered there and on the member already being read. Refused input is reported in
 * a message box and ends in DataExchange::Fail, whose exception skips the rest of the exchange. A
 * control of the wrong type is a programming error and throws std::logic_error instead.
 */
#include "framework/ui/dialogs/ddx.h"

#include "framework/core/format.h"
#include "framework/core/strings.h"
#include "framework/ids.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/controls/list_helpers.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "framework/ui/dialogs/dialog.h"
#include "framework/ui/dialogs/message_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cfloat>
#include <limits>
#include <stdexcept>
#include <string>

namespace fw {

namespace {

// Reports a mismatch between the dialog template and the exchange code, which the user cannot
// correct; hence a logic_error with both ids and no message box.
[[noreturn]] void WrongControl(DataExchange& dx, int id, const char* expected) {
    throw std::logic_error("data exchange: control " + std::to_string(id) + " of dialog template " +
                           std::to_string(dx.dialog()->TemplateId()) + " is no " + expected);
}

// The message comes first and the focus moves afterwards, so the user returns from the box to the
// field at fault. It does not return, which lets callers dereference their parsed optional right
// after the check.
[[noreturn]] void FailWith(DataExchange& dx, const Msg& message) {
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx.Fail();
}

// Shows text in a control. A line edit's length limit is raised to the text first: Qt would cut the text,
// and the member would lose its end unseen.
void ShowText(QWidget* w, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (text.size() > edit->maxLength()) edit->setMaxLength(int(text.size()));
        edit->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // An editable combo takes the text as it is, whether or not an item matches. A drop list
        // can only show one of its items, so without a match its selection stays.
        if (QLineEdit* line = combo->lineEdit()) {
            if (text.size() > line->maxLength()) line->setMaxLength(int(text.size()));
            combo->setEditText(text);
        } else if (const int index = FindStringExact(combo, text); index >= 0) {
            combo->setCurrentIndex(index);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->setPlainText(text);
    }
}

QString ReadText(QWidget* w) {
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable()) return combo->currentText();
        // A drop list with nothing selected reads as an empty string.
        return combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(w)) return rich->toPlainText();
    return {};
}

// Uses PrepareEditCtrl so that Fail selects the text. Any other widget type is rejected here,
// because ShowText would ignore it and ReadText would return an empty string for it.
QWidget* PrepareTextCtrl(DataExchange& dx, int id) {
    QWidget* w = dx.PrepareEditCtrl(id);
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w) && !qobject_cast<QPlainTextEdit*>(w) &&
        !qobject_cast<QTextEdit*>(w))
        WrongControl(dx, id, "edit or combo box");
    return w;
}

// Parses in 64 bits and narrows only after the range check. For a short, "40000" parses but
// exceeds 32767, so it is refused with the same message as text that is no number, and the member
// keeps its old value.
template <class T> void ExchangeSigned(DataExchange& dx, int id, T& value, unsigned messageId) {
    QWidget* w = PrepareTextCtrl(dx, id);
    if (!dx.m_bSaveAndValidate) {
        ShowText(w, QString::number(value));
        return;
    }
    const std::optional<int64_t> v = ParseInteger(ReadText(w));
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) FailWith(dx, StrMsg(messageId));
    value = static_cast<T>(*v);
}

// The unsigned counterpart of ExchangeSigned. Only the upper bound needs a check: for an unsigned
// short 65535 passes and 65536 is refused.
template <class T> void ExchangeUnsigned(DataExchange& dx, int id, T& value, unsigned messageId) {
    QWidget* w = PrepareTextCtrl(dx, id);
    if (!dx.m_bSaveAndValidate) {
        ShowText(w, QString::number(value));
        return;
    }
    const std::optional<uint64_t> v = ParseUnsigned(ReadText(w));
    if (!v || *v > std::numeric_limits<T>::max()) FailWith(dx, StrMsg(messageId));
    value = static_cast<T>(*v);
}

// Both bounds are inclusive. The limits come in twice, as values to compare and as texts for the
// message, so each caller decides how its type is printed.
template <class T>
void CheckRange(DataExchange& dx, T value, T minValue, T maxValue, const QString& minText, const QString& maxText,
                unsigned messageId) {
    if (!dx.m_bSaveAndValidate) return; // the member holds what the program put there
    // The DDX before this has already stored the number, so after a refusal the member holds the
    // rejected value until a later exchange replaces it.
    if (value < minValue || value > maxValue)
        FailWith(dx, Msg{messageId, FormatMessage(messageId, {minText, maxText})});
}

QComboBox* PrepareCombo(DataExchange& dx, int id) {
    auto* combo = qobject_cast<QComboBox*>(dx.PrepareCtrl(id));
    if (!combo) WrongControl(dx, id, "combo box");
    return combo;
}

QListWidget* PrepareList(DataExchange& dx, int id) {
    auto* list = qobject_cast<QListWidget*>(dx.PrepareCtrl(id));
    if (!list) WrongControl(dx, id, "list");
    return list;
}

// The cast only fits ReadText's parameter type; reading does not change the combo.
QString ComboText(const QComboBox* combo) {
    return ReadText(const_cast<QComboBox*>(combo));
}

// Goes through GetCurSel, so a current but unselected row gives an empty string.
QString ListText(const QListWidget* list) {
    const int index = GetCurSel(list);
    return index >= 0 ? list->item(index)->text() : QString();
}

} // namespace

// Plain text needs no parsing, so saving accepts whatever the control holds; a length limit is
// left to DDV_MaxChars.
void DDX_Text(DataExchange& dx, int id, QString& value) {
    QWidget* w = PrepareTextCtrl(dx, id);
    if (dx.m_bSaveAndValidate)
        value = ReadText(w);
    else
        ShowText(w, value);
}

void DDX_Text(DataExchange& dx, int id, int& value) {
    ExchangeSigned(dx, id, value, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange& dx, int id, short& value) {
    ExchangeSigned(dx, id, value, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange& dx, int id, long& value) {
    ExchangeSigned(dx, id, value, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange& dx, int id, long long& value) {
    ExchangeSigned(dx, id, value, AFX_IDP_PARSE_INT);
}
void DDX_Text(DataExchange& dx, int id, unsigned& value) {
    ExchangeUnsigned(dx, id, value, AFX_IDP_PARSE_UINT);
}
void DDX_Text(DataExchange& dx, int id, unsigned short& value) {
    ExchangeUnsigned(dx, id, value, AFX_IDP_PARSE_UINT);
}

void DDX_Text(DataExchange& dx, int id, uint8_t& value) {
    // A byte takes an integer, so "-1" gets the byte message rather than the positive-integer one.
    int wide = value;
    QWidget* w = PrepareTextCtrl(dx, id);
    if (!dx.m_bSaveAndValidate) {
        ShowText(w, QString::number(wide));
        return;
    }
    const std::optional<int64_t> v = ParseInteger(ReadText(w));
    // Checked on the 64-bit value before narrowing: 256 cast to a byte would become 0.
    if (!v || *v < 0 || *v > 255) FailWith(dx, StrMsg(AFX_IDP_PARSE_BYTE));
    value = static_cast<uint8_t>(*v);
}

void DDX_Text(DataExchange& dx, int id, float& value) {
    QWidget* w = PrepareTextCtrl(dx, id);
    if (!dx.m_bSaveAndValidate) {
        ShowText(w, FloatText(value));
        return;
    }
    const std::optional<double> v = ParseReal(ReadText(w));
    // Parsed as a double, so a number such as 1e39 is still finite here and can be refused before
    // the cast to float, which cannot represent it.
    if (!v || *v > FLT_MAX || *v < -FLT_MAX) FailWith(dx, StrMsg(AFX_IDP_PARSE_REAL));
    value = static_cast<float>(*v);
}

void DDX_Text(DataExchange& dx, int id, double& value) {
    QWidget* w = PrepareTextCtrl(dx, id);
    if (!dx.m_bSaveAndValidate) {
        ShowText(w, DoubleText(value));
        return;
    }
    const std::optional<double> v = ParseReal(ReadText(w));
    // No range check is needed, since the parsed type is already the member's type.
    if (!v) FailWith(dx, StrMsg(AFX_IDP_PARSE_REAL));
    value = *v;
}

// Accepts any QAbstractButton. Only a QCheckBox has a third state; for other buttons indeterminate
// loads as not checked, and saving gives checked or unchecked.
void DDX_Check(DataExchange& dx, int id, int& value) {
    auto* button = qobject_cast<QAbstractButton*>(dx.PrepareCtrl(id));
    if (!button) WrongControl(dx, id, "check box");
    auto* check = qobject_cast<QCheckBox*>(button);
    if (dx.m_bSaveAndValidate) {
        value = check ? ToBst(check->checkState()) : (button->isChecked() ? BST_CHECKED : BST_UNCHECKED);
        return;
    }
    // Normalised into a local, so loading does not alter a member that holds an unknown value.
    const int state = value >= BST_UNCHECKED && value <= BST_INDETERMINATE ? value : BST_UNCHECKED;
    if (check)
        check->setCheckState(ToQtCheckState(state));
    else
        button->setChecked(state == BST_CHECKED);
}

// The value is a position in the registered group, not a control id. With buttons 10, 11 and 12
// registered and 12 checked, saving stores 2.
void DDX_Radio(DataExchange& dx, int firstId, int& value) {
    // Called for its effect: it throws for a missing first button and makes that button the one
    // Fail would focus.
    dx.PrepareCtrl(firstId);
    Dialog* dialog = dx.dialog();
    const std::vector<int> group = dialog->RadioGroup(firstId);
    if (group.empty()) WrongControl(dx, firstId, "registered radio group");
    if (dx.m_bSaveAndValidate) {
        value = -1;
        // The loop ends once value is no longer negative, so the first checked button wins; with
        // none checked, -1 remains.
        for (size_t i = 0; i < group.size() && value < 0; ++i)
            if (dialog->IsDlgButtonChecked(group[i]) == BST_CHECKED) value = int(i);
        return;
    }
    // The other buttons are cleared explicitly before the chosen one is checked. A value outside
    // the group, such as -1 or 3 for three buttons, clears them all and checks none.
    for (size_t i = 0; i < group.size(); ++i)
        if (int(i) != value) dialog->CheckDlgButton(group[i], BST_UNCHECKED);
    if (value >= 0 && size_t(value) < group.size()) dialog->CheckDlgButton(group[size_t(value)], BST_CHECKED);
}

// Loading goes through SetCurSel, so an index past the end clears the selection.
void DDX_CBIndex(DataExchange& dx, int id, int& index) {
    QComboBox* combo = PrepareCombo(dx, id);
    if (dx.m_bSaveAndValidate)
        index = combo->currentIndex();
    else
        SetCurSel(combo, index);
}

void DDX_CBString(DataExchange& dx, int id, QString& value) {
    QComboBox* combo = PrepareCombo(dx, id);
    if (dx.m_bSaveAndValidate) {
        value = ComboText(combo);
    } else if (combo->isEditable()) {
        // The edit shows the value itself: selecting the first item with that prefix would turn "1" into "10".
        if (const int index = FindStringExact(combo, value); index >= 0) combo->setCurrentIndex(index);
        // Runs after the selection because setCurrentIndex puts the item's spelling into the edit.
        // For the value "abc" and an item "ABC", the item becomes current and the edit still shows
        // "abc".
        ShowText(combo, value);
    } else {
        // Start -1 searches from the top, so the first matching item wins whatever was selected
        // before.
        SelectStringPrefix(combo, -1, value);
    }
}

// Differs from DDX_CBString on loading: a drop list does not accept a mere prefix, and an editable
// combo with a matching item shows that item's spelling. The member's own text is shown only when
// no item matches.
void DDX_CBStringExact(DataExchange& dx, int id, QString& value) {
    QComboBox* combo = PrepareCombo(dx, id);
    if (dx.m_bSaveAndValidate) {
        value = ComboText(combo);
    } else if (const int index = FindStringExact(combo, value); index >= 0) {
        combo->setCurrentIndex(index);
    } else if (combo->isEditable()) {
        ShowText(combo, value);
    }
}

// An index outside the list clears the selection on loading; saving stores -1 when no row is
// selected.
void DDX_LBIndex(DataExchange& dx, int id, int& index) {
    QListWidget* list = PrepareList(dx, id);
    if (dx.m_bSaveAndValidate)
        index = GetCurSel(list);
    else
        SetCurSel(list, index);
}

// On loading, a value that no item starts with leaves the current selection in place, and saving
// would then store that item's text. With nothing selected, saving stores an empty string.
void DDX_LBString(DataExchange& dx, int id, QString& value) {
    QListWidget* list = PrepareList(dx, id);
    if (dx.m_bSaveAndValidate)
        value = ListText(list);
    else
        SelectStringPrefix(list, -1, value);
}

// Loading needs a whole-text match, ignoring case. Saving then stores the item's own text, so the
// member can come back with different capitals.
void DDX_LBStringExact(DataExchange& dx, int id, QString& value) {
    QListWidget* list = PrepareList(dx, id);
    if (dx.m_bSaveAndValidate)
        value = ListText(list);
    else if (const int index = FindStringExact(list, value); index >= 0)
        SetCurSel(list, index);
}

// Works differently in each direction: saving checks the member's length, while loading sets a
// typing limit on the control of the preceding DDX. Another prepare call in between would put the
// limit on the wrong control.
void DDV_MaxChars(DataExchange& dx, const QString& value, int maxChars) {
    if (dx.m_bSaveAndValidate) {
        if (value.size() > maxChars)
            FailWith(dx, Msg{AFX_IDP_PARSE_STRING_SIZE,
                             FormatMessage(AFX_IDP_PARSE_STRING_SIZE, {QString::number(maxChars)})});
        return;
    }
    QLineEdit* edit = qobject_cast<QLineEdit*>(dx.LastControl());
    // A drop list has no line edit, so it gets no limit, and neither do multi-line edits.
    if (auto* combo = qobject_cast<QComboBox*>(dx.LastControl())) edit = combo->lineEdit();
    if (!edit) return;
    // Never below the text already shown: Qt would cut it, and saving reports the excess instead.
    const int limit = maxChars > 0 ? maxChars : 32767;
    // With maxChars 10 and 14 characters shown, the limit becomes 14; saving them unchanged is
    // then refused by the check above. A maxChars of 0 or less loads with the 32767 limit.
    edit->setMaxLength(std::max(limit, int(edit->text().size())));
}

// The integer variants differ only in type and share one message; each calls CheckRange with its
// own type, so no bound is converted before comparing.
void DDV_MinMaxInt(DataExchange& dx, int value, int minValue, int maxValue) {
    CheckRange(dx, value, minValue, maxValue, QString::number(minValue), QString::number(maxValue),
               AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxUInt(DataExchange& dx, unsigned value, unsigned minValue, unsigned maxValue) {
    CheckRange(dx, value, minValue, maxValue, QString::number(minValue), QString::number(maxValue),
               AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxShort(DataExchange& dx, short value, short minValue, short maxValue) {
    CheckRange(dx, value, minValue, maxValue, QString::number(minValue), QString::number(maxValue),
               AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxLong(DataExchange& dx, long value, long minValue, long maxValue) {
    CheckRange(dx, value, minValue, maxValue, QString::number(minValue), QString::number(maxValue),
               AFX_IDP_PARSE_INT_RANGE);
}

void DDV_MinMaxLongLong(DataExchange& dx, long long value, long long minValue, long long maxValue) {
    CheckRange(dx, value, minValue, maxValue, QString::number(minValue), QString::number(maxValue),
               AFX_IDP_PARSE_INT_RANGE);
}

// QString::number promotes the byte to int, so the limits print as digits and not as characters.
void DDV_MinMaxByte(DataExchange& dx, uint8_t value, uint8_t minValue, uint8_t maxValue) {
    CheckRange(dx, value, minValue, maxValue, QString::number(minValue), QString::number(maxValue),
               AFX_IDP_PARSE_INT_RANGE);
}

// The limits are formatted by the function that shows float members, so the message matches what
// the edits display.
void DDV_MinMaxFloat(DataExchange& dx, float value, float minValue, float maxValue) {
    CheckRange(dx, value, minValue, maxValue, FloatText(minValue), FloatText(maxValue), AFX_IDP_PARSE_REAL_RANGE);
}

void DDV_MinMaxDouble(DataExchange& dx, double value, double minValue, double maxValue) {
    CheckRange(dx, value, minValue, maxValue, DoubleText(minValue), DoubleText(maxValue), AFX_IDP_PARSE_REAL_RANGE);
}

} // namespace fw
