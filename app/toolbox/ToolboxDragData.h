#pragma once
// What a drag out of the toolbox carries: a key, never a pointer. A toolbox item is its command id (and a
// custom object's name), a symbology its tree code (variant << 16 | symbology), a data-source drop the
// connection, table and field names. The view takes these only from this program's own toolbox (the mime
// data is the toolbox's own object); the readers still treat the bytes as outside input: bounded,
// whitelisted, and a damaged payload gives nothing.

#include <QByteArray>
#include <QMimeData>
#include <QString>

#include <optional>
#include <vector>

class ToolboxDragData {
public:
    static const QString kItemMimeType;
    static const QString kSymbologyMimeType;
    static const QString kFieldsMimeType;
    // Longest payload read; a longer one is refused before it is parsed.
    static constexpr qsizetype kMaxBytes = 64 * 1024;
    static constexpr int kMaxNameLength = 255;
    static constexpr int kMaxFields = 1000;
    // The custom-object item.
    static constexpr int kComponentItemId = 39043;

    struct Item {
        int id = 0;
        QString name; // the custom object's name (item 39043 only)
    };
    struct Field {
        QString connection;
        QString table;
        QString field;
    };

    static QByteArray WriteItem(const Item& item);
    static std::optional<Item> ReadItem(const QByteArray& bytes);
    static QByteArray WriteSymbology(int code);
    static std::optional<int> ReadSymbology(const QByteArray& bytes);
    static QByteArray WriteFields(const std::vector<Field>& fields);
    static std::optional<std::vector<Field>> ReadFields(const QByteArray& bytes);

    // The item ids a drop accepts: the default objects and the custom object.
    static bool IsDroppableItem(int id);
    // The codes of the symbology tree's leaves.
    static bool IsSymbologyCode(int code);
};

// The mime data the toolbox's own drags carry; the view recognises a drag of this program's toolbox by it.
class ToolboxMimeData : public QMimeData {
    Q_OBJECT
};
