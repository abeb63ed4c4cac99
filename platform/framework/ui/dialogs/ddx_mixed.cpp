/*
 * Exchanges fields that stand for several objects at once and may hold a marker instead of a value
 * when the objects differ. MergeString builds such a text field object by object, and the exchange
 * functions then show a marked field as blank or indeterminate. If the user leaves it that way,
 * saving keeps the marker; otherwise the input replaces it. Unmarked fields go straight to the
 * ordinary fw functions.
 */
#include "framework/ui/dialogs/ddx_mixed.h"

#include "framework/core/format.h"
#include "framework/ids.h"
#include "framework/ui/controls/check_box.h"
#include "framework/ui/dialogs/dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <cfloat>
#include <limits>

namespace fw::mixed {

namespace {

// Returns false without touching value and shows no message, unlike the fw exchange, so the caller
// decides what a failure means.
template <class T> bool FitSigned(const QString& text, T& value) {
    const std::optional<int64_t> v = ParseInteger(text);
    if (!v || *v < std::numeric_limits<T>::min() || *v > std::numeric_limits<T>::max()) return false;
    value = static_cast<T>(*v);
    return true;
}

template <class T> bool FitUnsigned(const QString& text, T& value) {
    const std::optional<uint64_t> v = ParseUnsigned(text);
    if (!v || *v > std::numeric_limits<T>::max()) return false;
    value = static_cast<T>(*v);
    return true;
}

} // namespace

QString Text() {
    return QString(QChar(kTextMarker));
}

bool IsMixed(const QString& text) {
    // Only the first character is tested, so any text beginning with the marker counts as mixed.
    return !text.isEmpty() && text[0] == QChar(kTextMarker);
}

// loaded is false for the first object, whose value is taken as it is. Once marked, a field stays
// marked: merging "a", "b", "a" gives the marker at "b" and keeps it. The comparison is
// case-sensitive.
void MergeString(bool loaded, QString& field, const QString& value) {
    if (!loaded)
        field = value;
    else if (!IsMixed(field) && field != value)
        field = Text();
}

namespace detail {

QString ControlText(DataExchange& dx, int id) {
    return dx.dialog()->GetDlgItemText(id);
}

bool ControlIsEmpty(DataExchange& dx, int id) {
    return ControlText(dx, id).isEmpty();
}

bool TryParse(const QString& text, int& value) {
    return FitSigned(text, value);
}
bool TryParse(const QString& text, short& value) {
    return FitSigned(text, value);
}
bool TryParse(const QString& text, long& value) {
    return FitSigned(text, value);
}
bool TryParse(const QString& text, long long& value) {
    return FitSigned(text, value);
}
bool TryParse(const QString& text, unsigned& value) {
    return FitUnsigned(text, value);
}
bool TryParse(const QString& text, unsigned short& value) {
    return FitUnsigned(text, value);
}

// Parsed as signed, then held to 0 to 255 before narrowing.
bool TryParse(const QString& text, uint8_t& value) {
    const std::optional<int64_t> v = ParseInteger(text);
    if (!v || *v < 0 || *v > 255) return false;
    value = static_cast<uint8_t>(*v);
    return true;
}

bool TryParse(const QString& text, float& value) {
    const std::optional<double> v = ParseReal(text);
    if (!v || *v > FLT_MAX || *v < -FLT_MAX) return false;
    value = static_cast<float>(*v);
    return true;
}

bool TryParse(const QString& text, double& value) {
    const std::optional<double> v = ParseReal(text);
    if (!v) return false;
    value = *v;
    return true;
}

} // namespace detail

void DDX_Text(DataExchange& dx, int id, QString& value) {
    if (!IsMixed(value)) {
        fw::DDX_Text(dx, id, value);
        return;
    }
    // Prepared even when nothing is exchanged, so a following check or Fail refers to this
    // control.
    dx.PrepareEditCtrl(id);
    // Loading leaves the control's text alone, so the marker is not shown; an edit still empty on
    // saving means "unchanged".
    if (!dx.m_bSaveAndValidate || detail::ControlIsEmpty(dx, id)) return;
    try {
        fw::DDX_Text(dx, id, value);
    } catch (const Exception&) {
        // Restores the marker when the exchange throws, and the exception goes no further.
        value = Text();
    }
}

void DDX_Check(DataExchange& dx, int id, int& value) {
    if (value != kInt) {
        fw::DDX_Check(dx, id, value);
        return;
    }
    if (!dx.m_bSaveAndValidate) {
        // A local is passed so that the member keeps kInt while the box shows the third state.
        int indeterminate = BST_INDETERMINATE;
        fw::DDX_Check(dx, id, indeterminate);
        return;
    }
    int state = BST_UNCHECKED;
    fw::DDX_Check(dx, id, state);
    // Still indeterminate means the user made no choice, so kInt stays in the member.
    if (state != BST_INDETERMINATE) value = state;
}

void DDV_MaxChars(DataExchange& dx, const QString& value, int maxChars) {
    // A mixed field gets no typing limit on loading; text typed over it is measured when saving.
    if (!dx.m_bSaveAndValidate && IsMixed(value)) return;
    fw::DDV_MaxChars(dx, value, maxChars);
}

} // namespace fw::mixed
