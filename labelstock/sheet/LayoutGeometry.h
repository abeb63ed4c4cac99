#pragma once
// The arithmetic of a page of labels that the layout page and the label wizard share: even spacing, centring
// for dot-matrix stock, and the checks a layout passes before the preview or the label takes it.

class CLabelLayout;

namespace labelstock {

// Repeats that spread the labels evenly inside the margins; false (layout unchanged) when the labels are wider
// or taller than the page.
bool AutoSeparate(CLabelLayout& layout);

// 0 when the layout can be shown and applied; otherwise the string id of what is wrong: a page or label
// without a positive size, no labels across or down, repeats that are not positive, or labels that do not fit
// on the page.
unsigned LayoutProblem(const CLabelLayout& layout);

inline constexpr unsigned kStrPositiveCount = 386;
inline constexpr unsigned kStrSizesMustBePositive = 90500;
inline constexpr unsigned kStrLabelsDoNotFit = 90501;
inline constexpr unsigned kStrRepeatsMustBePositive = 90502;

} // namespace labelstock
