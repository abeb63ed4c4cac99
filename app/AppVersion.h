#pragma once
// Version of the program and its files, fixed at build time (Linux files carry no version resource).

namespace quorvi {
inline constexpr int kVersionMajor = 7;
inline constexpr int kVersionMinor = 1;
inline constexpr int kVersionBuild = 0;
inline constexpr int kVersionRevision = 7;
} // namespace quorvi
