/*
 * Chooses the mouse cursor for a tool command id. GetToolCursor passes the current tool to
 * GetToolCursorFor, which maps the id to a cursor resource, makes sure the hot spots are
 * registered and then loads the image. A new tool with its own image needs both a case in the
 * switch and an entry in the hot spot list.
 */
#include "app/frame/ToolCursors.h"

#include "app/AppAccessors.h"
#include "app/frame/ToolIds.h"
#include "framework/ui/resources_cursors.h"

#include <mutex>

namespace {

// Hot spots of the tool cursor images: the creation tools point with the centre of their cross-hair.
void RegisterToolCursorHotSpots() {
    // Makes the registration run once however many cursors are requested, even from several
    // threads.
    static std::once_flag once;
    std::call_once(once, [] {
        const QPoint crossHair(8, 8);
        fw::RegisterCursorHotSpots({
            {IDC_TOOL_ZOOM, QPoint(11, 11)},     // centre of the lens
            {IDC_TOOL_ROTATION, QPoint(16, 16)}, // centre of the turn
            {IDC_TOOL_BARCODE, crossHair},
            {IDC_TOOL_TEXT, crossHair},
            {IDC_TOOL_RICHTEXT, crossHair},
            {IDC_TOOL_RECTANGLE, crossHair},
            {IDC_TOOL_ROUNDRECT, crossHair},
            {IDC_TOOL_ELLIPSE, crossHair},
            {IDC_TOOL_LINE, crossHair},
            {IDC_TOOL_PICTURE, crossHair},
            {IDC_TOOL_CROP, QPoint(7, 7)},     // corner of the upper crop mark
            {IDC_TOOL_COMMENT, QPoint(2, 29)}, // tip of the bubble's tail
            {IDC_TOOL_PEN, QPoint(1, 30)},     // nib
        });
    });
}

} // namespace

std::optional<QCursor> GetToolCursorFor(int toolId) {
    unsigned cursorId = 0;
    switch (toolId) {
    case ID_TOOL_POINTER:
        // The pointer uses the system arrow, so it needs neither a resource nor the hot spot
        // table.
        return QCursor(Qt::ArrowCursor);
    case ID_TOOL_ZOOM:
        cursorId = IDC_TOOL_ZOOM;
        break;
    case ID_TOOL_BARCODE:
        cursorId = IDC_TOOL_BARCODE;
        break;
    case ID_TOOL_ROTATION:
        cursorId = IDC_TOOL_ROTATION;
        break;
    case ID_TOOL_TEXT:
        cursorId = IDC_TOOL_TEXT;
        break;
    case ID_TOOL_RICHTEXT:
        cursorId = IDC_TOOL_RICHTEXT;
        break;
    case ID_TOOL_RECTANGLE:
        cursorId = IDC_TOOL_RECTANGLE;
        break;
    case ID_TOOL_ROUNDRECT:
        cursorId = IDC_TOOL_ROUNDRECT;
        break;
    case ID_TOOL_ELLIPSE:
        cursorId = IDC_TOOL_ELLIPSE;
        break;
    case ID_TOOL_LINE:
        cursorId = IDC_TOOL_LINE;
        break;
    case ID_TOOL_PICTURE:
        cursorId = IDC_TOOL_PICTURE;
        break;
    case ID_TOOL_CROP:
        cursorId = IDC_TOOL_CROP;
        break;
    case ID_TOOL_COMMENT:
        cursorId = IDC_TOOL_COMMENT;
        break;
    case ID_TOOL_PEN:
        cursorId = IDC_TOOL_PEN;
        break;
    default:
        // An empty result lets the caller tell an unknown tool from the pointer, which has a real
        // cursor. It also means that cursorId is never still 0 at the load below.
        return std::nullopt;
    }
    // Comes before the load, so that the hot spots are known by the time the first cursor image is
    // requested.
    RegisterToolCursorHotSpots();
    return fw::LoadAppCursor(cursorId);
}

std::optional<QCursor> GetToolCursor() {
    return GetToolCursorFor(GetCurrentTool());
}
