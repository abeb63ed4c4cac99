#pragma once
// Labels for the selection and property-sheet tests: objects made with the engine's factory, and a
// capture of everything a label stores (every object with its id, z order, page, cell and settings, every
// data source, the page count), so a test can tell that a label is exactly as it was.

#include "LabelFingerprint.h"

#include "app/helpers/Units.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CObjectFactory.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CBarCode.h"
#include "qvd32/objects/CLabelObj.h"
#include "qvd32/objects/CLine.h"

#include <QByteArray>
#include <QPoint>
#include <QString>

#include <map>
#include <memory>
#include <ostream>

namespace testsupport {

struct LabelState {
    std::map<int, QByteArray> objects; // top-level objects (groups with their members) by id
    std::map<int, QByteArray> sources;
    int pages = 0;
    friend bool operator==(const LabelState&, const LabelState&) = default;
};

inline LabelState Capture(const CQVDLabel& label) {
    LabelState state;
    for (const CLabelObj* object : label.GetAllLabelObjs())
        state.objects[object->GetID()] = Store(object);
    for (const CDataSource* source : label.GetAllDataSources())
        state.sources[source->GetID()] = Store(source);
    state.pages = label.GetNumPages();
    return state;
}

inline std::ostream& operator<<(std::ostream& out, const LabelState& state) {
    out << state.objects.size() << " objects (";
    for (const auto& [id, bytes] : state.objects)
        out << id << ' ';
    out << "), " << state.sources.size() << " sources (";
    for (const auto& [id, bytes] : state.sources)
        out << id << ' ';
    return out << "), " << state.pages << " pages";
}

// Object kinds of a family and a symbology or shape kind.
constexpr quint16 BarCode(int symbology) {
    return quint16(kKindBarCode + symbology);
}
constexpr quint16 Shape(int shapeKind) {
    return quint16(kKindShape + shapeKind);
}

template <class T = CLabelObj> T* Add(CQVDLabel& label, quint16 kind, std::unique_ptr<CDataSource> source = nullptr) {
    std::unique_ptr<CLabelObj> object = CObjectFactory::CreateLabelObj(kind);
    auto* raw = dynamic_cast<T*>(object.get());
    if (source)
        label.AddObject(std::move(object), std::move(source));
    else
        label.AddObject(std::move(object), -1);
    return raw;
}

// A box of a shape kind, its top-left corner at (left, top) in label twips (y up).
inline CLabelObj* AddShape(CQVDLabel& label, quint8 shapeKind, int left, int top, int width, int height) {
    CLabelObj* shape = Add(label, quint16(kKindShape | shapeKind));
    shape->SetRect(TwRect{left, top, left + width, top - height});
    return shape;
}

inline CLine* AddLine(CQVDLabel& label, QPoint from, QPoint to) {
    auto* line = Add<CLine>(label, Shape(kShapeLine));
    line->SetEndPoints(from, to);
    return line;
}

inline std::unique_ptr<CDataSource> Constant(const QString& text) {
    std::unique_ptr<CDataSource> source = CObjectFactory::CreateDataSource(kSourceConstant);
    source->SetData(text);
    return source;
}

// A text (or bar code of a symbology) with a constant source, placed at (x, y).
inline CLabelObj* AddData(CQVDLabel& label, quint16 kind, const QString& text, int x, int y) {
    CLabelObj* object = Add(label, kind, Constant(text));
    object->SetPosition(x, y);
    return object;
}

// Twips and pixels map 15:1 (96 dots per inch) in every test.
inline void UseScreenResolution() {
    SetMappingDC(96, 96);
}

} // namespace testsupport
