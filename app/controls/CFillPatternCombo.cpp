/*
 * Offers fill patterns as items whose data is the pattern's number, and keeps the current number
 * in pattern_ beside the selection. SetPattern and the user's pick both update that byte, and the
 * dialog exchange reads the byte rather than the selected item, which is how a value without an
 * item survives a round trip.
 */
#include "app/controls/CFillPatternCombo.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr unsigned kStrSolid = 57403;
constexpr unsigned kStrHollow = 57404;
constexpr QSize kPatternSwatchSize(64, 13);

QIcon PatternSwatch(Qt::BrushStyle style) {
    QPixmap pixmap(kPatternSwatchSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(QBrush(Qt::black, style));
    // The outline adds a pixel to width and height, so one is taken off to keep it inside the
    // pixmap.
    painter.drawRect(0, 0, kPatternSwatchSize.width() - 1, kPatternSwatchSize.height() - 1);
    return QIcon(pixmap);
}

} // namespace

CFillPatternCombo::CFillPatternCombo(QWidget* parent) : QComboBox(parent) {
    setIconSize(kPatternSwatchSize);
    // Horizontal, vertical, forward diagonal, backward diagonal, cross and diagonal cross hatches.
    const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                      Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // The position in hatches is the pattern number, so reordering the array would change what
    // existing numbers mean.
    for (int i = 0; i < 6; ++i)
        addItem(PatternSwatch(hatches[i]), QString(), i);
    addItem(fw::Str(kStrSolid), int(kSolid));
    addItem(fw::Str(kStrHollow), int(kHollow));
    setCurrentIndex(-1);
    // Connected first, so the pattern is kept before a dialog hears of the pick.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index >= 0) pattern_ = uint8_t(itemData(index).toInt());
    });
}

void CFillPatternCombo::SetPattern(uint8_t pattern) {
    pattern_ = pattern;
    // For 0xFF findData returns -1, which clears the selection while pattern_ keeps 0xFF. The
    // handler above does not run, as activated is sent for the user's picks alone.
    setCurrentIndex(findData(int(pattern)));
}

void DDX_FillPatternCombo(fw::DataExchange& dx, int id, uint8_t& pattern) {
    auto* combo = dynamic_cast<CFillPatternCombo*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (dx.m_bSaveAndValidate)
        pattern = combo->GetPattern();
    else
        combo->SetPattern(pattern);
}
