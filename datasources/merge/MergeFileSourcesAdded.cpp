/*
 * Removes the recorded sources by id, in the order they were stored.
 */
#include "datasources/merge/MergeFileSourcesAdded.h"

#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"

void MergeFileSourcesAdded::Undo(CQVDLabel& label) {
    for (const int id : sourceIds_)
        label.RemoveDataSource(id);
}
