#pragma once
// A drop-down of the named colours with a swatch per item, optionally led by "Transparent". A colour that is
// not in the list goes into one "User Defined" item at the end, which the next such colour reuses. Item data
// is the colour (COLORREF).

#include "framework/core/gdi.h"

#include <QByteArray>
#include <QComboBox>
#include <QString>

#include <vector>

class CColorCombo : public QComboBox {
    Q_OBJECT
public:
    // The colour that selects nothing (a mixed colour on a page).
    static constexpr fw::ColorRef kSelectNothing = 142;
    static constexpr fw::ColorRef kNoColor = 0xFFFFFFFFu;
    static constexpr int kMaxListColors = 16;

    struct NamedColor {
        fw::ColorRef color;
        QString name; // with the leading space of the list's text
    };
    // The first 16 entries of a colour list ("R,G,B Name" a line; an empty line ends it). An entry with fewer
    // than two commas, or no space after the second, adds nothing.
    static std::vector<NamedColor> ParseColorList(const QByteArray& list);

    explicit CColorCombo(int transparent = 0, QWidget* parent = nullptr);

    // The selected item's colour, or kNoColor when nothing is selected.
    fw::ColorRef GetSelectedColor() const;
    // Selects the colour's item; kSelectNothing clears the selection; another colour becomes "User Defined".
    void SelectColor(fw::ColorRef color);
    int FixedItemCount() const { return fixedCount_; }

private:
    void AddColor(const QString& text, fw::ColorRef color);
    int fixedCount_ = 0;
};

namespace fw {
class DataExchange;
}
// Loading: kNoColor (mixed) selects nothing, another colour is selected. Saving: the selected colour, or
// kNoColor while nothing is selected.
void DDX_ColorCombo(fw::DataExchange& dx, int id, fw::ColorRef& color);
