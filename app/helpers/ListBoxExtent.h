#pragma once
// Horizontal extent of a list box: the pixel width of its widest item, so that a caller can size a
// horizontal scroll range to it.

class QListWidget;

// Property of the list under which the extent is kept (an int).
inline constexpr const char* kHorizontalExtentProperty = "horizontalExtent";

// Measures every item's text with the list's font, stores the largest width (-1 for an empty list) in
// the list's kHorizontalExtentProperty and returns it.
int UpdateHorizontalExtent(QListWidget* list);
// The extent last stored by UpdateHorizontalExtent, or -1.
int GetHorizontalExtent(const QListWidget* list);
