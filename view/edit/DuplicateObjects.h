#pragma once
// Duplicate's copying: a grid of rows x columns positions whose top-left is each source object's own, the
// source in the first, every copy turned one rotation step more than the one before.

#include <memory>
#include <vector>

class CLabelObj;
class CQVDLabel;
class TUndoMultiOp;

struct DuplicateGrid {
    int rows = 0;
    int columns = 0;
    int rowSpacing = 0;    // twips
    int columnSpacing = 0; // twips
    float rotation = 0.0f; // degrees added per copy
};

// The most positions (rows x columns) one Duplicate makes of each object.
inline constexpr int kMaxDuplicatePositions = 1000;

// Adds the copies of the objects to the label and appends them to made; the record of their additions
// ("Duplication"), empty when nothing was made.
std::unique_ptr<TUndoMultiOp> DuplicateObjects(const std::vector<CLabelObj*>& objects, CQVDLabel& label,
                                               const DuplicateGrid& grid, std::vector<CLabelObj*>& made);
