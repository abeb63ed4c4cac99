// Custom objects: filling from a selection, pasting and the file form of one custom object.

#include "document/components/TComponent.h"

#include "framework/core/archive.h"

#include <memory>

FW_IMPLEMENT_SERIAL(TComponent, TClipboard, TComponent::kSchema | fw::VERSIONABLE_SCHEMA)

TComponent::TComponent() = default;
TComponent::~TComponent() = default;

TComponent::TComponent(const QString& name, CQVDLabel& label, const std::vector<CLabelObj*>& selected, QWidget* owner)
    : name_(name) {
    primaryIdMap_.clear();
    if (selected.empty()) return;
    ResetPageOffsets(label);
    ResetLabels();
    FillLabels(label, selected, owner);
    labelIdentity_ = label.GetIdentity();
    pasteOnNewPage_ = false;
}

void TComponent::Paste(CQVDLabel& target, std::vector<CLabelObj*>& pasted, QWidget*) {
    pastedSecondaries_.clear();
    if (!copiedLabel_.GetAllLabelObjs().empty()) {
        // Temporary copies: the paste moves objects and sources out of the labels it is given.
        CQVDLabel first(copiedLabel_);
        CQVDLabel second(referencedLabel_);
        PasteRemapped(first, second, target, pasted);
    }
    const int page = target.GetCurPage();
    const QPoint offset = GetPageOffset(page) + kPasteStep;
    SetPageOffset(page, offset.x(), offset.y());
}

void TComponent::Serialize(fw::Archive& ar) {
    if (ar.IsStoring()) {
        ar << name_;
        ar.WriteObject(&copiedLabel_);
        ar.WriteObject(&referencedLabel_);
        ar << quint32(primaryIdMap_.size());
        for (const auto& [key, value] : primaryIdMap_)
            ar << quint32(key) << quint32(value);
        return;
    }
    QString name;
    ar >> name;
    std::unique_ptr<CQVDLabel> copied = ar.ReadObjectAs<CQVDLabel>();
    std::unique_ptr<CQVDLabel> referenced = ar.ReadObjectAs<CQVDLabel>();
    if (!copied || !referenced) throw fw::ArchiveException(fw::ArchiveException::badClass, ar.GetFileName());
    // A plain DWORD count: nothing is allocated from it, and a count past the data ends at the end of the input.
    quint32 entries = 0;
    ar >> entries;
    if (entries > ar.GetLimits().maxCount) throw fw::ArchiveException(fw::ArchiveException::badIndex, ar.GetFileName());
    std::map<int, int> idMap;
    for (quint32 i = 0; i < entries; ++i) {
        quint32 key = 0, value = 0;
        ar >> key >> value;
        idMap[int(key)] = int(value);
    }
    name_ = name;
    copiedLabel_ = *copied;
    referencedLabel_ = *referenced;
    primaryIdMap_ = std::move(idMap);
    labelIdentity_.clear();
    pageOffsets_.clear();
    pasteOnNewPage_ = false;
}
