#pragma once
// The values of one record of a merge file, for the record browser's lists: the file's lines stay in one
// shared list and only the record shown is split into values, so a file of many thousand records costs
// no more widgets than one record has values.

#include <QAbstractListModel>
#include <QStringList>

#include <memory>

class MergeRecordModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit MergeRecordModel(QObject* parent = nullptr);

    void SetLines(std::shared_ptr<const QStringList> lines);
    int GetRecordCount() const { return lines_ ? int(lines_->size()) : 0; }
    // 1-based; a number without a line shows one empty value, as an empty line does.
    void ShowRecord(int number);
    int GetRecord() const { return record_; }
    const QStringList& GetValues() const { return values_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const QStringList> lines_;
    int record_ = 0;
    QStringList values_;
};
