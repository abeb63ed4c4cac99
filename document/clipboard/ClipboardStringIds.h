#pragma once
// String ids of the clipboard of label objects.

inline constexpr unsigned kIdpCopySecondaryBarCode = 41600;
inline constexpr unsigned kIdpClipboardDataDamaged = 41601;
