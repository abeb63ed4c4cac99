#pragma once
// A label: its objects (owned, groups owning their members), data sources, pages with their markup,
// layout, layers, description and passwords, printer settings, engine preferences, tab stops,
// database connections and server connection.
//
// Objects and data sources share one id space per label. Duplicates made for this label carry
// "pending" sources: findable by id, but neither listed, printed nor saved until an object bound to
// them enters the label (see CObjectFactory::DuplicateLabelObj).

#include "framework/core/object.h"
#include "qvd32/QvdTypes.h"
#include "qvd32/data/CDataSourceHost.h"
#include "qvd32/label/CLabelLayout.h"
#include "qvd32/label/CLayers.h"
#include "qvd32/label/CPreferences.h"
#include "qvd32/label/CTextTabs.h"
#include "qvd32/label/LabelBatchData.h"
#include "qvd32/label/OrvaneConnection.h"
#include "qvd32/label/TDataSources.h"
#include "qvd32/objects/CLabelObjHost.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <concepts>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CLabelObj;
class CDataSource;
class CDBSource;

class CQVDLabel : public fw::Object, public CLabelObjHost, public CDataSourceHost, private ILayersOwner {
    FW_DECLARE_SERIAL(CQVDLabel)
public:
    struct ListItem {
        QString text;
        int data = 0;
    };

    // The newest engine stream version this engine writes and reads.
    static int GetQVDFileSchema() { return 300; }
    // -1: not a label file (or unreadable); >= 300: a document or template led by a label; 100-299: a
    // bare label file.
    static int GetFileVersion(const QString& path);

    CQVDLabel();
    // Deep copies; a copy-constructed label gets a new identity, an assigned-to label keeps its own.
    // Pending sources are not copied.
    CQVDLabel(const CQVDLabel& other);
    CQVDLabel& operator=(const CQVDLabel& other);
    ~CQVDLabel() override;

    // Empties the label (one empty page, no objects, sources, description, printer, connections) and
    // gives it a new identity; resetLayout also resets layout, layers, preferences and tab stops.
    void ResetContents(bool resetLayout = true);
    // 16 random bytes, the same for the life of this label (until ResetContents), never stored.
    QByteArray GetIdentity() const { return identity_; }

    // Reads a label from a document, template or bare label file; false (label reset) on any error.
    bool Load(const QString& path, int flags = 0);
    // Writes a bare label file ("QVDL", version, body); version 100-299.
    bool SaveBare(const QString& path, int version = 299) const;

    // ---- objects ----
    // One new id for both; the object is bound to the source. A null source: as AddObject(obj, -1).
    int AddObject(std::unique_ptr<CLabelObj> obj, std::unique_ptr<CDataSource> ds);
    // dsId -1: no source; 0: a group (members keep their bindings); > 0: bind to that source (a pending
    // source of this label becomes real). Returns the new id; 0 when obj is null.
    int AddObject(std::unique_ptr<CLabelObj> obj, int dsId = -1);
    // A top-level object, handed back with its members; its source stays in the label.
    std::unique_ptr<CLabelObj> RemoveObject(int id);
    // The object with that id at any depth is replaced; null (obj untouched) when there is none.
    std::unique_ptr<CLabelObj> ReplaceObject(int id, std::unique_ptr<CLabelObj>&& obj);
    // The same for a pointer of a derived type, which keeps its object when nothing was replaced.
    template <class T>
        requires(std::derived_from<T, CLabelObj> && !std::same_as<T, CLabelObj>)
    std::unique_ptr<CLabelObj> ReplaceObject(int id, std::unique_ptr<T>&& obj) {
        std::unique_ptr<CLabelObj> base(obj.release());
        std::unique_ptr<CLabelObj> old = ReplaceObject(id, std::move(base));
        if (base) obj.reset(static_cast<T*>(base.release()));
        return old;
    }
    CLabelObj* GetObject(int id) const;
    int AllocateId();
    // Top-level objects of all pages, bottom first.
    std::vector<CLabelObj*> GetAllLabelObjs() const;
    // Members of groups at every depth, all pages (groups themselves excluded).
    std::vector<CLabelObj*> GetGroupedObjs() const;
    std::vector<CLabelObj*> GetAllLabelObjsOnCurPage() const;
    // The topmost selectable object of the current page hit at a drawing-space point.
    CLabelObj* Select(QPoint pt, int tolerance) const;
    CLabelObj* SelectNext(const CLabelObj* last, QPoint pt, int tolerance) const;
    std::vector<CLabelObj*> Select(const TwRect& r, bool intersecting) const;
    void BringToFront(const std::vector<CLabelObj*>& list);
    void PushToBack(const std::vector<CLabelObj*>& list);
    // One step up or down the stacking order: each listed object (a run of them moves together) passes the
    // next unlisted object of its own page. Objects of other pages keep their places.
    void BringForward(const std::vector<CLabelObj*>& list);
    void SendBackward(const std::vector<CLabelObj*>& list);

