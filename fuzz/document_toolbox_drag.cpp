// Reads arbitrary bytes as the three payloads a toolbox drag carries onto a label (an item, a symbology, a
// list of database fields). Whatever reads must be whitelisted and bounded, and must write and read back
// unchanged.

#include "app/toolbox/ToolboxDragData.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto item = ToolboxDragData::ReadItem(bytes)) {
        if (!ToolboxDragData::IsDroppableItem(item->id)) std::abort();
        if (item->name.size() > ToolboxDragData::kMaxNameLength) std::abort();
        const auto again = ToolboxDragData::ReadItem(ToolboxDragData::WriteItem(*item));
        if (!again || again->id != item->id || again->name != item->name) std::abort();
    }
    if (const auto code = ToolboxDragData::ReadSymbology(bytes)) {
        if (!ToolboxDragData::IsSymbologyCode(*code)) std::abort();
        if (ToolboxDragData::ReadSymbology(ToolboxDragData::WriteSymbology(*code)) != code) std::abort();
    }
    if (const auto fields = ToolboxDragData::ReadFields(bytes)) {
        if (fields->empty() || int(fields->size()) > ToolboxDragData::kMaxFields) std::abort();
        const auto again = ToolboxDragData::ReadFields(ToolboxDragData::WriteFields(*fields));
        if (!again || again->size() != fields->size()) std::abort();
        for (size_t i = 0; i < fields->size(); ++i)
            if ((*again)[i].connection != (*fields)[i].connection || (*again)[i].table != (*fields)[i].table ||
                (*again)[i].field != (*fields)[i].field)
                std::abort();
    }
    return 0;
}
