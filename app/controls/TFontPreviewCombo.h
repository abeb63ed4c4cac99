#pragma once
// The Formatting Bar's font-name combo: every installed family, each drawn in its own face in the
// drop-down list (CControlComboBoxCustomDrawList). A face that is not installed is shown as "?" + name.

#include <QComboBox>
#include <QFont>
#include <QListView>
#include <QStringList>
#include <QStyledItemDelegate>
#include <vector>

struct FontDescriptor {
    QString faceName;
    bool trueType = false; // a scalable outline font
};

// The drop-down list: owner-drawn items with a small glyph and the face name in a 10-point font of it.
class CControlComboBoxCustomDrawList : public QListView {
public:
    explicit CControlComboBoxCustomDrawList(QWidget* parent = nullptr);
};

class TFontPreviewCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TFontPreviewCombo(QWidget* parent = nullptr);

    // The faces the combo lists, sorted: the font database's families by the names users know (no foundry
    // suffix, each once), and Arial, Courier New and Times New Roman where their stand-ins are installed.
    static QStringList FaceNames();
    // Refills with FaceNames; selects item 0.
    void FillFonts();
    // Empty: no selection, empty text, -1. An installed face is selected; any other face is selected as
    // "?" + face, added once. Returns the index selected.
    int SelectFace(const QString& face);
    const FontDescriptor* Descriptor(int index) const;

    static QString MissingFaceText(const QString& face) { return QStringLiteral("?") + face; }

private:
    std::vector<FontDescriptor> fonts_;
};

// Draws one font item (list and edit part).
class FontItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
