#pragma once
// The mouse cursor that the label view shows for the current tool.

#include <QCursor>

#include <optional>

// Cursor resource ids of the tools (resources/cursors/<id>.png).
inline constexpr unsigned IDC_TOOL_ZOOM = 152;
inline constexpr unsigned IDC_TOOL_ROTATION = 104;
inline constexpr unsigned IDC_TOOL_BARCODE = 155;
inline constexpr unsigned IDC_TOOL_TEXT = 156;
inline constexpr unsigned IDC_TOOL_RICHTEXT = 157;
inline constexpr unsigned IDC_TOOL_RECTANGLE = 158;
inline constexpr unsigned IDC_TOOL_ROUNDRECT = 159;
inline constexpr unsigned IDC_TOOL_ELLIPSE = 160;
inline constexpr unsigned IDC_TOOL_LINE = 161;
inline constexpr unsigned IDC_TOOL_PICTURE = 167;
inline constexpr unsigned IDC_TOOL_CROP = 262;
inline constexpr unsigned IDC_TOOL_COMMENT = 278;
inline constexpr unsigned IDC_TOOL_PEN = 279;

// The cursor of the main frame's current tool; nullopt for a tool without a cursor of its own.
std::optional<QCursor> GetToolCursor();
// The same for a given tool command id.
std::optional<QCursor> GetToolCursorFor(int toolId);
