#pragma once
// Cursors of the program's resources, addressed by numeric id like its other resources. The image of
// cursor <id> is the Qt resource ":/cursors/<id>.png"; PNG carries no hot spot, so the owner of the
// images registers each cursor's hot spot here before the cursor is first loaded.

#include <QCursor>
#include <QPoint>

#include <initializer_list>
#include <optional>

namespace fw {

struct CursorHotSpot {
    unsigned id = 0;
    QPoint hotSpot;
};

// Registers (or replaces) hot spots. A cursor loaded without a registered hot spot gets its centre.
void RegisterCursorHotSpots(std::initializer_list<CursorHotSpot> table);

// The cursor with that resource id, or nullopt when the program has no such cursor image.
std::optional<QCursor> LoadAppCursor(unsigned id);

} // namespace fw
