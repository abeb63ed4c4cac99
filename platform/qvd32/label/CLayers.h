#pragma once
// The layers of a label: named, ordered, active (shown and printed) or not. Layer 0 is the master
// layer (always first, always active, fixed name) and layer 1 the annotation layer; both exist in every
// label and neither can be removed. Layer order is presentation order only; stacking is by z.

#include "framework/core/object.h"

#include <QString>

#include <map>
#include <vector>

// Told when layers disappeared, so that the objects on them can move to the master layer.
class ILayersOwner {
public:
    virtual void OnLayersRemoved() = 0;

protected:
    ~ILayersOwner() = default;
};

class CLayers : public fw::Object {
    FW_DECLARE_SERIAL(CLayers)
public:
    static constexpr int kMasterLayer = 0;
    static constexpr int kAnnotationLayer = 1;
    static inline QString m_masterLayerName = QStringLiteral("Master");
    static inline QString m_annotationLayerName = QStringLiteral("Annotation");

    struct LayerRow {
        int id = 0;
        QString name;
        bool active = true;
        friend bool operator==(const LayerRow&, const LayerRow&) = default;
    };

    CLayers();
    // A copy has no owner; an assigned-to object keeps its own owner and tells it about lost layers.
    CLayers(const CLayers& other);
    CLayers& operator=(const CLayers& other);
    ~CLayers() override = default;

    int GetCount() const { return int(layers_.size()); }
    // The id at a position in layer order; -1 out of range.
    int GetAt(int index) const;
    bool IsActive(int id) const;
    void ActivateLayer(int id, bool on);
    QString GetLayerName(int id) const;
    // Case-insensitive; -1 when none.
    int GetLayerId(const QString& name) const;
    // False for the master layer, an unknown id or a name another layer has.
    bool SetLayerName(int id, const QString& name);
    // Appends an active layer; a null or empty name becomes "Layer <id>". Returns the id.
    int AddLayer(const QString* name = nullptr);
    bool RemoveLayer(int id);
    bool HasLayer(int id) const { return IndexOf(id) >= 0; }
    void MoveUp(int id);
    void MoveDown(int id);
    std::vector<LayerRow> LoadCheckList() const { return layers_; }
    std::map<int, QString> GetLayers() const;

    // Set and cleared by the view around annotation mode; not stored.
    bool m_annotationMode = false;

    void SetOwner(ILayersOwner* owner) { owner_ = owner; }

    void Serialize(fw::Archive& ar) override;

    friend bool operator==(const CLayers& a, const CLayers& b) { return a.layers_ == b.layers_; }

private:
    int IndexOf(int id) const;
    // Master first and active, annotation layer present, ids unique and not negative.
    void Repair();

    std::vector<LayerRow> layers_;
    ILayersOwner* owner_ = nullptr;
};
