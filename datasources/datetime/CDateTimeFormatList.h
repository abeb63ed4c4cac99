#pragma once
// The list of the engine's date and time formats: one line per format, showing its sample, with the
// format code as item data. It remembers the code of the line the user picked.

#include <QListWidget>

class CDateTimeFormatList : public QListWidget {
    Q_OBJECT
public:
    explicit CDateTimeFormatList(QWidget* parent = nullptr);

    int GetCode() const { return code_; }
    // Selects the line of that code; with no such line the list and the remembered code stay as they were.
    void SetCode(int code);

private:
    void TakeSelection(int row);

    int code_ = -1;
};
