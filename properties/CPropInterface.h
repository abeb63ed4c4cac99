#pragma once
// The base of every page of the object property sheet. A page edits a list of label objects: it loads them
// into its fields with the mixed-value rule (a field on which they disagree holds its marker), shows and reads
// its controls, and writes the fields back into every object, skipping fields that still hold a marker. It can
// also replace its objects by objects of another symbology or shape kind while the sheet is open, and take
// the replacement back when the sheet is cancelled.
//
// A page is a dialog embedded in the sheet; its window "exists" once the sheet has shown it (IsCreated).

#include "framework/ui/dialogs/dialog.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class CDataSource;
class CLabelObj;
class CObjPropSheet;
class CQVDLabel;

// Ids of the object property pages; the sheet remembers the last one shown for each kind of object.
enum PropPageId : int {
    kPageNone = 0,
    kPageNameLocation = 1,
    kPageStripping = 2,
    kPageBarCodeData = 3,
    kPageBarCodeDimensions = 4,
    kPageHumanReadable = 5,
    kPageBarCodeShape = 6,
    kPageColor = 7,
    kPageSymbologyOptions = 8,
    kPageTextData = 9,
    kPageFont = 10,
    kPageRichTextData = 11,
    kPageAppearance = 12,
    kPageStyle = 13,
    kPageLocation = 14,
    kPageShapeOptions = 15,
    kPagePictureData = 16,
    kPagePictureDimensions = 17,
};

class CPropInterface : public fw::Dialog {
    Q_OBJECT
public:
    explicit CPropInterface(unsigned templateId, QWidget* parent = nullptr);
    CPropInterface();
    ~CPropInterface() override;

    // Reads one object into the page's fields, merging with the objects loaded before.
    virtual void LoadFromObject(CLabelObj* object, bool toDefaults);
    // Writes the page's fields into one object (also a duplicate outside the label), skipping marker fields.
    virtual void ApplyToObject(CLabelObj* object, bool toDefaults);

    // Loads every object in order and remembers the list as both the current and the former objects.
    void Init(const std::vector<CLabelObj*>& objects, CQVDLabel* label, bool toDefaults);
    void ApplyToAll(bool toDefaults);
    // The current list becomes a copy of list (after another page replaced the objects).
    void SetObjects(const std::vector<CLabelObj*>& list);

    // Replace every current object in the label by one of the symbology (shape kind), keeping its settings,
    // and tell the sheet. False when the page has no label.
    bool ReplaceBarCodes(int symbology);
    bool ReplaceShapes(int shapeKind);
    // Cancel: puts the objects the page was initialised with back in place of their replacements.
    void RevertReplacements();
    bool HasReplacements() const { return !replacedKinds_.empty(); }

    static int GetSymbology(const CLabelObj* barCode);
    static int GetShapeKind(const CLabelObj* shape);
    static int GetDataSourceKind(const CDataSource* source);
    static std::unique_ptr<CLabelObj> CreateBarCode(int symbology, const CLabelObj* oldBarCode);

    int GetPageId() const { return pageId_; }
    bool IsLoaded() const { return loaded_; }
    bool IsReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    CQVDLabel* GetLabel() const { return label_; }
    const std::vector<CLabelObj*>& GetObjects() const { return objects_; }
    const std::vector<CLabelObj*>& GetFormerObjects() const { return formerObjects_; }
    // The tab text.
    virtual QString GetTitle() const { return windowTitle(); }

    // The first time the sheet shows the page: creates its controls and runs OnInitDialog.
    void Activate();
    bool IsInitialised() const { return initialised_; }
    // The sheet's OK and Cancel, told to the page. The page's own buttons do not exist.
    void OnOK() override {}
    void OnCancel() override {}

    CObjPropSheet* GetSheet() const { return sheet_; }
    void SetSheet(CObjPropSheet* sheet) { sheet_ = sheet; }

protected:
    int pageId_ = kPageNone;

private:
    void KeepFormer(size_t index, const CLabelObj* current, std::unique_ptr<CLabelObj> handedBack);
    // Replaces every edited object by what make returns for it (none: the object stays), noting its kind.
    void ReplaceEach(const std::function<int(const CLabelObj*)>& kindOf,
                     const std::function<std::unique_ptr<CLabelObj>(CLabelObj*)>& make);

    CQVDLabel* label_ = nullptr;
    bool loaded_ = false;
    std::vector<CLabelObj*> objects_;
    std::vector<int> replacedKinds_;
    std::vector<CLabelObj*> formerObjects_;
    // The former objects while replacements stand in the label in their place.
    std::vector<std::unique_ptr<CLabelObj>> formerOwned_;
    bool readOnly_ = false;
    bool initialised_ = false;
    CObjPropSheet* sheet_ = nullptr;
};