    // ---- data sources ----
    // A real or pending source.
    CDataSource* GetDataSource(int id) const;
    CDataSource* GetDataSource(const CLabelObj* obj) const;
    int AddDataSource(std::unique_ptr<CDataSource> ds, bool keepId = false);
    std::unique_ptr<CDataSource> RemoveDataSource(int id);
    std::unique_ptr<CDataSource> ReplaceDataSource(int id, std::unique_ptr<CDataSource>&& ds);
    // Real sources in id order.
    std::vector<CDataSource*> GetAllDataSources() const;
    void UpdateMultiSources();
    void UpdateFormulaSources();
    std::vector<CDBSource*> GetODBCSources() const;
    std::vector<QString> GetMergeFilePaths() const;
    void RemapMergeFile(const QString& oldPath, const QString& newPath);
    int GetNextRunningSourceNumber();
    // Registers a source as pending for a duplicate object made outside the label (used by the factory).
    int AddPendingDataSource(std::unique_ptr<CDataSource> ds, CLabelObj* forObject);
    bool IsPendingDataSource(int id) const { return pending_.count(id) != 0; }

    // ---- field names and lists ----
    QString GetFieldName(int dsId) const;
    QString GetFieldName(const CLabelObj* obj) const;
    void SetFieldName(const QString& name, CLabelObj* obj);
    QString GetLayerNameForDataID(int dsId) const;
    std::vector<ListItem> FillMergeFieldsList(const CLabelObj* exclude = nullptr) const;
    std::vector<ListItem> FillLayersCombo() const;

    // ---- pages ----
    int GetNumPages() const { return int(pages_.size()); }
    int GetPageCount() const { return GetNumPages(); }
    int GetCurPage() const { return curPage_; }
    // Returns the page that was current.
    int SetCurPage(int page);
    int AddPage();
    std::vector<std::unique_ptr<CLabelObj>> DeletePage(int page);
    int MovePage(int from, int insertIndex);

    // ---- layout, layers, geometry ----
    CLabelLayout& GetLayout() { return layout_; }
    const CLabelLayout& GetLayout() const { return layout_; }
    // Copies the layout; the label keeps its screen position.
    void SetLayout(const CLabelLayout* layout);
    CLayers& GetLayers() { return layers_; }
    const CLayers& GetLayers() const { return layers_; }
    QSize GetPageSize() const { return layout_.GetPageSize(); }
    QPoint GetScreenPos() const { return layout_.GetRawPosition(); }
    void SetScreenPos(QPoint pos) { layout_.SetPosition(pos); }
    // Turns the whole label a quarter turn; Rotate(true) then Rotate(false) restores it.
    void Rotate(bool clockwise);

    // ---- description, passwords, markup ----
    // The passwords come back in their stored (hashed) form; check typed text with the Check calls.
    void GetDescription(QString& desc, QString& author, QString& editPw, QString& printPw) const;
    // Passwords are hashed unless already in the stored form; empty = none.
    void SetDescription(const QString& desc, const QString& author, const QString& editPw, const QString& printPw);
    bool HasEditPassword() const { return !editPassword_.isEmpty(); }
    bool HasPrintPassword() const { return !printPassword_.isEmpty(); }
    bool CheckEditPassword(const QString& typed) const;
    bool CheckPrintPassword(const QString& typed) const;
    // The markup of the current page.
    int GetMarkupDataSize() const { return int(pages_[size_t(curPage_)].markup.size()); }
    QByteArray GetMarkupData() const { return pages_[size_t(curPage_)].markup; }
    void SetMarkupData(const QByteArray& data) { pages_[size_t(curPage_)].markup = data; }

    // ---- printer, preferences, tabs ----
    QByteArray GetDevMode() const { return devMode_; }
    void SetDevMode(const QByteArray& devMode) { devMode_ = devMode; }
    void GetPrinterName(QString& driver, QString& device, QString& output) const;
    void SetPrinterName(const QString& driver, const QString& device, const QString& output);
    CPreferences* GetPreferences() { return &prefs_; }
    CTextTabs* GetTextTabs() { return &tabs_; }
    void SetShowNonPrintableArea(bool on) { showNonPrintableArea_ = on; }
    bool GetShowNonPrintableArea() const { return showNonPrintableArea_; }
    void SetReplicationColor(Colour c) { replicationColour_ = c; }
    Colour GetReplicationColor() const { return replicationColour_; }

    // Batch data for the next prints (not stored); false when the XML is refused.
    bool SetBatchXMLData(const QString& xml, int codePage = 1200);
    const LabelBatchData& GetBatchData() const { return batch_; }

    // ---- connections ----
    TDataSources* GetDataSources() { return &dataSources_; }
    OrvaneConnection* GetOrvaneConnection() { return &server_; }
    bool HasOrvaneKDWDatasource() const;
    QString GetOrvaneKDWDatasourceConnString() const;

