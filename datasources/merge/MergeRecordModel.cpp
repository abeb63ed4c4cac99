/*
 * Keeps all lines but splits just the current one into the values served as rows. Each change
 * resets the model, so attached views lose their selection and the caller has to restore it.
 */
#include "datasources/merge/MergeRecordModel.h"

#include "qvd32/data/MergeFile.h"

MergeRecordModel::MergeRecordModel(QObject* parent) : QAbstractListModel(parent) {}

void MergeRecordModel::SetLines(std::shared_ptr<const QStringList> lines) {
    lines_ = std::move(lines);
    // The old values came from the former lines, so the same record number is split again.
    ShowRecord(record_);
}

void MergeRecordModel::ShowRecord(int number) {
    beginResetModel();
    record_ = number;
    const bool known = lines_ && number >= 1 && number <= lines_->size();
    values_ = MergeFile::SplitLine(known ? lines_->at(number - 1) : QString());
    endResetModel();
}

int MergeRecordModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(values_.size());
}

QVariant MergeRecordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= values_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return values_.at(index.row());
    return {};
}
