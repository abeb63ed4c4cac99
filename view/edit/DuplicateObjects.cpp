/*
 * Copies each source object over a grid of positions, column by column, and adds the copies to the
 * label. Positions are worked out on the page and converted back to a label cell and a place in
 * it, so a copy can belong to another cell than its source. Each added copy gets an undo entry in
 * the returned record and a pointer in made, which must not be the same vector as objects.
 */
#include "view/edit/DuplicateObjects.h"

#include "framework/core/strings.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "view/edit/EditStringIds.h"
#include "view/undo/TUndoAdd.h"
#include "view/undo/TUndoMultiOp.h"

std::unique_ptr<TUndoMultiOp> DuplicateObjects(const std::vector<CLabelObj*>& objects, CQVDLabel& label,
                                               const DuplicateGrid& grid, std::vector<CLabelObj*>& made) {
    const QString step = fw::Str(kIdsDuplicationStep);
    auto record = std::make_unique<TUndoMultiOp>(step);
    if (grid.rows <= 0 || grid.columns <= 0) return record;
    const CLabelLayout& layout = label.GetLayout();
    const QPoint raw = layout.GetRawPosition();
    for (const CLabelObj* source : objects) {
        float turn = source->GetRotation();
        QPoint page = source->GetPosition();
        layout.GetObjScrCoord(source->GetLabel(), page);
        const QPoint offset = page - raw;
        for (int column = 0; column < grid.columns; ++column) {
            const int x = offset.x() + column * grid.columnSpacing;
            // The source itself takes the first row of the first column; y grows upward, so rows go down.
            int y = column == 0 ? offset.y() - grid.rowSpacing : offset.y();
            // With 3 rows and 2 columns the first column makes 2 copies and the second 3, five in
            // all beside the source.
            const int copies = column == 0 ? grid.rows - 1 : grid.rows;
            for (int row = 0; row < copies; ++row, y -= grid.rowSpacing) {
                std::unique_ptr<CLabelObj> copy = CObjectFactory::DuplicateLabelObj(source, &label);
                if (!copy) continue;
                QPoint cell;
                QPoint position;
                layout.GetObjLabelCoord(QPoint(raw.x() + x, raw.y() + y), cell, position, false);
                copy->SetLabel(cell);
                copy->SetPosition(position.x(), position.y(), false);
                // The turn runs on across columns and starts afresh for each source: a step of 10
                // from 0 gives 10, 20, 30 and so on.
                turn += grid.rotation;
                copy->SetRotation(turn, false);
                // Taken before the move below empties copy.
                CLabelObj* placed = copy.get();
                const auto* data = dynamic_cast<const CDataObject*>(placed);
                const int id = label.AddObject(std::move(copy), data ? data->GetDataSourceId() : -1);
                record->Add(std::make_unique<TUndoAdd>(id, step));
                made.push_back(placed);
            }
        }
    }
    return record;
}
