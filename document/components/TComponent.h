#pragma once
// A custom object: a named copy of label objects, with their data sources, kept in the installation's
// custom objects and placed on any label. It fills like a copy, without touching the system clipboard, and
// always pastes by renumbering every data source.

#include "document/clipboard/TClipboard.h"

#include <QString>

class TComponent : public TClipboard {
    FW_DECLARE_SERIAL(TComponent)
public:
    static constexpr int kSchema = 103;

    TComponent();
    // Fills from the selected objects of label (top level; a group as one object). A top-level secondary
    // bar code is refused with the copy's message.
    TComponent(const QString& name, CQVDLabel& label, const std::vector<CLabelObj*>& selected,
               QWidget* owner = nullptr);
    ~TComponent() override;

    QString GetName() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    // Pastes remapped into target whatever label it came from; never on a new page, never from the system.
    void Paste(CQVDLabel& target, std::vector<CLabelObj*>& pasted, QWidget* owner = nullptr) override;

    const std::map<int, int>& GetPrimaryIdMap() const { return primaryIdMap_; }

    void Serialize(fw::Archive& ar) override;

private:
    QString name_;
};
