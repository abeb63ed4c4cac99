#pragma once
// Command ids of the toolbox tools. They double as the string ids of the tools' menu texts, and the
// current tool is kept as one of these ids.

inline constexpr int ID_TOOL_ZOOM = 32816;
inline constexpr int ID_TOOL_POINTER = 32817;
inline constexpr int ID_TOOL_BARCODE = 32820;
inline constexpr int ID_TOOL_ROTATION = 32821;
inline constexpr int ID_TOOL_TEXT = 32822;
inline constexpr int ID_TOOL_RICHTEXT = 32823;
inline constexpr int ID_TOOL_RECTANGLE = 32824;
inline constexpr int ID_TOOL_ROUNDRECT = 32825;
inline constexpr int ID_TOOL_ELLIPSE = 32826;
inline constexpr int ID_TOOL_LINE = 32827;
inline constexpr int ID_TOOL_PICTURE = 38839;
inline constexpr int ID_TOOL_CROP = 38994;
inline constexpr int ID_TOOL_COMMENT = 39016; // markup comment
inline constexpr int ID_TOOL_PEN = 39017;     // markup pen

// The tools with which a click selects objects.
inline bool IsSelectingTool(int tool) {
    return tool == ID_TOOL_POINTER || tool == ID_TOOL_CROP || tool == ID_TOOL_ROTATION;
}
