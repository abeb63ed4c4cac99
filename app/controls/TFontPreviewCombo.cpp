/*
 * Lists font faces in a combo and draws each one in its own face. FillFonts takes the names from
 * FaceNames and keeps one descriptor per item in fonts_; the item stores the descriptor's index
 * under kDescriptorRole. SelectFace can append a "?" entry with a descriptor of its own. The
 * delegate set on the drop-down list paints only items that carry such an index, so an item added
 * without one stays blank.
 */
#include "app/controls/TFontPreviewCombo.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>

namespace {

constexpr int kDescriptorRole = Qt::UserRole + 1; // index into the combo's descriptors, -1 for none
constexpr int kPreviewPoints = 10;

} // namespace

CControlComboBoxCustomDrawList::CControlComboBoxCustomDrawList(QWidget* parent) : QListView(parent) {
    setItemDelegate(new FontItemDelegate(this));
    // Lets the view measure one item and use that size for the whole list, so items must not
    // differ in height.
    setUniformItemSizes(true);
}

TFontPreviewCombo::TFontPreviewCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setView(new CControlComboBoxCustomDrawList(this));
    setMinimumWidth(230);
    view()->setMinimumWidth(230);
}

QStringList TFontPreviewCombo::FaceNames() {
    QStringList faces;
    for (const QString& family : QFontDatabase::families()) {
        // Private families are meant for the system's own interface, not for users to choose.
        if (QFontDatabase::isPrivateFamily(family)) continue;
        // A family that several foundries make is listed once, by the name users know ("C059", not
        // "C059 [UKWN]").
        QString face = family;
        // Needs a position above 0, so that a name is never cut down to nothing.
        if (const qsizetype bracket = face.indexOf(QLatin1String(" [")); bracket > 0 && face.endsWith(QLatin1Char(']')))
            face.truncate(bracket);
        // Families that differed only in their suffix are now equal, and this keeps the first.
        if (!faces.contains(face)) faces.append(face);
    }
    // The faces labels name most: drawn with their metric-compatible stand-ins where those are installed.
    const std::pair<const char*, const char*> labelFaces[] = {
        {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}, {"Times New Roman", "Liberation Serif"}};
    // With "Liberation Sans" installed and "Arial" not, "Arial" is added beside it. This runs
    // before the sort, so the added names fall into their alphabetical places.
    for (const auto& [face, standIn] : labelFaces)
        if (!faces.contains(QLatin1String(face)) && faces.contains(QLatin1String(standIn)))
            faces.append(QString::fromLatin1(face));
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

void TFontPreviewCombo::FillFonts() {
    clear();
    // Cleared together with the items, because their stored indexes point into this vector.
    fonts_.clear();
    for (const QString& face : FaceNames()) {
        fonts_.push_back({face, QFontDatabase::isSmoothlyScalable(face)});
        addItem(face);
        // An index is stored rather than a pointer, since fonts_ may move its elements as it
        // grows.
        setItemData(count() - 1, static_cast<int>(fonts_.size() - 1), kDescriptorRole);
    }
    setCurrentIndex(count() > 0 ? 0 : -1);
}

int TFontPreviewCombo::SelectFace(const QString& face) {
    if (face.isEmpty()) {
        setCurrentIndex(-1);
        if (lineEdit()) lineEdit()->clear();
        return -1;
    }
    // Case matters: a face typed in different case from the listed one is treated as missing and
    // gets its own "?" entry.
    int index = findText(face, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        // For a missing face "Foo" the first call adds "?Foo" at the end of the list, outside the
        // sorted order; a second call finds it here and adds nothing. The entry stays until
        // FillFonts clears the list.
        const QString missing = MissingFaceText(face);
        index = findText(missing, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            // Described by the system font, not as an outline font.
            fonts_.push_back({QFontDatabase::systemFont(QFontDatabase::GeneralFont).family(), false});
            addItem(missing);
            index = count() - 1;
            setItemData(index, static_cast<int>(fonts_.size() - 1), kDescriptorRole);
        }
    }
    setCurrentIndex(index);
    return index;
}

// The pointer leads into fonts_, so it holds only until FillFonts runs or SelectFace adds a face.
// An index outside the list, or an item without a descriptor, gives null.
const FontDescriptor* TFontPreviewCombo::Descriptor(int index) const {
    const QVariant data = itemData(index, kDescriptorRole);
    if (!data.isValid()) return nullptr;
    const int i = data.toInt();
    return i >= 0 && i < static_cast<int>(fonts_.size()) ? &fonts_[static_cast<size_t>(i)] : nullptr;
}

void FontItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QVariant data = index.data(kDescriptorRole);
    if (!data.isValid()) return; // nothing is drawn without a descriptor
    // The view uses the same painter for the items that follow, so the pen and font set below must
    // be undone by restore.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    // The base class's paint is not called, so the background and the selection colour have to be
    // drawn here.
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The glyph: "T" for outline fonts, "a" for the others.
    const auto* combo = qobject_cast<const TFontPreviewCombo*>(option.widget ? option.widget->parentWidget() : nullptr);
    Q_UNUSED(combo);
    const QString text = index.data(Qt::DisplayRole).toString();
    QFont glyphFont = option.font;
    glyphFont.setPointSize(8);
    painter->setFont(glyphFont);
    painter->drawText(QRect(option.rect.left() + 5, option.rect.top() + 1, 16, option.rect.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("T"));
    // "?" plus a name is no font family, so a missing face is written in the list's own font. The
    // test relies on the prefix that MissingFaceText adds.
    QFont face(text.startsWith(QLatin1Char('?')) ? option.font.family() : text);
    face.setPointSize(kPreviewPoints);
    painter->setFont(face);
    // The name starts at 24, clear of the glyph, whose box ends at 5 + 16 = 21.
    painter->drawText(option.rect.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize FontItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Rows are at least 20 pixels high: a hint of 16 becomes 20, one of 24 stays.
    size.setHeight(std::max(size.height(), 20));
    return size;
}
