/*
 * Keeps hot spots and finished cursors by resource id in one cache shared by both functions.
 * Loading looks there first, then builds the cursor from its image and stores it; a mutex held
 * through each call guards both tables.
 */
#include "framework/ui/resources_cursors.h"

#include <QHash>
#include <QMutex>
#include <QPixmap>

namespace fw {

namespace {

struct CursorCache {
    QMutex mutex;
    QHash<unsigned, QPoint> hotSpots;
    QHash<unsigned, QCursor> loaded;
};

CursorCache& Cache() {
    static CursorCache cache;
    return cache;
}

} // namespace

void RegisterCursorHotSpots(std::initializer_list<CursorHotSpot> table) {
    CursorCache& cache = Cache();
    QMutexLocker lock(&cache.mutex);
    for (const CursorHotSpot& entry : table) {
        cache.hotSpots.insert(entry.id, entry.hotSpot);
        cache.loaded.remove(entry.id); // a cursor built with the old hot spot must not be handed out
    }
}

std::optional<QCursor> LoadAppCursor(unsigned id) {
    CursorCache& cache = Cache();
    QMutexLocker lock(&cache.mutex);
    if (auto it = cache.loaded.constFind(id); it != cache.loaded.cend()) return *it;

    const QPixmap image(QStringLiteral(":/cursors/%1.png").arg(id));
    // A miss is not remembered, so a later call looks for the image again.
    if (image.isNull()) return std::nullopt;
    const QPoint hotSpot = cache.hotSpots.value(id, QPoint(-1, -1)); // (-1, -1): Qt takes the centre
    const QCursor cursor(image, hotSpot.x(), hotSpot.y());
    cache.loaded.insert(id, cursor);
    return cursor;
}

} // namespace fw
