#pragma once
// Batch data for the next prints of a label, from XML:
//   <LabelData><Label quantity="2"><Field name="PartNo">A-100</Field></Label></LabelData>
// Each Label is one instance (times its quantity, default 1) in which the named fields take the given
// values. Documents with a DTD or entity references are refused.

#include <QString>

#include <utility>
#include <vector>

class LabelBatchData {
public:
    struct Record {
        int quantity = 1;
        std::vector<std::pair<QString, QString>> fields; // field name, value
        friend bool operator==(const Record&, const Record&) = default;
    };

    static constexpr int kMaxQuantity = 1000000;

    // Replaces the data; false (data unchanged) on a parse error or the wrong structure. An empty text
    // clears the data.
    bool Parse(const QString& xml);
    void Clear() { records_.clear(); }
    bool IsEmpty() const { return records_.empty(); }
    const std::vector<Record>& Records() const { return records_; }
    // The number of label instances, all quantities added.
    qint64 TotalQuantity() const;
    // The value a field takes in a record (case-insensitive name); false when the record does not name it.
    bool FindValue(int record, const QString& field, QString& value) const;

private:
    std::vector<Record> records_;
};
