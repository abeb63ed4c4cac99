#include "LabelFingerprint.h"

#include "framework/core/archive.h"
#include "qvd32/data/CDataSource.h"
#include "qvd32/label/CQVDLabel.h"
#include "qvd32/objects/CDataObject.h"
#include "qvd32/objects/CGroupedObject.h"

#include <QBuffer>
#include <QCryptographicHash>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

QByteArray Store(const fw::Object* object) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        fw::Archive ar(buffer, fw::Archive::store);
        ar.WriteObject(object);
        ar.Close();
    }
    return bytes;
}

namespace {

std::string Digest(const fw::Object* object) {
    return QCryptographicHash::hash(Store(object), QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

std::string Describe(const CLabelObj& obj, const std::string& indent) {
    std::string line = indent + "object " + std::to_string(obj.GetID()) + " kind " + std::to_string(obj.GetKind()) +
                       " page " + std::to_string(obj.GetPage()) + " cell " + std::to_string(obj.GetLabel().x()) + "," +
                       std::to_string(obj.GetLabel().y()) + " z " + std::to_string(obj.GetZ());
    if (const auto* data = dynamic_cast<const CDataObject*>(&obj))
        line += " source " + std::to_string(data->GetDataSourceId());
    return line + " props " + Digest(&obj);
}

void AddObject(std::vector<std::string>& out, const CLabelObj& obj, const std::string& indent) {
    out.push_back(Describe(obj, indent));
    if (const auto* group = dynamic_cast<const CGroupedObject*>(&obj)) {
        for (const CLabelObj* member : group->GetObjects())
            AddObject(out, *member, indent + "  ");
    }
}

} // namespace

std::vector<std::string> Fingerprint(CQVDLabel& label) {
    std::vector<std::string> out;
    std::map<int, const CLabelObj*> objects;
    for (const CLabelObj* obj : label.GetAllLabelObjs())
        objects[obj->GetID()] = obj;
    for (const auto& [id, obj] : objects)
        AddObject(out, *obj, "");
    for (const CDataSource* source : label.GetAllDataSources()) {
        out.push_back("source " + std::to_string(source->GetID()) + " kind " + std::to_string(source->GetKind()) +
                      " name " + source->GetName().toStdString() + " data " + source->GetData().toStdString() +
                      " props " + Digest(source));
    }
    const int current = label.GetCurPage();
    out.push_back("pages " + std::to_string(label.GetNumPages()) + " current " + std::to_string(current));
    for (int page = 0; page < label.GetNumPages(); ++page) {
        label.SetCurPage(page);
        out.push_back("page " + std::to_string(page) + " markup " + label.GetMarkupData().toHex().toStdString());
    }
    label.SetCurPage(current);
    out.push_back("layout " + Digest(&label.GetLayout()));
    return out;
}

} // namespace testsupport