    // ---- drawing ----
    // Draws the current page at the screen position, scaled by zoom on top of the painter's transform:
    // the page face, the label cells by label shape, the non-printable band, the replicated copies in
    // the replication colour, then the objects of active layers in z order, each laid out for its data.
    // `clip` is in device pixels (null: everything).
    void Draw(class QPainter& p, const struct RefDevice& ref, float zoom, const TwRect* clip = nullptr);

    // ---- scanning and print runs ----
    // A fresh options record: the printer names, the layout's orientation, rows first (the inverse of the
    // layout's draw-rows-first flag), flag every problem, 10 mils, one copy of one label, the current page.
    void GetDefaultPrintOptions(struct PrintOptions& o) const;
    // A print run over the options' design pages (see LabelRun); host may be null.
    std::unique_ptr<class LabelRun> BeginRun(const struct PrintOptions& o, class IPrintHost* host,
                                             const struct RefDevice& printer);
    // Runs the print sequence without printing and stores a new scan result through *o.scanResult (when
    // set). forPrint: the options' actions apply as in a print; otherwise every problem is recorded. Serial
    // numbers are not written back. False when the operator cancelled.
    bool Scan(const struct PrintOptions& o, const struct RefDevice& ref, bool forPrint,
              class IPrintHost* host = nullptr);

    void Serialize(fw::Archive& ar) override;
    // The label stream without its class tag, as a bare label file holds it (schema 100-300).
    void SerializeBody(fw::Archive& ar, int schema);

    // Host callbacks from objects and sources.
    void ObjectIdChanged(CLabelObj& obj, int oldId) override;
    void ObjectDestroyed(CLabelObj& obj) override;
    void DataSourceIdChanged(CDataSource& ds, int oldId) override;
    void DataSourceDestroyed(CDataSource& ds) override;

    // The folder of the label's document (empty while it has none): relative paths stored in the label
    // (merge files, the PDF output file, pictures named by data) are taken from it. Never written.
    QString GetDocumentFolder() const { return documentFolder_; }
    void SetDocumentFolder(const QString& folder) { documentFolder_ = folder; }
    QString ResolvePath(const QString& stored) const override;
    // Keeps the label's relative paths naming the same files when its document moves to newFolder.
    void RebaseStoredPaths(const QString& newFolder);

private:
    struct Page {
        QByteArray markup;
    };

    void OnLayersRemoved() override;
    void CopyFrom(const CQVDLabel& other);
    // Takes the contents of a label read from a stream without copying (objects the archive still knows
    // stay alive).
    void MoveFrom(CQVDLabel& other);
    // Everything but objects, sources and the id counter.
    void CopySettings(const CQVDLabel& other);
    void Clear();
    void RaiseNextId(int id);
    int TakeId();
    // Hooks the object and its members to this label and drops/adopts pending sources made for them.
    void Adopt(CLabelObj& obj);
    void AdoptPending(CLabelObj& obj, int boundId);
    // Unhooks the object and its members (handed out of the label).
    void Release(CLabelObj& obj);
    // Forgets duplicates made by this label for objects in obj's tree, deleting their pending sources.
    void ForgetDuplicate(CLabelObj& obj);
    void HookSource(CDataSource& ds);
    // Hands an object out of wherever the label holds it (top level or inside a group); null when the
    // label does not hold it.
    std::unique_ptr<CLabelObj> TakeFromLabel(CLabelObj* obj);
    std::vector<CLabelObj*> SortedByZ(bool currentPageOnly) const;
    void RenumberZ(std::vector<CLabelObj*> order);
    void StepInZ(const std::vector<CLabelObj*>& list, bool forward);
    int MaxZ() const;
    std::vector<CDataSource*> ReachableSources() const;
    void ResolveLinks(CDataSource& ds);

    std::vector<std::unique_ptr<CLabelObj>> objects_; // top level, insertion order
    std::map<int, std::unique_ptr<CDataSource>> sources_;
    std::map<int, std::unique_ptr<CDataSource>> pending_;
    // Duplicates outside the label that were given a pending source, with its id.
    std::unordered_map<CLabelObj*, int> duplicates_;
    int nextId_ = 1;

    std::vector<Page> pages_;
    int curPage_ = 0;

    CLabelLayout layout_;
    CLayers layers_;
    QString description_;
    QString author_;
    QString editPassword_;
    QString printPassword_;
    QString driver_;
    QString device_;
    QString output_;
    QString documentFolder_;
    QByteArray devMode_;
    CPreferences prefs_;
    CTextTabs tabs_;
    TDataSources dataSources_;
    OrvaneConnection server_;

    QByteArray identity_;
    LabelBatchData batch_;
    bool showNonPrintableArea_ = false;
    Colour replicationColour_ = 0x00C0C0C0;
    bool destroying_ = false;
    // The records read from a stream stay alive with the label: the archive may still refer to them.
    std::vector<std::unique_ptr<fw::Object>> streamRecords_;
};
