/*
 * Filters what the user types or pastes into a line edit down to the characters of a number. Keys
 * arrive in keyPressEvent, which asks AcceptsNumberKey or AcceptsMinusKey before it inserts;
 * pastes from the keyboard or the context menu go to PasteNumber, which builds the whole new text
 * itself. Both paths take the separator and sign from NumericLocale::Get. The public limits are
 * read at each key or paste, so changing them does not recheck text already in the box.
 */
#include "app/controls/CNumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>

// The first call reads the system locale and later calls return the same object, so a locale
// changed while the program runs has no effect. An empty system string leaves the default "." or
// "-"; of a longer one only the first character is kept.
const NumericLocale& NumericLocale::Get() {
    static const NumericLocale locale = [] {
        NumericLocale made;
        const QLocale system = QLocale::system();
        if (const QString point = system.decimalPoint(); !point.isEmpty()) made.decimalSeparator = point.front();
        if (const QString minus = system.negativeSign(); !minus.isEmpty()) made.negativeSign = minus.front();
        return made;
    }();
    return locale;
}

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent) {
    setAcceptDrops(false); // a drop would bypass the rules
}

void CNumericEdit::Refuse() const {
    QApplication::beep();
}

bool CNumericEdit::AcceptsNumberKey(bool decimalKey) const {
    const QString current = text();
    if (current.isEmpty()) return !(decimalKey && decimalPlaces == 0);
    const QChar separator = NumericLocale::Get().decimalSeparator;
    // A typed character replaces the selection, so it lands at the selection's start, wherever the
    // caret stands.
    const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
    // With two places and "1.25" the separator is at 1: a digit at caret 4 is refused, as 4 - 1 -
    // 1 = 2 digits follow already, while one at caret 1 joins the whole part and passes.
    const int separatorAt = current.indexOf(separator);
    if (decimalKey) {
        if (decimalPlaces == 0) return false;
        // One separator: a second only replaces a selection or the separator right after the caret.
        if (separatorAt >= 0 && !hasSelectedText() && caret != separatorAt) return false;
    } else if (separatorAt >= 0 && !hasSelectedText() && caret > separatorAt &&
               current.size() - separatorAt - 1 >= decimalPlaces) {
        return false;
    }
    // Nothing goes in front of the minus sign.
    if (caret == 0 && !hasSelectedText() && current.startsWith(NumericLocale::Get().negativeSign)) return false;
    return true;
}

bool CNumericEdit::AcceptsMinusKey() const {
    if (!allowNegative) return false;
    const QString current = text();
    if (current.isEmpty()) return true;
    if ((hasSelectedText() ? selectionStart() : cursorPosition()) != 0) return false;
    const NumericLocale& locale = NumericLocale::Get();
    // A selection from position 0 takes the old first character with it: in "-12" with "-1"
    // selected, a new minus gives "-2".
    if (current.startsWith(locale.negativeSign) || current.startsWith(locale.decimalSeparator))
        return hasSelectedText();
    return true;
}

void CNumericEdit::keyPressEvent(QKeyEvent* event) {
    // Tested before the Ctrl branch, which would hand Ctrl+V to QLineEdit and its unfiltered
    // paste.
    if (event->matches(QKeySequence::Paste)) {
        PasteNumber(QApplication::clipboard()->text());
        return;
    }
    if (event->modifiers() & Qt::ControlModifier) { // copy, cut, select all and the other control keys
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const QString typed = event->text();
    const NumericLocale& locale = NumericLocale::Get();
    const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
    const bool decimalKey =
        key == Qt::Key_Period || key == Qt::Key_Comma || (!typed.isEmpty() && typed.front() == locale.decimalSeparator);
    if (digit || decimalKey) {
        if (!AcceptsNumberKey(decimalKey)) {
            Refuse();
            return;
        }
        if (decimalKey) {
            insert(QString(locale.decimalSeparator)); // the user's separator, whichever decimal key was pressed
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Minus) {
        if (!AcceptsMinusKey()) {
            Refuse();
            return;
        }
        insert(QString(locale.negativeSign));
        return;
    }
    // Space beeps; other unwanted printable keys fall through to the last test and are dropped
    // silently.
    if (key == Qt::Key_Space) {
        Refuse();
        return;
    }
    // Navigation, editing and function keys pass; any other printable key is swallowed.
    if (typed.isEmpty() || !typed.front().isPrint()) QLineEdit::keyPressEvent(event);
}

void CNumericEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // The menu's Paste goes through the same rules as the key.
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String("edit-paste")) {
            // Without this the line edit's own paste would run as well, past the rules.
            action->disconnect();
            connect(action, &QAction::triggered, this, [this] { PasteNumber(QApplication::clipboard()->text()); });
        }
    menu->exec(event->globalPos());
    // The standard menu belongs to the caller, and exec returns only once it has closed.
    delete menu;
}

// With a "." separator and negatives allowed, "  -12.5kg" starts at 2, stops at the "k" and gives
// "-12.5"; "1,234" gives "1". A sign that is not allowed gives an empty string, which PasteNumber
// refuses.
QString CNumericEdit::GetPasteText(const QString& clipboardText) const {
    const NumericLocale& locale = NumericLocale::Get();
    int i = 0;
    while (i < clipboardText.size() && (clipboardText[i] == QLatin1Char(' ') || clipboardText[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < clipboardText.size() && clipboardText[i] == locale.negativeSign) {
        if (!allowNegative) return QString();
        ++i;
    }
    bool separatorSeen = false;
    for (; i < clipboardText.size(); ++i) {
        const QChar c = clipboardText[i];
        // QChar::isDigit also accepts the digits of other scripts, so the range is held to ASCII.
        if (c.isDigit() && c.unicode() < 128) continue;
        if (c == locale.decimalSeparator && decimalPlaces != 0 && !separatorSeen) {
            separatorSeen = true;
            continue;
        }
        break;
    }
    return clipboardText.mid(start, i - start);
}

bool CNumericEdit::PasteNumber(const QString& clipboardText) {
    const NumericLocale& locale = NumericLocale::Get();
    QString paste = GetPasteText(clipboardText);
    if (paste.isEmpty()) {
        Refuse();
        return false;
    }
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? start + selectedText().size() : start;
    if ((paste.startsWith(locale.negativeSign) && start != 0) ||
        (current.startsWith(locale.negativeSign) && start == end && start == 0)) {
        Refuse();
        return false;
    }
    // What stays once the selection is replaced. If it holds a separator, the paste loses its own
    // and everything after it: "2.7" pasted in front of "1.5" becomes "2" and gives "21.5".
    const QString outside = current.left(start) + current.mid(end);
    if (decimalPlaces != 0 && outside.contains(locale.decimalSeparator) && paste.contains(locale.decimalSeparator))
        paste.truncate(paste.indexOf(locale.decimalSeparator));
    QString result = current.left(start) + paste + current.mid(end);
    const int caret = start + paste.size();
    // Cuts surplus decimals from the joined text: with two places, "345" pasted after "1.2" makes
    // "1.2345", cut to 1 + 1 + 2 = 4 characters, "1.23". The caret, worked out as 6 before the
    // cut, is then held to 4.
    if (const int separatorAt = result.indexOf(locale.decimalSeparator);
        separatorAt >= 0 && result.size() - separatorAt - 1 > decimalPlaces)
        result.truncate(separatorAt + 1 + decimalPlaces);
    setText(result);
    setCursorPosition(std::min(caret, int(result.size())));
    return true;
}
