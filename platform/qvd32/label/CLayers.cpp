/*
 * Keeps the layers in one vector whose order is the layer order and finds a layer by its id
 * through IndexOf, so an id stays valid when rows move. Repair puts the two fixed layers in place,
 * both for a new list and after a read. Code that may lose layers changes the vector first and
 * tells the owner afterwards, because the owner tests its objects against the new list.
 */
#include "qvd32/label/CLayers.h"

#include "framework/core/archive.h"
#include "qvd32/label/LabelStream.h"

#include <algorithm>
#include <set>

FW_IMPLEMENT_SERIAL(CLayers, fw::Object, LabelStream::kSchema)

CLayers::CLayers() {
    Repair();
}

CLayers::CLayers(const CLayers& other) : fw::Object(other), layers_(other.layers_) {}

CLayers& CLayers::operator=(const CLayers& other) {
    if (this == &other) return *this;
    layers_ = other.layers_;
    m_annotationMode = other.m_annotationMode;
    // Called even when no layer was lost; the owner tests each object itself.
    if (owner_) owner_->OnLayersRemoved();
    return *this;
}

int CLayers::IndexOf(int id) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].id == id) return int(i);
    return -1;
}

int CLayers::GetAt(int index) const {
    if (index < 0 || index >= GetCount()) return -1;
    return layers_[size_t(index)].id;
}

bool CLayers::IsActive(int id) const {
    const int i = IndexOf(id);
    return i >= 0 && layers_[size_t(i)].active;
}

void CLayers::ActivateLayer(int id, bool on) {
    const int i = IndexOf(id);
    if (i < 0 || id == kMasterLayer) return;
    layers_[size_t(i)].active = on;
}

QString CLayers::GetLayerName(int id) const {
    const int i = IndexOf(id);
    return i < 0 ? QString() : layers_[size_t(i)].name;
}

int CLayers::GetLayerId(const QString& name) const {
    for (const LayerRow& row : layers_)
        if (row.name.compare(name, Qt::CaseInsensitive) == 0) return row.id;
    return -1;
}

bool CLayers::SetLayerName(int id, const QString& name) {
    const int i = IndexOf(id);
    if (i < 0 || id == kMasterLayer) return false;
    const int other = GetLayerId(name);
    // A layer may take its own name again, so a change of case alone is accepted.
    if (other >= 0 && other != id) return false;
    layers_[size_t(i)].name = name;
    return true;
}

int CLayers::AddLayer(const QString* name) {
    // The new id is one above the highest in use, so gaps are not filled: ids 0, 1 and 4 give 5.
    int id = 0;
    for (const LayerRow& row : layers_)
        id = std::max(id, row.id);
    ++id;
    const QString text = (name && !name->isEmpty()) ? *name : QStringLiteral("Layer %1").arg(id);
    layers_.push_back({id, text, true});
    return id;
}

bool CLayers::RemoveLayer(int id) {
    if (id == kMasterLayer || id == kAnnotationLayer) return false;
    const int i = IndexOf(id);
    if (i < 0) return false;
    layers_.erase(layers_.begin() + i);
    if (owner_) owner_->OnLayersRemoved();
    return true;
}

void CLayers::MoveUp(int id) {
    const int i = IndexOf(id);
    // This also stops an unknown id (index -1) and the row directly below the master.
    if (i <= 1) return; // the master layer stays first
    std::swap(layers_[size_t(i)], layers_[size_t(i - 1)]);
}

void CLayers::MoveDown(int id) {
    const int i = IndexOf(id);
    // The first test stops an unknown id and the master, the second the last row.
    if (i < 1 || i + 1 >= GetCount()) return;
    std::swap(layers_[size_t(i)], layers_[size_t(i + 1)]);
}

std::map<int, QString> CLayers::GetLayers() const {
    std::map<int, QString> map;
    for (const LayerRow& row : layers_)
        map.emplace(row.id, row.name);
    return map;
}

// Builds a new list from the master row and then the old rows in their order, so ids 3, 0, 3, -2
// become 0, 1, 3.
void CLayers::Repair() {
    std::vector<LayerRow> fixed;
    std::set<int> seen;
    LayerRow master{kMasterLayer, m_masterLayerName, true};
    fixed.push_back(master);
    seen.insert(kMasterLayer);
    for (const LayerRow& row : layers_) {
        // The master id is already in seen, so a stored master row is dropped here and its name
        // and flag give way to the fixed ones.
        if (row.id < 0 || !seen.insert(row.id).second) continue;
        fixed.push_back(row);
    }
    if (!seen.count(kAnnotationLayer)) fixed.insert(fixed.begin() + 1, {kAnnotationLayer, m_annotationLayerName, true});
    layers_ = std::move(fixed);
}

void CLayers::Serialize(fw::Archive& ar) {
    using namespace LabelStream;
    if (ar.IsStoring()) {
        WriteCount(ar, layers_.size());
        for (const LayerRow& row : layers_) {
            ar << qint32(row.id) << row.name;
            WriteBool(ar, row.active);
        }
        return;
    }
    const quint32 n = ReadCount(ar, 4 + 1 + 1);
    std::vector<LayerRow> rows;
    // The cap keeps a large count in the stream from reserving much memory before any row is read;
    // the vector still grows past it.
    rows.reserve(std::min<quint32>(n, 1024));
    for (quint32 i = 0; i < n; ++i) {
        LayerRow row;
        qint32 id = 0;
        ar >> id >> row.name;
        row.id = id;
        row.active = ReadBool(ar);
        rows.push_back(std::move(row));
    }
    // Replaced only after every row is read, so a read that throws leaves the old layers in place.
    layers_ = std::move(rows);
    Repair();
    if (owner_) owner_->OnLayersRemoved();
}
