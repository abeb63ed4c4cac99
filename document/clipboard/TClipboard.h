#pragma once
// The program's own clipboard of label objects: a copy keeps deep copies of the selected objects, their data
// sources and the objects their merge/link and formula sources refer to, so that a paste rebuilds them in the
// same label (a step further each time) or in another label (every source renumbered). Beside it the system
// clipboard carries the copy for other programs and for other copies of this program.

#include "framework/core/object.h"
#include "qvd32/label/CQVDLabel.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPointer>

#include <map>
#include <vector>

class CLabelObj;
class QMimeData;
class QWidget;

class TClipboard : public fw::Object {
    FW_DECLARE_SERIAL(TClipboard)
public:
    static constexpr int kSchema = 103;
    // Each paste into the same page lands this far right and down (y grows upward).
    static constexpr QPoint kPasteStep{180, -180};

    TClipboard();
    ~TClipboard() override;

    // Copies the selected objects of source (top level; a group as one object) and puts them on the system
    // clipboard unless putOnSystem is false. A top-level secondary bar code is refused with a message.
    void Copy(CQVDLabel& source, const std::vector<CLabelObj*>& selected, QWidget* owner = nullptr,
              bool putOnSystem = true);
    // Pastes into target and appends every object it creates to pasted: the internal copy when there is one,
    // else what another program (or another copy of this one) put on the system clipboard.
    virtual void Paste(CQVDLabel& target, std::vector<CLabelObj*>& pasted, QWidget* owner = nullptr);
    // Pastes the private payload of another window or copy of the program (read as outside input) into
    // target; false, with nothing added, when the bytes are not a sound payload.
    bool PastePayload(const QByteArray& bytes, CQVDLabel& target, std::vector<CLabelObj*>& pasted);
    // True when there is nothing to paste, internally or on the system clipboard. The Paste command's enabler.
    bool IsEmpty(QWidget* owner = nullptr) const;
    bool CanPaste(QWidget* owner = nullptr) const { return !IsEmpty(owner); }

    void ResetLabels();
    void ResetPageOffsets(const CQVDLabel& label);
    QPoint GetPageOffset(int page) const;
    void SetPageOffset(int page, int x, int y);
    bool GetPasteOnNewPage() const { return pasteOnNewPage_; }
    void SetPasteOnNewPage(bool on) { pasteOnNewPage_ = on; }

    // The system clipboard changed: unless it still holds what the last copy offered, the internal copy goes.
    void OnDestroyClipboard();
    bool OwnsClipboard() const { return ownsClipboard_; }

    const CQVDLabel& GetCopiedLabel() const { return copiedLabel_; }
    const CQVDLabel& GetReferencedLabel() const { return referencedLabel_; }

    // The objects drawn on white at zoom 1.0, one pixel per screen pixel; also used by the Export command.
    static QImage RenderBitmap(const std::vector<CLabelObj*>& objects, CQVDLabel& label);
    // The same objects as an SVG picture (the vector picture that other programs paste).
    static QByteArray RenderSvg(const std::vector<CLabelObj*>& objects, CQVDLabel& label);

    void Serialize(fw::Archive& ar) override;

protected:
    // The data the last copy put on the system clipboard for other programs (exposed for the custom objects).
    QMimeData* BuildMimeData(CQVDLabel& source, const std::vector<CLabelObj*>& copied) const;

private:
    // A custom object is a named clipboard that fills and pastes through the same steps.
    friend class TComponent;

    void FillLabels(CQVDLabel& source, const std::vector<CLabelObj*>& selected, QWidget* owner);
    void CopyObject(const CLabelObj& obj, CQVDLabel& target);
    void PasteSameLabel(CQVDLabel& target, std::vector<CLabelObj*>& pasted);
    void PasteRemapped(CQVDLabel& first, CQVDLabel& second, CQVDLabel& target, std::vector<CLabelObj*>& pasted);
    void PasteObjectRemapped(const CLabelObj& obj, CQVDLabel& target, const std::map<int, int>& newSourceIds,
                             std::vector<CLabelObj*>& pasted);
    void FixSecondaryLinks();
    // From the system clipboard: our own payload from another copy of the program, else text or a picture.
    void PasteFromSystem(CQVDLabel& target, std::vector<CLabelObj*>& pasted, QWidget* owner);

    QByteArray labelIdentity_;
    CQVDLabel copiedLabel_;
    CQVDLabel referencedLabel_;
    bool pasteOnNewPage_ = false;
    std::map<int, int> primaryIdMap_;
    std::vector<CLabelObj*> pastedSecondaries_;
    std::map<int, QPoint> pageOffsets_;
    bool ownsClipboard_ = false;
    QPointer<const QMimeData> offered_; // what the last copy put on the system clipboard
};

// A Code 128 or Code 39 whose secondary flag is set.
bool IsSecondaryBarCode(const CLabelObj* obj);
