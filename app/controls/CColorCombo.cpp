/*
 * Fills a drop-down with colours read from a resource list and carries the choice to and from a
 * dialog. The fixed items are added once in the constructor, and fixedCount_ then marks where they
 * end; one further item at that index takes whatever other colour SelectColor is given. The colour
 * itself lives in the item data, which both selecting and reading back rely on.
 */
#include "app/controls/CColorCombo.h"

#include "framework/core/strings.h"
#include "framework/ui/dialogs/data_exchange.h"
#include "qvd32/objects/CLabelObj.h"

#include <QFile>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr unsigned kStrTransparent = 57353;
constexpr unsigned kStrUserDefined = 57346;
constexpr int kColorItemHeight = 17;
constexpr int kColorSwatchSide = 13;

QIcon ColorSwatch(fw::ColorRef color) {
    // An outlined rectangle of side 13 covers 14 pixels, hence the extra one. The transparent
    // colour gets the outline without a filling.
    QPixmap pixmap(kColorSwatchSide + 1, kColorSwatchSide + 1);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    if (color == CLabelObj::COLOR_TRANSPARENT)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(fw::ToQColor(color));
    painter.drawRect(0, 0, kColorSwatchSide, kColorSwatchSide);
    return QIcon(pixmap);
}

// The integer at the start of text, as the list's reader takes it (leading blanks, a sign, digits).
int LeadingInt(const QByteArray& text) {
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    // Stopping once the value reaches 1000000 keeps long digit runs from overflowing: it can grow
    // to 9999999 at most. Text without digits gives 0.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 1000000)
        value = value * 10 + (text[i++] - '0');
    return int(negative ? -value : value);
}

} // namespace

std::vector<CColorCombo::NamedColor> CColorCombo::ParseColorList(const QByteArray& list) {
    std::vector<NamedColor> colors;
    int entries = 0;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray entry = line.endsWith('\r') ? line.chopped(1) : line;
        if (entry.isEmpty() || entries >= kMaxListColors) break;
        // Counted before the entry is checked, so a malformed one still uses up one of the 16
        // places.
        ++entries;
        const int firstComma = entry.indexOf(',');
        const int secondComma = firstComma < 0 ? -1 : entry.indexOf(',', firstComma + 1);
        // For "255,128,0 Orange" the commas are at 3 and 7 and the space at 9, so the name becomes
        // " Orange". The numbers need no cutting at their end because LeadingInt stops at the
        // first non-digit.
        const int space = secondComma < 0 ? -1 : entry.indexOf(' ', secondComma + 1);
        if (space < 0) continue;
        const auto red = uint8_t(LeadingInt(entry));
        const auto green = uint8_t(LeadingInt(entry.mid(firstComma + 1)));
        const auto blue = uint8_t(LeadingInt(entry.mid(secondComma + 1)));
        colors.push_back({fw::RGB(red, green, blue), QString::fromLatin1(entry.mid(space))});
    }
    return colors;
}

CColorCombo::CColorCombo(int transparent, QWidget* parent) : QComboBox(parent) {
    setIconSize(QSize(kColorSwatchSide + 1, kColorSwatchSide + 1));
    if (transparent) AddColor(fw::Str(kStrTransparent), CLabelObj::COLOR_TRANSPARENT);
    QFile list(QStringLiteral(":/colors/6070.txt"));
    if (list.open(QIODevice::ReadOnly))
        for (const NamedColor& named : ParseColorList(list.readAll()))
            AddColor(named.name, named.color);
    // Must be taken after the list is filled and before a user colour is added, since SelectColor
    // uses it as the index of the "User Defined" item.
    fixedCount_ = count();
    setMinimumHeight(kColorItemHeight);
    setCurrentIndex(-1);
}

void CColorCombo::AddColor(const QString& text, fw::ColorRef color) {
    // Stored as a 64-bit number so that the unsigned 32-bit colour comes back unchanged.
    addItem(ColorSwatch(color), text, QVariant::fromValue<qlonglong>(color));
}

fw::ColorRef CColorCombo::GetSelectedColor() const {
    const int index = currentIndex();
    return index < 0 ? kNoColor : fw::ColorRef(itemData(index).toLongLong());
}

void CColorCombo::SelectColor(fw::ColorRef color) {
    // The search includes the "User Defined" item, so choosing the same unlisted colour again
    // simply selects it.
    for (int i = 0; i < count(); ++i)
        if (fw::ColorRef(itemData(i).toLongLong()) == color) {
            setCurrentIndex(i);
            return;
        }
    if (color == kSelectNothing) {
        setCurrentIndex(-1);
        return;
    }
    // An unchanged count means there is no "User Defined" item yet. With 17 fixed items it is
    // added at index 17, and later colours overwrite its data and swatch there.
    if (count() == fixedCount_) {
        AddColor(fw::Str(kStrUserDefined), color);
    } else {
        setItemData(fixedCount_, QVariant::fromValue<qlonglong>(color));
        setItemIcon(fixedCount_, ColorSwatch(color));
    }
    setCurrentIndex(fixedCount_);
}

void DDX_ColorCombo(fw::DataExchange& dx, int id, fw::ColorRef& color) {
    auto* combo = dynamic_cast<CColorCombo*>(dx.PrepareCtrl(id));
    if (!combo) return;
    if (dx.m_bSaveAndValidate)
        color = combo->GetSelectedColor();
    else
        combo->SelectColor(color == CColorCombo::kNoColor ? CColorCombo::kSelectNothing : color);
}
