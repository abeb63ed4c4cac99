// Reads arbitrary bytes as the XML batch data of Set XML Data: as UTF-8 text, or as UTF-16 when the first byte
// is odd (the file reader's other encoding). Data that parses must hold quantities in range, and a record's
// fields must be found by their names.

#include "qvd32/label/LabelBatchData.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool utf16 = (data[0] & 1) != 0;
    const char* text = reinterpret_cast<const char*>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    const QString xml = utf16 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length / 2)
                              : QString::fromUtf8(text, length);
    LabelBatchData batch;
    if (!batch.Parse(xml)) return 0;
    qint64 total = 0;
    for (int i = 0; i < int(batch.Records().size()); ++i) {
        const LabelBatchData::Record& record = batch.Records()[size_t(i)];
        if (record.quantity < 1 || record.quantity > LabelBatchData::kMaxQuantity) std::abort();
        total += record.quantity;
        for (const auto& [name, value] : record.fields) {
            QString found;
            if (!batch.FindValue(i, name, found)) std::abort();
        }
    }
    if (total != batch.TotalQuantity()) std::abort();
    return 0;
}
