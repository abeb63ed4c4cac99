#pragma once
// An edit box for numbers: it lets through digits, one decimal separator (unless decimalPlaces is 0) with at
// most decimalPlaces digits after it, a leading minus sign when allowNegative is set, and the navigation
// and clipboard keys; anything else is refused (with a beep where a number key came at the wrong place).
// Pastes keep the leading number of the clipboard's text and obey the same rules.

#include <QChar>
#include <QLineEdit>

#include <cstdint>

// The user's decimal separator and minus sign, read once.
struct NumericLocale {
    QChar decimalSeparator = QLatin1Char('.');
    QChar negativeSign = QLatin1Char('-');
    static const NumericLocale& Get();
};

class CNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    uint8_t allowNegative = 0;
    uint16_t decimalPlaces = 6; // 0: whole numbers only

    // The accepted start of text (blanks skipped, an allowed sign, digits, one separator when decimals are
    // allowed), as a paste would take it.
    QString GetPasteText(const QString& clipboardText) const;
    // Pastes the clipboard's number over the selection; false (with a beep) when it is refused.
    bool PasteNumber(const QString& clipboardText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Whether a key of the number group (digit or decimal key) may go in at the caret.
    bool AcceptsNumberKey(bool decimalKey) const;
    bool AcceptsMinusKey() const;
    void Refuse() const;
};
