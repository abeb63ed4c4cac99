#pragma once
// The density format of the Dimensions page: dots per narrow bar, thousandths of an inch, characters per
// inch, percentage or approximate width. It keeps the format code beside its selection (0xFF while the
// bar codes differ), and a code no item carries keeps the previous selection.

#include <QComboBox>

class CDensityFormatCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CDensityFormatCombo(QWidget* parent = nullptr);

    int GetFormat() const { return value_; }
    void SetFormat(int format);

private:
    int value_ = 0;
};
